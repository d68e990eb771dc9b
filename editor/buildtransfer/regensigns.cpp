/*
 * Holds the state of the options window in plain fields and carries the user's choices into the
 * shared regeneration options. Form_Load comes first, because it fills the lists and decides which
 * sign boxes are usable; the handlers then keep dependent controls in step. The source sign limits
 * which boxes are enabled, and on OK a box counts when it is both checked and enabled. Cancel
 * stores no choices but sets RegenCancelled, which the run looks at after the window closes.
 */
#include "regensigns.h"

#include "basic.h"
#include "contentqueries.h"
#include "language.h"
#include "msgbox.h"
#include "regenoptions.h"
#include "settings.h"
#include "shell.h"
#include "signconfig.h"
#include "signfonts.h"
#include "state.h"

#include <algorithm>

namespace regen {

namespace {

const QString kSetup = QStringLiteral("setup");
const QString kNoSource = QStringLiteral("-");

bool fitted(int sign) { return bool(project::IsSignFitted(int16_t(sign), project::SignConfigs())); }
bool isTft(int sign) { return project::SignConfigs()(sign).Technology == project::TFT; }

bool allDigits(const QString& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

QString rangeCode(const QString& text) {
  // Padding makes a typed number comparable as text with ten-character codes: "203" becomes
  // "0000000203", while "AB3" stays as typed.
  if (text.size() < 10 && allDigits(text)) return text.rightJustified(10, u'0');
  return text;
}

// Keeps loops over chksign inside the array: MaxSigns 20 gives 16, and a negative value gives 0.
int RegenSignsModel::usableBoxes() const {
  return std::clamp<int>(core::state().MaxSigns, 0, kSignBoxes);
}

int RegenSignsModel::sourceSign(const QString& entry) const {
  // Walks back over the digits at the end of the text, so "Sign 12" gives 12 whatever the word's
  // language. The comparison with 0x80 shuts out digits of other scripts, which isDigit accepts.
  qsizetype start = entry.size();
  while (start > 0 && entry.at(start - 1).isDigit() && entry.at(start - 1) < u'\x80') --start;
  // A long run of digits is no sign slot either.
  if (start == entry.size() || entry.size() - start > 4) return -1;
  const int n = entry.mid(start).toInt();
  // Checked against MaxSigns and not against the number of boxes, so a caller must test the result
  // before using it as an index into chksign.
  return n < core::state().MaxSigns ? n : -1;
}

void RegenSignsModel::Form_Load() {
  core::EditorState& st = core::state();
  content::titleCaseOptions().TitleExceptionsOn = basic::False;
  content::regenOptions().RegenRemovePageLock = basic::False;
  optCaseChange = 0;
  // Run as if clicked, so that CaseChangeMode and the exceptions box are reset together with the
  // field.
  optCaseChange_Click(0);
  // As the window is made: boxes 10 to 15 off. Then the signs of the
  // project; the boxes past its last sign stay off.
  for (int s = 0; s < kSignBoxes; ++s) chksign[size_t(s)] = Box{false, s < 10};
  for (int s = 0; s < kSignBoxes; ++s) {
    if (s < usableBoxes()) {
      chksign[size_t(s)] = Box{false, fitted(s)};
    } else {
      chksign[size_t(s)].enabled = false;
    }
  }
  chkText = Box{bool(content::regenOptions().RegenAllText), bool(st.EnableTextMode)};
  chkMarvex = Box{bool(content::regenOptions().RegenMarvex), true};
  fillRegenRange();
  loadTitleDelimiters();
}

void RegenSignsModel::fillRegenRange() {
  const core::EditorState& st = core::state();
  std::error_code ec;
  const std::vector<std::string> names = shell::listFiles(basic::toPath(st.DataFolder), "????????.??r", ec);
  QStringList codes;
  for (const std::string& raw : names) {
    const QString name = basic::fromAnsi(raw);
    if (name.size() != 12) continue;
    const bool destination = name.at(0).isDigit() && name.at(1).isDigit() && name.at(0) < u'\x80' &&
                             name.at(1) < u'\x80';
    // List 0 takes the codes that begin with two digits and list 2 the others. For another list
    // nothing is taken and both range texts stay empty.
    const bool taken = st.CurrentList == 0 ? destination : st.CurrentList == 2 ? !destination : false;
    if (!taken) continue;
    // The dot must be the ninth character and the only one before the final letter, or the code
    // put together below would be wrong.
    if (name.left(11).count(u'.') != 1 || name.at(8) != u'.') continue;
    codes.push_back(name.left(8) + name.mid(9, 2));
  }
  codes.sort();
  Combo1List = Combo2List = codes;
  // The codes are sorted, so the first and last of them span the whole list as the default range.
  Combo1 = codes.isEmpty() ? QString() : codes.first();
  Combo2 = codes.isEmpty() ? QString() : codes.last();

  cmbNewSignList = {kNoSource};
  for (int n = 0; n < st.MaxSigns; ++n) {
    // The entry must end in the slot number, because sourceSign reads it back from there.
    if (fitted(n)) cmbNewSignList.push_back(LANGUAGE::langStrOLE("sign") + u' ' + QString::number(n));
  }
  cmbNewSign = kNoSource;
  cmbNewSign_Click();
}

void RegenSignsModel::loadTitleDelimiters() {
  // The leading blank and bar make a blank the first delimiter: with "-|/" stored, the split gives
  // a blank, "-" and "/".
  QString all = QStringLiteral(" |") + core::ReadAppSetting(kSetup, QStringLiteral("delimiters"));
  if (core::state().LanguageCode == 33) all += QStringLiteral("|'");
  content::titleCaseOptions().TitleDelimiters = all.split(u'|');
}

void RegenSignsModel::cmbNewSign_Click() {
  const int n = cmbNewSign == kNoSource ? -1 : sourceSign(cmbNewSign);
  if (n < 0) {
    for (int s = 0; s < usableBoxes(); ++s) chksign[size_t(s)].enabled = fitted(s);
  } else if (isTft(n)) {
    // With a TFT source, just that slot stays usable; the ticks of the other boxes are removed,
    // not merely disabled.
    for (int s = 0; s < kSignBoxes; ++s) {
      if (s != n) chksign[size_t(s)] = Box{false, false};
    }
    // The slot can lie beyond the 16 boxes when MaxSigns is larger, and then there is no box to
    // enable.
    if (n < kSignBoxes) chksign[size_t(n)].enabled = true;
  } else {
    // TFT boxes are disabled for a source of another technology. Their ticks stay but do not count
    // on OK.
    for (int s = 0; s < usableBoxes(); ++s) chksign[size_t(s)].enabled = fitted(s) && !isTft(s);
  }
}

void RegenSignsModel::optCaseChange_Click(int index) {
  optCaseChange = index;
  content::regenOptions().CaseChangeMode = index;
  if (index == 3) {
    chkExceptions.enabled = true;
  } else {
    // Leaving mode 3 clears the tick and the option together, so coming back to it starts without
    // exceptions.
    chkExceptions = Box{false, false};
    content::titleCaseOptions().TitleExceptionsOn = basic::False;
  }
}

void RegenSignsModel::chkExceptions_Click() {
  content::titleCaseOptions().TitleExceptionsOn = chkExceptions.checked;
}
void RegenSignsModel::chkBlankOnly_Click() { content::regenOptions().RegenBlankOnly = chkBlankOnly.checked; }
void RegenSignsModel::chkSinglePage_Click() { content::regenOptions().RegenSinglePage = chkSinglePage.checked; }
void RegenSignsModel::chkPageLock_Click() { content::regenOptions().RegenRemovePageLock = chkPageLock.checked; }
void RegenSignsModel::chkMarvex_Click() { content::regenOptions().RegenMarvex = chkMarvex.checked; }
void RegenSignsModel::chkText_Click() { content::regenOptions().RegenAllText = chkText.checked; }

void RegenSignsModel::cmdReset_Click() {
  for (int s = 0; s < usableBoxes(); ++s) chksign[size_t(s)].checked = false;
  optCaseChange_Click(0);
  cmbNewSign = kNoSource;
  // Needed after the source is set back, since a TFT source may have disabled the other boxes. The
  // Marvex and text boxes are left as they are.
  cmbNewSign_Click();
  // Clearing a box runs its click as well.
  chkBlankOnly.checked = false;
  chkBlankOnly_Click();
  chkSinglePage.checked = false;
  chkSinglePage_Click();
  chkPageLock.checked = false;
  chkPageLock_Click();
}

void RegenSignsModel::chkCleanUp_Click() {
  core::EditorState& st = core::state();
  content::RegenOptions& o = content::regenOptions();
  const bool on = chkCleanUp.checked;
  if (on) cmdReset_Click();
  FraSigns = fraCaseChange = cmbNewSignEnabled = !on;
  chkBlankOnly.enabled = chkSinglePage.enabled = chkPageLock.enabled = !on;
  if (on) {
    cmbNewSign = kNoSource;
    cmbNewSign_Click();
  }
  // Both flags follow the box. CleanUpMode also makes the run ignore the code range and changes
  // what the progress total counts.
  o.RegenCleanUpChosen = on;
  st.CleanUpMode = on;
}

bool RegenSignsModel::cmdDone_Click() {
  const core::EditorState& st = core::state();
  content::RegenOptions& o = content::regenOptions();
  o.RegenSignCount = 0;
  o.RegenSinglePage = basic::False;
  // Comes before the choices are stored. Cancelling that window switches the exceptions off, but
  // OK carries on.
  if (content::titleCaseOptions().TitleExceptionsOn && showExceptions) showExceptions();
  if (!st.CleanUpMode) {
    Combo1 = rangeCode(Combo1);
    Combo2 = rangeCode(Combo2);
  }
  o.RegenRangeStart = Combo1;
  o.RegenRangeStop = Combo2;
  if (!st.CleanUpMode) {
    std::vector<int16_t> chosen;
    for (int s = 0; s < usableBoxes(); ++s) {
      if (chksign[size_t(s)].checked && chksign[size_t(s)].enabled) chosen.push_back(int16_t(s));
    }
    if (chosen.empty()) {
      ui::msgBox(LANGUAGE::langStrOLE("youneedto1"), ui::Buttons::Ok, ui::Icon::None,
                 LANGUAGE::langStrOLE("selectsigns"));
      // The window stays open with RegenSignCount at 0; the range has already been stored and is
      // written again on the next OK.
      return false;
    }
    for (const int16_t s : chosen) o.RegenSigns(o.RegenSignCount++) = s;
    o.RegenBlankOnly = chkBlankOnly.checked;
    o.RegenSinglePage = chkSinglePage.checked;
    o.RegenRemovePageLock = chkPageLock.checked;
    const int n = cmbNewSign == kNoSource ? -1 : sourceSign(cmbNewSign);
    o.RegenSourceSign = int16_t(n);
    o.RegenNoSourceSign = n < 0;
  }
  return true;
}

void RegenSignsModel::cmdCancel_Click() {
  content::RegenOptions& o = content::regenOptions();
  o.RegenCancelled = basic::True;
  // A clean-up ticked and then cancelled must not make the next run clean
  // up without asking.
  o.RegenCleanUpChosen = basic::False;
  core::state().CleanUpMode = basic::False;
}

void ExceptionsModel::Form_Load() {
  // Stored commas become line breaks: "of,the" shows as two lines.
  txtExceptions = core::ReadAppSetting(kSetup, QStringLiteral("exceptions")).split(u',').join(QStringLiteral("\r\n"));
}

void ExceptionsModel::cmdOK_Click() {
  QStringList words;
  for (const QString& line : txtExceptions.split(QStringLiteral("\r\n"))) {
    const QString word = basic::trimBlanks(line);
    if (!word.isEmpty()) words.push_back(word);
  }
  content::titleCaseOptions().TitleExceptions = words;
  core::WriteAppSetting(kSetup, QStringLiteral("exceptions"), words.join(u','));
}

void ExceptionsModel::cmdCancel_Click() { content::titleCaseOptions().TitleExceptionsOn = basic::False; }

}  // namespace regen
