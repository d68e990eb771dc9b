/*
 * Connects the editor window's menu commands to the font tools. The preview trades codes with its
 * window through PreviewCharCode, which is set before the window opens and read after it closes.
 * Windows opened without a parent take the one active when the command runs.
 */
#include "fonttools.h"

#include "charbitmap.h"
#include "errorreport.h"
#include "fontedhooks.h"
#include "fontprintqt.h"
#include "frmCharImp.h"
#include "frmFontCompare.h"
#include "frmFontPrev.h"

#include <QApplication>

namespace fontdb {

namespace {
QWidget* activeParent(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }
}  // namespace

int32_t& PreviewCharCode() {
  static int32_t code = 0;
  return code;
}

void mnuPreview_Click(QWidget* parent) {
  FontEditorWindows& editor = fontEditorWindows();
  core::trapped(QStringLiteral("frmFontEd/mnuPreview : "), [&] {
    const int16_t value = editor.scrollValue ? editor.scrollValue() : int16_t(0);
    PreviewCharCode() = slotOfScrollValue(value);
    {
      frmFontPrev preview(activeParent(parent));
      preview.exec();
    }
    if (!editor.setScrollValue) return;
    const FontState& s = fontState();
    // Turns the slot back into a scroll value, which lies 32768 below the code: slot 65 gives
    // -32703. For the kinds 3 and 4 the page is added, so slot 65 in page 2 gives -32191, and slot
    // 255 in page 255 gives 32767, the largest 16-bit value.
    int32_t target = PreviewCharCode() - 32768;
    if (s.CurrentFont.ULE == 3 || s.CurrentFont.ULE == 4) target += (s.LoadedFontPage * 256) % 65536;
    editor.setScrollValue(basic::toInt16(target));
  });
}

void showCharImport(QWidget* parent) {
  frmCharImp window(activeParent(parent));
  // A failed load has already been reported, so the window is not shown.
  if (window.loaded()) window.exec();
}

void showFontCompare(QWidget* parent) {
  frmFontCompare window(activeParent(parent));
  window.exec();
}

void installFontToolWindows() {
  FontEditorWindows& w = fontEditorWindows();
  w.mnuPrintSetup_Click = [] { mnuPrintSetup_Click(QApplication::activeWindow()); };
  w.mnuPrint_Click = [] { mnuPrint_Click(fontPrinter()); };
  w.mnuPreview_Click = [] { mnuPreview_Click(); };
  w.importWindowsFont = [] { showCharImport(); };
  w.mnuCompare_Click = [] { showFontCompare(); };
  w.mnuImportBmp_Click = [] { importCurrentCharBitmap(); };
  w.mnuExportBmp_Click = [] { exportCurrentCharBitmap(); };
}

}  // namespace fontdb
