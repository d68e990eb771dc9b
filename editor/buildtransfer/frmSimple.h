#pragma once
// The transfer window: the file to send, the port list, and the watch that
// lets a controller asking for data start a transfer by itself; TRANSFER
// starts one from this side. Both open the progress dialog.
#include "transferlink.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSimple : public QDialog {
  Q_OBJECT
 public:
  explicit frmSimple(transfer::Link& link, QWidget* parent = nullptr);
  ~frmSimple() override;

  QPushButton* cmdOpen;
  QLineEdit* txtFile;
  QLabel* lblInfo;
  QComboBox* lstPorts;
  QPushButton* cmdStart;
  QPushButton* cmdClose;
  QTimer tmrAutoStartComms;

  // Shows the progress dialog modal (fromAutoStart: the controller announced
  // itself); the tests put their own in.
  std::function<void(bool fromAutoStart)> runDialog;

  void openSelectedPort();
  bool addInputFile(const QString& path);
  void cmdOpen_Click();
  void cmdStart_Click();
  void autoStartTick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  void done(int result) override;

 private:
  void opening();
  void openPortAndWatch();
  void showLibraryError(const QString& text);
  void showFileName(const QString& path);

  transfer::Link& link_;
  bool activated_ = false;
  bool inDialog_ = false;
};

// Shows the transfer window modal over the real library.
void showTransferWindow(QWidget* parent);
