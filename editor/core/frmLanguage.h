#pragma once
// The language dialog: a flag and an option button per language, known by
// the language's dialling code, and OK and Cancel. It holds the widgets and
// forwards its events to languagedialog::LanguageDialogModel
// (languagedialog.h), which decides.
#include "languagedialog.h"

#include <QDialog>

#include <cstdint>
#include <map>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

class frmLanguage : public QDialog {
  Q_OBJECT

 public:
  // Builds the window and runs its load (centred, the current language's
  // option selected, the Cancel caption from the language texts).
  explicit frmLanguage(QWidget* parent = nullptr);

  // False when the load failed (reported); the dialog is then not shown.
  bool loaded() const { return loaded_; }
  languagedialog::LanguageDialogModel& model() { return model_; }

  QLabel* lblLanguage = nullptr;
  QLabel* lblGlwssa = nullptr;
  // The control arrays, indexed by dialling code.
  std::map<int16_t, QLabel*> Picflag;
  std::map<int16_t, QRadioButton*> optLangName;
  QPushButton* cmdDone = nullptr;
  QPushButton* cmdCancel = nullptr;

  void optLangName_Click(int16_t index);
  void Picflag_Click(int16_t index);
  void cmdDone_Click();
  void cmdCancel_Click();

  // Esc (and any other way of rejecting) is the Cancel button.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The options and the Cancel caption as the model has them.
  void showModel();

  languagedialog::LanguageDialogModel model_;
  QButtonGroup* options_ = nullptr;
  bool loaded_ = false;
};

// The main window's Language command: shows frmLanguage modally over
// `parent`. Afterwards core::state().DialogCancelled is false when the user
// changed the language.
void ShowLanguage(QWidget* parent);
