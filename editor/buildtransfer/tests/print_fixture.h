#pragma once
// The listings' tests: the editor's state with a data folder, the English
// texts, a list made in the test with route files written in the test, and
// the title lines as the English texts give them.
#include "codelists.h"
#include "printlistings.h"
#include "test_support.h"

#include <QDate>
#include <QString>

#include <string>
#include <vector>

class PrintTest : public CoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The list `list` shown, holding `codes` (the first cell begins with the
  // code, as the grids have it).
  static void showList(int list, const std::vector<QString>& codes);
  // The route file of `code` (in the shown list's mode) with these bytes.
  void writeRoute(const QString& code, const std::string& bytes) const;
  std::string dataFile(const std::string& name) const { return readFile(dataPath() / name); }

  // The title line with today fixed: list name and listing name in English.
  static std::string title(const std::string& listName, const std::string& listingName);
  static std::string dashes(const std::string& line) { return std::string(line.size(), '-'); }

  static const QDate kToday;
};
