#pragma once
// The sender details window: the support and back-up addresses shown, the
// sender's name, company and telephone edited; OK stores them in tibro.ini.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class frmMailDetails : public QDialog {
 public:
  explicit frmMailDetails(QWidget* parent = nullptr);

  QLineEdit* txtSupport;
  QLineEdit* txtBackUp;
  QLineEdit* txtSenderName;
  QLineEdit* txtSenderCompany;
  QLineEdit* txtSenderTelephone;
  QLabel* lblSupport;
  QLabel* lblBackUp;
  QLabel* lblSenderName;
  QLabel* lblSenderCompany;
  QLabel* lblSenderTelephone;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

  void cmdOK_Click();
  void cmdCancel_Click();

 private:
  void Form_Load();
  void txtSender_Change(QLineEdit* box);
};

namespace maildetails {
// Shows frmMailDetails modally.
void ShowMailDetails(QWidget* parent);
}  // namespace maildetails
