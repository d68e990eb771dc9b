/*
 * Works through the route files and then the information files, loading each one, regenerating it
 * unless the run is a clean-up, and saving it. mnuFileRegen_Click asks for the options, computes
 * the progress total and calls passes; a failure ends the run there, and the one-run flags are
 * cleared after success and failure alike. The ID mode is shared state: passes sets 0 for routes
 * and 1 for information files, and the run sets it back from CurrentList. The lock view is a
 * separate scan over the rows of the shown list.
 */
#include "regenrun.h"

#include "codelists.h"
#include "errorreport.h"
#include "jetbridge.h"
#include "language.h"
#include "mainsupport.h"
#include "msgbox.h"
#include "progress.h"
#include "regenlines.h"
#include "regenoptions.h"
#include "regenroute.h"
#include "routecodes.h"
#include "routefile.h"
#include "shell.h"
#include "state.h"
#include "utils.h"

#include <algorithm>
#include <optional>

namespace regen {

namespace {

const QString kRunPlace = QStringLiteral("DESTLIST.FRM/mnuFileRegen : ");
const QString kLockPlace = QStringLiteral("DESTLIST.FRM/mnuViewRegLock : ");
constexpr const char* kRoutePattern = "????????.??r";

// A save that failed has been reported by the save itself; the run ends as
// after any other failure, without a second report.
struct SaveFailed {};

// Compares as text, both ends included, so codes must have the same width as the bounds.
// "0000000203" lies in "0000000100" to "0000000300", while "203" sorts after both.
bool inRange(const QString& code) {
  const content::RegenOptions& o = content::regenOptions();
  return code >= o.RegenRangeStart && code <= o.RegenRangeStop;
}

std::vector<std::string> dataFiles(std::string_view pattern) {
  std::error_code ec;
  std::vector<std::string> names =
      shell::listFiles(basic::toPath(core::state().DataFolder), pattern, ec);
  // A folder or file that does not exist counts as an empty list; other listing errors end the
  // run.
  if (ec && ec != std::errc::no_such_file_or_directory) basic::throwFileError(ec, basic::toPath(core::state().DataFolder), true);
  return names;
}

// Loads the current code's file; unless cleaning up, makes it again; saves
// it. A file that does not load is left as it is.
void workOn(QString& code) {
  const core::EditorState& st = core::state();
  if (!content::loadRouteFile(basic::kFalse, code)) return;
  // Either flag is enough to skip the regeneration. The save below still happens, and that
  // rewriting is what a clean-up run is for.
  if (!st.CleanUpMode && !content::regenOptions().RegenCleanUpChosen) {
    if (runHooks().regenerateRoute) runHooks().regenerateRoute(code);
  }
  if (!content::saveRouteFile(code)) throw SaveFailed{};
}

// showProgress cannot divide by a total of 0; the bar then stays busy.
void moveProgress(int32_t counter, int32_t total) {
  // Capped in the same way as the total given to startProgress, so at 40000 files both stop at
  // 32767 instead of wrapping to a negative number.
  if (total > 0) progress::showProgress(int16_t(std::min<int32_t>(counter, INT16_MAX)));
}

bool logExists() {
  std::error_code ec;
  return std::filesystem::is_regular_file(
      basic::namedFile(core::state().DataFolder + QString::fromLatin1(kRegenLogFile)), ec);
}

// Returns when the run is to end: a cancel confirmed, or both passes done.
void passes(int32_t total) {
  core::EditorState& st = core::state();
  int32_t counter = 0;
  project::LoadAutoFontData();
  core::setIdType(0);
  // The old log goes first, so that a log found after the run holds this run's entries.
  UTILS::DeleteIfExists(st.DataFolder + QString::fromLatin1(kRegenLogFile));

  const std::vector<std::string> routes = dataFiles(kRoutePattern);
  st.ProgressDoEvents = basic::True;
  for (const std::string& name : routes) {
    // Asked before a file is touched, so a confirmed cancel leaves no file half done, and files
    // saved earlier stay saved. After No the request is cleared and this same file is worked on.
    if (st.CancelRequested) {
      const ui::Result answer =
          ui::msgBox(LANGUAGE::langStrOLE("cancelregeneration"), ui::Buttons::YesNo, ui::Icon::Question);
      st.CancelRequested = basic::False;
      if (answer == ui::Result::Yes) {
        designer::RegenerationDone() = basic::False;
        return;
      }
    }
    const QString file = basic::fromAnsi(name);
    if (file.size() != 12) continue;
    // Eight characters before the dot and two after it: "00000002.03r" gives "0000000203". The
    // length check above keeps shorter names from being cut wrongly.
    st.CurrentId = file.left(8) + file.mid(9, 2);
    // A clean-up run ignores the range, so routes outside it are saved again too.
    if (!inRange(st.CurrentId) && !st.CleanUpMode) continue;
    workOn(st.CurrentId);
    moveProgress(++counter, total);
  }
  st.ProgressDoEvents = basic::False;

  core::setIdType(1);
  const QString pattern = st.InfoFilePattern;
  for (const std::string& name : dataFiles(pattern.toStdString())) {
    const QString file = basic::fromAnsi(name);
    if (file.size() != pattern.size()) continue;
    // The information code is the whole name before the dot. The code range is not applied in this
    // pass.
    st.CurrentId = file.left(file.indexOf(u'.'));
    workOn(st.CurrentId);
    moveProgress(++counter, total);
  }
}

// A failed run reports its failure, not its completion.
void stopped() {
  content::regenOptions().RegenCleanUpChosen = basic::False;
  designer::RegenerationDone() = basic::False;
}

}  // namespace

void regenerateWithDesigner(QString& code) { designer::regenerateRoute(code, false); }

// One instance, made on first use and shared by every caller, so a hook that is set stays set
// until it is replaced.
RunHooks& runHooks() {
  static RunHooks hooks;
  return hooks;
}

int32_t progressTotal() {
  const project::CodeLists& lists = project::codeLists();
  if (core::state().CleanUpMode) return int32_t(lists.lists[project::DestinationList].rows.size());
  int32_t total = 0;
  for (const project::CodeList& list : lists.lists) {
    if (inRange(list.titles.value(0).left(10))) ++total;
    for (const project::ListRow& row : list.rows) {
      if (inRange(row.cells.value(0).left(10))) ++total;
    }
  }
  return total;
}

void mnuFileRegen_Click() {
  core::EditorState& st = core::state();
  content::RegenOptions& o = content::regenOptions();
  designer::RegenerationDone() = basic::False;
  o.RegenCancelled = basic::False;
  if (!st.CleanUpMode) {
    if (runHooks().showOptions) {
      runHooks().showOptions();
    } else {
      o.RegenCancelled = basic::True;
    }
    // Leaves before the old log is deleted or the progress window opens, so a cancelled run keeps
    // the last log.
    if (o.RegenCancelled) return;
  }

  {
    // The inner block ends the hourglass before the completion message below is shown.
    ui::HourglassGuard hourglass;
    try {
      const int32_t total = progressTotal();
      progress::startProgress(LANGUAGE::langStrOLE("regenerating"), 0,
                              int16_t(std::min<int32_t>(total, INT16_MAX)));
      passes(total);
    } catch (const basic::BasicError& e) {
      core::reportError(kRunPlace, e);
      stopped();
    } catch (const SaveFailed&) {
      stopped();
    }
    o.RegenCleanUpChosen = basic::False;
    st.CleanUpMode = basic::False;
    o.RegenNoSourceSign = basic::False;
    o.RegenMarvex = basic::False;
    // A cancelled or failed route pass would leave later progress windows
    // letting events run.
    st.ProgressDoEvents = basic::False;
    progress::endProgress();
  }
  core::setIdType(st.CurrentList);
  project::checkRegenLog();
  if (runHooks().setRegenErrorsEnabled) runHooks().setRegenErrorsEnabled(logExists());
  if (designer::RegenerationDone()) ui::msgBox(LANGUAGE::langStrOLE("regencomplete"), ui::Buttons::Ok);
  o.RegenSignCount = 0;
}

void mnuViewRegLock_Click() {
  core::EditorState& st = core::state();
  core::trapped(kLockPlace, [&] {
    // Information codes are cut to the project's own length, codes of the other lists to 10
    // characters.
    const int32_t width = st.CurrentList == project::InformationList ? st.MaxMsgIdDigits : 10;
    const std::filesystem::path file =
        basic::namedFile(st.DataFolder + QString::fromLatin1(kRegenLockFile));
    std::error_code ec;
    // Starts the file empty, so entries from an earlier scan cannot mix with the ones written
    // below.
    if (!shell::replaceFile(file, std::string_view(), ec)) basic::throwFileError(ec, file);
    // CurrentList is used as an array index, so a value outside 0 to 2 is pulled to the nearest
    // list.
    const size_t shown = size_t(std::clamp<int16_t>(st.CurrentList, 0, 2));
    // A copy, so that the loop does not depend on the shared list staying unchanged while routes
    // are loaded.
    const std::vector<project::ListRow> rows = project::codeLists().lists[shown].rows;
    for (const project::ListRow& row : rows) {
      st.CurrentId = row.cells.value(0).left(width);
      if (core::idFileMissing(st.CurrentId)) continue;
      ui::HourglassGuard hourglass;
      if (content::loadRouteFile(basic::kTrue, st.CurrentId)) project::writeRegenLocks();
    }
  });
  ui::restoreNormalPointer();
  project::checkRegenLock();
}

}  // namespace regen
