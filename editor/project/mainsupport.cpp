/*
 * Refreshes the sign fonts' metrics from the font database, opens the designer on fresh metrics,
 * and checks or writes two files in the data folder. The functions share one EditorState and the
 * SignConfigs table, so DataFolder, MaxSigns and the table have to be set first. Other windows are
 * reached through windowHooks(). writeRegenLocks walks the signs and pages and leaves the form of
 * each line to writeRegenLockLine.
 */
#include "mainsupport.h"

#include "errorreport.h"
#include "fontread.h"
#include "jet.h"
#include "jetbridge.h"
#include "language.h"
#include "msgbox.h"
#include "routemodel.h"
#include "settings.h"
#include "shell.h"
#include "signconfig.h"
#include "signfonts.h"
#include "state.h"
#include "utils.h"
#include "windowhooks.h"


namespace project {

namespace {

bool fileInDataFolder(const QString& name) {
  std::error_code ec;
  // The error_code overload makes a missing file or an unreadable folder count as false instead of
  // throwing. DataFolder is joined without a separator, so it has to end with one.
  return std::filesystem::is_regular_file(basic::namedFile(core::state().DataFolder + name), ec);
}

}  // namespace

void LoadAutoFontData() {
  core::EditorState& st = core::state();
  if (st.ProjectDbName.endsWith(QLatin1Char('\\')) || st.ProjectDbName.endsWith(QLatin1Char('/')) ||
      !UTILS::dirExists(st.DataFolder + st.ProjectDbName)) {
    return;
  }
  ui::HourglassGuard hourglass;
  try {
    jet::Database db = jet::Database::open(fontDatabasePath(), true);
    jet::Recordset headers = openHeaderTab(db);
    FontReader reader(db, headers);
    for (int32_t s = 0; s < st.MaxSigns; ++s) {
      SignConfig& sign = SignConfigs()(s);
      for (int32_t i = 1; i <= kFontsPerList; ++i) {
        FontMetrics& font = sign.StdFonts(i);
        // A blank name is an unused slot; it is skipped rather than ending the scan, so fonts
        // after a gap are still read.
        if (!UTILS::IsBlankText(font.Name)) reader.read(font);
      }
    }
    headers.close();
    db.close();
    // Reached only when every font was read; after an exception above the lists are not sorted
    // again.
    SortSignFields();
  } catch (const jet::JetError& e) {
    if (e.number() == jet::kObjectNotFound) {
      ui::msgBox(LANGUAGE::langStrOLE("fontdatabase"), ui::Buttons::Ok);
      // With the flag cleared, anySignConfigured answers false.
      st.ListsLoaded = basic::False;
    } else {
      core::reportError(QStringLiteral("DESTLIST/LoadAutoFontData : "), core::toBasicError(e));
    }
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("DESTLIST/LoadAutoFontData : "), e);
  }
}

void openDesigner(int16_t sign) {
  core::EditorState& st = core::state();
  if (st.FontsChanged) {
    LoadAutoFontData();
    st.FontsChanged = basic::False;
  }
  // The hooks get no argument, so the sign is handed over in CurrentSign before they run.
  st.CurrentSign = sign;
  callHook(windowHooks().howManyPages);
  callHook(windowHooks().showDesigner);
}

void checkRegenLog() {
  if (fileInDataFolder(QStringLiteral("REGENLOG.DAT"))) callHook(windowHooks().showRegenErrors);
}

void checkRegenLock() {
  if (fileInDataFolder(QStringLiteral("REGLOCK.DAT"))) callHook(windowHooks().showRegenLocks);
}

basic::Bool16 anySignConfigured() {
  const core::EditorState& st = core::state();
  if (!st.ListsLoaded) return false;
  for (int32_t s = 0; s < st.MaxSigns; ++s) {
    const SignConfig& sign = SignConfigs()(s);
    // Width 1 marks a sign that is not fitted, so only a larger width counts, or the TFT kind
    // whatever its width.
    if (sign.Width > 1 || sign.Technology == TFT) return true;
  }
  return false;
}

void writeRegenLockLine(int16_t sign, int16_t page) {
  const core::EditorState& st = core::state();
  // Information codes as "I-" and the code in 8 characters, so that the
  // lines line up and the lock window can tell them from route codes.
  const QString code = st.IdMode == 1 ? QStringLiteral("I-") + st.CurrentId.left(8).leftJustified(8, u' ') : st.CurrentId;
  const QString line = code + QStringLiteral("      ") + QString::number(sign) + QStringLiteral("      ") +
                       QString::number(page) + QStringLiteral("\r\n");
  const std::filesystem::path file = basic::namedFile(st.DataFolder + QStringLiteral("REGLOCK.DAT"));
  std::error_code ec;
  if (!shell::appendToFile(file, basic::toAnsi(line), ec)) basic::throwFileError(ec, file);
}

void writeRegenLocks() {
  const core::EditorState& st = core::state();
  core::RouteModel& model = core::routeModel();
  for (int32_t s = 0; s < st.MaxSigns; ++s) {
    if (SignConfigs()(s).Width <= 1) continue;
    for (int32_t p = 1; p <= st.MaxPages; ++p) {
      // Only exactly -1 counts as locked. Each line carries the same CurrentId, since
      // writeRegenLockLine takes it from the state.
      if (model.PageRecords(s, p).PageLock == -1) writeRegenLockLine(int16_t(s), int16_t(p));
    }
  }
}

void readSettingList(basic::BasicArray<QString>& list, const QString& key) {
  QString value = core::ReadAppSetting(QStringLiteral("setup"), key);
  if (value.isEmpty()) {
    list.redim(1, 1);
    return;
  }
  // The list is sized before it is filled: "A,B,C" has two commas and gets elements 1 to 3.
  list.redim(1, int32_t(value.count(QLatin1Char(','))) + 1);
  UTILS::SplitCommaList(value, list);
  SortAltAutoFontData(list);
}

}  // namespace project
