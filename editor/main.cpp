// The editor Tibro: Qt's application object, then the start procedure,
// then the event loop until the last window is gone.
#include "frmDestList.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tibro"));
  modMain::Main();
  int code = QApplication::exec();
  modMain::Shutdown();
  return code;
}
