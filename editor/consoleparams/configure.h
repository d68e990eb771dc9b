#pragma once
// The configuration dialog's logic without widgets: one console profile
// (CurrentProfile) on eight tabs. The model holds what every control shows
// and whether it is enabled; the window (frmCPConfigure) shows that state
// and forwards the user's events to the handlers here, which read the
// controls back into the code table as the dialog goes.
#include "consoleparams.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace consoleparams {

struct CheckState {
  bool checked = false;
  bool enabled = true;
};
struct ChoiceState {
  QStringList items;
  int index = -1;  // -1: nothing selected
  bool enabled = true;
  QString selectedText() const { return index >= 0 && index < items.size() ? items.at(index) : QString(); }
};
struct TextState {
  QString text;
  bool enabled = true;
};
struct BarState {
  int minimum = 0;
  int maximum = 0;
  int value = 0;
  bool enabled = true;
};

// The boxes the user types into.
enum class TextBox { Ident, LockCode, BlankCode, RouteChars, Extensions };

// The five combinations of the function boxes that the type names.
enum ProfileType : int { userdef, standard, routbrwse, routonly, advertonly };

// The console languages: code and name.
struct LanguageName {
  const char* code;
  const char* name;  // UTF-8
};
const std::array<LanguageName, 15>& languageTable();

// Tenths of a second as the time boxes show them: 30 "3.0", 5 "0.5".
QString tenthsText(int tenths);

// The number a range control shows for a stored value: the fallback when
// the value is no number, the nearest end when it lies outside the range.
int rangeValue(const QString& value, const QString& fallback, int minimum, int maximum);

class ConfigureModel {
 public:
  // Tab 0, General.
  ChoiceState cboType;
  ChoiceState cboLanguage;
  ChoiceState cboDriversDisplay;
  CheckState chk2LineDisplay;
  CheckState chkRemote;
  TextState txtIdent;
  TextState txtLockCode;
  // Tab 1, Advanced.
  CheckState chkTimedUpdate;
  CheckState chkRouteBrowse;
  CheckState chkDest;
  CheckState chkInfo;
  CheckState chkAdvert;
  CheckState chkRoute;
  TextState txtScrollTime;
  BarState UdScrollTime;
  ChoiceState cboResetSettings;
  TextState txtExtensions;
  // Tab 2, Destination; item 0 of chkConfirmBrowse, item 1 on tab 3.
  CheckState chkRoundTrip;
  CheckState chkBrowse;
  std::array<CheckState, 2> chkConfirmBrowse;
  TextState txtDestSize;
  BarState vsbDestSize;
  TextState txtBlankCode;
  TextState txtDest1stPage;
  BarState vsbDest1stPage;
  TextState txtDestOtherPages;
  BarState vsbDestOtherPages;
  // Tab 3, Route Number.
  TextState txtRouteChars;
  // Tab 4, Information.
  CheckState chkHideInfos;
  TextState txtInfoAllPages;
  BarState vsbInfoAllPages;
  // Tab 5, Advertising.
  CheckState chkHideAdverts;
  TextState txtNoOfLeds;
  BarState vsbNoOfLeds;
  // Tab 6, Ports.
  std::array<ChoiceState, 6> cboPort;
  // Tab 7, Signs: switches 0 to E, eight places in two columns of four.
  std::array<ChoiceState, 15> cboSign;
  std::array<QString, 8> lblSign;
  QString cmdExtendCaption;

  QString title() const { return title_; }
  bool ready() const { return ready_; }
  bool changed() const { return changed_; }
  int signPage() const { return signPage_; }
  // The place (0 to 7; 0 to 3 the left column) where switch `i` shows on
  // the current sign page, -1 while it is hidden. lblSign7 shows only on
  // page 0.
  int signPlace(int i) const;
  bool lblSign7Shown() const { return signPage_ == 0; }

  // The load: the profile parsed, every control set, read back, the type
  // derived.
  void Form_Load();

  // Clicks of the boxes and lists that only read back.
  void check_Click(CheckState& box, bool checked);
  void choice_Click(ChoiceState& list, int index);
  // Text changes of the boxes that only read back (ident, lock code, blank
  // code, route characters, the code size text).
  void text_Change(TextState& box, const QString& text);
  void txtExtensions_Change(const QString& text);

  void chkInfo_Click(bool checked);
  void chkAdvert_Click(bool checked);
  void chkTimedUpdate_Click(bool checked);
  void chkDest_Click(bool checked);
  void chkRoute_Click(bool checked);
  void chkRouteBrowse_Click(bool checked);
  void chkConfirmBrowse_Click(int item, bool checked);
  void cboType_Click(int index);

  void vsbDest1stPage_Change(int value);
  void vsbDestOtherPages_Change(int value);
  void vsbInfoAllPages_Change(int value);
  void UdScrollTime_Change(int value);
  void vsbNoOfLeds_Change(int value);
  void vsbDestSize_Change(int value);

  // The key filter of a box: the character the box takes (upper-cased
  // where the box wants it), nullopt for a refused key. `code` is the
  // character's code; Backspace (8) always passes.
  std::optional<QChar> keyPress(TextBox box, char16_t code) const;
  // The box's text after an edit that did not come through the key filter
  // (a paste, a drop): the characters the edit put in that the filter would
  // have refused are dropped. `refused` tells whether any was.
  QString filterEdit(TextBox box, const QString& before, const QString& after, bool* refused = nullptr) const;
  // Completion when the box loses the focus (blank code, lock code).
  void LostFocus(TextBox box);

  void cmdExtend_Click();
  void btnUtakPlusDefaults_Click();
  void btnVutakPlusDefaults_Click();

  // OK: after a change the profile is stored and accepted.
  void cmdOK_Click();
  // Cancel, Escape, the close box: TimedUpdate as it was at the load.
  void cmdCancel_Click();

  TextState& textOf(TextBox box);
  const TextState& textOf(TextBox box) const;

 private:
  void controlsToParams();
  void deriveType();
  void applyType(int type);
  void setBlankCode(const QString& text);
  void completeBlankCode(int size);
  void timeBarChange(BarState& bar, TextState& text, int value);
  void portDefaults(int port0, int port1, int others);
  bool acceptChar(TextBox box, const QString& text, QChar& c) const;

  bool ready_ = false;
  bool changed_ = false;
  int signPage_ = 0;
  bool timedUpdateAtLoad_ = false;
  QString title_;
  QStringList languageCodes_;  // the codes of cboLanguage's items
};

}  // namespace consoleparams
