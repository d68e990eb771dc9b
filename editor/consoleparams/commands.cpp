#include "commands.h"

#include "consoleparams.h"
#include "errorreport.h"
#include "settings.h"
#include "state.h"

namespace consoleparams {

namespace {

// Writes one key of the project settings file; a failure is reported under
// `place`, never taken for saved.
bool written(const QString& place, const QString& section, const QString& key, const QString& value) {
  if (core::WriteCorSetting(section, key, value)) return true;
  const bool fileThere = bool(core::existingProjectSettingsFile());
  // A value the code page cannot hold was refused by the writer with a
  // message of its own; a file error on top of it would be untrue.
  if (fileThere && !basic::toAnsiExact(value)) return false;
  const int32_t number = fileThere ? basic::kPathFileAccessError : basic::kFileNotFound;
  core::reportError(place, number, basic::errorDescription(number));
  return false;
}

// The Destination list gets or loses its route column when "RB=1" (exact
// letter case) came into the stored text or left it.
void followRouteColumn(const CommandHooks& hooks) {
  core::EditorState& s = core::state();
  const bool present =
      core::ReadCorSetting(QStringLiteral("console"), QStringLiteral("cpparams")).contains(QStringLiteral("RB=1"));
  if (present == bool(s.RouteColumnShown)) return;
  if (hooks.reloadDestinationList) hooks.reloadDestinationList();
  s.RouteColumnShown = basic::Bool16(present);
}

}  // namespace

void mnuConsoleConfig_Click(const CommandHooks& hooks) {
  const QString place = QStringLiteral("DESTLIST/mnuConsoleConfig : ");
  core::EditorState& s = core::state();
  consoleState().ConsoleParamsChanged = false;
  if (hooks.showWindow) hooks.showWindow();
  if (!consoleState().ConsoleParamsChanged) return;
  s.Modified = basic::True;
  if (!written(place, QStringLiteral("System"), QStringLiteral("Modified"), QStringLiteral("True"))) return;
  if (!written(place, QStringLiteral("console"), QStringLiteral("cpparams"), s.ConsoleParams)) return;
  followRouteColumn(hooks);
}

void mnuConsoleEdit_Click(const CommandHooks& hooks) {
  const QString place = QStringLiteral("DESTLIST/mnuConsoleEdit : ");
  core::EditorState& s = core::state();
  consoleState().ConsoleParamsChanged = false;
  if (hooks.showWindow) hooks.showWindow();
  if (!consoleState().ConsoleParamsChanged) return;
  if (!written(place, QStringLiteral("console"), QStringLiteral("cpparams"), s.ConsoleParams)) return;
  // The project reader's rule, so that the flag agrees with the new text.
  s.TimedUpdateEnabled = basic::Bool16(s.ConsoleParams.contains(QStringLiteral("TU=1"), Qt::CaseInsensitive));
  followRouteColumn(hooks);
}

}  // namespace consoleparams
