// mkoskatemplate FOLDER
// The template of an operator project's data folders: an empty project
// database Template.mdb and its settings file Template.cor in FOLDER, made
// by the editor's own code.
#include "msgbox.h"
#include "signstore.h"
#include "state.h"

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkoskatemplate FOLDER\n");
    return 2;
  }
  int failures = 0;
  ui::setMessageBoxAnswerer([&failures](const ui::MessageBoxRequest& r) {
    std::fprintf(stderr, "mkoskatemplate: %s\n", r.text.toLocal8Bit().constData());
    ++failures;
    return ui::Result::Ok;
  });
  const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  core::state().MaxSigns = 16;
  core::state().MaxPages = 16;
  if (!project::MakeNewDB(QString::fromStdString(folder.string()) + QLatin1Char('/'), QStringLiteral("Template.mdb")) ||
      failures > 0 || !std::filesystem::exists(folder / "Template.cor")) {
    std::filesystem::remove_all(folder, ec);
    std::fprintf(stderr, "mkoskatemplate: the template is not whole\n");
    return 1;
  }
  return 0;
}
