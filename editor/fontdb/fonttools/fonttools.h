#pragma once
// The font editor's printing, preview, character bitmaps, desktop-font
// import and comparison, as the editor window's menus call them.
#include <cstdint>

class QWidget;

namespace fontdb {

// Sets the commands of fontEditorWindows() (fontedhooks.h) to the ones
// below; the editor window sets its own side.
void installFontToolWindows();

// The code handed between the Preview command and the preview window: on
// the way in the slot of the editor's current character, on the way out
// the slot a double-click chose (unchanged after Exit).
int32_t& PreviewCharCode();

// Font > Preview: the preview window, modal; the editor then goes to the
// slot chosen, in the page it holds.
void mnuPreview_Click(QWidget* parent = nullptr);
// Import > Windows Font: the import window, modal, at the editor's current
// code (the editor asks about its changes before and reads the font back
// after).
void showCharImport(QWidget* parent = nullptr);
// Font > Compare: the comparison window, modal.
void showFontCompare(QWidget* parent = nullptr);

}  // namespace fontdb
