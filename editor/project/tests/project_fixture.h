/*
 * Gives the project tests a throwaway project to work on. The base class supplies the folders and
 * the recorded message boxes, SetUp points the shared editor state at them, and TearDown puts the
 * global objects back to their defaults so that one test does not affect the next. SetUp makes
 * neither a font database nor a project: a test calls makeFonts and makeProject when it needs
 * them, and makeFonts has to come before addTablelessFont, which opens the file it made.
 */
#pragma once
// A project in the test's data folder: tibro.ini, a private temporary
// folder, a small font database (the font database's own layout) as FontFile, and the project
// database "demo.mdb" with its settings file (CoreTest keeps the boxes).
#include "codelists.h"
#include "fontdb.h"
#include "jet.h"
#include "language.h"
#include "settings.h"
#include "signconfig.h"
#include "signstore.h"
#include "state.h"
#include "test_support.h"
#include "windowhooks.h"

#include <QProcess>

#include <optional>
#include <string>
#include <vector>

struct TestFont {
  std::string name;
  int height = 7;
  int width = 5;
  int space = 3;
  int inter = 1;
  std::optional<double> average = 10;  // nullopt: Null
  std::vector<int> widths;              // Summary of the rows in stored order
};

class ProjectTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    writeTibroIni("[setup]\r\nmaxsigns=4\r\n");
    core::EditorState& s = core::state();
    s.MaxSigns = 4;
    std::filesystem::create_directories(tempPath() / "private");
    s.TempFolder = QString::fromStdString((tempPath() / "private").string()) + QLatin1Char('/');
    s.ProjectDbName = QStringLiteral("demo.mdb");
    fontsPath_ = settingsPath() / "brimsel.fdb";
    s.FontFile = QString::fromStdString(fontsPath_.string());
    project::newSignConfigs();
    project::codeLists() = project::CodeLists{};
    project::windowHooks() = project::WindowHooks{};
  }
  // The hooks may hold lambdas that capture the fixture or a test's locals, so they are cleared
  // before the rest is taken down.
  void TearDown() override {
    project::windowHooks() = project::WindowHooks{};
    project::projectState() = project::ProjectState{};
    project::codeLists() = project::CodeLists{};
    CoreTest::TearDown();
  }

  static void makeFontDb(const std::filesystem::path& path, const std::vector<TestFont>& fonts) {
    using jet::FieldType;
    fontdb::createFontDatabase(path);
    jet::Database db = jet::Database::open(path, false);
    jet::Transaction tx(db);
    jet::Recordset h = db.openTable("HeaderTab");
    int code = 1;
    for (const TestFont& f : fonts) {
      h.addNew();
      h.setField("FontCode", code++);
      h.setField("FontName", f.name);
      h.setField("FHeight", f.height);
      h.setField("FWidth", f.width);
      h.setField("Space", f.space);
      h.setField("Inter", f.inter);
      h.setField("ULE", 2);
      if (f.average) h.setField("FAverage", *f.average);
      h.update();
      db.createTable({f.name, {{"Char", FieldType::Integer}, {"Summary", FieldType::Integer}},
                      {{"CharIdx", {"Char"}, true, true}}});
      jet::Recordset t = db.openTable(f.name);
      // Rows are numbered from the blank: widths {4, 5, 6} become Char 32, 33 and 34 with Summary
      // 4, 5 and 6.
      int ch = 32;
      for (int w : f.widths) {
        t.addNew();
        t.setField("Char", ch++);
        t.setField("Summary", w);
        t.update();
      }
    }
    tx.commit();
  }
  void makeFonts(const std::vector<TestFont>& fonts) { makeFontDb(fontsPath_, fonts); }
  // A HeaderTab row of FontFile for a font that has no table.
  void addTablelessFont(const std::string& name) {
    jet::Database db = jet::Database::open(fontsPath_, false);
    jet::Recordset h = db.openTable("HeaderTab");
    h.addNew();
    // makeFontDb numbers its fonts from 1, so 9 stays free while it has made at most eight. ULE is
    // left unset, and the list of available fonts leaves such a font out until setKind gives it a
    // kind that is offered, such as 2.
    h.setField("FontCode", 9);
    h.setField("FontName", name);
    h.setField("FHeight", 8);
    h.setField("FWidth", 5);
    h.setField("Space", 1);
    h.setField("Inter", 1);
    h.setField("FAverage", 9);
    h.update();
  }

  // The project database and settings file through the project's own code.
  void makeProject() {
    ASSERT_TRUE(bool(project::MakeNewDB()));
    boxes_.clear();
  }

  std::filesystem::path dbPath() const { return dataPath() / "demo.mdb"; }
  std::filesystem::path corPath() const { return dataPath() / "demo.cor"; }

  // What the sqlite3 program prints for this command.
  static std::string sqlite3(const std::filesystem::path& db, const std::string& command) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QString::fromStdString(db.string()), QString::fromStdString(command)});
    // A program that does not start or runs past 30 seconds raises nothing here; the caller's
    // comparison then fails on the missing output.
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
  }

  // A fitted sign with its size, type word and fonts.
  static project::SignConfig sign(int16_t width, int16_t height, int16_t dots,
                                  const std::vector<QString>& std = {}, const std::vector<QString>& rn = {}) {
    project::SignConfig s;
    s.Width = width;
    s.Height = height;
    s.Dots = dots;
    // Font slots count from 1, so std[0] goes to StdFonts(1). Names are blank-padded to 9
    // characters: "F7" is followed by seven blanks. A longer name is not cut here.
    for (size_t i = 0; i < std.size(); ++i) s.StdFonts(int32_t(i) + 1).Name = std[i].leftJustified(9, u' ');
    for (size_t i = 0; i < rn.size(); ++i) s.RnFonts(int32_t(i) + 1).Name = rn[i].leftJustified(9, u' ');
    return s;
  }
  static project::SignConfig notFitted() { return sign(1, 1, 0); }

  std::vector<QString> boxTexts() const {
    std::vector<QString> out;
    for (const auto& b : boxes_) out.push_back(b.text);
    return out;
  }
  // Counts by the start of the text, because a report begins with its place, such as
  // "SIGNEDIT/cmdDone : ", and the error after it varies.
  int reportsWith(const QString& place) const {
    int n = 0;
    for (const auto& b : boxes_) n += b.text.startsWith(place) ? 1 : 0;
    return n;
  }

  std::filesystem::path fontsPath_;
};
