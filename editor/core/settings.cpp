/*
 * Reads and writes the application and project settings files, converting between QString and ANSI
 * bytes on the way. Text reads pass through readValue and key writes through writeValue. A project
 * write first needs an existing file, then a storable value, then the version stamp, and stops at
 * the first step that fails. ProjectCorName in the editor state selects the project file, so
 * OpenCorSettings has to run before the project functions have anything to work on.
 */
#include "settings.h"

#include "language.h"
#include "msgbox.h"
#include "profile.h"
#include "shell.h"
#include "state.h"
#include "utils.h"

namespace core {

namespace fs = std::filesystem;

namespace {

constexpr qsizetype kAppValueMax = 2047;
constexpr qsizetype kCorValueMax = 32767;

QString readValue(const fs::path& file, const QString& section, const QString& key,
                  qsizetype maxLength) {
  std::optional<std::string> value =
      profile::readString(file, basic::toAnsi(section), basic::toAnsi(key));
  if (!value) return QString();
  // Cut first and trimmed afterwards, so blanks exposed by the cut go too. The caller cannot tell
  // a missing key from an empty value.
  return basic::trimTrailingBlanks(basic::fromAnsi(*value).left(maxLength));
}

bool isOrdinaryFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

bool writeValue(const fs::path& file, const QString& section, const QString& key,
                const std::optional<QString>& value) {
  std::optional<std::string> bytes;
  if (value) bytes = basic::toAnsi(*value);
  // The view points into `bytes`, which therefore has to live until the write returns. Without a
  // value the view stays unset, which removes the key.
  std::optional<std::string_view> view;
  if (bytes) view = *bytes;
  return profile::writeString(file, basic::toAnsi(section), basic::toAnsi(key), view) ==
         profile::WriteStatus::Ok;
}

// The version stamp that precedes every write to the project settings file.
bool stampVersion(const fs::path& file) {
  return writeValue(file, QStringLiteral("proginfo"), QStringLiteral("version"), CorVersion());
}

}  // namespace

QString CorVersion() { return QStringLiteral("3.3  "); }

bool SettingStorable(const std::optional<QString>& value) {
  if (!value || basic::toAnsiExact(*value)) return true;
  ui::msgBox(LANGUAGE::langStrInStr(QStringLiteral("notincodepage@"), *value), ui::Buttons::Ok,
             ui::Icon::Exclamation);
  return false;
}

fs::path appSettingsFile() {
  return basic::namedFile(state().SettingsFolder + QStringLiteral("/tibro.ini"));
}

fs::path projectSettingsFile() {
  return basic::namedFile(state().DataFolder + state().ProjectCorName);
}

std::optional<fs::path> existingProjectSettingsFile() {
  // With an empty name the path would be the data folder itself.
  if (state().ProjectCorName.isEmpty()) return std::nullopt;
  fs::path file = projectSettingsFile();
  if (!isOrdinaryFile(file)) return std::nullopt;
  return file;
}

QString ReadAppSetting(const QString& section, const QString& key) {
  return readValue(appSettingsFile(), section, key, kAppValueMax);
}

int16_t ReadAppSettingInt(const QString& section, const QString& key) {
  std::optional<int64_t> value =
      profile::readInt(appSettingsFile(), basic::toAnsi(section), basic::toAnsi(key));
  if (!value) return -1;
  // A stored -1 looks the same to the caller as a missing key.
  return basic::toInt16(*value);
}

basic::Bool16 WriteAppSetting(const QString& section, const QString& key,
                              const std::optional<QString>& value) {
  fs::path file = appSettingsFile();
  if (!isOrdinaryFile(file)) return false;
  // The value is checked only once the file is known to exist, so no message appears when there is
  // nothing to write to.
  return SettingStorable(value) && writeValue(file, section, key, value);
}

QString ReadCorSetting(const QString& section, const QString& key) {
  // Before the first project the name is empty and there is no file to read.
  if (state().ProjectCorName.isEmpty()) return QString();
  return readValue(projectSettingsFile(), section, key, kCorValueMax);
}

basic::Bool16 WriteCorSetting(const QString& section, const QString& key,
                              const std::optional<QString>& value) {
  std::optional<fs::path> file = existingProjectSettingsFile();
  // The order matters: a refused value leaves the file untouched, stamp included. If only the last
  // write fails, the new stamp remains.
  return file && SettingStorable(value) && stampVersion(*file) && writeValue(*file, section, key, value);
}

basic::Bool16 DeleteCorSection(const QString& section) {
  std::optional<fs::path> file = existingProjectSettingsFile();
  return file && stampVersion(*file) &&
         profile::removeSection(*file, basic::toAnsi(section)) == profile::WriteStatus::Ok;
}

void OpenCorSettings(const QString& projectName) {
  EditorState& s = state();
  // "north.prj" becomes "north.cor". The name is current from here on, even if creating the file
  // below throws.
  s.ProjectCorName = UTILS::StripExtension(projectName) + QStringLiteral(".cor");
  // Has to precede the reads, which take their values from this file.
  if (!isOrdinaryFile(projectSettingsFile())) CreateDefaultCorFile(s.ProjectCorName);
  s.ConsoleParams = ReadCorSetting(QStringLiteral("console"), QStringLiteral("cpparams"));
  // Matches anywhere in the text and in either case, so "AB=2,tu=1" switches it on.
  s.TimedUpdateEnabled = s.ConsoleParams.contains(QStringLiteral("TU=1"), Qt::CaseInsensitive);
}

void CreateDefaultCorFile(const QString& fileName) {
  // Repeats the text of CorVersion, so the two have to be changed together. The single blank after
  // cpparams is trimmed on reading and gives an empty ConsoleParams.
  static constexpr std::string_view kDefault =
      "[proginfo]\r\nversion=3.3  \r\n[console]\r\ncpparams= \r\n";
  fs::path file = basic::namedFile(state().DataFolder + fileName);
  std::error_code ec;
  if (!shell::replaceFile(file, kDefault, ec)) basic::throwFileError(ec, file);
}

}  // namespace core
