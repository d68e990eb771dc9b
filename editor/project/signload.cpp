/*
 * Fills the sign slots of the open project and reports what went wrong on the way. loadSigns
 * chooses between the settings file and the table, then loadPass opens the databases and hands
 * each slot to the matching loader, which reads the raw values, derives sizes and type and looks
 * up the fonts. Two things are shared across the loop: CurrentSign, from which GetAutoFonts builds
 * its section name, and the list of missing fonts, shown once at the end. Failures travel as
 * exceptions up to loadSigns, except those GetAutoFonts reports itself.
 */
#include "signload.h"

#include "errorreport.h"
#include "fontread.h"
#include "jet.h"
#include "jetbridge.h"
#include "language.h"
#include "msgbox.h"
#include "settings.h"
#include "signstore.h"
#include "state.h"
#include "utils.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace project {

using LANGUAGE::langStrOLE;

namespace {

const QString kPlace = QStringLiteral("UTILS/loadSigns : ");

bool endsWithSeparator(const QString& name) {
  return name.endsWith(QLatin1Char('\\')) || name.endsWith(QLatin1Char('/'));
}

void addMissing(QString& missing, const QString& name) {
  if (UTILS::IsBlankText(name)) return;
  const QString trimmed = basic::trimBlanks(name);
  if (missing.isEmpty()) {
    missing = trimmed;
  } else if (!missing.contains(trimmed, Qt::CaseInsensitive)) {
    missing += QStringLiteral(", ") + trimmed;
  }
}

// FieldStyles into the four masking digits, thousands first.
void splitFieldStyles(int16_t value, SignConfig& sign) {
  int32_t v = value;
  // Digits come off from the right, the reverse of fieldStylesOf: 1203 gives Masking(3) = 3,
  // Masking(2) = 0, Masking(1) = 2 and Masking(0) = 1. Digits above the thousands are dropped.
  for (int32_t i = 3; i >= 0; --i) {
    sign.Masking(i) = int16_t(v % 10);
    v /= 10;
  }
}

// A size of 1 x 1 is below the limits of IsSignFitted, so SaveSignsCor takes the slot as empty.
// Masking is not touched here.
void setNotFitted(SignConfig& sign) {
  sign.Height = 1;
  sign.Width = 1;
  sign.BitmapBytes = 0;
  sign.ColumnBytes = 0;
  sign.Justify = 0;
  sign.X1 = 0;
  sign.Y1 = 0;
  sign.Y2 = 0;
  sign.Dots = 0;
  sign.Features = 0;
}

int32_t errorNumber(const jet::JetError& e) { return e.number(); }
int32_t errorNumber(const basic::BasicError& e) { return e.number(); }

// One step of the load: a Null value (94) sets the sign's Features by the
// Dots rule and skips the step; every other failure ends the load.
void step(SignConfig& sign, const std::function<void()>& fn) {
  try {
    // A conversion that throws does so before the assignment in fn is made, so a skipped field
    // keeps the value it had.
    fn();
  } catch (const jet::JetError& e) {
    if (errorNumber(e) != basic::kInvalidUseOfNull) throw;
    sign.Features = sign.Dots == 4 ? 1 : 0;
  } catch (const basic::BasicError& e) {
    if (errorNumber(e) != basic::kInvalidUseOfNull) throw;
    sign.Features = sign.Dots == 4 ? 1 : 0;
  }
}

int16_t corNumber(const QString& section, const QString& key) {
  return basic::valInt16(core::ReadCorSetting(section, key));
}

void loadFromSettings(SignConfig& sign, const QString& section, QString& missing, FontReader& fonts) {
  const double width = basic::val(core::ReadCorSetting(section, QStringLiteral("Width")));
  const double height = basic::val(core::ReadCorSetting(section, QStringLiteral("Height")));
  // Both sizes must be small for the slot to count as empty: 0 x 0 is, while 96 x 16 is read on
  // because its width is not below 5.
  if (width < 5 && height < 38) {
    for (int32_t i = 0; i <= 3; ++i) sign.Masking(i) = 0;
    setNotFitted(sign);
    return;
  }
  splitFieldStyles(corNumber(section, QStringLiteral("FieldStyles")), sign);
  sign.Height = corNumber(section, QStringLiteral("Height"));
  sign.Width = corNumber(section, QStringLiteral("Width"));
  deriveSizes(sign);
  sign.Justify = basic::valInt32(core::ReadCorSetting(section, QStringLiteral("Justify")));
  sign.X1 = corNumber(section, QStringLiteral("X1"));
  sign.Y1 = corNumber(section, QStringLiteral("Y1"));
  sign.Y2 = corNumber(section, QStringLiteral("Y2"));
  sign.Dots = corNumber(section, QStringLiteral("Dots"));
  sign.Features = corNumber(section, QStringLiteral("Features"));
  deriveTypeFields(sign);
  GetAutoFonts(sign.StdFonts, QStringLiteral("stdFont"), missing, fonts);
  GetAutoFonts(sign.RnFonts, QStringLiteral("RNfont"), missing, fonts);
}

void loadFromTable(SignConfig& sign, int32_t s, jet::Recordset& table, QString& missing, FontReader& fonts) {
  bool found = false;
  // The table MakeNewDB creates has no rows; the seek is then left out and the slot becomes not
  // fitted.
  if (!table.eof()) {
    table.seek({jet::Value(s)});
    found = !table.noMatch();
  }
  if (!found) {
    setNotFitted(sign);
    return;
  }
  step(sign, [&] {
    jet::Value v = table.field("FieldStyles");
    splitFieldStyles(v.isNull() ? int16_t(0) : core::int16Of(v), sign);
  });
  step(sign, [&] { sign.Height = core::int16Of(table.field("Height")); });
  step(sign, [&] { sign.Width = core::int16Of(table.field("Width")); });
  deriveSizes(sign);
  step(sign, [&] { sign.Justify = core::int32Of(table.field("Justify")); });
  step(sign, [&] { sign.X1 = core::int16Of(table.field("X1")); });
  step(sign, [&] { sign.Y1 = core::int16Of(table.field("Y1")); });
  step(sign, [&] { sign.Y2 = core::int16Of(table.field("Y2")); });
  step(sign, [&] { sign.Dots = core::int16Of(table.field("Dots")); });
  // SaveSigns does not write Features to the table, so it is worked out from Dots: 4 gives 1,
  // other values give 0. This also replaces what a Null in an earlier step set.
  sign.Features = sign.Dots == 4 ? 1 : 0;
  deriveTypeFields(sign);
  for (int k = 1; k <= 10; ++k) {
    step(sign, [&] {
      const jet::Value v = table.field("Field" + std::to_string(k));
      // Raised by hand so that step treats the empty column as a Null value: the slot gets no name
      // and no lookup, and the loop goes on with the next one.
      if (v.isNull()) throw jet::JetError(jet::kInvalidUseOfNull, "Invalid use of Null");
      lookUpFont(sign.StdFonts(k), QString::fromStdString(v.asText()), missing, fonts);
    });
  }
  // The table has columns for the StdFonts names only, so the RnFonts come from the settings file
  // whichever store is in use.
  GetAutoFonts(sign.RnFonts, QStringLiteral("RNfont"), missing, fonts);
}

// The project database (or its copy in TempFolder) is missing: another
// font database cannot help, so the load reports it and ends.
struct ProjectDbMissing {
  QString description;
};

// A failure that ends the load.
void reportLoadFailure(int32_t number, const QString& description) {
  switch (number) {
    case jet::kCannotOpenFile:
      ui::msgBox(QStringLiteral("TEST MESSAGE ~ File either being used by another user or insufficient access "
                                "rights to read/write"),
                 ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Tibro"));
      core::reportError(kPlace, number, description);
      break;
    case jet::kObjectNotFound:
      ui::msgBox(langStrOLE("thisis"), ui::Buttons::Ok, ui::Icon::None);
      break;
    default:
      core::reportError(kPlace, number, description);
      break;
  }
}

// The font database FontFile; when it is not found, "Brimsel.Fdb" of the
// same folder, once. Without either the signs load with their font names
// alone, every font missing.
std::optional<jet::Database> openFontDatabase() {
  core::EditorState& st = core::state();
  for (bool retried = false;; retried = true) {
    try {
      return jet::Database::open(fontDatabasePath(), true);
    } catch (const jet::JetError& e) {
      if (e.number() != jet::kFileNotFound) throw;
    }
    // With "C:\Fonts\Own.Fdb" the message names "Own.Fdb" and the second try uses
    // "C:\Fonts\Brimsel.Fdb". Without a separator cut is -1: the whole text is shown and there is
    // no folder to try again in.
    const qsizetype cut = std::max(st.FontFile.lastIndexOf(u'\\'), st.FontFile.lastIndexOf(u'/'));
    ui::msgBox(st.FontFile.mid(cut + 1) + QLatin1Char(' ') + langStrOLE("nofontfile"), ui::Buttons::Ok,
               ui::Icon::Exclamation, QStringLiteral("Tibro"));
    if (retried || cut < 0) return std::nullopt;
    // The new name stays in the editor state after the load, even when the second try fails too.
    st.FontFile = st.FontFile.left(cut + 1) + QStringLiteral("Brimsel.Fdb");
  }
}

// Steps 5 to 9; throws what ends the load.
void loadPass(bool fromSettings) {
  core::EditorState& st = core::state();
  // Whichever store holds the signs, a project without its database is
  // no project: the open fails as for a damaged one.
  const QString folder = st.DataReadOnly ? st.TempFolder : st.DataFolder;
  std::optional<jet::Database> projectDb;
  try {
    projectDb.emplace(jet::Database::open(basic::namedFile(folder + st.ProjectDbName), true));
  } catch (const jet::JetError& e) {
    if (e.number() != jet::kFileNotFound) throw;
    throw ProjectDbMissing{QString::fromStdString(e.description())};
  }
  // Stays empty when the signs come from the settings file. Declared after projectDb, so it is
  // destroyed before the database it reads from.
  std::optional<jet::Recordset> table;
  if (!fromSettings) {
    table.emplace(projectDb->openTable(kSignTable));
    table->setIndex(kSwitchIdx);
  }
  QString missing;
  std::optional<jet::Database> fontDb = openFontDatabase();
  std::optional<jet::Recordset> headers;
  if (fontDb) headers.emplace(openHeaderTab(*fontDb));
  FontReader fonts = fontDb ? FontReader(*fontDb, *headers) : FontReader();
  for (int32_t s = 0; s < st.MaxSigns; ++s) {
    st.CurrentSign = int16_t(s);
    SignConfig& sign = SignConfigs()(s);
    const QString section = QStringLiteral("Sign") + QString::number(s);
    if (fromSettings) {
      loadFromSettings(sign, section, missing, fonts);
    } else {
      loadFromTable(sign, s, *table, missing, fonts);
    }
  }
  // A finished pass leaves CurrentSign one past the last slot; an exception in the loop leaves it
  // at the sign that failed and skips the warning below.
  st.CurrentSign = st.MaxSigns;
  if (!missing.isEmpty()) {
    ui::msgBox(langStrOLE("missingfonts") + QStringLiteral("\r\n") + missing + QStringLiteral("\r\n") +
                   langStrOLE("fonterror"),
               ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Tibro"));
  }
}

}  // namespace

void lookUpFont(FontMetrics& entry, const QString& name, QString& missing, FontReader& fonts) {
  // The name goes in before the lookup, which gets nothing but the entry; a font that is not found
  // still keeps its name, so a later save can write it back.
  entry.Name = fontName9(name);
  bool found = false;
  try {
    found = fonts.read(entry);
  } catch (const jet::JetError& e) {
    // A font whose table is gone is as missing as one without its row.
    if (e.number() != jet::kObjectNotFound) throw;
  }
  if (!found) addMissing(missing, name);
}

void GetAutoFonts(basic::BasicArray<FontMetrics>& list, const QString& key, QString& missing, FontReader& fonts) {
  // A failure ends here and does not reach loadSigns: the entries filled so far stay and the load
  // goes on.
  core::trapped(QStringLiteral("UTILS/GetAutoFonts : "), [&] {
    const core::EditorState& st = core::state();
    QString value = core::ReadCorSetting(QStringLiteral("Sign") + QString::number(st.CurrentSign), key);
    if (value.isEmpty()) return;
    const int32_t count = int32_t(value.count(QLatin1Char(','))) + 1;
    basic::BasicArray<QString> items(1, count);
    UTILS::SplitCommaList(value, items);
    for (int32_t i = 1; i <= count; ++i) {
      // An empty item leaves its entry untouched but still takes its place: "A,,C" has two commas,
      // so count is 3, and C goes to entry 3.
      if (items(i).isEmpty()) continue;
      lookUpFont(list(i), items(i), missing, fonts);
    }
  });
}

bool loadSigns() {
  core::EditorState& st = core::state();
  // Comes before the early return, so the slots are replaced even when no project is chosen.
  newSignConfigs();
  core::OpenCorSettings(st.ProjectDbName);
  // The comparison is exact: only the text "True", as SaveSignsCor writes it, selects the settings
  // file; other text means the table.
  const bool fromSettings =
      core::ReadCorSetting(QStringLiteral("System"), QStringLiteral("SupercedesMDBfile")) == QLatin1String("True");
  core::OpenCorSettings(st.ProjectDbName);
  // No project chosen: nothing to load.
  if (st.ProjectDbName.isEmpty() || endsWithSeparator(st.ProjectDbName)) return true;

  ui::HourglassGuard hourglass;
  bool whole = true;
  try {
    loadPass(fromSettings);
  } catch (const jet::JetError& e) {
    reportLoadFailure(e.number(), QString::fromStdString(e.description()));
    whole = false;
  } catch (const basic::BasicError& e) {
    reportLoadFailure(e.number(), e.description());
    whole = false;
  } catch (const ProjectDbMissing& e) {
    core::reportError(kPlace, jet::kFileNotFound, e.description);
    whole = false;
  }
  if (!whole) st.ListsLoaded = basic::False;
  core::OpenCorSettings(st.ProjectDbName);
  return whole;
}

}  // namespace project
