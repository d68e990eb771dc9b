// Custom: installs the shipped default projects and common files and points
// the editor's settings at the installed project. The arguments, joined by
// blanks, are the folder that holds the shipped "Custom" folder; without
// them it is the program folder's setup/.
#include "frmDia.h"
#include "install.h"
#include "services.h"
#include "shell.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Custom"));
  QStringList arguments = QApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();
  custom::InstallContext context;
  context.arguments = arguments.join(u' ');
  context.programFolder = custom::fromPath(shell::programFolder());
  context.askDestination = [] { return custom::GetDestPath(); };
  return custom::installMain(context);
}
