/*
 * Creates, edits, copies and removes whole fonts in the font database. Each operation opens the
 * database inside trapped and commits its transaction as the last step, so an exception on the way
 * skips the commit. The outcome travels out of the lambda through the result of trapped and, where
 * a name may be taken, a separate exists flag. Messages about taken names wait until the lambda
 * has ended, and CurrentFont in fontState() is put back or updated according to the outcome.
 */
#include "fontops.h"

#include "jet.h"
#include "language.h"
#include "msgbox.h"
#include "state.h"

namespace fontdb {

using LANGUAGE::langStrInStr;
using LANGUAGE::langStrOLE;

namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

QString charsMax() { return langStrInStr(QStringLiteral("charsmax"), QStringLiteral("9")); }

void existsMessage(const QString& lineBreak) {
  ui::msgBox(langStrOLE("thefontal") + lineBreak + langStrOLE("changethe"), ui::Buttons::Ok);
}

// The HeaderTab row of `name` for editing, or false without one.
bool editHeader(jet::Recordset& rs, const QString& name) {
  rs.setIndex("NameIdx");
  rs.seek({jet::Value(utf8(name))});
  // On false no edit has been started, so the caller must not set fields; on true it has to finish
  // with update().
  if (rs.noMatch()) return false;
  rs.edit();
  return true;
}

// FAverage 0 in the font's HeaderTab row, as the new font dialog and Save
// As leave it until the first store.
void zeroAverage(jet::Database& db, const QString& name) {
  jet::Recordset headers = db.openTable("HeaderTab");
  if (!editHeader(headers, name)) return;
  headers.setField("FAverage", 0.0);
  headers.update();
}

}  // namespace

int16_t spinDown(int16_t value, int16_t minimum, int16_t maximum) {
  (void)maximum;
  // A value below the minimum jumps to it: with minimum 3, both 3 and 1 give 3, and 4 gives 3 by
  // counting down.
  return value > minimum ? int16_t(value - 1) : minimum;
}

int16_t spinUp(int16_t value, int16_t minimum, int16_t maximum) {
  (void)minimum;
  return value < maximum ? int16_t(value + 1) : maximum;
}

NewFontResult newFontOk(NewFontValues& v) {
  core::EditorState& st = core::state();
  // Set before the first check so that each early return leaves the dialog marked as cancelled;
  // only the end of a successful run clears it.
  st.DialogCancelled = basic::True;
  if (v.name.size() > 9) {
    const ui::Result cut = ui::msgBox(langStrInStr(QStringLiteral("thefontna@"), v.name) + QLatin1Char('\r') +
                                          langStrOLE("enternewfont") + QLatin1Char('\r') + charsMax(),
                                      ui::Buttons::YesNo, ui::Icon::Question);
    if (cut != ui::Result::Yes) {
      v.name.clear();
      return NewFontResult::NameRefused;
    }
    // Writes to the caller's values, so the shortened name remains in the dialog even if a later
    // check refuses it.
    v.name = v.name.left(9);
  }
  // The name becomes a table name: trimmed, and one the database can hold.
  const QString name = basic::trimBlanks(v.name);
  if (!isValidFontName(name)) {
    ui::msgBox(langStrOLE("fontmust"), ui::Buttons::Ok);
    return NewFontResult::NameRefused;
  }
  FontState& s = fontState();
  // CurrentFont is overwritten before the transaction starts, so the old record is kept for
  // putting it back after a failure.
  const FontRecord before = s.CurrentFont;
  bool exists = false;
  const bool ok = trapped(QStringLiteral("NEWFONT/cmdDone : "), [&] {
    jet::Database db = jet::Database::open(fontFilePath(), false);
    if (detail::findFont(db, name)) {
      exists = true;
      return;
    }
    // Has to come before createFont, which is handed nothing but the database and the name.
    s.CurrentFont = {name, v.Width, v.Height, v.Space, v.Inter, v.ULE};
    jet::Transaction tx(db);
    detail::createFont(db, name);
    zeroAverage(db, name);
    tx.commit();
  });
  // Tested before ok: a taken name leaves the lambda by a normal return, which looks like success
  // although nothing was created.
  if (exists) {
    existsMessage(QStringLiteral("\r"));
    v.name.clear();
    return NewFontResult::NameRefused;
  }
  if (!ok) {
    s.CurrentFont = before;
    return NewFontResult::Failed;
  }
  st.DialogCancelled = basic::False;
  ui::msgBox(name + QLatin1Char(' ') + langStrOLE("hasbeen"), ui::Buttons::Ok);
  return NewFontResult::Created;
}

bool writeFontHeader(const QString& name, int16_t space, int16_t inter, int16_t ule, int16_t height) {
  const bool ok = trapped(QStringLiteral("FPARAMED/cmdDone : "), [&] {
    jet::Database db = jet::Database::open(fontFilePath(), false);
    jet::Transaction tx(db);
    jet::Recordset headers = db.openTable("HeaderTab");
    if (editHeader(headers, name)) {
      headers.setField("Space", space);
      headers.setField("Inter", inter);
      headers.setField("ULE", ule);
      headers.setField("FHeight", height);
      headers.update();
    }
    tx.commit();
  });
  // The working copy follows only after the commit, so it cannot run ahead of the database.
  if (!ok) return false;
  FontState& s = fontState();
  s.CurrentFont.Space = space;
  s.CurrentFont.Inter = inter;
  s.CurrentFont.ULE = ule;
  s.CurrentFont.FHeight = height;
  // The width array may not be dimensioned yet, or may not cover code 32, so its bounds are
  // checked before the write.
  if (s.FontWidths.dimensioned() && s.FontWidths.lbound() <= 32 && s.FontWidths.ubound() >= 32)
    s.FontWidths(32) = space;
  return true;
}

QString saveFontAs() {
  QString name = inputBox(langStrOLE("enternew") + QLatin1Char('\r') + charsMax(), langStrOLE("saveas2"), QString());
  name = askValidName(name);
  if (name.isEmpty()) return {};
  FontState& s = fontState();
  const QString old = s.CurrentFont.Name;
  bool exists = false;
  ui::HourglassGuard hourglass;
  const bool ok = trapped(QStringLiteral("FONTEDIT/mnuSaveAs : "), [&] {
    jet::Database db = jet::Database::open(fontFilePath(), false);
    if (detail::findFont(db, name)) {
      exists = true;
      return;
    }
    jet::Transaction tx(db);
    detail::addFontHeader(db, name);
    zeroAverage(db, name);
    db.copyTable(utf8(old), utf8(name), {{"CharIdx", {"Char"}, true, true}});
    // The working copy, unsaved changes included, goes into the copy.
    s.CurrentFont.Name = name;
    // The save routines below get only the database, so CurrentFont carries the new name while
    // they run. The destructor puts the old name back on a normal end and on an exception alike.
    struct Restore {
      FontRecord& f;
      QString old;
      ~Restore() { f.Name = old; }
    } restore{s.CurrentFont, old};
    if (s.CurrentFont.ULE <= 2)
      detail::saveSingleByte(db);
    else
      detail::storePage(db);
    tx.commit();
  });
  if (exists) {
    // The hourglass guard lives until the function returns, so the pointer is reset by hand before
    // the message box.
    ui::restoreNormalPointer();
    existsMessage(QStringLiteral("\r\n"));
    return {};
  }
  if (!ok) return {};
  // The changes now live in the copy. CurrentFont has its old name again, and the caller learns
  // the new one from the result.
  s.FontChanged = basic::False;
  return name;
}

bool removeFont(const QString& name) {
  return trapped(QStringLiteral("FONTEDIT/mnuRemove : "), [&] {
    jet::Database db = jet::Database::open(fontFilePath(), false);
    jet::Transaction tx(db);
    // The table and the header row are looked for separately, so a font that has only one of them
    // can still be removed.
    if (db.tableExists(utf8(name))) db.dropTable(utf8(name));
    jet::Recordset headers = db.openTable("HeaderTab");
    headers.setIndex("NameIdx");
    headers.seek({jet::Value(utf8(name))});
    if (!headers.noMatch()) headers.deleteRow();
    tx.commit();
  });
}

}  // namespace fontdb
