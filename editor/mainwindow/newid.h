#pragma once
// The new-destination dialog as plain code: the field styles of the sign
// frames, what was typed per sign and page, the sign and driver's page
// steps, Drop, the Marvex boxes, the Ctrl+Up/Down style keys and the
// completion that turns everything into the page records of the current
// route model. The window (frmNewId) shows what this holds and forwards its
// events here.
#include "identity.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace project {
struct SignConfig;
}
namespace core {
struct PageRecord;
}

namespace IDENTIFY {

// What was typed into one page of one sign's frame.
struct PageEntry {
  int16_t Marvex = 0;  // -1: the sign's Marvex box was last checked on this page
  int16_t Style = 0;   // field style 1 to 6; 0 while never shown with one
  // Boxes 1 to 5 (element 0 unused).
  std::array<QString, 6> Text;
  std::array<int16_t, 6> Script{};  // 0 ordinary, 1 Arabic, 2 Chinese, 3 Hebrew
  std::array<QString, 6> FontName;  // empty, or "Levenim MT" once Hebrew was typed

  bool hasText() const;
};

inline constexpr int kSignFrames = 16;  // frames for slots 0 to 15
inline constexpr int kBoxes = 5;

// The field styles: which of the boxes 1 to 5 a style shows, and the box
// that takes the focus. A style outside 1 to 6 shows none (focus box 0).
bool styleShowsBox(int16_t style, int box);
int styleFocusBox(int16_t style);

// The style a framed sign starts with, by the side of its route number and
// its size; the AVL list starts its left-numbered internal LED signs on 1.
int16_t firstFieldStyle(const project::SignConfig& sign, bool avlList);
// A stepped style brought back into the sign's cycle.
int16_t correctStyle(const project::SignConfig& sign, int16_t style);
// The page record's layout code (FieldMask) of a field style.
int32_t styleToLayoutCode(int16_t style);

// `text` without a leading route number equal to `prefix` (the route
// number must hold a digit and end at a blank within the first four
// characters); unchanged when there is none.
QString stripIndexPrefix(const QString& text, const QString& prefix);

// A sign frame of the dialog. Places in twips of the dialog's design.
struct SignFrame {
  bool shown = false;
  int left = 0, top = 0;
  QString signNo;    // "Sign 3"
  QString sizeText;  // "112x16"
  bool styleArrows = false;
  bool marvexBox = false;  // the sign can show sign-message markup pages
};

inline constexpr int kFrameWidth = 6495;
inline constexpr int kFrameHeight = 1050;

// What the window shows once loaded. Places and widths are in twips.
struct NewIdSetup {
  QString caption;
  QString okText, cancelText, dropText, dropFromText, fromDriverText, fromFrontText;
  QString scrollText, marvexText, otherText;
  QString routeTitle, msgIdTitle, driversTitle;
  bool routeVisible = false;
  int msgIdMaxLength = 0;
  int msgIdLeft = 1000, msgIdWidth = 1595;
  int msgIdTitleLeft = 1320, msgIdTitleWidth = 0;  // width 0: as designed
  QString msgIdText;
  bool prefixesVisible = false;
  int driverMaxLength = 16;
  QString driverFont, boxFont;
  // The dialog and its buttons.
  int width = 6675, height = 6810;
  int buttonsLeft = 5400;
  std::array<SignFrame, kSignFrames> frames;
  // The operator project mode's layout: a wide dialog with OK and Cancel
  // at its right, wide frames, no page controls, no Marvex choices and no
  // Drop choice.
  bool operatorLayout = false;
  int doneTop = 120, cancelTop = 660;
  int frameWidth = 6495, styleLeft = 0, wideBoxWidth = 0;  // 0: as designed
};

enum class DropFrom { DriversMessage, FrontSign };

// Where the focus goes after an operation.
struct FocusRequest {
  enum Target { None, MsgId, Drivers, SignBox } target = None;
  int sign = 0;
  int box = 0;
};

class NewIdDialog {
 public:
  // The dialog's load from the editor's state (signs, the list shown,
  // CurrentId, the keyboards and the Marvex default). Failures throw.
  NewIdSetup Form_Load();

  // The frames, the size of the dialog and the placement of its buttons.
  void setupSignFrames(NewIdSetup& setup);
  // Every framed sign's first field style.
  void arrangeFieldBoxes();
  // Steps a sign's style by -1, 0 or +1 within its cycle, records it in the
  // page shown and asks for the focus in the style's first box.
  void showStyleFields(int sign, int step);
  void styleUpKey(int sign);
  void styleDownKey(int sign);

  // The page arrows of a sign's frame.
  void signPageUp(int sign);
  void signPageDown(int sign);

  // The driver's message box and its page steps.
  void setDriverBox(const QString& text) { driverBox_ = text; }
  const QString& driverBox() const { return driverBox_; }
  void prevDriverPage();
  void nextDriverPage();

  // The sign boxes: a text change, a typed key (its script by the active
  // keyboard layout), the focus coming and going.
  void fieldChanged(int sign, int box, const QString& text);
  void fieldKeyPress(int sign, int box);
  void fieldFocus(int sign, bool gotFocus);

  // optPre(k): true when the destination code box is to be emptied (and
  // gets the focus); the load's own selection empties nothing.
  bool optPre_Click(AvlPrefix prefix);
  AvlPrefix prefix() const { return prefix_; }
  void setDropFrom(DropFrom from) { dropFrom_ = from; }
  DropFrom dropFrom() const { return dropFrom_; }

  void cmdDrop_Click();
  void dropDriverText();
  void dropFrontSignText();

  void chkMarvex_Click(int sign, bool checked);
  void chkAllMarvex_Click(bool checked);
  void cmdMarvex_Click();
  bool marvexChecked(int sign) const { return marvexChecked_.at(size_t(sign)); }
  bool allMarvexChecked() const { return allMarvex_; }

  // The dialog's key preview: Ctrl+Up / Ctrl+Down step the style of the
  // sign whose box has the focus (else the first framed sign). True when
  // the key is swallowed (every key pressed with Ctrl).
  bool keyDown(int keyCode, bool ctrl);

  // OK: true when the codes were accepted and the page records written (the
  // dialog closes); `boxes` come back as the check left them. Failures are
  // reported and keep the dialog open.
  bool cmdDone_Click(CodeBoxes& boxes);
  void cmdCancel_Click();
  // The page records of every sign from what was typed.
  void SetupDetails();
  // The operator mode's font and spacing of each field of page 1 of a
  // sign, from its defaults.
  void addOperatorFontParams(int sign, core::PageRecord& page1);
  // The operator mode's route colours on page 1 of a sign, from the entry
  // of the destination's route in RouteColourList.
  void addOperatorRouteColours(int sign, core::PageRecord& page1);
  // The operator mode's partial-service box, as SetupDetails reads it.
  void setPartialService(bool checked) { partialService_ = checked; }
  bool partialService() const { return partialService_; }

  // The dialog's members.
  PageEntry& pageEntries(int sign, int page);
  const PageEntry& pageEntries(int sign, int page) const;
  int16_t fieldStyles(int sign) const { return fieldStyles_.at(size_t(sign)); }
  bool signShown(int sign) const { return signShown_.at(size_t(sign)); }
  int16_t signPages(int sign) const { return signPages_.at(size_t(sign)); }
  int16_t driverPage() const { return driverPage_; }
  int focusSign() const { return focusSign_; }
  const QString& initialId() const { return initialId_; }
  bool loading() const { return loading_; }

  // The focus the last operation asks for; reading clears it.
  FocusRequest takeFocusRequest();

 private:
  int signCount() const;
  int firstFramedSign() const;
  void clearEntries();
  void showDriverPage();
  void storeDriverBox();
  void setDriverPageText(int page, const QString& text);
  QString driverPageTrimmed(int page) const;
  // Sets box `box` of page `page` of a sign and makes that page the one
  // the frame shows.
  void place(int sign, int page, int box, const QString& text);

  std::vector<PageEntry> entries_;  // sign-major, pages 1..pages_
  bool partialService_ = false;
  int pages_ = 0;
  std::vector<int16_t> fieldStyles_;
  std::vector<bool> signShown_;
  std::vector<int16_t> signPages_;
  std::vector<bool> marvexChecked_;
  bool allMarvex_ = false;
  int16_t driverPage_ = 1;
  QString driverBox_;
  QString initialId_;
  bool loading_ = false;
  int focusSign_ = -1;
  AvlPrefix prefix_ = AvlPrefix::Stop;
  DropFrom dropFrom_ = DropFrom::FrontSign;
  FocusRequest focus_;
};

}  // namespace IDENTIFY
