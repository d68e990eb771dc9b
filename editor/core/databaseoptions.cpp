#include "databaseoptions.h"

#include "basic.h"
#include "errorreport.h"
#include "language.h"
#include "settings.h"
#include "shell.h"
#include "state.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <exception>
#include <system_error>

namespace dboptions {

namespace {

const QString kOptions = QStringLiteral("options");
const QString kSetup = QStringLiteral("setup");
const QString kLoadPlace = QStringLiteral("frmDatabaseOptions/Form_Load : ");
const QString kOkPlace = QStringLiteral("frmDatabaseOptions/cmdOK_Click : ");

// Runs one step under the dialog's trap: a failure is reported and the
// caller goes on.
template <typename Step>
bool trapped(const QString& place, Step&& step) {
  try {
    step();
    return true;
  } catch (const basic::BasicError& e) {
    core::reportError(place, e);
  } catch (const std::exception& e) {
    core::reportError(place, 51, QString::fromLocal8Bit(e.what()));
  }
  return false;
}

// The project's value, or tibro.ini's [setup] value of the same key when
// the project's is empty.
QString projectOrApp(const QString& key) {
  QString value = core::ReadCorSetting(kOptions, key);
  if (value.isEmpty()) value = core::ReadAppSetting(kSetup, key);
  return value;
}

void writeProject(const QString& key, const std::optional<QString>& value) {
  core::WriteCorSetting(kOptions, key, value);
}

const QString kTrue = QStringLiteral("True");

// Desktop text editors, with the option that keeps the started process
// alive until its window closes (these otherwise hand the file to a
// running instance and end at once).
struct KnownEditor {
  const char* name;
  const char* option;  // nullptr: none needed
};
constexpr KnownEditor kEditors[] = {
    {"gnome-text-editor", "--standalone"},
    {"gedit", "--standalone"},
    {"kate", "--block"},
    {"kwrite", nullptr},
    {"featherpad", "--standalone"},
    {"leafpad", nullptr},
};

// A program named by $VISUAL: a path is taken as it stands, a bare name is
// looked up on PATH. Empty when it is not an executable file.
QString findProgram(const QString& name) {
  if (name.contains(u'/')) {
    const QFileInfo info(name);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
  }
  return QStandardPaths::findExecutable(name);
}

}  // namespace

std::optional<int16_t> portFromText(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^[ \\t]*[+-]?(\\d+\\.?\\d*|\\.\\d+)[ \\t]*$"));
  if (!number.match(text).hasMatch()) return std::nullopt;
  const double value = basic::val(text);
  // Far outside the range: refused before rounding can overflow.
  if (!(value > -1.0 && value < 1000.0)) return std::nullopt;
  const int16_t port = basic::roundToInt16(value);
  if (port < kLowestPort || port > kHighestPort) return std::nullopt;
  return port;
}

int fontDatabaseIndex(const QStringList& entries, const QString& configured) {
  const qsizetype cut = std::max(configured.lastIndexOf(u'\\'), configured.lastIndexOf(u'/'));
  const QString file = basic::trimBlanks(QStringView(configured).mid(cut + 1));
  // Nothing is left of a name once its extension is dropped.
  if (file.size() <= 4) return -1;
  const QString name = basic::trimBlanks(QStringView(file).left(file.size() - 4));
  for (int i = 0; i < entries.size(); ++i) {
    if (basic::trimBlanks(entries[i]).compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

QStringList listFontDatabases() {
  std::error_code ec;
  const std::vector<std::string> names =
      shell::listFiles(basic::toPath(core::state().SettingsFolder), "*.fdb", ec);
  QStringList out;
  for (const std::string& name : names) {
    const QString text = QString::fromStdString(name);
    out.push_back(text.left(text.size() - 4));
  }
  return out;
}

int16_t compressionLevelOf(const QString& stored, int16_t max) {
  const int16_t top = std::max<int16_t>(max, 0);
  if (stored.isEmpty()) return 0;
  const double value = basic::val(stored);
  if (!(value > 0.0)) return 0;
  if (value >= double(top)) return top;
  return basic::roundToInt16(value);
}

QString compressionText(int16_t level, int16_t max) {
  if (level == 0) return LANGUAGE::langStrOLE("compressionnone");
  if (level == 1) return LANGUAGE::langStrOLE("compressionstandard");
  if (level == max) return LANGUAGE::langStrOLE("compressionauto");
  return LANGUAGE::langStrOLE("compressionlevel") + QLatin1Char(' ') + QString::number(level);
}

std::optional<EditorCommand> textEditorCommand(const QString& file) {
  static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
  const QStringList visual = qEnvironmentVariable("VISUAL").split(blanks, Qt::SkipEmptyParts);
  if (!visual.isEmpty()) {
    const QString program = findProgram(visual.first());
    if (!program.isEmpty()) return EditorCommand{program, visual.mid(1) + QStringList{file}};
  }
  for (const KnownEditor& editor : kEditors) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(editor.name));
    if (program.isEmpty()) continue;
    QStringList arguments;
    if (editor.option) arguments.push_back(QString::fromLatin1(editor.option));
    arguments.push_back(file);
    return EditorCommand{program, arguments};
  }
  return std::nullopt;
}

void DatabaseOptions::Form_Load() {
  const core::EditorState& s = core::state();
  // Each step stands alone: one that fails is reported and the others
  // still show their values.
  trapped(kLoadPlace, [&] {
    ports.clear();
    for (int n = 1; n <= 16; ++n) ports.push_back(QString::number(n));
  });
  trapped(kLoadPlace, [&] {
    fontDatabases = listFontDatabases();
    QString configured = core::ReadCorSetting(kOptions, QStringLiteral("fontfile"));
    if (configured.isEmpty()) configured = core::ReadAppSetting(kSetup, QStringLiteral("fontfile"));
    const int index = fontDatabaseIndex(fontDatabases, configured);
    fontDatabase = index >= 0 ? fontDatabases[index] : QString();
  });
  trapped(kLoadPlace, [&] {
    port.clear();
    const int16_t stored = core::ReadAppSettingInt(kSetup, QStringLiteral("uploadport"));
    if (stored >= kLowestPort && stored <= kHighestPort) port = QString::number(stored);
  });
  trapped(kLoadPlace, [&] {
    caseOption = projectOrApp(QStringLiteral("driverLowerCase")) == QStringLiteral("1") ? UpperLowerCase
                                                                                      : UppercaseOnly;
  });
  trapped(kLoadPlace, [&] {
    compressionTop = std::max<int16_t>(s.CompressionMax, 0);
    udCompression_Change(compressionLevelOf(core::ReadCorSetting(kOptions, QStringLiteral("CompressionValue")),
                                            compressionTop));
  });
  trapped(kLoadPlace, [&] {
    if (basic::val(projectOrApp(QStringLiteral("containerFileEnable"))) != 0.0) {
      fileOption = ContainerFile;
    } else if (basic::val(projectOrApp(QStringLiteral("createCompressedFile"))) != 0.0) {
      fileOption = RadioTransferFile;
    } else {
      fileOption = StandardFile;
    }
  });
  marvexAsymmetric = bool(s.AsymmetricTwoLineMVEnabled);
  projectOptionsEnabled = bool(s.ListsLoaded);
  rnPaste = bool(s.RnPasteEnabled);
  validateImage_ = bool(s.ValidateImageEnabled);
  portRefused = false;
}

void DatabaseOptions::udCompression_Change(int16_t level) {
  compression = level;
  compressionLocked = true;
  compressionString = compressionText(level, compressionTop);
}

void DatabaseOptions::txtCompressionString_DblClick() {
  if (compression != compressionTop) return;
  compressionLocked = false;
  compressionString = core::ReadAppSetting(kSetup, QStringLiteral("compression_") + QString::number(compressionTop));
}

void DatabaseOptions::cmbPortList_GotFocus() { portRefused = false; }

bool DatabaseOptions::cmdOK_Click() {
  // The port is checked before anything is written, so that a refused
  // port leaves every file as it was.
  const std::optional<int16_t> checked = portFromText(port);
  if (!checked) {
    portRefused = true;
    return false;
  }
  return trapped(kOkPlace, [&] { writeOptions(*checked); });
}

void DatabaseOptions::writeOptions(int16_t portNumber) {
  core::EditorState& s = core::state();
  const QString one = QStringLiteral("1");
  const QString zero = QStringLiteral("0");
  if (fileOption == RadioTransferFile) {
    writeProject(QStringLiteral("CreateCompressedFile"), one);
    writeProject(QStringLiteral("ContainerFileEnable"), zero);
  } else {
    writeProject(QStringLiteral("ContainerFileEnable"), fileOption == ContainerFile ? one : zero);
    writeProject(QStringLiteral("CreateCompressedFile"), zero);
  }
  core::WriteAppSetting(kSetup, QStringLiteral("uploadport"), QString::number(portNumber));
  writeProject(QStringLiteral("driverLowerCase"), caseOption == UppercaseOnly ? zero : one);
  writeProject(QStringLiteral("CompressionValue"),
               compression == 0 ? std::nullopt : std::optional<QString>(QString::number(compression)));
  writeProject(QStringLiteral("RNpaste"), rnPaste ? std::optional<QString>(kTrue) : std::nullopt);
  writeProject(QStringLiteral("ValidateImage"), validateImage_ ? std::optional<QString>(kTrue) : std::nullopt);
  s.CustomCompressionString = compressionLocked ? QString() : compressionString;
  // No font database chosen: the one the project names stays.
  if (!basic::trimBlanks(fontDatabase).isEmpty()) {
    writeProject(QStringLiteral("FontFile"), QStringLiteral(".\\") + fontDatabase + QStringLiteral(".FDB"));
  }
  writeProject(QStringLiteral("AsymmetricTwoLineMV"), marvexAsymmetric ? kTrue : QStringLiteral("False"));
  s.AsymmetricTwoLineMVEnabled = marvexAsymmetric;
  if (s.ListsLoaded) s.ReloadPending = basic::True;
}

}  // namespace dboptions
