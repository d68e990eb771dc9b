/*
 * Brings the editor's shared state, code lists and print choices to the same start before each
 * listing test and resets the lists and choices afterwards, so one test's list cannot leak into
 * the next. A test shows its list first and writes route files after that, because showing a list
 * also sets the mode in which route files are named.
 */
#include "print_fixture.h"

#include "language.h"
#include "progress.h"
#include "routecodes.h"
#include "state.h"

#include <QLocale>

const QDate PrintTest::kToday(2026, 12, 29);

void PrintTest::SetUp() {
  CoreTest::SetUp();
  LANGUAGE::startLanguageLibrary();
  core::EditorState& s = core::state();
  s.ProjectDbName = QStringLiteral("demo.mdb");
  s.MaxSigns = 2;
  s.LastSignIndex = 1;
  s.MaxPages = 3;
  s.MaxMsgIdDigits = 2;
  project::codeLists() = project::CodeLists{};
  printing::choices() = printing::PrintChoices{};
  printing::setTodayForTests(kToday);
  showList(project::DestinationList, {});
}

void PrintTest::TearDown() {
  printing::setTodayForTests(QDate());
  printing::choices() = printing::PrintChoices{};
  project::codeLists() = project::CodeLists{};
  CoreTest::TearDown();
}

void PrintTest::showList(int list, const std::vector<QString>& codes) {
  project::CodeLists& lists = project::codeLists();
  for (int i = 0; i < 3; ++i) lists.lists[size_t(i)].hidden = i != list;
  project::CodeList& l = lists.lists[size_t(list)];
  l.rows.clear();
  // The cell holds more than the code, so a listing has to take the code out of it: 07 is stored
  // as "07 x" but expected as 07.
  for (const QString& code : codes) l.rows.push_back({{code + QStringLiteral(" x"), QString(), QString(), QString()}, false});
  core::state().CurrentList = int16_t(list);
  core::setIdType(int16_t(list));
}

void PrintTest::writeRoute(const QString& code, const std::string& bytes) const {
  writeFile(core::routeFileName(code).toStdString(), bytes);
}

std::string PrintTest::title(const std::string& listName, const std::string& listingName) {
  return listName + ": \"demo.mdb\"  (" + QLocale::system().toString(kToday, QLocale::ShortFormat).toStdString() +
         ")    " + listingName;
}
