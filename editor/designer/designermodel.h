#pragma once
// The sign designer as plain code: the page editor of the current
// destination that frmGfxDesign sits on. It edits the route model's
// PageRecords and PageBitmaps in place for sign CurrentSign, keeps the
// picture of the current page (ReDrawSign), renders the page's text fields
// on Drop, lets the mouse set and clear dots of pages the renderer leaves
// alone, and saves the destination itself (render only, then the route
// file).
#include "basic.h"
#include "dotdraw.h"
#include "routemodel.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace designer {

// The page the designer opens at; 0 opens page 1. The windows that set it
// clear it when they unload.
int16_t& DesignerStartPage();
// The "&Max Space Saving" switch, -1 on or 0 off.
int16_t& MaxSpaceSaving();

inline constexpr int32_t kFieldBoxes = 4;  // txtField(1..4)

// The keys held with a press, as a shift state: Shift 1, Ctrl 2, Alt 4.
inline constexpr int16_t kShiftKey = 1;
inline constexpr int16_t kCtrlKey = 2;
inline constexpr int16_t kAltKey = 4;

// A rectangle of dots, column and row from 1.
struct DotRect {
  int32_t Left = 1;
  int32_t Top = 1;
  int32_t Cols = 0;
  int32_t Rows = 0;
  bool holds(int32_t column, int32_t row) const {
    return column >= Left && column < Left + Cols && row >= Top && row < Top + Rows;
  }
};

// The mark buffer: the dots Copy or Cut took, in all four layers, row 1 of
// the mark in bit 0. It outlives the designer window (PasteAvailable says
// it holds dots).
struct MarkBuffer {
  int32_t Cols = 0;
  int32_t Rows = 0;
  std::vector<std::array<uint32_t, core::kLayers>> Columns;
};
MarkBuffer& markBuffer();

class DesignerModel;
// The designer now open, nullptr when none is: the colour dialogs set its
// palette.
DesignerModel* activeDesigner();

class DesignerModel {
 public:
  enum class Button { Left, Right };

  DesignerModel() = default;
  DesignerModel(const DesignerModel&) = delete;
  DesignerModel& operator=(const DesignerModel&) = delete;
  ~DesignerModel();

  // A fitted sign of the sign list: its number and its line in the list.
  struct SignEntry {
    int16_t sign = 0;
    QString text;
  };

  // The designer's load: the fitted signs, sign CurrentSign at page
  // DesignerStartPage (1 when 0 or beyond MaxPages), Paste enabled by
  // PasteAvailable. Only the visible designer is made from this model (the
  // hidden rendering is regenerateRoute), so opening it clears
  // NewDestinationPending.
  void Form_Load();

  // ---- what the window shows
  const std::vector<SignEntry>& signs() const { return signs_; }
  int16_t sign() const { return sign_; }
  int16_t page() const { return page_; }
  int16_t pageCount() const;  // pages 1..MaxPages
  bool pasteEnabled() const { return pasteEnabled_; }
  bool saveEnabled() const;   // not for a view-only project
  bool changed() const { return changed_; }
  bool maxSpaceSavingChecked() const { return MaxSpaceSaving() != 0; }

  // The page kind: a controller-format page (MvPage), offered only on
  // IsMarvexSign signs.
  bool controllerFormatEnabled() const;
  bool controllerFormat() const;
  void setControllerFormat(bool on);

  // The layout code (FieldMask) and which of txtField(1..4) it uses.
  int32_t layout() const;
  void setLayout(int32_t fieldMask);
  bool fieldVisible(int32_t field) const;
  QString fieldText(int32_t field) const;
  void setFieldText(int32_t field, const QString& text);

  // The fonts a field may name: the automatic choice first (an empty
  // FontName), then those loadValidFonts offers for the sign's height.
  const QStringList& fontChoices() const { return fontChoices_; }
  // The index of the field's font in fontChoices (0 automatic, -1 for a
  // name the list does not hold).
  int fontIndex(int32_t field) const;
  void setFontIndex(int32_t field, int index);

  bool pageLocked() const;
  void setPageLocked(bool locked);
  // The page's markup, shown read-only.
  QString extText() const;

  // ---- navigation
  // Makes a sign current (CurrentSign) at the current page; a sign outside
  // 0..MaxSigns-1 is ignored.
  void selectSign(int16_t sign);
  // Makes a page current (CurrentPage); pages outside 1..MaxPages are ignored.
  void selectPage(int16_t page);

  // ---- commands
  // Renders the current page's text fields into its dots and redraws; a
  // page that is not laid out is told in a box. The result is the
  // renderer's.
  void cmdDrop_Click();
  // The picture of the current page, 4 x 4 pixels a dot.
  const QImage& picture() const { return picture_; }
  void ReDrawSign();

  // Whether the mouse may draw on the current page: only on pages that the
  // renderer leaves alone, so that no Drop or Save overwrites dots drawn by
  // hand.
  bool mouseEditsPage() const;
  // A press on the picture at pixel (x, y) with the keys `shift` held.
  // With Ctrl and Alt alone: FontToEdit takes the font of the first text
  // field whose area holds the dot (empty when none does), the font editor
  // shows, then the fonts are read again and the page dropped. Otherwise,
  // on a page the mouse edits, the left button sets the dot and the right
  // clears it; on a full-colour sign each draws its palette colour's layer
  // into the dot and clears the others.
  void pctSign_MouseDown(Button button, int x, int y, int16_t shift = 0);

  // ---- the mark
  // Marks the dots between two pixels of the picture (a drag), cut to the
  // sign.
  void setMark(int x0, int y0, int x1, int y1);
  void clearMark() { mark_.reset(); }
  const std::optional<DotRect>& mark() const { return mark_; }
  bool copyEnabled() const { return mark_.has_value(); }
  bool cutEnabled() const { return mark_.has_value() && mouseEditsPage(); }
  bool pasteAllowed() const { return pasteEnabled_ && mark_.has_value() && mouseEditsPage(); }
  // Copy: the marked dots into the mark buffer (PasteAvailable set) and
  // their picture markup on the clipboard. Cut: the same, then the marked
  // dots cleared. Paste: the buffer's dots over the page from the mark's
  // top-left dot. Cut and Paste only on pages the mouse edits.
  void mnuCopy_Click();
  void mnuCut_Click();
  void mnuPaste_Click();

  // ---- full-colour signs: the palette
  bool paletteVisible() const;
  // Colours (&H00BBGGRR) of the palette boxes 0..3, the page's colours 1 to 4.
  int32_t pctLayerColour(int index) const;
  // The layers the left and the right button draw, and their colours.
  int foreLayer() const { return foreLayer_; }
  int backLayer() const { return backLayer_; }
  int32_t pctForeLayerColour() const { return pctLayerColour(foreLayer_); }
  int32_t pctBackLayerColour() const { return pctLayerColour(backLayer_); }
  // A press on palette box `index`: the button's colour becomes that box's.
  void pctLayerColour_MouseDown(Button button, int index);
  // The colour dialogs' setter: the four boxes' colours and the layers the
  // two buttons then draw.
  void setPalette(const std::array<int32_t, core::kLayers>& colours, int foreLayer, int backLayer);

  // ---- colour dialogs and fonts
  // A double-click in txtField(field): the field colour dialog, for
  // full-colour signs on any field, for FullColourRN signs on field 1 only.
  // Unless cancelled the page is marked changed and dropped with its markup
  // built anew.
  void txtField_DblClick(int32_t field);
  // "RN Colour", offered on signs with a colour panel or full colour.
  bool rnColourEnabled() const;
  void cmdRnColour_Click();
  // The Font button of a field: the Windows font dialog on the field's
  // Windows font (the field then draws it, fitted: FontKind 3, size 0); with
  // `charSet` (Ctrl and the right button) the character-set dialog, whose
  // choice the field's character set takes.
  void cmdFont_Click(int32_t field, bool charSet);

  void mnuMaxSpaceSaving_Click();

  // Renders every fitted sign again as its pages stand and writes the route
  // file of CurrentId; only when that succeeded the file is read back, the
  // pages are counted and the changes are forgotten. False when nothing was
  // saved (view-only, or the file could not be written).
  bool cmdSave_Click();

  // Whether the window may close: with changes (and not view-only) it asks
  // "signcha": Yes saves (and stays open when the save fails), No closes,
  // Cancel stays.
  bool Form_QueryUnload();

 private:
  void pageSetUp();
  void openFontEditorAt(int column, int row);
  // Columns and rows of the sign that the page's words hold.
  int32_t columns() const;
  int32_t rows() const;
  core::PageRecord& record() const;
  void markChanged() { changed_ = true; }

  std::vector<SignEntry> signs_;
  int16_t sign_ = 0;
  int16_t page_ = 1;
  bool pasteEnabled_ = false;
  bool changed_ = false;
  bool rebuildMarkup_ = false;  // the next Drop builds the page's markup anew
  std::optional<DotRect> mark_;
  std::array<int32_t, core::kLayers> palette_{};
  int foreLayer_ = 0;
  int backLayer_ = core::kLayers - 1;
  QStringList fontChoices_;
  QImage picture_;
  DotPictures dots_;
};

}  // namespace designer
