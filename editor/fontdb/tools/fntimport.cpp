// fntimport OUTPUT.fdb FILE.fnt...
// Makes a font database from font text files: each file becomes the font
// named by its base name, read with the editor's own reader and stored as
// the editor stores an imported font. OUTPUT is replaced only when every
// file went in.
#include "fontdb.h"
#include "fontfiles.h"
#include "jet.h"
#include "shell.h"
#include "state.h"
#include "utils.h"

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: fntimport OUTPUT.fdb FILE.fnt...\n");
    return 2;
  }
  const fs::path output = argv[1];
  const fs::path building = output.string() + ".new";
  std::string current;
  try {
    fs::remove(building);
    fontdb::createFontDatabase(building);
    core::state().FontFile = QString::fromStdString(building.string());
    jet::Database db = jet::Database::open(building, false);
    for (int i = 2; i < argc; ++i) {
      current = argv[i];
      std::error_code ec;
      auto bytes = shell::readFile(current, ec);
      if (!bytes) throw std::runtime_error("cannot read: " + ec.message());
      const QString name = UTILS::FileBaseName(QString::fromStdString(current));
      fontdb::ParsedFont font = fontdb::parseFontText(*bytes, name, 0);
      if (!font.message.isEmpty()) throw std::runtime_error("rejected: " + font.message.toStdString());
      if (font.stopped) throw std::runtime_error("a character line is bad");
      fontdb::takeIntoWorkingCopy(font);
      jet::Transaction tx(db);
      fontdb::detail::createFont(db, name);
      if (font.header.ULE <= 2)
        fontdb::detail::saveSingleByte(db);
      else
        fontdb::storeParsedRows(db, font);
      tx.commit();
    }
    db.close();
    fs::rename(building, output);
  } catch (const basic::BasicError& e) {
    std::fprintf(stderr, "fntimport: %s: %d %s\n", current.c_str(), e.number(), e.description().toUtf8().constData());
    fs::remove(building);
    return 1;
  } catch (const jet::JetError& e) {
    std::fprintf(stderr, "fntimport: %s: %d %s\n", current.c_str(), e.number(), e.description().c_str());
    fs::remove(building);
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fntimport: %s: %s\n", current.c_str(), e.what());
    std::error_code ec;
    fs::remove(building, ec);
    return 1;
  }
  return 0;
}
