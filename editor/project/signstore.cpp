#include "signstore.h"

#include "errorreport.h"
#include "jet.h"
#include "jetbridge.h"
#include "language.h"
#include "msgbox.h"
#include "settings.h"
#include "shell.h"
#include "signfonts.h"
#include "state.h"
#include "utils.h"
#include "windowhooks.h"

#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace project {

namespace fs = std::filesystem;
using LANGUAGE::langStrOLE;

namespace {

QString signSection(int32_t n) { return QStringLiteral("Sign") + QString::number(n); }

void writeCor(const QString& section, const QString& key, const QString& value) {
  core::WriteCorSetting(section, key, value);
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

basic::Bool16 MakeNewDB() {
  core::EditorState& s = core::state();
  bool made = false;
  core::trapped(QStringLiteral("DESTLIST/MakeNewDB : "), [&] {
    const fs::path folder = basic::toPath(s.DataFolder);
    const fs::path file = basic::namedFile(s.DataFolder + s.ProjectDbName);
    std::error_code ec;
    const bool replacing = fs::is_regular_file(file, ec);
    // Before anything changes; the database the new one replaces does not count.
    std::vector<std::string> others = shell::listFiles(folder, "*.mdb", ec);
    if (ec && ec != std::errc::no_such_file_or_directory) basic::throwFileError(ec, folder, true);
    if (replacing) std::erase(others, file.filename().string());
    if (!others.empty()) {
      ui::msgBox(langStrOLE("alreadyoneMDBfile"), ui::Buttons::Ok, ui::Icon::Exclamation,
                 QStringLiteral("Tibro"));
      return;
    }
    // Built aside and put in place whole: a failure leaves the chosen file
    // as it was.
    const QString tempFolder = s.TempFolder.isEmpty() ? UTILS::GetTempFolder() : s.TempFolder;
    if (tempFolder.isEmpty()) throw basic::BasicError(basic::kPathNotFound);
    const fs::path draft = basic::toPath(tempFolder) / ".new-project.mdb";
    fs::remove(draft, ec);
    struct RemoveDraft {
      const fs::path& path;
      ~RemoveDraft() {
        std::error_code ignored;
        fs::remove(path, ignored);
      }
    } removeDraft{draft};
    using jet::FieldType;
    jet::TableDef table{kSignTable, {}, {}};
    for (const char* name : {"Switch", "FieldStyles", "Height", "Width", "Dots", "X1", "X2", "Y1", "Y2", "Justify"})
      table.fields.push_back({name, FieldType::Integer});
    for (int k = 1; k <= 10; ++k) table.fields.push_back({"Field" + std::to_string(k), FieldType::Text, kFontNameLength});
    table.fields.push_back({"Features", FieldType::Integer});
    table.indexes.push_back({kSwitchIdx, {"Switch"}, true, true});
    jet::Database db = jet::Database::create(draft);
    db.createTable(table);
    db.close();
    const std::optional<std::string> bytes = shell::readFile(draft, ec);
    if (!bytes) basic::throwFileError(ec, draft);
    const fs::path target = replacing ? file : basic::toPath(s.DataFolder + s.ProjectDbName);
    if (!shell::replaceFile(target, *bytes, ec)) basic::throwFileError(ec, target);
    core::OpenCorSettings(s.ProjectDbName);
    if (replacing) {
      // The old settings file's Sign<n> sections would bring the old signs back.
      core::CreateDefaultCorFile(s.ProjectCorName);
      core::OpenCorSettings(s.ProjectDbName);
    }
    made = true;
  });
  if (made) callHook(windowHooks().UpdateCaption);
  return made;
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
  core::trapped(QStringLiteral("SIGNEDIT/SaveSignsCor : "), [&] {
    writeCor(QStringLiteral("System"), QStringLiteral("SupercedesMDBfile"), QStringLiteral("True"));
    for (int32_t n = 0; n < s.MaxSigns; ++n) {
      SignConfig& sign = SignConfigs()(n);
      const int16_t fieldStyles = fieldStylesOf(sign);
      const QString section = signSection(n);
      if (IsSignFitted(int16_t(n), SignConfigs())) {
        core::DeleteCorSection(section);
        writeCor(section, QStringLiteral("FieldStyles"), QString::number(fieldStyles));
        writeCor(section, QStringLiteral("Height"), QString::number(sign.Height));
        writeCor(section, QStringLiteral("Width"), QString::number(sign.Width));
        writeCor(section, QStringLiteral("Dots"), QString::number(sign.Dots));
        writeCor(section, QStringLiteral("X1"), QString::number(sign.X1));
        writeCor(section, QStringLiteral("Y1"), QString::number(sign.Y1));
        writeCor(section, QStringLiteral("Y2"), QString::number(sign.Y2));
        writeCor(section, QStringLiteral("Justify"), QString::number(sign.Justify));
        writeCor(section, QStringLiteral("Features"), QString::number(sign.Features));
        writeCor(section, QStringLiteral("stdFont"), fontListText(sign.StdFonts));
        writeCor(section, QStringLiteral("RNfont"), fontListText(sign.RnFonts));
      } else if (!core::ReadCorSetting(section, QStringLiteral("Width")).isEmpty()) {
        core::DeleteCorSection(section);
        const QString text = QStringLiteral("Sign ") + QString::number(n) + QLatin1Char(' ') +
                             langStrOLE("removesignwarning");
        if (ui::msgBox(text, ui::Buttons::YesNo, ui::Icon::Exclamation) == ui::Result::Yes) {
          s.CleanUpMode = basic::True;
          sign.Width = 1;
          callHook(windowHooks().mnuFileRegen_Click);
          s.CleanUpMode = basic::False;
        }
      }
    }
  });
}

}  // namespace project
