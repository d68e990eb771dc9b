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
  // The editor's code scroll value (code - 32768) when the import opens.
  int32_t CurrentCharPosition = 0;

  // More of the editor's side, which the editor window sets too. The
  // windows above work on the loaded font (fontState()) and on these; the
  // editor asks about its own unsaved changes before importWindowsFont and
  // mnuCompare_Click and reads the font back from the database after them.
  std::function<int16_t()> scrollValue;              // scrCharCode: the current code - 32768 (in its plane)
  std::function<void(int16_t value)> setScrollValue;  // moves scrCharCode, which loads and shows that code
  std::function<bool()> fontReady;                    // FontReady: a font is set up
  std::function<void()> showChar;                     // redraws the current character (ShowChar, forced)
};

inline FontEditorWindows& fontEditorWindows() {
  static FontEditorWindows windows;
  return windows;
}

}  // namespace fontdb
