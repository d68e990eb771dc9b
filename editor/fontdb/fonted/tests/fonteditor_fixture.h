#pragma once
// The font editor over a font database of a few small fonts made in the
// test; questions answered from a queue (a question nobody expected fails
// the test and answers Cancel) and every box kept.
#include "fontdb_fixture.h"
#include "fonteditor.h"
#include "msgbox.h"

#include <deque>
#include <map>
#include <utility>
#include <vector>

class FontEditorTest : public FontDbTest {
 protected:
  void SetUp() override {
    FontDbTest::SetUp();
    ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      if (r.buttons == ui::Buttons::Ok) return ui::Result::Ok;
      if (replies_.empty()) {
        ADD_FAILURE() << "unexpected question: " << r.text.toStdString();
        return ui::Result::Cancel;
      }
      const ui::Result a = replies_.front();
      replies_.pop_front();
      return a;
    });
  }

  // A font in the database with these characters (code -> column words);
  // kinds 3 and 4 store the pages of the codes given.
  void makeFont(const QString& name, int16_t kind, int16_t width, int16_t height,
                const std::map<int32_t, std::vector<uint32_t>>& chars = {}) {
    newWorkingCopy(name, kind, width, height);
    auto& s = fontdb::fontState();
    if (kind <= 2) {
      for (const auto& [code, words] : chars)
        for (std::size_t c = 0; c < words.size(); ++c) s.FontColumns(code, int32_t(c)) = words[c];
      answers_.push_back(name);
      ASSERT_TRUE(fontdb::CreateNew(true));
      boxes_.clear();
      return;
    }
    answers_.push_back(name);
    ASSERT_TRUE(fontdb::CreateNew(false));
    std::map<int32_t, std::vector<std::pair<int32_t, std::vector<uint32_t>>>> pages;
    for (const auto& [code, words] : chars) pages[code / 256].push_back({code, words});
    for (const auto& [page, list] : pages) {
      fontdb::setupCharArrays();
      s.LoadedFontPage = page;
      for (const auto& [code, words] : list)
        for (std::size_t c = 0; c < words.size(); ++c) s.FontColumns(code % 256, int32_t(c)) = words[c];
      ASSERT_TRUE(fontdb::storeFontPage());
    }
  }

  // The question texts asked so far (boxes with more than an OK button).
  std::vector<QString> questions() const {
    std::vector<QString> out;
    for (const auto& b : boxes_)
      if (b.buttons != ui::Buttons::Ok) out.push_back(b.text);
    return out;
  }

  // The stored column words of a character of a font table (empty without a row).
  std::vector<int64_t> stored(const QString& font, int32_t key, int width) const {
    jet::Database db = openDb();
    jet::Recordset rs = db.openTable(font.toStdString());
    rs.setIndex("CharIdx");
    rs.seek({jet::Value(key)});
    if (rs.noMatch()) return {};
    std::vector<int64_t> out;
    for (int c = 1; c <= width; ++c) {
      const jet::Value v = rs.field("Col" + std::to_string(c));
      out.push_back(v.isNull() ? 0 : v.asInteger());
    }
    return out;
  }

  std::deque<ui::Result> replies_;
};
