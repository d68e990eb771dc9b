#pragma once
// The font header editor: character set, height (5 to 38), default space
// and inter-character space of the loaded font; OK writes them
// (writeFontHeader), Cancel and Escape write nothing. No close box.
#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;
class SpinPair;

class frmFParamEd : public QDialog {
  Q_OBJECT

 public:
  explicit frmFParamEd(QWidget* parent = nullptr);

  // Shows the dialog modally over `parent`; a font kind the dialog has no
  // option for is reported ("FPARAMED/FormLoad : ") and nothing shown.
  static void showDialog(QWidget* parent);

  QGroupBox* fraULE = nullptr;
  QRadioButton* optCase[5] = {};  // elements 2 to 4: the kinds themselves
  SpinPair* spnHeight = nullptr;
  SpinPair* spnSpace = nullptr;
  SpinPair* spnInter = nullptr;
  QPushButton* cmdDone = nullptr;
  QPushButton* cmdCancel = nullptr;

  void cmdDone_Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int16_t ule_ = 2;
};
