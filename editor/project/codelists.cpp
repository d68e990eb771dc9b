/*
 * Fills the three code lists from the data folder and keeps their selection and order. LoadLists
 * runs fill, which empties the lists through SetupGrids, reads the route files and then the
 * information files, and finally sorts the current list. Everything works on the one object behind
 * codeLists() and on the shared editor state. Changes reach the views through ListChanged and a
 * single observer. Rows are added without telling it, so LoadLists does that when it leaves.
 */
#include "codelists.h"

#include "errorreport.h"
#include "jet.h"
#include "jetbridge.h"
#include "language.h"
#include "msgbox.h"
#include "profile.h"
#include "progress.h"
#include "routecodes.h"
#include "settings.h"
#include "shell.h"
#include "state.h"
#include "utils.h"
#include "windowhooks.h"

#include <algorithm>

namespace project {

using LANGUAGE::langStrOLE;

namespace {

const QString kRoutePattern = QStringLiteral("????????.??r");

// A value as a 33-character read buffer holds it: at most 32 characters.
QString readValue(const std::filesystem::path& file, const char* section, const char* key) {
  // A missing key gives a null string, the same to callers as an empty value. The cut comes after
  // the conversion, so it counts characters and not ANSI bytes.
  std::optional<std::string> value = profile::readString(file, section, key);
  if (!value) return QString();
  return basic::fromAnsi(*value).left(32);
}

// Shows the first driver line and marks a second one that is not blank: "GARE" with a filled d2
// becomes "GARE...".
QString driverText(const std::filesystem::path& file) {
  QString text = basic::trimBlanks(readValue(file, "driver", "d1"));
  if (!UTILS::IsBlankText(readValue(file, "driver", "d2"))) text += QStringLiteral("...");
  return text;
}

// The size is tested first because the name is indexed. The comparison accepts 0 to 9 alone, where
// QChar::isDigit would also take digits of other scripts.
bool startsWithTwoDigits(const QString& name) {
  return name.size() >= 2 && name[0] >= u'0' && name[0] <= u'9' && name[1] >= u'0' && name[1] <= u'9';
}

std::vector<std::string> listing(const QString& pattern) {
  std::error_code ec;
  std::vector<std::string> names = shell::listFiles(basic::toPath(core::state().DataFolder), pattern.toStdString(), ec);
  // A folder that does not exist counts as one without files; other errors are raised.
  if (ec && ec != std::errc::no_such_file_or_directory) basic::throwFileError(ec, basic::toPath(core::state().DataFolder), true);
  return names;
}

void reportCorrupt(const QString& name) {
  ui::msgBox(langStrOLE("filemaybecorrupt") + QLatin1Char(' ') + name, ui::Buttons::Ok);
}

void fill() {
  core::EditorState& st = core::state();
  CodeLists& cl = codeLists();
  // Must come first: it empties the lists and sets RouteColumnShown and DestColumnLength, which
  // the rows below depend on.
  SetupGrids(true);
  const int16_t routeCount = UTILS::CountMatchingFiles(st.DataFolder, kRoutePattern);
  if (routeCount == 0) {
    // An operator project's new centre starts empty: nothing to tell.
    if (!st.OskaMode) ui::msgBox(langStrOLE("noroutefiles"), ui::Buttons::Ok);
    st.ListsLoaded = basic::True;
    // The project is open with empty lists: the title names it.
    callHook(windowHooks().UpdateCaption);
    return;
  }
  CodeList& dest = cl.lists[DestinationList];
  dest.hidden = true;
  const int16_t infoCount = UTILS::CountMatchingFiles(st.DataFolder, st.InfoFilePattern);
  // One progress range covers both loops, so count runs on from the route files into the
  // information files.
  progress::startProgress(langStrOLE("loadingroutes"), 0, basic::toInt16(int32_t(infoCount) + routeCount));

  int16_t count = 0;
  bool band = false;
  QString lastRoute;
  for (const std::string& entry : listing(kRoutePattern)) {
    const QString name = QString::fromStdString(entry);
    if (name.size() != 12) continue;
    const std::filesystem::path file = basic::toPath(st.DataFolder + name);
    const QString id = basic::trimBlanks(readValue(file, "setup", "id"));
    // Pads on the left to ten digits: "12345678" becomes "0012345678", a blank id becomes ten
    // zeros, and a longer id keeps its last ten characters.
    const QString code = (QStringLiteral("000000000000") + id).right(10);
    if (code.toUpper() != core::idFromFileName(name)) {
      reportCorrupt(name);
    } else if (startsWithTwoDigits(name)) {
      // Characters 3 to 6 of the padded code are the route: "0012345678" gives "1234", and a
      // column length of 4 then shows "5678".
      const QString route = code.mid(2, 4);
      ListRow row{{code, route, code.right(st.DestColumnLength), driverText(file)}, false};
      if (st.RouteColumnShown) {
        // The band flips whenever the route differs from the row before. Routes 1234, 1234, 2000
        // give band true, true, false, so the first run is plain and the second shaded. Runs
        // follow the order of the listing, and the shade stays with its row through the later
        // sort.
        if (route != lastRoute) band = !band;
        lastRoute = route;
        row.shaded = !band;
      }
      dest.rows.push_back(std::move(row));
    } else {
      cl.lists[AvlList].rows.push_back({{code, QString(), code, driverText(file)}, false});
    }
    count = basic::toInt16(int32_t(count) + 1);
    progress::showProgress(count);
  }
  dest.hidden = false;
  // Does nothing while the current list is empty, as the Information list still is at this point.
  SelectGridRow(st.CurrentList, 1);

  const qsizetype longest = st.InfoFilePattern.size();
  for (const std::string& entry : listing(st.InfoFilePattern)) {
    const QString name = QString::fromStdString(entry);
    if (name.size() > longest) continue;
    const std::filesystem::path file = basic::toPath(st.DataFolder + name);
    const QString id = basic::trimBlanks(readValue(file, "setup", "id"));
    // Unlike a route code, this id is compared without padding, so leading zeros must be in the
    // file itself.
    if (id.toUpper() != core::idFromFileName(name)) {
      reportCorrupt(name);
    } else {
      cl.lists[InformationList].rows.push_back({{id, QString(), id.right(2), driverText(file)}, false});
    }
    count = basic::toInt16(int32_t(count) + 1);
    progress::showProgress(count);
  }
  progress::endProgress();
  st.ListsLoaded = basic::True;
  // Sorts the current list alone; the other two stay in the order their files were listed.
  ResetGridSelection(st.CurrentList);
  callHook(windowHooks().UpdateCaption);
}

// The observer lives in a function's static, so it exists from the first use, whichever source
// file asks first. There is one: setting another replaces it.
std::function<void(int)>& listObserver() {
  static std::function<void(int)> observer;
  return observer;
}

}  // namespace

CodeLists& codeLists() {
  static CodeLists lists;
  return lists;
}

void ListChanged(int list) {
  // Calling an empty std::function throws, hence the test.
  if (listObserver()) listObserver()(list);
}

void setListObserver(std::function<void(int list)> observer) { listObserver() = std::move(observer); }

void SetupGrids(bool clear) {
  core::EditorState& st = core::state();
  st.RouteColumnShown = st.ConsoleParams.contains(QStringLiteral("RB=1"));
  if (st.RouteColumnShown) {
    st.DestColumnLength = 4;
  } else {
    st.DestColumnLength = core::HasLongRouteIds() ? 10 : 4;
  }
  CodeLists& cl = codeLists();
  const QString driver = langStrOLE("driversmsg2");
  cl.lists[DestinationList].titles = {QString(), langStrOLE("route"), langStrOLE("dest2"), driver};
  cl.lists[DestinationList].widths = {0, st.RouteColumnShown ? 1000 : 0, 1600, 3000};
  cl.lists[InformationList].titles = {QString(), QString(), langStrOLE("info2"), driver};
  cl.lists[InformationList].widths = {0, 0, 1600, 3000};
  cl.lists[AvlList].titles = {QString(), QString(), langStrOLE("AVL"), driver};
  cl.lists[AvlList].widths = {0, 0, 1600, 3000};
  for (CodeList& list : cl.lists) {
    list.selectedRow = list.col = list.rowSel = list.colSel = 0;
    // A list that keeps its rows also keeps topRow, so its scroll position survives a call without
    // `clear`.
    if (clear || list.rows.empty()) {
      list.rows.clear();
      list.topRow = 1;
    }
  }
  ListChanged(-1);
}

// A list number outside 0 to 2 throws from at(). The row is not compared with the list's size, so
// the caller must pass one from 1 to rows.size().
void SelectGridRow(int list, int row) {
  CodeList& l = codeLists().lists.at(size_t(list));
  if (l.rows.empty()) return;
  l.selectedRow = l.rowSel = row;
  l.col = 0;
  l.colSel = kListColumns - 1;
  ListChanged(list);
}

void ResetGridSelection(int list) {
  CodeList& l = codeLists().lists.at(size_t(list));
  l.rowSel = l.selectedRow;
  l.col = l.colSel = 0;
  // The selection holds a row number, not an entry: with row 1 selected on "20" and "10" behind
  // it, row 1 is "10" afterwards. The sort is stable, so entries with equal codes keep their
  // order.
  std::stable_sort(l.rows.begin(), l.rows.end(), [](const ListRow& a, const ListRow& b) {
    return a.cells[0].compare(b.cells[0], Qt::CaseInsensitive) < 0;
  });
  ListChanged(list);
}

void LoadLists() {
  core::EditorState& st = core::state();
  ui::HourglassGuard hourglass;
  // The rows went in without a word to the views: tell them at the end.
  struct TellViews {
    // Declared before the try block, so it runs after the handlers too, and the views see the
    // final state even when loading failed.
    ~TellViews() { ListChanged(-1); }
  } tellViews;
  try {
    fill();
  } catch (const jet::JetError& e) {
    // The progress display and the hourglass are put away before an error is reported.
    progress::endProgress();
    ui::restoreNormalPointer();
    if (e.number() == basic::kDbObjectNotFound) {
      // A database object that was not found clears ListsLoaded without a message; other errors
      // are reported and leave the flag as it was.
      st.ListsLoaded = basic::False;
    } else {
      core::reportError(QStringLiteral("DESTLIST/LoadLists : "), core::toBasicError(e));
    }
  } catch (const basic::BasicError& e) {
    progress::endProgress();
    ui::restoreNormalPointer();
    if (e.number() == basic::kDbObjectNotFound) {
      st.ListsLoaded = basic::False;
    } else {
      core::reportError(QStringLiteral("DESTLIST/LoadLists : "), e);
    }
  }
}

}  // namespace project
