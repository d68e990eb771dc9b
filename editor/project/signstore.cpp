#include "signstore.h"

#include "errorreport.h"
#include "jet.h"
#include "jetbridge.h"
#include "language.h"
#include "msgbox.h"
#include "profile.h"
#include "settings.h"
#include "shell.h"
#include "signfonts.h"
#include "state.h"
#include "utils.h"
#include "windowhooks.h"

#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace project {

namespace fs = std::filesystem;
using LANGUAGE::langStrOLE;

namespace {

QString signSection(int32_t n) { return QStringLiteral("Sign") + QString::number(n); }

// Where new files are made before they take their places: the private
// temporary folder.
fs::path draftFolder() {
  const QString& temp = core::state().TempFolder;
  const QString folder = temp.isEmpty() ? UTILS::GetTempFolder() : temp;
  if (folder.isEmpty()) throw basic::BasicError(basic::kPathNotFound);
  return basic::toPath(folder);
}

// A draft goes when its work ends, done or not.
struct RemovedOnExit {
  const fs::path& path;
  ~RemovedOnExit() {
    std::error_code ignored;
    fs::remove(path, ignored);
  }
};

// One change of the project settings file: a key's value, or (without a
// key) the removal of a whole section.
struct CorChange {
  QString section;
  std::optional<QString> key;
  QString value;
};

void check(profile::WriteStatus status) {
  switch (status) {
    case profile::WriteStatus::Ok: return;
    case profile::WriteStatus::BadValue:  // a line break in a value
      throw basic::BasicError(5, QStringLiteral("Invalid procedure call or argument"));
    case profile::WriteStatus::IoError: throw basic::BasicError(basic::kPathFileAccessError);
  }
}

// The changes made on a copy of `file` in `folder` by the profile writer,
// then the file replaced by the copy in one step: a failure on the way
// leaves the file as it was.
void writeWhole(const fs::path& file, const fs::path& folder, const std::vector<CorChange>& changes) {
  const fs::path draft = folder / ".settings-draft.cor";
  const RemovedOnExit removeDraft{draft};
  std::error_code ec;
  std::optional<std::string> bytes = shell::readFile(file, ec);
  if (!bytes) basic::throwFileError(ec, file);
  if (!shell::replaceFile(draft, *bytes, ec)) basic::throwFileError(ec, draft);
  for (const CorChange& c : changes) {
    const std::string section = basic::toAnsi(c.section);
    check(c.key ? profile::writeString(draft, section, basic::toAnsi(*c.key), basic::toAnsi(c.value))
                : profile::removeSection(draft, section));
  }
  bytes = shell::readFile(draft, ec);
  if (!bytes) basic::throwFileError(ec, draft);
  if (!shell::replaceFile(file, *bytes, ec)) basic::throwFileError(ec, file);
}

}  // namespace

int16_t fieldStylesOf(const SignConfig& sign) {
  const basic::BasicArray<int16_t>& m = sign.Masking;
  int32_t v = ((int32_t(m(0)) * 10 + m(1)) * 10 + m(2)) * 10 + m(3);
  return basic::toInt16(v);
}

QString fontListText(const basic::BasicArray<FontMetrics>& fonts) {
  QString list;
  for (int32_t i = 1; i <= kFontsPerList; ++i) {
    const QString& name = fonts(i).Name;
    if (UTILS::IsBlankText(name)) continue;
    if (!list.isEmpty()) list += QLatin1Char(',');
    list += basic::trimBlanks(name);
  }
  return list;
}

basic::Bool16 MakeNewDB(const QString& folder, const QString& name) {
  core::EditorState& s = core::state();
  // What taking the new project as the open one changes; put back when
  // that fails half-way.
  const QString oldFolder = s.DataFolder, oldName = s.ProjectDbName, oldCor = s.ProjectCorName,
                oldParams = s.ConsoleParams;
  const basic::Bool16 oldTimedUpdate = s.TimedUpdateEnabled;
  bool made = false;
  core::trapped(QStringLiteral("DESTLIST/MakeNewDB : "), [&] {
    const fs::path dir = basic::toPath(folder);
    const fs::path file = basic::toPath(folder + name);
    std::error_code ec;
    // Before anything changes. Only the chosen name itself, which the save
    // dialog asked about, may be replaced: a database whose name differs in
    // letter case alone is another project's.
    std::vector<std::string> others = shell::listFiles(dir, "*.mdb", ec);
    if (ec && ec != std::errc::no_such_file_or_directory) basic::throwFileError(ec, dir, true);
    std::erase(others, file.filename().string());
    if (!others.empty()) {
      ui::msgBox(langStrOLE("alreadyoneMDBfile"), ui::Buttons::Ok, ui::Icon::Exclamation,
                 QStringLiteral("Tibro"));
      return;
    }
    // Built aside and put in place whole (through a temporary file beside
    // it): a failure leaves the chosen file as it was.
    const fs::path draft = draftFolder() / ".new-project.mdb";
    fs::remove(draft, ec);
    const RemovedOnExit removeDraft{draft};
    using jet::FieldType;
    jet::TableDef table{kSignTable, {}, {}};
    for (const char* field : {"Switch", "FieldStyles", "Height", "Width", "Dots", "X1", "X2", "Y1", "Y2", "Justify"})
      table.fields.push_back({field, FieldType::Integer});
    for (int k = 1; k <= 10; ++k) table.fields.push_back({"Field" + std::to_string(k), FieldType::Text, kFontNameLength});
    table.fields.push_back({"Features", FieldType::Integer});
    table.indexes.push_back({kSwitchIdx, {"Switch"}, true, true});
    jet::Database db = jet::Database::create(draft);
    db.createTable(table);
    db.close();
    const std::optional<std::string> bytes = shell::readFile(draft, ec);
    if (!bytes) basic::throwFileError(ec, draft);
    if (!shell::replaceFile(file, *bytes, ec)) basic::throwFileError(ec, file);
    // The new project is the open one. A settings file of the same name is
    // kept as it is; a missing one is made with the defaults.
    s.DataFolder = folder;
    s.ProjectDbName = name;
    core::OpenCorSettings(name);
    made = true;
  });
  if (!made) {
    s.DataFolder = oldFolder;
    s.ProjectDbName = oldName;
    s.ProjectCorName = oldCor;
    s.ConsoleParams = oldParams;
    s.TimedUpdateEnabled = oldTimedUpdate;
    return false;
  }
  callHook(windowHooks().UpdateCaption);
  return true;
}

basic::Bool16 MakeNewDB() {
  const core::EditorState& s = core::state();
  const QString folder = s.DataFolder, name = s.ProjectDbName;
  return MakeNewDB(folder, name);
}

void SaveSigns() {
  core::EditorState& s = core::state();
  ui::HourglassGuard hourglass;
  core::trapped(QStringLiteral("SIGNEDIT/SaveSigns : "), [&] {
    jet::Database db = jet::Database::open(basic::namedFile(s.DataFolder + s.ProjectDbName), false);
    jet::Transaction tx(db);
    jet::Recordset rs = db.openTable(kSignTable);
    rs.setIndex(kSwitchIdx);
    for (int32_t n = 0; n < s.MaxSigns; ++n) {
      const SignConfig& sign = SignConfigs()(n);
      rs.seek({jet::Value(n)});
      if (rs.noMatch()) {
        rs.addNew();
      } else {
        rs.edit();
      }
      rs.setField("Switch", n);
      rs.setField("FieldStyles", fieldStylesOf(sign));
      rs.setField("Height", sign.Height);
      rs.setField("Width", sign.Width);
      rs.setField("Justify", sign.Justify);
      rs.setField("X1", sign.X1);
      rs.setField("Y1", sign.Y1);
      rs.setField("Y2", sign.Y2);
      rs.setField("Dots", sign.Dots);
      for (int k = 1; k <= 10; ++k)
        rs.setField("Field" + std::to_string(k), sign.StdFonts(k).Name.toStdString());
      rs.update();
    }
    rs.close();
    tx.commit();
    db.close();
  });
}

void SaveSignsCor() {
  core::EditorState& s = core::state();
  ui::HourglassGuard hourglass;
  // Nothing is written without the file, as for every project setting.
  const std::optional<fs::path> file = core::existingProjectSettingsFile();
  if (!file) return;

  std::vector<CorChange> changes{{QStringLiteral("proginfo"), QStringLiteral("version"), core::CorVersion()},
                                 {QStringLiteral("System"), QStringLiteral("SupercedesMDBfile"), QStringLiteral("True")}};
  std::vector<int32_t> removed;
  bool refused = false;
  const bool written = core::trapped(QStringLiteral("SIGNEDIT/SaveSignsCor : "), [&] {
    for (int32_t n = 0; n < s.MaxSigns; ++n) {
      const SignConfig& sign = SignConfigs()(n);
      const QString fieldStyles = QString::number(fieldStylesOf(sign));
      const QString section = signSection(n);
      if (IsSignFitted(int16_t(n), SignConfigs())) {
        const std::pair<const char*, QString> keys[] = {
            {"FieldStyles", fieldStyles},
            {"Height", QString::number(sign.Height)},
            {"Width", QString::number(sign.Width)},
            {"Dots", QString::number(sign.Dots)},
            {"X1", QString::number(sign.X1)},
            {"Y1", QString::number(sign.Y1)},
            {"Y2", QString::number(sign.Y2)},
            {"Justify", QString::number(sign.Justify)},
            {"Features", QString::number(sign.Features)},
            {"stdFont", fontListText(sign.StdFonts)},
            {"RNfont", fontListText(sign.RnFonts)},
        };
        changes.push_back({section, std::nullopt, QString()});
        for (const auto& [key, value] : keys) changes.push_back({section, QString::fromLatin1(key), value});
      } else if (!core::ReadCorSetting(section, QStringLiteral("Width")).isEmpty()) {
        changes.push_back({section, std::nullopt, QString()});
        removed.push_back(n);
      }
    }
    // A value the file's code page cannot hold would come back with '?' in
    // its place: nothing is saved.
    for (const CorChange& c : changes) {
      if (c.key && !core::SettingStorable(c.value)) {
        refused = true;
        return;
      }
    }
    writeWhole(*file, draftFolder(), changes);
  });
  if (!written || refused) return;
  // Asked once the new file is in place: the regeneration works on it.
  for (int32_t n : removed) {
    const QString text =
        QStringLiteral("Sign ") + QString::number(n) + QLatin1Char(' ') + langStrOLE("removesignwarning");
    if (ui::msgBox(text, ui::Buttons::YesNo, ui::Icon::Exclamation) == ui::Result::Yes) {
      s.CleanUpMode = basic::True;
      SignConfigs()(n).Width = 1;
      callHook(windowHooks().mnuFileRegen_Click);
      s.CleanUpMode = basic::False;
    }
  }
}

}  // namespace project
