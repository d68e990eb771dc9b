#include "languagedialog.h"

#include "errorreport.h"
#include "language.h"
#include "state.h"

#include <algorithm>

namespace languagedialog {

namespace {

constexpr int16_t kEnglish = 44;

constexpr LanguageOption kOptions[] = {
    {44, u"English", 0, 0, true, "gb.png"},
    {33, u"Français", 1, 0, true, "fr.png"},
    {34, u"Español", 2, 0, true, "es.png"},
    {39, u"Italiano", 3, 0, true, "it.png"},
    {49, u"Deutsch", 4, 0, true, "de.png"},
    {45, u"Dansk", 0, 1, true, "dk.png"},
    {46, u"Svenska", 1, 1, true, "se.png"},
    {343, u"Català", 2, 1, true, "catalonia.png"},
    {351, u"Portuguesa", 3, 1, true, "pt.png"},
    {31, u"Nederlands", 4, 1, true, "nl.png"},
    {40, u"Românã", 0, 2, true, "ro.png"},
    {966, u"Arabic", 1, 2, false, "sa.png"},
    {86, u"Chinese", 2, 2, false, "cn.png"},
};

}  // namespace

std::span<const LanguageOption> languageOptions() { return kOptions; }

const LanguageOption* optionOf(int16_t code) {
  auto it = std::find_if(std::begin(kOptions), std::end(kOptions),
                         [code](const LanguageOption& o) { return o.code == code; });
  return it == std::end(kOptions) ? nullptr : &*it;
}

bool LanguageDialogModel::Form_Load() {
  core::EditorState& s = core::state();
  // Remembered first, so that every way out has a code to go back to.
  codeAtOpening_ = s.LanguageCode;
  try {
    // Selecting an option runs its click; a code the dialog does not offer
    // (possible through tibro.ini) leaves every option clear.
    if (optionOf(codeAtOpening_) != nullptr) optLangName_Click(codeAtOpening_);
    cancelCaption_ = LANGUAGE::langStrOLE("cancel");
    return true;
  } catch (const basic::BasicError& e) {
    s.LanguageCode = codeAtOpening_;
    selected_.reset();
    if (optionOf(codeAtOpening_) != nullptr) selected_ = codeAtOpening_;
    core::reportError(QStringLiteral("LANGUAGE/Form_Load : "), e);
    return false;
  }
}

void LanguageDialogModel::optLangName_Click(int16_t code) {
  selected_ = code;
  core::state().LanguageCode = code;
  LANGUAGE::initLanguage(code);
  cancelCaption_ = LANGUAGE::langStrOLE("cancel");
}

void LanguageDialogModel::Picflag_Click(int16_t code) {
  const LanguageOption* option = optionOf(code);
  if (option == nullptr || !option->enabled) return;
  if (selected_ != code) optLangName_Click(code);
}

bool LanguageDialogModel::cmdDone_Click() {
  core::EditorState& s = core::state();
  try {
    s.DialogCancelled = basic::True;
    if (s.LanguageCode != codeAtOpening_) {
      if (!LANGUAGE::setLanguage(s.LanguageCode)) {
        // No tibro.ini to keep the choice: English, and the library with it,
        // so that the texts and the code agree.
        s.LanguageCode = kEnglish;
        LANGUAGE::setLanguage(kEnglish);
      }
      LANGUAGE::initLanguage(s.LanguageCode);
      s.DialogCancelled = basic::False;
    }
    return true;
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("LANGUAGE/cmdDone : "), e);
    return false;
  }
}

void LanguageDialogModel::cmdCancel_Click() {
  core::EditorState& s = core::state();
  s.DialogCancelled = basic::True;
  try {
    s.LanguageCode = codeAtOpening_;
    // The library follows, or the texts would stay in the last language picked.
    LANGUAGE::initLanguage(codeAtOpening_);
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("LANGUAGE/cmdCancel : "), e);
  }
}

}  // namespace languagedialog
