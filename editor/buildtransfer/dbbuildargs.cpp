/*
 * Turns the editor state, the sign table and the project and application settings into the words
 * the generator is started with, and appends files to the appendix. Most on/off options go through
 * one lookup in which a non-empty project value wins over the application's. generatorArguments
 * gathers everything in a fixed order and reads the settings afresh on each call. It also uses up
 * the one-shot compression text, so a second call can give a different vector.
 */
#include "dbbuildargs.h"

#include "basic.h"
#include "cmdline.h"
#include "dbbuild.h"
#include "settings.h"
#include "shell.h"
#include "signconfig.h"
#include "state.h"
#include "utils.h"

#include <algorithm>

namespace dbbuild {

namespace {

const QString kSetup = QStringLiteral("setup");
const QString kOptions = QStringLiteral("options");

std::string word(const QString& text) { return basic::toAnsi(text); }

// The project's value when it has one, else tibro.ini's.
QString projectOrApp(const QString& projectKey, const QString& appKey) {
  // Only an empty project value falls through to tibro.ini: a project's "0" still overrides a "1"
  // there, so a project can switch an option off.
  const QString project = core::ReadCorSetting(kOptions, projectKey);
  return project.isEmpty() ? core::ReadAppSetting(kSetup, appKey) : project;
}

// Works on numbers, unlike projectOptionOn, which wants exactly "1": a value of "2" is on here and
// would be off there.
bool driverLowerCaseOn() {
  const QString project = core::ReadCorSetting(kOptions, QStringLiteral("driverlowercase"));
  if (!project.isEmpty()) return basic::val(project) != 0;
  // An absent key reads -1, so it counts as on.
  return core::ReadAppSettingInt(kSetup, QStringLiteral("driverlowercase")) != 0;
}

// The compression text of the level: the one-shot custom text when the
// level is the highest, else [setup] compression_<level>.
QString compressionText(int16_t level) {
  core::EditorState& st = core::state();
  // The custom text is used up by the first build at the highest level; the next one reads the ini
  // key again. At a lower level it stays waiting in the state.
  if (!st.CustomCompressionString.isEmpty() && level == st.CompressionMax) {
    QString text = st.CustomCompressionString;
    st.CustomCompressionString.clear();
    return text;
  }
  return core::ReadAppSetting(kSetup, QStringLiteral("compression_") + QString::number(level));
}

// The words of a text split as the Windows runtime splits a command line
// after the program name.
std::vector<std::string> splitWords(const QString& text) {
  // The "x" stands in for the program name, which the splitter expects first, and is erased again
  // below. Quotes keep a word whole: -z "a b" gives the two words -z and a b.
  std::vector<std::string> words = cmdline::splitCommandLine("x " + word(text));
  if (!words.empty()) words.erase(words.begin());
  return words;
}

// The size test keeps the root folder: "/data//" becomes "/data", but "/" stays "/".
QString withoutFinalSlash(QString folder) {
  while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
  return folder;
}

}  // namespace

bool projectOptionOn(const QString& projectKey, const QString& appKey) {
  return projectOrApp(projectKey, appKey) == QStringLiteral("1");
}

bool containerOutputOn() {
  return projectOptionOn(QStringLiteral("containerFileEnable"), QStringLiteral("containerFileEnable"));
}

bool radioTransferFileOn() {
  return !containerOutputOn() &&
         projectOptionOn(QStringLiteral("createCompressedFile"), QStringLiteral("createcompressedfile"));
}

int16_t compressionLevel() {
  return basic::valInt16(core::ReadCorSetting(kOptions, QStringLiteral("CompressionValue")));
}

int16_t advertSignType() {
  // A missing key reads -1, so it ends as 2 as well.
  const int16_t type = core::ReadAppSettingInt(kSetup, QStringLiteral("ledsigntype"));
  return type < 0 || type > 2 ? int16_t(2) : type;
}

QString generatorProgram() { return withoutFinalSlash(core::state().AppFolder) + QStringLiteral("/Database"); }

std::vector<std::string> generatorArguments(const QString& outputFile, bool appendix) {
  const core::EditorState& st = core::state();
  const BuildState& b = buildState();
  std::vector<std::string> args;

  const basic::BasicArray<project::SignConfig>& signs = project::SignConfigs();
  for (int16_t n = 0; n < st.MaxSigns; ++n) {
    const project::SignConfig& sign = signs(n);
    // A sign of width 0 or 1 is left out, but the others keep their own index: with sign 1 unused,
    // signs 0 and 2 are still passed as 0 and 2.
    if (sign.Width <= 1) continue;
    const bool right = sign.Justify == 1;
    // One letter carries two facts: the side, and by its case the technology, lower case for
    // InternalLED. Sign 2, InternalLED with Justify 1, gives "-2r".
    const char letter = sign.Technology == project::InternalLED ? (right ? 'r' : 'l') : (right ? 'R' : 'L');
    args.push_back("-" + std::to_string(n) + letter);
  }

  // There are only two outcomes: values up to 4, a missing key among them, give "-k4", and
  // anything from 5 up gives "-k10".
  const int16_t keyLength = std::clamp<int16_t>(core::ReadAppSettingInt(kSetup, QStringLiteral("utakidlen")), 4, 10);
  args.push_back(keyLength == 4 ? "-k4" : "-k10");
  // The switch works in reverse: it is passed when the user did not choose to include the
  // configuration.
  if (b.IncludeConfig != 1) args.push_back("-c");
  if (core::ReadAppSetting(kSetup, QStringLiteral("ProgRNbackCompat")).toLower() == QStringLiteral("true"))
    args.push_back("-%");

  // Fetched once into a local because the call may clear the custom text; asking again for the
  // test below could give the ini's text instead.
  const QString compression = compressionText(compressionLevel());
  if (!compression.isEmpty()) {
    for (std::string& w : splitWords(compression)) args.push_back(std::move(w));
  }

  // The digit 1 (plain lower case without a table) is never asked for.
  const bool remap = core::ReadAppSettingInt(kSetup, QStringLiteral("driverRemapEnable")) != 0;
  const bool lower = driverLowerCaseOn();
  // Remap and lower case together give 3, remap alone 4, lower case alone 0, neither 2. The file's
  // path follows in the same word and is passed even when remap is off.
  const char mode = remap ? (lower ? '3' : '4') : (lower ? '0' : '2');
  args.push_back(std::string("-r") + mode + word(withoutFinalSlash(st.SettingsFolder) + QStringLiteral("/REMAP.BIN")));

  // DataFolder is joined without a separator here and below, so it must end with a slash; only the
  // last argument has it taken off.
  if (appendix) args.push_back("-a" + word(st.DataFolder + QStringLiteral("APPEND.BIN")));
  const QString cor = st.DataFolder + UTILS::StripExtension(st.ProjectDbName) + QStringLiteral(".cor");
  args.push_back("-h" + word(basic::fromPath(basic::namedFile(cor))));
  if (containerOutputOn()) args.push_back("-p");
  if (st.NoFirstdrvMsg == 1) args.push_back("-f");
  args.push_back("-o" + word(outputFile));
  // The one word without a switch, so it has to stay behind all the options.
  args.push_back(word(withoutFinalSlash(st.DataFolder)));
  return args;
}

// The source is read whole before the target is opened, so a failed read throws with the target
// unchanged.
void concatenateFiles(const QString& target, const QString& source, bool writeNull) {
  const std::filesystem::path to = basic::toPath(target);
  const std::filesystem::path from = basic::namedFile(source);
  std::error_code ec;
  std::string bytes;
  std::error_code readError;
  if (std::optional<std::string> content = shell::readFile(from, readError)) {
    bytes = std::move(*content);
    const QString& user = core::state().UserFile;
    // Every string contains the empty string, so without the isEmpty test each source would get a
    // 0x00 when no user file is set.
    if (!user.isEmpty() && source.contains(user, Qt::CaseInsensitive)) bytes.push_back('\0');
  } else if (readError != std::errc::no_such_file_or_directory) {
    basic::throwFileError(readError, from);
  } else if (writeNull) {
    bytes.push_back('\0');
  }
  if (!shell::appendToFile(to, bytes, ec)) basic::throwFileError(ec, to);
}

}  // namespace dbbuild
