#pragma once
// The new font dialog: name, character set, height, width, space and
// inter-character space; OK creates the empty font (newFontOk), Cancel,
// Escape and the close box leave DialogCancelled at -1.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpinPair;

class frmNewFont : public QDialog {
  Q_OBJECT

 public:
  explicit frmNewFont(QWidget* parent = nullptr);

  // Shows the dialog modally over `parent`.
  static void showDialog(QWidget* parent);

  QLineEdit* txtName = nullptr;
  QLabel* Label5 = nullptr;
  QRadioButton* optExtended = nullptr;
  QRadioButton* optDouble = nullptr;
  QRadioButton* optUnicode = nullptr;
  SpinPair* spnHeight = nullptr;
  SpinPair* spnWidth = nullptr;
  SpinPair* spnSpace = nullptr;
  SpinPair* UpDown1 = nullptr;
  QPushButton* cmdDone = nullptr;
  QPushButton* cmdCancel = nullptr;

  void cmdDone_Click();
  void cmdCancel_Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  int16_t ule_ = 2;
};
