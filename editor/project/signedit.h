#pragma once
// The sign configuration editor as plain code: the working data of
// frmSignEdit, what each of its controls shows, which of them are shown
// and enabled, and every procedure and event handler of the window. The
// editor changes the record of sign CurrentSign of SignConfigs in place;
// only the font choices live in its four lists until they are committed
// (leaving the sign, or OK). frmSignEdit (frmSignEdit.h) holds the widgets,
// mirrors this state and forwards its events here.
//
// A selection set from code runs the list's click handler before it
// returns, as a user's choice does: the handlers rely on that nesting, and
// LoadingSign is its only guard.
#include "basic.h"
#include "signconfig.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace project {

// A list box that keeps its entries sorted, letters compared without regard
// to case, as a sorted Windows list box does. The selection (listIndex, -1
// for none) follows its entry when others are added or removed before it,
// and is lost when its own entry goes.
class SortedListBox {
 public:
  int count() const { return int(items_.size()); }
  const QStringList& items() const { return items_; }
  // Entry i; outside the list throws BasicError(9).
  const QString& item(int i) const;
  // Sorted into place after the entries equal to it; its index.
  int addItem(const QString& text);
  void removeItem(int i);
  void clear();
  // The first entry equal to `text`, case counting; -1 when none.
  int find(const QString& text) const;
  int listIndex() const { return listIndex_; }
  // -1 clears the selection; an index outside the list throws BasicError(9).
  void setListIndex(int i);

 private:
  QStringList items_;
  int listIndex_ = -1;
};

// What the handlers change of a control besides its text.
struct ControlState {
  bool visible = true;
  bool enabled = true;
};

// A drop-down list without typing.
struct DropDownList : ControlState {
  QStringList items;
  int listIndex = -1;
};

struct TextBox : ControlState {
  QString text;
};

// The field-layout picture that ReDrawFields leaves: its place and size in
// twips, its drawing scale (4 by 4 units a dot) and what is drawn on it in
// those units, in drawing order, on a white ground.
struct FieldBox {  // filled in black; two opposite corners
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct FieldLine {
  uint32_t rgb = 0;  // 0xRRGGBB
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct FieldPicture {
  int left = 0, top = 0, width = 0, height = 0;  // twips
  int scaleWidth = 0, scaleHeight = 0;            // units
  std::vector<FieldBox> boxes;
  std::vector<FieldLine> lines;
};

inline constexpr uint32_t kFieldRed = 0xFF0000;
inline constexpr uint32_t kFieldBlue = 0x0000FF;
inline constexpr uint32_t kFieldMagenta = 0xFF00FF;

// The size applied last by any editor of this run (Width, then Height);
// 0 by 0 at start, never reset, so the first size applied always counts as
// a change of height.
struct SignSize {
  int16_t Width = 0;
  int16_t Height = 0;
};
SignSize& LastSignSize();

// Fills `box` with the fonts of the font database FontFile that a sign
// `height` dots high can use: not higher than the sign, no Arabic-named
// font and no double-byte font (ULE 3); a font whose FHEIGHT or ULE is Null
// is left out. Failures are reported ("SIGNEDIT/loadValidFonts : "); the
// box keeps the names added before (a missing font database leaves it
// empty).
void loadValidFonts(SortedListBox& box, int16_t height);

class SignEditModel {
 public:
  // The design of the window, in twips: OK's left edge and width, and the
  // field-layout picture's top; the window's size before a picture sizes it.
  static constexpr int kDoneLeft = 6360;
  static constexpr int kDoneWidth = 1275;
  static constexpr int kPictureTop = 6600;
  static constexpr int kDesignWidth = 8035;
  static constexpr int kDesignHeight = 7500;
  // Indexes of cmbSign: no sign fitted, and the TFT screen.
  static constexpr int kNotFittedIndex = 0;
  static constexpr int kTftIndex = 5;

  SignEditModel();

  // ---- working data
  basic::Bool16 LoadingSign;
  basic::BasicArray<int16_t> SizeTypeIndex{0, 150};

  // ---- the controls
  DropDownList cmbSign;      // technology: index 0 "notfitted" ... 7
  DropDownList cmbSignSize;  // sign types of that technology, "  96 x 16"
  SortedListBox lstSelFonts, lstAllFonts, lstRNselFonts, lstAllRNfonts;
  QString lblSwitch;                 // the sign number, " 0"
  QString lblJust;                   // " Left" / " Right"
  std::array<QString, 4> lblMiss;    // masking top, bottom, left, right
  TextBox txtX1, txtY1;
  const TextBox& txtY2() const { return txtY2_; }  // hidden
  ControlState fraFieldsnJust, pctFieldLocs, frMasking, SSTab1, lblHeight;
  ControlState spnX1, spnY1, spnY2, ssAddFont;
  FieldPicture picture;
  int windowWidth = kDesignWidth;    // twips, the outside of the window
  int windowHeight = kDesignHeight;
  // The caption of a control by its name after Form_Load (the window is
  // "frmSignEdit", the tabs "SSTab1(0)" and "SSTab1(1)"); empty for others.
  QString caption(const QString& control) const;

  // Called where the window is unloaded (OK, Cancel, a failed load).
  std::function<void()> unload;
  bool unloaded() const { return unloaded_; }

  // The record being edited: SignConfigs(CurrentSign).
  SignConfig& sign();
  // The SignTechnology of a cmbSign index; -1 for "notfitted" or none.
  static int32_t technologyOfIndex(int index);

  // ---- the window (Form_Load false: reported, and the window unloaded)
  bool Form_Load();

  // ---- technology and size
  // Sets the list's selection from code: its click handler runs at once.
  void setSignIndex(int index);
  void setSignSizeIndex(int index);
  // The user's choice in a list: as above, a failure reported with the
  // handler's place.
  void chooseSign(int index);
  void chooseSignSize(int index);
  void cmbSign_Click();
  void cmbSignSize_Click();
  void cmbSignSize_Change();
  bool GetSignDetails(int32_t& technology, int16_t& width, int16_t& height, int16_t& dots, int16_t& features);
  basic::Bool16 fillSignSizes(int16_t dots, int16_t width, int16_t height, int16_t features);
  void NewSignStats();
  void ReDrawFields();
  void setJustifyLabel();
  void stepMasking(int16_t index, int16_t step);
  basic::Bool16 OKtoChange();

  // ---- fonts
  void ssAddFont_Click();
  void ssDelFont_Click();
  void cmdStandard_Click();
  void cmdMakeStdDefault_Click();
  void cmdAddRNfont_Click();
  void cmdDelRNfont_Click();
  void cmdStdRNfonts_Click();
  void cmdMakeRNdefault_Click();
  // The two selected lists into the current sign's 40 font slots, each slot
  // cleared whole first, with the fonts' metrics from the font database.
  // Throws on a failure, leaving the slots as they were.
  void commitFonts();

  // ---- geometry, fields and the switch
  void spnSwitch_DownClick();
  void spnSwitch_UpClick();
  void spnX1_DownClick();
  void spnX1_UpClick();
  void spnY1_DownClick();
  void spnY1_UpClick();
  void txtX1_LostFocus();
  void txtY1_LostFocus();
  // Writes txtY2 (from code: it is hidden); a different text runs its
  // change handler.
  void setTxtY2(const QString& text);
  void txtY2_Change();
  void spnJust_DownClick();
  void spnJust_UpClick();
  void spnMiss_DownClick(int16_t index);
  void spnMiss_UpClick(int16_t index);

  // ---- leaving
  void cmdDone_Click();
  void cmdCancel_Click();

 private:
  void addFont(SortedListBox& all, SortedListBox& selected, const QString& place);
  void deleteFont(SortedListBox& all, SortedListBox& selected, const QString& place);
  void takeDefault(SortedListBox& all, SortedListBox& selected, const QString& key);
  void makeDefault(const SortedListBox& selected, const QString& key);
  void moveRecordedFonts(SortedListBox& all, SortedListBox& selected, const basic::BasicArray<FontMetrics>& fonts);
  void stepSwitch(int step, const QString& place);
  void stepX1(bool up, const QString& place);
  void stepY1(bool up, const QString& place);
  void doNewSignStats();
  void doReDrawFields();
  void doCmdDone();
  void doUnload();

  TextBox txtY2_{{false, true}, QString()};
  std::map<QString, QString> captions_;
  basic::BasicArray<SignConfig> opening_;  // SignConfigs as the window found them
  bool unloaded_ = false;
};

}  // namespace project
