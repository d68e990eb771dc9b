#pragma once
// What the sign designer opens of other subsystems: the font editor, the
// colour dialogs and the character-set dialog, each one function that its
// owner sets (the character-set dialog is set from the start). An unset one
// is a dialog that is not there: the designer then changes nothing.
#include <cstdint>
#include <functional>

namespace designer {

struct DesignerHooks {
  std::function<void()> showFontEditor;   // frmFontEd, modal, at fontState().FontToEdit
  std::function<void()> showFieldColour;  // frmFieldColour, modal, on FieldColourField
  std::function<void()> showRnColour;     // frmRnColour, modal, on the current page
  std::function<void()> showCharSet;      // frmCharSet, modal: SelectedCharset
};

DesignerHooks& designerHooks();

// The text field (1 to 4) whose colours the field colour dialog edits; set
// by the designer before it opens that dialog.
int16_t& FieldColourField();

}  // namespace designer
