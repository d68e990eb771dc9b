#pragma once
// The transfer progress dialog: status, remote device, file information and
// a progress bar over TransferDialog.
#include "transferdialog.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class dlgTransfer : public QDialog, private transfer::DialogView {
  Q_OBJECT
 public:
  explicit dlgTransfer(transfer::Link& link, QWidget* parent = nullptr);

  // The controller announced itself: called after the dialog is made and
  // before it is shown.
  void FromAutoStart() { logic_.fromAutoStart(); }
  transfer::TransferDialog& logic() { return logic_; }

  QLabel* lblStatus;
  QLabel* lblDevice;
  QLabel* lblFileInfo;
  QLineEdit* txtStatus;
  QLineEdit* txtDevice;
  QLineEdit* txtFileInfo;
  QProgressBar* progress;
  QPushButton* cmdCancel;
  QPushButton* cmdSend;
  QTimer tmrComms;
  QTimer tmrAutoProgress;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void setStatus(const QString& text) override;
  QString status() const override;
  void setDevice(const QString& text) override;
  void setFileInfo(const QString& text) override;
  void setProgress(int percent) override;
  int progressValue() const override;
  void setCancelCaption(const QString& text) override;
  void setCancelEnabled(bool enabled) override;
  void setSendVisible(bool visible) override;
  void setSendEnabled(bool enabled) override;
  void setCommsTimer(bool running) override;
  void setRunningBar(bool running) override;
  void closeDialog() override;

  transfer::TransferDialog logic_;
  bool activated_ = false;
  bool closing_ = false;
};
