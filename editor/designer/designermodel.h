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

#include <cstdint>
#include <vector>

namespace designer {

// The page the designer opens at; 0 opens page 1. The windows that set it
// clear it when they unload.
int16_t& DesignerStartPage();
// The "&Max Space Saving" switch, -1 on or 0 off.
int16_t& MaxSpaceSaving();

inline constexpr int32_t kFieldBoxes = 4;  // txtField(1..4)

class DesignerModel {
 public:
  enum class Button { Left, Right };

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
  // A press on the picture at pixel (x, y): the left button sets the dot,
  // the right clears it.
  void pctSign_MouseDown(Button button, int x, int y);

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
  core::PageRecord& record() const;
  void markChanged() { changed_ = true; }

  std::vector<SignEntry> signs_;
  int16_t sign_ = 0;
  int16_t page_ = 1;
  bool pasteEnabled_ = false;
  bool changed_ = false;
  QStringList fontChoices_;
  QImage picture_;
  DotPictures dots_;
};

}  // namespace designer
