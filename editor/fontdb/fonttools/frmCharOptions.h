#pragma once
// The import's options: the range of codes and whether characters that
// have a row already are kept.
#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fontdb {
// The options chosen; ImportFrom 0 means the dialog was cancelled.
struct ImportOptions {
  int32_t ImportFrom = 0;
  int32_t ImportTo = 0;
  bool ImportBlankOnly = true;
};
ImportOptions& importOptions();
}  // namespace fontdb

class frmCharOptions : public QDialog {
  Q_OBJECT
 public:
  // Codes in hexadecimal and the range 0x21 to 0xFFFF for a double-byte
  // font, in decimal and 33 to 255 otherwise.
  explicit frmCharOptions(bool doubleByte, QWidget* parent = nullptr);

  QCheckBox* chkBlank = nullptr;
  QRadioButton* optWhole = nullptr;
  QRadioButton* optUpper = nullptr;
  QRadioButton* optLower = nullptr;
  QRadioButton* optSelection = nullptr;
  QLabel* lblFrom = nullptr;
  QLabel* lblTo = nullptr;
  QLineEdit* txtFrom = nullptr;
  QLineEdit* txtTo = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 protected:
  void reject() override;  // Cancel and the close box
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void choose(const QString& from, const QString& to, bool boxes);
  int32_t valueOf(const QLineEdit* box) const;
  QString textOf(int32_t value) const;
  void readFrom();
  void readTo();
  void ok();
  bool doubleByte_;
};
