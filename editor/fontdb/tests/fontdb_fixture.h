#pragma once
// A font database in a temporary folder as FontFile, a fresh working copy,
// input boxes answered from a queue and message boxes kept (CoreTest).
#include "fontdb.h"
#include "jet.h"
#include "language.h"
#include "state.h"
#include "test_support.h"

#include <deque>
#include <string>
#include <vector>

class FontDbTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    fontdb::fontState() = fontdb::FontState{};
    dbPath_ = dataPath() / "brimsel.fdb";
    fontdb::createFontDatabase(dbPath_);
    core::state().FontFile = QString::fromStdString(dbPath_.string());
    fontdb::setInputBoxAnswerer([this](const QString& prompt, const QString& title, const QString& proposed) {
      prompts_.push_back(prompt);
      proposals_.push_back(proposed);
      (void)title;
      if (answers_.empty()) return proposed;
      QString a = answers_.front();
      answers_.pop_front();
      return a;
    });
  }
  void TearDown() override {
    fontdb::setInputBoxAnswerer({});
    fontdb::fontState() = fontdb::FontState{};
    CoreTest::TearDown();
  }

  // A working copy of the kind with the given header, all blank.
  void newWorkingCopy(const QString& name, int16_t kind, int16_t width, int16_t height, int16_t space = 3,
                      int16_t inter = 1) {
    fontdb::FontRecord& f = fontdb::fontState().CurrentFont;
    f = {name, width, height, space, inter, kind};
    fontdb::setupCharArrays();
  }

  // The reports made through reportError with this place text.
  std::vector<QString> reports(const QString& place) const {
    std::vector<QString> out;
    for (const auto& b : boxes_)
      if (b.text.startsWith(place)) out.push_back(b.text);
    return out;
  }

  jet::Database openDb() const { return jet::Database::open(dbPath_, true); }

  // Char and Summary of every row of a font table in stored order.
  std::vector<std::pair<int64_t, int64_t>> rows(const std::string& table) const {
    jet::Database db = openDb();
    jet::Recordset rs = db.openTable(table);
    std::vector<std::pair<int64_t, int64_t>> out;
    for (; !rs.eof(); rs.moveNext())
      out.emplace_back(rs.field("Char").asInteger(),
                       rs.field("Summary").isNull() ? -1 : rs.field("Summary").asInteger());
    return out;
  }

  // A HeaderTab row of only a code and a name, as another program may leave it.
  void addHeaderRow(int code, const char* name) const {
    jet::Database db = jet::Database::open(dbPath_, false);
    jet::Recordset h = db.openTable("HeaderTab");
    h.addNew();
    h.setField("FontCode", code);
    h.setField("FontName", name);
    h.update();
  }

  int64_t headerCount() const { return openDb().openTable("HeaderTab").recordCount(); }

  std::filesystem::path dbPath_;
  std::deque<QString> answers_;
  std::vector<QString> prompts_;
  std::vector<QString> proposals_;
};
