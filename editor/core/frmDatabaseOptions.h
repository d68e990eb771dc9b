#pragma once
// The configuration dialog: the open project's options (output file kind,
// compression, driver message case, font database, route-number paste,
// the asymmetric two-line Marvex option), the upload port, the sender
// details and tibro.ini itself. It holds the widgets and forwards its
// events to dboptions::DatabaseOptions (databaseoptions.h).
#include "databaseoptions.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class frmDatabaseOptions : public QDialog {
  Q_OBJECT

 public:
  // The dialog's load: captions from the language texts, then every value
  // read afresh from the settings files and the editor's state.
  explicit frmDatabaseOptions(QWidget* parent = nullptr);

  QGroupBox* fraFontDatabase = nullptr;
  QComboBox* cmbFontDBlist = nullptr;
  QGroupBox* fraDriversMessage = nullptr;
  std::array<QRadioButton*, 2> optCase{};
  QGroupBox* fraUploadPort = nullptr;
  QComboBox* cmbPortList = nullptr;
  QGroupBox* fraEmailDetails = nullptr;
  QPushButton* cmdEdit = nullptr;
  QGroupBox* fraTibroIni = nullptr;
  QPushButton* cmdEditTibroIni = nullptr;
  QGroupBox* fraFileCreation = nullptr;
  std::array<QRadioButton*, 3> optFile{};
  QGroupBox* fraCompression = nullptr;
  QLabel* lblCompression = nullptr;
  QSpinBox* udCompression = nullptr;
  QLabel* lblCompressionLevel = nullptr;
  QPlainTextEdit* txtCompressionString = nullptr;
  QGroupBox* fraRNpaste = nullptr;
  QCheckBox* chkRNpaste = nullptr;
  QGroupBox* fraMarvexoptions = nullptr;
  // Shown only in the operator project mode.
  QGroupBox* fra24BitColour = nullptr;
  QPushButton* cmdColourCorrection = nullptr;
  QCheckBox* chkMarvexasymmetric = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  dboptions::DatabaseOptions& options() { return options_; }
  // While the text editor started on tibro.ini runs.
  bool editingSettingsFile() const { return editingSettingsFile_; }

  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdEdit_Click();
  // Starts a text editor on tibro.ini and waits, disabled, until it ends.
  void cmdEditTibroIni_Click();
  void udCompression_Change();
  void txtCompressionString_DblClick();
  void cmbPortList_GotFocus();

  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void setCaptions();
  // The model's values into the controls, and the controls' into the model.
  void showOptions();
  void showCompression();
  void showPortMark();
  void takeOptions();
  void editSettingsFile();

  dboptions::DatabaseOptions options_;
  bool editingSettingsFile_ = false;
};

namespace dboptions {
// Shows frmDatabaseOptions modally over `parent` (Options > Configuration).
void ShowDatabaseOptions(QWidget* parent);
// What cmdColourCorrection opens (the colour correction dialog, set by the
// colour tools); unset, the button does nothing.
std::function<void(QWidget*)>& colourCorrectionCommand();
}  // namespace dboptions
