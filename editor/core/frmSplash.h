#pragma once
// The splash and About window: one window, two modes. As the start-up
// splash it is modeless, disabled and without buttons; as the About box it
// is modal, lists the versions of the program files and offers the support
// archive and mail.
#include "support.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QPaintEvent;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;

class frmSplash : public QDialog, public support::SupportWindow {
 public:
  explicit frmSplash(QWidget* parent = nullptr);

  // True: the start-up splash; false: the About box. Set before the load.
  void setSplashMode(bool splashMode) { SplashMode = splashMode; }
  // The load: the splash picture, the labels, the buttons and the list. It
  // runs once, at the latest when the window is first shown.
  void Form_Load();

  void cmdOk_Click();
  void cmdSupport_Click();
  void cmdSend_Click();

  // The picture on the window's background now.
  const QImage& picture() const { return picture_; }

  // support::SupportWindow
  QString featuresText() const override;
  void askForDescription(const QString& prompt) override;
  void setSupportEnabled(bool enabled) override;
  void setSendEnabled(bool enabled) override;
  QWidget* window() override { return this; }

  // The main window's three ways in. showSplash loads the window as the
  // splash, shows it modeless and paints it at once; unloadSplash ends it
  // (nothing happens without one); showAbout shows the About box modally
  // and returns when it is closed.
  static void showSplash();
  static void unloadSplash();
  static void showAbout(QWidget* parent);
  // The splash while it is shown, else null.
  static frmSplash* splashWindow();

  QLabel* lblApplication;
  QLabel* lblSignEditor;
  QLabel* lblNotice;
  QLabel* lblAddress;
  QPlainTextEdit* txtNewFeatures;
  QPushButton* cmdOk;
  QPushButton* cmdSupport;
  QPushButton* cmdSend;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool SplashMode = false;
  bool loaded_ = false;
  QImage picture_;
  // What the Support step keeps for Send, for this showing only.
  support::SupportSession session_;
};
