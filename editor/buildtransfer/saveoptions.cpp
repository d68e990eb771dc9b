/*
 * Fills the build options window from the data folder, the settings and the editor state, and
 * stores the choices on OK. Whether a file exists decides which choices are enabled. load must run
 * before ok, since ok writes every choice back and would otherwise store the defaults, such as an
 * empty loader message. The code length is kept both in the project's settings and in the general
 * ones.
 */
#include "saveoptions.h"

#include "basic.h"
#include "dbbuild.h"
#include "language.h"
#include "routecodes.h"
#include "settings.h"
#include "state.h"

#include <filesystem>

namespace dbbuild {

namespace {

const QString kSystem = QStringLiteral("System");
const QString kSetup = QStringLiteral("setup");

// Empty for a missing file, a folder or a size that cannot be read. A file of 0 bytes gives 0 and
// so still counts as existing.
std::optional<uintmax_t> dataFileSize(const QString& name) {
  const std::filesystem::path file = basic::namedFile(core::state().DataFolder + name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  return size;
}

bool dataFileExists(const QString& name) { return dataFileSize(name).has_value(); }

}  // namespace

void SaveFileModel::load() {
  const core::EditorState& st = core::state();
  const BuildState& b = buildState();
  timedUpdate = bool(st.TimedUpdateEnabled);
  extraData = 0;

  const double level = basic::val(core::ReadCorSetting(QStringLiteral("options"), QStringLiteral("CompressionValue")));
  if (level == 0) {
    compression = LANGUAGE::langStrOLE("CompressionNone");
    compressionRed = false;
  } else {
    compression = LANGUAGE::langStrOLE("CompressionLevel") + u' ' + QString::number(level);
    if (level == 1) compression += QStringLiteral(" (") + LANGUAGE::langStrOLE("Standard") + u')';
    compressionRed = true;
  }

  userEnabled = dataFileExists(st.UserFile);
  // A stored choice counts only while the file is there, so a box that is off is never shown
  // ticked.
  userTicked = userEnabled && b.IncludeUserFile == 1;

  configEnabled = false;
  // Parameters made up of colons alone count as none: ":::" leaves the box off, ":5:" enables it.
  for (QChar c : st.ConsoleParams) {
    if (c != u':') configEnabled = true;
  }
  configTicked = configEnabled && core::ReadAppSettingInt(kSetup, QStringLiteral("addconfigparams")) != 0;

  // The AVL data is set last, so it wins when both files are there.
  advertEnabled = dataFileExists(QStringLiteral("ADVERT.TXT"));
  if (advertEnabled) extraData = 1;
  avlEnabled = dataFileExists(QStringLiteral("ASE.BIN"));
  if (avlEnabled) extraData = 2;

  const std::optional<uintmax_t> image = dataFileSize(QStringLiteral("UTAK.BIN"));
  // Rounds up to whole KiB: 1 byte gives 1, 1024 give 1 and 1025 give 2.
  outputSize = image ? QString::number((*image + 1023) / 1024) + u' ' : QStringLiteral("0");

  double length = basic::val(core::ReadCorSetting(kSystem, QStringLiteral("UtakIdLen")));
  // The project's own length goes first; the general setting is asked when the project has none.
  // Any result other than 10 selects 4.
  if (length == 0) length = core::ReadAppSettingInt(kSetup, QStringLiteral("utakidlen"));
  codeLength = length == 10 ? 10 : 4;

  const QString message = core::ReadCorSetting(QStringLiteral("console"), QStringLiteral("dlmessage"));
  if (!message.isEmpty()) dataLoaderMessage = message;
}

void SaveFileModel::ok() const {
  core::EditorState& st = core::state();
  BuildState& b = buildState();
  const QString length = codeLength == 4 ? QStringLiteral("4") : QStringLiteral("10");
  st.Modified = basic::True;
  core::WriteCorSetting(kSystem, QStringLiteral("Modified"), QStringLiteral("True"));
  core::WriteAppSetting(kSetup, QStringLiteral("utakidlen"), length);
  core::WriteCorSetting(kSystem, QStringLiteral("UtakIdLen"), length);
  b.ExtraDataKind = extraData;
  // Codes that do not begin with six zeros need all ten digits.
  if (core::ReadCorSetting(kSystem, QStringLiteral("UtakIdLen")) != QStringLiteral("10") && core::HasLongRouteIds()) {
    core::WriteCorSetting(kSystem, QStringLiteral("UtakIdLen"), QStringLiteral("10"));
    core::WriteAppSetting(kSetup, QStringLiteral("utakidlen"), QStringLiteral("10"));
  }
  b.IncludeUserFile = userTicked ? 1 : 0;
  b.IncludeConfig = configTicked ? 1 : 0;
  core::WriteCorSetting(QStringLiteral("console"), QStringLiteral("dlmessage"), dataLoaderMessage);
}

QString timedUpdateText(const QDate& date, const QTime& time) {
  // Two digits each, the year cut to its last two: 5 March 2026, 09:07 gives "05:03:26:09:07".
  return QString::asprintf("%02d:%02d:%02d:%02d:%02d", date.day(), date.month(), date.year() % 100, time.hour(),
                           time.minute());
}

}  // namespace dbbuild
