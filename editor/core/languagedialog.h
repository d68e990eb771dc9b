#pragma once
// What the language dialog (frmLanguage) decides, without its widgets: the
// languages it offers, the option that is selected, the Cancel caption, and
// what OK and Cancel do to LanguageCode, tibro.ini and the language library.
// The dialling code is the selection itself: every option and flag is known
// by its language's code.
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace languagedialog {

struct LanguageOption {
  int16_t code;          // telephone dialling code: the control index
  const char16_t* name;  // the option's caption, also its flag's accessible name
  int row;               // 0 to 4, from the top
  int column;            // 0 to 2, from the left
  bool enabled;          // Arabic and Chinese cannot be chosen here
  const char* flagFile;  // the picture in the program folder's flags/
};

// The thirteen languages in their places.
std::span<const LanguageOption> languageOptions();
// The option of `code`, or nullptr when the dialog offers none.
const LanguageOption* optionOf(int16_t code);

class LanguageDialogModel {
 public:
  // The window's load: remembers LanguageCode as the code at opening, then
  // selects its option (as a click on it does). A code without an option
  // selects none. False after a reported failure: the window then closes.
  bool Form_Load();

  // An option clicked: LanguageCode becomes `code`, the library switches to
  // it at once and the Cancel caption follows.
  void optLangName_Click(int16_t code);
  // A flag clicked: selects the option of the same code (its click runs only
  // when it was not selected yet). A disabled language's flag does nothing.
  void Picflag_Click(int16_t code);
  // OK: a changed LanguageCode is stored in tibro.ini and reported as a
  // change (DialogCancelled false); unchanged, DialogCancelled stays true and
  // nothing is written. True when the dialog closes.
  bool cmdDone_Click();
  // Cancel: LanguageCode and the library go back to the code at opening;
  // DialogCancelled true.
  void cmdCancel_Click();

  // The code of the selected option; nullopt while none is selected.
  std::optional<int16_t> selected() const { return selected_; }
  int16_t codeAtOpening() const { return codeAtOpening_; }
  QString cancelCaption() const { return cancelCaption_; }

 private:
  int16_t codeAtOpening_ = 44;
  std::optional<int16_t> selected_;
  QString cancelCaption_;
};

}  // namespace languagedialog
