#pragma once
// The font editor's commands that other windows of the font tools carry
// out: the editor window (frmFontEd) calls them, the printing, import and
// comparison windows set them from their own wiring. An unset one does
// nothing.
#include <cstdint>
#include <functional>

namespace fontdb {

struct FontEditorWindows {
  std::function<void()> mnuPrintSetup_Click;  // the printer the font editor prints on
  std::function<void()> mnuPrint_Click;       // the loaded font on that printer
  std::function<void()> mnuPreview_Click;     // frmFontPrev, modal
  std::function<void()> importWindowsFont;    // frmCharImp, modal
  std::function<void()> mnuCompare_Click;     // frmFontCompare, modal
  std::function<void()> mnuImportBmp_Click;   // a one-bit BMP into the current character
  std::function<void()> mnuExportBmp_Click;   // the current character as a one-bit BMP
  // The editor's answer to the preview's next and previous font.
  std::function<bool(int16_t step)> stepFont;
};

inline FontEditorWindows& fontEditorWindows() {
  static FontEditorWindows windows;
  return windows;
}

}  // namespace fontdb
