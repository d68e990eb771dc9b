// The sign editor's font lists: the fonts a sign may use, moving them
// between the available and the selected lists, the stored defaults per
// sign height, and the commit of the selection into the sign's records.
#include "signedit.h"

#include "fontread.h"
#include "jet.h"
#include "jetbridge.h"
#include "language.h"
#include "msgbox.h"
#include "settings.h"
#include "utils.h"

namespace project {

using LANGUAGE::langStrOLE;

namespace {

const QString kSetup = QStringLiteral("setup");

void tell(const char* key) {
  ui::msgBox(langStrOLE(key), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Tibro"));
}

// The default key of the current height: "autofonts_16".
QString heightKey(const QString& key, int16_t height) {
  return key + QLatin1Char('_') + QString::number(height);
}

// Entries 1, 2 ... of `target` from the list; the slots come cleared.
void fillSlots(basic::BasicArray<FontMetrics>& target, const SortedListBox& list, FontReader& fonts) {
  for (int k = 0; k < list.count(); ++k) {
    FontMetrics& slot = target(k + 1);
    slot.Name = fontName9(list.item(k));
    // A font HeaderTab lacks keeps its name and zeros.
    fonts.read(slot);
  }
}

}  // namespace

void loadValidFonts(SortedListBox& box, int16_t height) {
  box.clear();
  core::trapped(QStringLiteral("SIGNEDIT/loadValidFonts : "), [&] {
    jet::Database db = jet::Database::open(fontDatabasePath(), true);
    jet::Recordset headers = openHeaderTab(db);
    for (; !headers.eof(); headers.moveNext()) {
      const jet::Value name = headers.field("FontName");
      const jet::Value kind = headers.field("ULE");
      const jet::Value rows = headers.field("FHEIGHT");
      if (name.isNull() || kind.isNull() || rows.isNull()) continue;
      const QString text = QString::fromStdString(name.asText());
      if (LANGUAGE::isArabicFontName(text)) continue;
      // Double-byte fonts.
      if (kind.asInteger() == 3) continue;
      if (rows.asInteger() > height) continue;
      box.addItem(text);
    }
  });
}

void SignEditModel::addFont(SortedListBox& all, SortedListBox& selected, const QString& place) {
  core::trapped(place, [&] {
    const int i = all.listIndex();
    if (i < 0) return;
    if (selected.count() >= kFontsPerList) {
      tell("toomanyfonts");
      return;
    }
    selected.addItem(all.item(i));
    all.removeItem(i);
    if (all.count() > 0) all.setListIndex(UTILS::ClampInt(int16_t(i), 0, int16_t(all.count() - 1)));
  });
}

void SignEditModel::deleteFont(SortedListBox& all, SortedListBox& selected, const QString& place) {
  core::trapped(place, [&] {
    const int i = selected.listIndex();
    if (i < 0) return;
    all.addItem(selected.item(i));
    selected.removeItem(i);
    if (selected.count() > 0)
      selected.setListIndex(UTILS::ClampInt(int16_t(i), 0, int16_t(selected.count() - 1)));
  });
}

void SignEditModel::takeDefault(SortedListBox& all, SortedListBox& selected, const QString& key) {
  QString text = core::ReadAppSetting(kSetup, heightKey(key, sign().Height));
  if (text.isEmpty()) text = core::ReadAppSetting(kSetup, key);
  if (text.isEmpty()) tell("autofonts");
  for (const QString& name : selected.items()) all.addItem(name);
  selected.clear();
  for (const QString& piece : text.split(u',')) {
    const QString name = basic::trimBlanks(piece);
    const int k = all.find(name);
    if (k < 0) continue;
    // A sign holds 20 fonts a list: more could not be stored.
    if (selected.count() >= kFontsPerList) {
      tell("toomanyfonts");
      return;
    }
    // The name as the font database has it: a blank around it in the
    // setting would make it a font that is never found.
    selected.addItem(name);
    all.removeItem(k);
  }
}

void SignEditModel::makeDefault(const SortedListBox& selected, const QString& key) {
  if (ui::msgBox(langStrOLE("fontchangewarning"), ui::Buttons::YesNo, ui::Icon::Exclamation,
                 QStringLiteral("Tibro")) != ui::Result::Yes)
    return;
  QString list;
  for (const QString& name : selected.items()) {
    if (name.isEmpty()) continue;
    if (!list.isEmpty()) list += QLatin1Char(',');
    list += basic::trimBlanks(name);
  }
  // Without tibro.ini nothing is stored, and nothing said.
  core::WriteAppSetting(kSetup, heightKey(key, sign().Height), list);
}

void SignEditModel::ssAddFont_Click() { addFont(lstAllFonts, lstSelFonts, QStringLiteral("SIGNEDIT/ssAddFont : ")); }
void SignEditModel::ssDelFont_Click() { deleteFont(lstAllFonts, lstSelFonts, QStringLiteral("SIGNEDIT/ssDelFont : ")); }
void SignEditModel::cmdAddRNfont_Click() {
  addFont(lstAllRNfonts, lstRNselFonts, QStringLiteral("SIGNEDIT/ssAddRNfont : "));
}
void SignEditModel::cmdDelRNfont_Click() {
  deleteFont(lstAllRNfonts, lstRNselFonts, QStringLiteral("SIGNEDIT/ssDelRNfont : "));
}

void SignEditModel::cmdStandard_Click() {
  core::trapped(QStringLiteral("SIGNEDIT/cmdStandard : "),
                [&] { takeDefault(lstAllFonts, lstSelFonts, QStringLiteral("autofonts")); });
}
void SignEditModel::cmdStdRNfonts_Click() {
  core::trapped(QStringLiteral("SIGNEDIT/cmdStdRNfonts : "),
                [&] { takeDefault(lstAllRNfonts, lstRNselFonts, QStringLiteral("autoRNfonts")); });
}
void SignEditModel::cmdMakeStdDefault_Click() {
  core::trapped(QStringLiteral("SIGNEDIT/cmdMakeStdDefault : "),
                [&] { makeDefault(lstSelFonts, QStringLiteral("autofonts")); });
}
void SignEditModel::cmdMakeRNdefault_Click() {
  core::trapped(QStringLiteral("SIGNEDIT/cmdMakeRNdefault : "),
                [&] { makeDefault(lstRNselFonts, QStringLiteral("autoRNfonts")); });
}

void SignEditModel::commitFonts() {
  basic::BasicArray<FontMetrics> standard(1, kFontsPerList);
  basic::BasicArray<FontMetrics> route(1, kFontsPerList);
  // Empty lists need no font database: a sign without fonts can be left
  // even while the database is missing.
  if (lstSelFonts.count() > 0 || lstRNselFonts.count() > 0) {
    jet::Database db = jet::Database::open(fontDatabasePath(), true);
    jet::Recordset headers = openHeaderTab(db);
    FontReader fonts(db, headers);
    fillSlots(standard, lstSelFonts, fonts);
    fillSlots(route, lstRNselFonts, fonts);
  }
  SignConfig& s = sign();
  s.StdFonts = std::move(standard);
  s.RnFonts = std::move(route);
}

}  // namespace project
