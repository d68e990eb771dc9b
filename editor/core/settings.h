#pragma once
// The application settings file tibro.ini (SettingsFolder + "/tibro.ini")
// and the current project's settings file (DataFolder + ProjectCorName).
// Both are Windows profile files in ANSI; each is written only while it
// exists. Section and key names match without regard to case.
#include "basic.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace core {

// The value, at most 2,047 characters, trailing blanks removed; empty when
// the file, the section or the key is missing.
QString ReadAppSetting(const QString& section, const QString& key);
// The value's leading integer ("12abc" is 12); -1 when the file, the section
// or the key is missing. A number outside 16 bits throws BasicError(6).
int16_t ReadAppSettingInt(const QString& section, const QString& key);
// The files are ANSI: a value the code page cannot hold would come back with
// '?' in its place. False for such a value, after a message
// ("notincodepage@") that says so; removing a key (no value) always passes.
bool SettingStorable(const std::optional<QString>& value);

// Writes when tibro.ini exists as an ordinary file; false when it does not,
// when the write fails (the file is one we may not write, among others) or
// when the value holds CR or LF. A value the ANSI code page cannot hold is
// not written either: false, after a message ("notincodepage@") that says
// so. std::nullopt removes the key.
basic::Bool16 WriteAppSetting(const QString& section, const QString& key,
                              const std::optional<QString>& value);

// The [proginfo] version value stamped before every write to the project
// settings file.
QString CorVersion();

// As ReadAppSetting from the project settings file, at most 32,767 characters;
// empty before a project settings file is current.
QString ReadCorSetting(const QString& section, const QString& key);
// Writes when the project settings file exists: first the stamp
// [proginfo] version = "3.3  ", then the key; false when either fails. A
// value the code page cannot hold is refused as by WriteAppSetting, before
// the stamp.
basic::Bool16 WriteCorSetting(const QString& section, const QString& key,
                              const std::optional<QString>& value);

// Deletes a whole section of the project settings file, with the same
// stamp first; false when the file is missing or either write fails.
basic::Bool16 DeleteCorSection(const QString& section);

// Makes the settings file of `projectName` (its name less the last
// extension, plus ".cor") the current one, creates it with defaults when
// missing, and loads ConsoleParams and TimedUpdateEnabled.
void OpenCorSettings(const QString& projectName);

// Writes DataFolder + fileName anew with the default project settings,
// replacing any file of that name. A failure throws BasicError.
void CreateDefaultCorFile(const QString& fileName);

// The two files as the code names them (found without regard to case when
// they exist).
std::filesystem::path appSettingsFile();
std::filesystem::path projectSettingsFile();
// The project settings file when one is current and exists as an ordinary
// file: the only one a project setting is written to.
std::optional<std::filesystem::path> existingProjectSettingsFile();

}  // namespace core
