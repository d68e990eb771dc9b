#pragma once
// The configuration dialog of one console profile: eight tabs of controls
// over consoleparams::ConfigureModel. The window shows the model's state
// and hands every user event to the model's handler of that control.
#include "configure.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QToolButton;

class frmCPConfigure : public QDialog {
  Q_OBJECT

 public:
  explicit frmCPConfigure(QWidget* parent = nullptr);

  consoleparams::ConfigureModel& model() { return model_; }

  QTabWidget* tabs = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  // Tab 0.
  QLabel* lblType = nullptr;
  QComboBox* cboType = nullptr;
  QLabel* lblLanguage = nullptr;
  QComboBox* cboLanguage = nullptr;
  QLabel* lblDriversDisplay = nullptr;
  QComboBox* cboDriversDisplay = nullptr;
  QCheckBox* chk2LineDisplay = nullptr;
  QCheckBox* chkRemote = nullptr;
  QLabel* lblIdent = nullptr;
  QLineEdit* txtIdent = nullptr;
  QLabel* lblLockCode = nullptr;
  QLineEdit* txtLockCode = nullptr;
  // Tab 1.
  QCheckBox* chkTimedUpdate = nullptr;
  QCheckBox* chkRouteBrowse = nullptr;
  QCheckBox* chkDest = nullptr;
  QCheckBox* chkInfo = nullptr;
  QCheckBox* chkAdvert = nullptr;
  QCheckBox* chkRoute = nullptr;
  QLabel* lblScrollPage = nullptr;
  QLineEdit* txtScrollTime = nullptr;
  QToolButton* UdScrollTimeUp = nullptr;
  QToolButton* UdScrollTimeDown = nullptr;
  QLabel* lblScrollPageSecs = nullptr;
  QLabel* lblResetSettings = nullptr;
  QComboBox* cboResetSettings = nullptr;
  QLabel* lblExtensions = nullptr;
  QPlainTextEdit* txtExtensions = nullptr;
  // Tab 2.
  QCheckBox* chkRoundTrip = nullptr;
  QCheckBox* chkBrowse = nullptr;
  std::array<QCheckBox*, 2> chkConfirmBrowse{};
  QLabel* lblDestSize = nullptr;
  QLineEdit* txtDestSize = nullptr;
  QScrollBar* vsbDestSize = nullptr;
  QLabel* lblBlankCode = nullptr;
  QLineEdit* txtBlankCode = nullptr;
  QLabel* lblDest1stPage = nullptr;
  QLineEdit* txtDest1stPage = nullptr;
  QScrollBar* vsbDest1stPage = nullptr;
  QLabel* lblDest1stPageSecs = nullptr;
  QLabel* lblDestOtherPages = nullptr;
  QLineEdit* txtDestOtherPages = nullptr;
  QScrollBar* vsbDestOtherPages = nullptr;
  QLabel* lblDestOtherPagesSecs = nullptr;
  // Tab 3.
  QLabel* lblRouteChars = nullptr;
  QLineEdit* txtRouteChars = nullptr;
  // Tab 4.
  QCheckBox* chkHideInfos = nullptr;
  QLabel* lblInfoAllPages = nullptr;
  QLineEdit* txtInfoAllPages = nullptr;
  QScrollBar* vsbInfoAllPages = nullptr;
  QLabel* lblInfoAllPagesSecs = nullptr;
  // Tab 5.
  QCheckBox* chkHideAdverts = nullptr;
  QLabel* lblNoOfLeds = nullptr;
  QLineEdit* txtNoOfLeds = nullptr;
  QScrollBar* vsbNoOfLeds = nullptr;
  // Tab 6.
  QPushButton* btnVutakPlusDefaults = nullptr;
  QPushButton* btnUtakPlusDefaults = nullptr;
  std::array<QLabel*, 6> lblPort{};
  std::array<QComboBox*, 6> cboPort{};
  // Tab 7.
  std::array<QLabel*, 8> lblSign{};
  std::array<QComboBox*, 15> cboSign{};
  QPushButton* cmdExtend = nullptr;

  void cmdOK_Click();
  void cmdCancel_Click();
  // Escape and the close box mean Cancel.
  void reject() override;

  // The key filters and the completions when a box is left.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildTabs();
  void setCaptions();
  // Every control as the model has it.
  void showModel();
  // An edit of a text box the filter did not see (a paste): the characters
  // its rules refuse are taken out again.
  void textEdited(consoleparams::TextBox box, QLineEdit* widget, const QString& text);
  void extensionsChanged();
  QLineEdit* boxOf(consoleparams::TextBox box) const;

  consoleparams::ConfigureModel model_;
  bool closing_ = false;
};

namespace consoleparams {

// Shows frmCPConfigure modally over `parent` for CurrentProfile.
void showConfigureDialog(QWidget* parent);

}  // namespace consoleparams
