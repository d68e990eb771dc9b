/*
 * Holds the dialog as plain state: Form_Load parses the current profile into the code table and
 * sets the controls from it, and the event handlers change a control and call controlsToParams to
 * write the controls back. The table therefore follows the controls while the dialog is open, but
 * the profile text changes only in cmdOK_Click. Handlers do nothing until ready_ is set at the end
 * of the load, and they set changed_, without which OK stores nothing. The five function boxes and
 * the type list mirror each other through deriveType and applyType.
 */
#include "configure.h"

#include "language.h"
#include "state.h"

#include <QRegularExpression>

#include <algorithm>

namespace consoleparams {

namespace {

const QString kOne = QStringLiteral("1");
const QString kZero = QStringLiteral("0");

QString flag(bool on) { return on ? kOne : kZero; }

// The low and high ends of a range text ("10,3000").
std::pair<int, int> rangeOf(const QString& allowed) {
  return {int(basic::val(listFirst(allowed))), int(basic::val(listRest(allowed)))};
}

// The greatest length and the alphabet of a length-and-alphabet text.
struct Alphabet {
  int length = 0;
  QString characters;
};
// Splits at the first comma only, so the alphabet may itself contain commas: "8,AB,C" gives length
// 8 and the characters "AB,C". Without a comma the alphabet is empty, and acceptChar then refuses
// every character for that box.
Alphabet alphabetOf(const char* code) {
  const QString allowed = entry(code).Allowed;
  const qsizetype comma = allowed.indexOf(u',');
  if (comma < 0) return {int(basic::val(allowed)), QString()};
  return {int(basic::val(allowed.left(comma))), allowed.mid(comma + 1)};
}

// The index is -1 when the stored value is not among the items. parseConsoleProfile adds a missing
// non-empty value to the allowed list beforehand, so it has to run first.
ChoiceState choiceOf(const char* code) {
  const ConsoleParamEntry& e = entry(code);
  ChoiceState c;
  c.items = listItems(e.Allowed);
  c.index = int(c.items.indexOf(e.Value));
  return c;
}

// The position in this array is the switch number used by cboSign and signPlace: switch 10 is
// "SA", switch 14 is "SE".
const char* const kSignCodes[15] = {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7",
                                    "S8", "S9", "SA", "SB", "SC", "SD", "SE"};
const char* const kPortCodes[6] = {"P0", "P1", "P2", "P3", "P4", "P5"};
// Same order as ProfileType and as the rows of kTypeRows; the three are indexed by one number and
// must be changed together.
const char* const kTypeKeys[5] = {"userdef", "standard", "routbrwse", "routonly", "advertonly"};

// The function boxes of each type: Route Browse, Destination, Information,
// Route Number, Advertising.
constexpr bool kTypeRows[5][5] = {
    {false, false, false, false, false},
    {false, true, true, false, false},
    {true, false, true, false, false},
    {false, false, false, true, false},
    {false, false, false, false, true},
};

QString switchLabel(const QString& blanks, QChar digit) {
  return LANGUAGE::langStrOLE("Switch") + blanks + digit;
}

}  // namespace

// The names are UTF-8 bytes and are read with fromUtf8. Two literals are split after "\xa7"
// because a hex escape takes in all hex digits that follow, so an "a" or "e" right behind it would
// become part of the escape.
const std::array<LanguageName, 15>& languageTable() {
  // "Românã" and "Türçe" are the console's own names.
  static const std::array<LanguageName, 15> table{{
      {"DA", "Dansk"},
      {"DE", "Deutsch"},
      {"EN", "English"},
      {"ES", "Espa\xc3\xb1ol"},
      {"FI", "Suomi"},
      {"FR", "Fran\xc3\xa7" "ais"},
      {"ID", "Bahasa"},
      {"IT", "Italiano"},
      {"NO", "Norsk"},
      {"NL", "Nederlands"},
      {"PT", "Portuguesa"},
      {"RO", "Rom\xc3\xa2n\xc3\xa3"},
      {"SV", "Svenska"},
      {"TR", "T\xc3\xbcr\xc3\xa7" "e"},
      {"ZH", "Chinese"},
  }};
  return table;
}

// Works on the digits, without floating point: 125 gives "12.5", and a single digit gets its
// leading zero, so 0 gives "0.0".
QString tenthsText(int tenths) {
  const QString digits = QString::number(tenths);
  if (digits.size() == 1) return QStringLiteral("0.") + digits;
  return digits.left(digits.size() - 1) + u'.' + digits.right(1);
}

// With the range 10 to 3000 and the fallback "30", "5" gives 10, "9999" gives 3000 and "abc" or an
// empty value gives 30. The fallback is clamped too, and the minimum is the answer when neither
// text is a number.
int rangeValue(const QString& value, const QString& fallback, int minimum, int maximum) {
  static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
  QString text = value;
  if (!number.match(text).hasMatch()) text = fallback;
  if (!number.match(text).hasMatch()) return minimum;
  bool ok = false;
  const qlonglong n = text.toLongLong(&ok);
  // Too many digits for any number: the end on its side.
  if (!ok) return text.startsWith(u'-') ? minimum : maximum;
  return int(std::clamp<qlonglong>(n, minimum, maximum));
}

// On page 1 switch 9 is at place 1 and switch C (12) at place 4, the top of the right column.
// Place 7 stays free there, since only seven switches are left.
int ConfigureModel::signPlace(int i) const {
  if (signPage_ == 0) return i < 8 ? i : -1;
  // Page 1: switches 8 to B in the left column, C to E in the right.
  return i >= 8 ? i - 8 : -1;
}

void ConfigureModel::Form_Load() {
  ConsoleState& s = consoleState();
  // Cleared first so that events arriving while the controls are being filled neither write
  // half-set controls to the table nor count as a change by the user.
  ready_ = false;
  // Taken before anything can alter it: controlsToParams writes the application's flag on each
  // read-back, and cmdCancel_Click needs the old value.
  timedUpdateAtLoad_ = bool(core::state().TimedUpdateEnabled);
  // An empty profile counts as changed from the start, so OK stores the defaults even when the
  // user touches nothing.
  changed_ = s.CurrentProfile.isEmpty();
  // Replaces every value in the table, which also discards whatever a cancelled dialog left there.
  // The settings below read those values, so this must come before them.
  parseConsoleProfile();
  title_ = LANGUAGE::langStrOLE("labelconf") + u' ' + QString::number(s.SelectedProfile);

  // Only "0" clears a box; any other stored text, even an empty one, shows as checked and is
  // written back as "1".
  auto checked = [](const char* code) { return CheckState{entry(code).Value != kZero, true}; };
  auto bar = [](const char* code) {
    const ConsoleParamEntry& e = entry(code);
    const auto [low, high] = rangeOf(e.Allowed);
    return BarState{low, high, rangeValue(e.Value, e.Default, low, high), true};
  };

  // Tab 0.
  cboType = ChoiceState{};
  for (const char* key : kTypeKeys) cboType.items << LANGUAGE::langStrOLE(key);
  cboType.index = standard;
  // languageCodes_ runs parallel to the items of cboLanguage, because the list shows names while
  // the profile stores codes. A code without a name in languageTable shows as itself.
  languageCodes_ = listItems(entry("LG").Allowed);
  cboLanguage = ChoiceState{};
  for (const QString& code : languageCodes_) {
    QString name = code;
    for (const LanguageName& l : languageTable()) {
      if (code == QLatin1String(l.code)) name = QString::fromUtf8(l.name);
    }
    cboLanguage.items << name;
  }
  cboLanguage.index = int(languageCodes_.indexOf(entry("LG").Value));
  cboDriversDisplay = choiceOf("DD");
  chk2LineDisplay = checked("DM");
  chkRemote = checked("RM");
  txtIdent = TextState{entry("ID").Value, true};
  txtLockCode = TextState{entry("LC").Value, true};
  // Tab 1.
  chkTimedUpdate = checked("TU");
  chkRouteBrowse = checked("RB");
  chkDest = checked("DN");
  chkInfo = checked("IN");
  chkAdvert = checked("AN");
  chkRoute = checked("RN");
  UdScrollTime = bar("T3");
  txtScrollTime = TextState{tenthsText(UdScrollTime.value), true};
  cboResetSettings = choiceOf("RS");
  txtExtensions = TextState{s.ExtensionItems, true};
  // Tab 2.
  chkRoundTrip = checked("RT");
  chkBrowse = checked("BR");
  // Both boxes, on two tabs, stand for the one code CB and start equal.
  chkConfirmBrowse[0] = chkConfirmBrowse[1] = checked("CB");
  vsbDestSize = bar("DS");
  txtDestSize = TextState{QString::number(vsbDestSize.value), true};
  txtBlankCode = TextState{entry("BC").Value, true};
  vsbDest1stPage = bar("T0");
  txtDest1stPage = TextState{tenthsText(vsbDest1stPage.value), true};
  vsbDestOtherPages = bar("T1");
  txtDestOtherPages = TextState{tenthsText(vsbDestOtherPages.value), true};
  // Tab 3.
  txtRouteChars = TextState{entry("RC").Value, true};
  // Tab 4.
  chkHideInfos = checked("HI");
  vsbInfoAllPages = bar("T2");
  txtInfoAllPages = TextState{tenthsText(vsbInfoAllPages.value), true};
  // Tab 5.
  chkHideAdverts = checked("HA");
  vsbNoOfLeds = bar("AL");
  txtNoOfLeds = TextState{QString::number(vsbNoOfLeds.value), true};
  // Tab 6.
  for (int i = 0; i < 6; ++i) cboPort[size_t(i)] = choiceOf(kPortCodes[i]);
  // Tab 7, sign page 0.
  for (int i = 0; i < 15; ++i) cboSign[size_t(i)] = choiceOf(kSignCodes[i]);
  signPage_ = 0;
  for (int i = 0; i < 8; ++i) lblSign[size_t(i)] = switchLabel(QStringLiteral(" "), QChar(u'0' + i));
  cmdExtendCaption = QStringLiteral("8 -> E >>");

  // The read-back also sets which controls are enabled and puts values corrected by the load, such
  // as a clamped number, into the table. It leaves changed_ alone, so such corrections are not
  // stored unless something else marks a change.
  controlsToParams();
  deriveType();
  ready_ = true;
}

// Takes all controls in one pass instead of only the one that changed, so a handler that alters
// several boxes calls it once, after the last of them.
void ConfigureModel::controlsToParams() {
  // Enabling first.
  chkConfirmBrowse[1].enabled = chkRouteBrowse.checked;
  chkRoundTrip.enabled = chkBrowse.enabled = chkDest.checked;
  chkConfirmBrowse[0].enabled = chkBrowse.checked;
  // The paging, blank code and size text boxes serve both Route Browse and Destination, so either
  // function enables them.
  const bool destination = chkRouteBrowse.checked || chkDest.checked;
  txtDest1stPage.enabled = vsbDest1stPage.enabled = destination;
  txtDestOtherPages.enabled = vsbDestOtherPages.enabled = destination;
  txtBlankCode.enabled = destination;
  txtDestSize.enabled = destination;
  vsbDestSize.enabled = true;
  txtRouteChars.enabled = chkRoute.checked;
  chkHideInfos.enabled = txtInfoAllPages.enabled = vsbInfoAllPages.enabled = chkInfo.checked;
  chkHideAdverts.enabled = txtNoOfLeds.enabled = vsbNoOfLeds.enabled = chkAdvert.checked;

  // Then the values, disabled controls alike.
  auto number = [](const char* code, const BarState& b) { entry(code).Value = QString::number(b.value); };
  number("AL", vsbNoOfLeds);
  number("DS", vsbDestSize);
  number("T0", vsbDest1stPage);
  number("T1", vsbDestOtherPages);
  number("T2", vsbInfoAllPages);
  number("T3", UdScrollTime);
  const std::pair<const char*, const CheckState*> checks[] = {
      {"AN", &chkAdvert},     {"BR", &chkBrowse},       {"DM", &chk2LineDisplay}, {"DN", &chkDest},
      {"HA", &chkHideAdverts}, {"HI", &chkHideInfos},   {"IN", &chkInfo},         {"RB", &chkRouteBrowse},
      {"RM", &chkRemote},     {"RN", &chkRoute},        {"RT", &chkRoundTrip},    {"TU", &chkTimedUpdate},
  };
  for (const auto& [code, box] : checks) entry(code).Value = flag(box->checked);
  // The click handler keeps the two boxes equal, so either one can speak for both.
  entry("CB").Value = flag(chkConfirmBrowse[0].checked || chkConfirmBrowse[1].checked);
  entry("BC").Value = txtBlankCode.text;
  entry("ID").Value = txtIdent.text;
  entry("LC").Value = txtLockCode.text;
  entry("RC").Value = txtRouteChars.text;
  // A list with nothing selected writes an empty value.
  entry("DD").Value = cboDriversDisplay.selectedText();
  entry("RS").Value = cboResetSettings.selectedText();
  for (int i = 0; i < 6; ++i) entry(kPortCodes[i]).Value = cboPort[size_t(i)].selectedText();
  for (int i = 0; i < 15; ++i) entry(kSignCodes[i]).Value = cboSign[size_t(i)].selectedText();
  // The code is stored, not the name shown; an index outside the list, such as -1, gives an empty
  // value.
  const int lg = cboLanguage.index;
  entry("LG").Value = lg >= 0 && lg < languageCodes_.size() ? languageCodes_.at(lg) : QString();

  // Takes effect in the application at once, not at OK, which is why Cancel has to put the old
  // value back.
  core::state().TimedUpdateEnabled = basic::Bool16(chkTimedUpdate.checked);
}

// Looks for an exact match of all five boxes. Destination with Information gives standard;
// Destination alone matches no row and stays userdef. The loop starts at standard because userdef
// is the answer for everything unmatched.
void ConfigureModel::deriveType() {
  const bool boxes[5] = {chkRouteBrowse.checked, chkDest.checked, chkInfo.checked, chkRoute.checked,
                         chkAdvert.checked};
  int type = userdef;
  for (int t = standard; t <= advertonly; ++t) {
    if (std::equal(std::begin(boxes), std::end(boxes), std::begin(kTypeRows[t]))) type = t;
  }
  cboType.index = type;
}

// Overwrites all five boxes. The row of userdef is all false, so choosing that type clears every
// function.
void ConfigureModel::applyType(int type) {
  const bool* row = kTypeRows[type];
  chkRouteBrowse.checked = row[0];
  chkDest.checked = row[1];
  chkInfo.checked = row[2];
  chkRoute.checked = row[3];
  chkAdvert.checked = row[4];
}

// `box` must be one of the model's own members, since controlsToParams reads the members and not
// the argument.
void ConfigureModel::check_Click(CheckState& box, bool checked) {
  if (!ready_) return;
  box.checked = checked;
  controlsToParams();
  changed_ = true;
}

void ConfigureModel::choice_Click(ChoiceState& list, int index) {
  if (!ready_) return;
  // An index outside the list becomes -1, nothing selected.
  list.index = index >= 0 && index < list.items.size() ? index : -1;
  controlsToParams();
  changed_ = true;
}

void ConfigureModel::text_Change(TextState& box, const QString& text) {
  if (!ready_) return;
  box.text = text;
  controlsToParams();
  changed_ = true;
}

// No read-back here: the extension items have no row in the code table and are taken from the box
// by cmdOK_Click.
void ConfigureModel::txtExtensions_Change(const QString& text) {
  if (!ready_) return;
  txtExtensions.text = text;
  changed_ = true;
}

// Unlike check_Click this derives the type again, because the box is one of the five that define
// it. The same holds for Advertising, Destination, Route Number and Route Browse.
void ConfigureModel::chkInfo_Click(bool checked) {
  if (!ready_) return;
  chkInfo.checked = checked;
  controlsToParams();
  deriveType();
  changed_ = true;
}

void ConfigureModel::chkAdvert_Click(bool checked) {
  if (!ready_) return;
  chkAdvert.checked = checked;
  controlsToParams();
  deriveType();
  changed_ = true;
}

void ConfigureModel::chkTimedUpdate_Click(bool checked) {
  if (!ready_) return;
  chkTimedUpdate.checked = checked;
  controlsToParams();
  deriveType();
  changed_ = true;
}

void ConfigureModel::chkDest_Click(bool checked) {
  if (!ready_) return;
  chkDest.checked = checked;
  // Route Browse excludes both Destination and Route Number, while those two may be on together.
  // The other box is cleared before the read-back, so the table never receives the excluded pair.
  if (checked) chkRouteBrowse.checked = false;
  controlsToParams();
  deriveType();
  changed_ = true;
}

void ConfigureModel::chkRoute_Click(bool checked) {
  if (!ready_) return;
  chkRoute.checked = checked;
  if (checked) chkRouteBrowse.checked = false;
  controlsToParams();
  deriveType();
  changed_ = true;
}

void ConfigureModel::chkRouteBrowse_Click(bool checked) {
  if (!ready_) return;
  chkRouteBrowse.checked = checked;
  if (checked) chkDest.checked = chkRoute.checked = false;
  controlsToParams();
  deriveType();
  changed_ = true;
}

// Sets both boxes to the same state. Were only one cleared, the read-back, which joins them with
// "or", would still write "1".
void ConfigureModel::chkConfirmBrowse_Click(int item, bool checked) {
  if (!ready_ || item < 0 || item > 1) return;
  chkConfirmBrowse[size_t(item)].checked = checked;
  chkConfirmBrowse[size_t(1 - item)].checked = checked;
  controlsToParams();
  changed_ = true;
}

void ConfigureModel::cboType_Click(int index) {
  if (!ready_ || index < userdef || index > advertonly) return;
  cboType.index = index;
  // The boxes are set from the type here, so deriveType is not needed afterwards: each row leads
  // back to its own type.
  applyType(index);
  controlsToParams();
  changed_ = true;
}

// The text is made from the clamped value, so bar and text always agree after a change. `bar` and
// `text` must be a matching pair of members.
void ConfigureModel::timeBarChange(BarState& bar, TextState& text, int value) {
  if (!ready_) return;
  bar.value = std::clamp(value, bar.minimum, bar.maximum);
  text.text = tenthsText(bar.value);
  controlsToParams();
  changed_ = true;
}

void ConfigureModel::vsbDest1stPage_Change(int value) { timeBarChange(vsbDest1stPage, txtDest1stPage, value); }
void ConfigureModel::vsbDestOtherPages_Change(int value) {
  timeBarChange(vsbDestOtherPages, txtDestOtherPages, value);
}
void ConfigureModel::vsbInfoAllPages_Change(int value) { timeBarChange(vsbInfoAllPages, txtInfoAllPages, value); }
void ConfigureModel::UdScrollTime_Change(int value) { timeBarChange(UdScrollTime, txtScrollTime, value); }

void ConfigureModel::vsbNoOfLeds_Change(int value) {
  if (!ready_) return;
  vsbNoOfLeds.value = std::clamp(value, vsbNoOfLeds.minimum, vsbNoOfLeds.maximum);
  txtNoOfLeds.text = QString::number(vsbNoOfLeds.value);
  controlsToParams();
  changed_ = true;
}

// The early return keeps an unchanged code from marking the profile as changed, for example when
// the focus merely passes through the box.
void ConfigureModel::setBlankCode(const QString& text) {
  if (text == txtBlankCode.text) return;
  txtBlankCode.text = text;
  // The box's own change event.
  if (ready_) {
    controlsToParams();
    changed_ = true;
  }
}

// Pads with zeros on the left up to the size: "12" at size 4 becomes "0012". A code of zeros only
// means no blank code, so "0" becomes "0000" and then empty, and an empty box stays empty.
void ConfigureModel::completeBlankCode(int size) {
  QString code = txtBlankCode.text;
  while (code.size() < size) code.prepend(u'0');
  if (std::all_of(code.begin(), code.end(), [](QChar c) { return c == u'0'; })) code.clear();
  setBlankCode(code);
}

void ConfigureModel::vsbDestSize_Change(int value) {
  if (!ready_) return;
  const int size = std::clamp(value, vsbDestSize.minimum, vsbDestSize.maximum);
  vsbDestSize.value = size;
  // Shrinking keeps the right-hand end: "0123" at size 2 becomes "23". Growing is handled by the
  // completion at the end, where "0123" at size 6 becomes "000123".
  if (size < txtBlankCode.text.size()) setBlankCode(txtBlankCode.text.right(size));
  txtDestSize.text = QString::number(size);
  controlsToParams();
  changed_ = true;
  completeBlankCode(size);
}

// `text` is the box's content without the new character. `c` is changed in place to upper case
// where the box wants it, so callers must use `c` afterwards and not the character they passed in.
bool ConfigureModel::acceptChar(TextBox box, const QString& text, QChar& c) const {
  switch (box) {
    case TextBox::Ident: {
      c = c.toUpper();
      const Alphabet a = alphabetOf("ID");
      return text.size() < a.length && a.characters.contains(c) && c != u' ';
    }
    case TextBox::BlankCode: {
      c = c.toUpper();
      const Alphabet a = alphabetOf("BC");
      // The limit is the current code size, not the greatest length in the allowed text.
      return a.characters.contains(c) && c != u' ' && text.size() < vsbDestSize.value;
    }
    case TextBox::LockCode: {
      const Alphabet a = alphabetOf("LC");
      return text.size() < a.length && a.characters.contains(c);
    }
    case TextBox::RouteChars: {
      c = c.toUpper();
      const Alphabet a = alphabetOf("RC");
      // Each route character may occur only once, so a second "A" or an "a" after it is refused.
      return text.size() < a.length && a.characters.contains(c) && !text.contains(c) && c != u' ';
    }
    case TextBox::Extensions:
      // A ":" would end the profile and a line break the text.
      return c.unicode() >= 32 && c != u':';
  }
  return false;
}

std::optional<QChar> ConfigureModel::keyPress(TextBox box, char16_t code) const {
  if (code == 8) return QChar(code);
  QChar c(code);
  if (!acceptChar(box, textOf(box).text, c)) return std::nullopt;
  return c;
}

QString ConfigureModel::filterEdit(TextBox box, const QString& before, const QString& after, bool* refused) const {
  if (refused) *refused = false;
  // The edit replaced before[prefix, before.size() - suffix) by the
  // middle of `after`.
  qsizetype prefix = 0;
  // The suffix may only use what the prefix left over. From "aa" to "aaa" the prefix takes 2, the
  // suffix 0, and the inserted part is one "a"; without the bound the two would overlap.
  const qsizetype shorter = std::min(before.size(), after.size());
  while (prefix < shorter && before.at(prefix) == after.at(prefix)) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
    ++suffix;
  const QString head = before.left(prefix);
  const QString tail = before.right(suffix);
  const QString inserted = after.mid(prefix, after.size() - prefix - suffix);
  QString taken;
  for (QChar c : inserted) {
    // Each character is judged against the text including those already taken, so the length limit
    // and the ban on repeats also hold within one paste.
    if (acceptChar(box, head + taken + tail, c)) {
      taken += c;
    } else if (refused) {
      *refused = true;
    }
  }
  return head + taken + tail;
}

void ConfigureModel::LostFocus(TextBox box) {
  if (box == TextBox::BlankCode) {
    completeBlankCode(vsbDestSize.value);
  } else if (box == TextBox::LockCode) {
    // The lock code is filled to four places, "12" to "0012". Unlike the blank code, an empty box
    // becomes "0000".
    QString code = txtLockCode.text;
    while (code.size() < 4) code.prepend(u'0');
    if (code != txtLockCode.text) text_Change(txtLockCode, code);
  }
}

TextState& ConfigureModel::textOf(TextBox box) {
  // The const overload holds the mapping once. Casting the const away is allowed because this
  // object is not const here.
  return const_cast<TextState&>(static_cast<const ConfigureModel*>(this)->textOf(box));
}

const TextState& ConfigureModel::textOf(TextBox box) const {
  switch (box) {
    case TextBox::Ident: return txtIdent;
    case TextBox::LockCode: return txtLockCode;
    case TextBox::BlankCode: return txtBlankCode;
    case TextBox::RouteChars: return txtRouteChars;
    case TextBox::Extensions: break;
  }
  return txtExtensions;
}

void ConfigureModel::cmdExtend_Click() {
  if (signPage_ == 0) {
    signPage_ = 1;
    cmdExtendCaption = QStringLiteral("<< 0 -> 7");
    const char16_t digits[7] = {u'8', u'9', u'A', u'B', u'C', u'D', u'E'};
    // Only seven labels are rewritten in either direction. The eighth keeps the text for switch 7
    // from the load and is shown on page 0 only.
    for (int i = 0; i < 7; ++i) lblSign[size_t(i)] = switchLabel(QStringLiteral("  "), QChar(digits[i]));
  } else {
    signPage_ = 0;
    cmdExtendCaption = QStringLiteral("8 -> E >>");
    for (int i = 0; i < 7; ++i) lblSign[size_t(i)] = switchLabel(QStringLiteral("  "), QChar(u'0' + i));
  }
}

// The numbers are positions in the port lists, counted from 0. With two items a choice of 2 gives
// item 1; an empty list gets -1.
void ConfigureModel::portDefaults(int port0, int port1, int others) {
  // A list shorter than the choice asked for gives its last item.
  auto pick = [](ChoiceState& list, int choice) {
    list.index = list.items.isEmpty() ? -1 : std::min<int>(choice, int(list.items.size()) - 1);
  };
  pick(cboPort[0], port0);
  pick(cboPort[1], port1);
  for (size_t i = 2; i < 6; ++i) pick(cboPort[i], others);
  controlsToParams();
  changed_ = true;
}

void ConfigureModel::btnUtakPlusDefaults_Click() { portDefaults(1, 2, 1); }
void ConfigureModel::btnVutakPlusDefaults_Click() { portDefaults(2, 1, 1); }

void ConfigureModel::cmdOK_Click() {
  // Without a change the profile text stays as it was and ProfileAccepted is not set.
  if (!changed_) return;
  ConsoleState& s = consoleState();
  // An empty item would end the next reading of the profile and lose
  // everything after it.
  QStringList items = txtExtensions.text.split(u',');
  items.removeAll(QString());
  s.ExtensionItems = items.join(u',');
  // Builds the text from the code table, which the handlers have kept up to date, and from
  // ExtensionItems, so those must be set first.
  storeConsoleProfile();
  s.ProfileAccepted = true;
}

void ConfigureModel::cmdCancel_Click() { core::state().TimedUpdateEnabled = basic::Bool16(timedUpdateAtLoad_); }

}  // namespace consoleparams
