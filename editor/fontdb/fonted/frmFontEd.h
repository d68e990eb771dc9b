#pragma once
// The font editor window: the font list, the drawing pad of the current
// character, the code box, label and Unicode box, the code scroll bar and
// plane list, the 224 character buttons, Save and Done, and the File, Char
// and Font menus. It shows a FontEditor (fonteditor.h) and passes it the
// user's actions; keys reach the window before its controls.
#include "fonteditor.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class frmFontEd;

// The drawing pad: p x p pixels a dot and a one-pixel border, a grey ground,
// lit dots yellow and unlit ones black.
class FontPad : public QWidget {
  Q_OBJECT

 public:
  FontPad(fontdb::FontEditor& editor, QWidget* parent);
  int pitch = 1;  // pixels per dot
  // The dot under a point of the pad, counted from 1.
  QPoint dotAt(const QPoint& position) const;
  QPoint centreOf(int column, int row) const;  // the pixel at a dot's centre

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  fontdb::FontEditor& editor_;
};

class frmFontEd : public QDialog {
  Q_OBJECT

 public:
  explicit frmFontEd(QWidget* parent = nullptr);
  ~frmFontEd() override;

  // The main window's Fonts command: one window, shown without waiting.
  static frmFontEd* showModeless(QWidget* parent);
  // The sign designer's entry: modal, at FontToEdit; an editor open beside
  // the main window is closed first (its Done), or nothing opens.
  static void showModal(QWidget* parent);

  fontdb::FontEditor editor;

  QMenuBar* menuBar = nullptr;
  QListWidget* lstFonts = nullptr;
  QGroupBox* frCurrentFont = nullptr;
  QLabel* lblCurrSel = nullptr;
  QGroupBox* frCharCode = nullptr;
  QLineEdit* tbCharCode = nullptr;
  QLabel* lblCharacter = nullptr;
  QLineEdit* txtUni = nullptr;
  QScrollBar* scrCharCode = nullptr;
  QComboBox* cmbPlane = nullptr;
  QLineEdit* txtSurPairH = nullptr;
  QLineEdit* txtSurPairL = nullptr;
  QWidget* fraCharSel = nullptr;
  QPushButton* cmdCharSel[224] = {};
  FontPad* pctChar = nullptr;
  QPushButton* cmdSave = nullptr;
  QPushButton* cmdDone = nullptr;

  QAction* mnuNewFont = nullptr;
  QAction* mnuSave = nullptr;
  QAction* mnuSaveAs = nullptr;
  QAction* mnuPrintSetup = nullptr;
  QAction* mnuPrint = nullptr;
  QAction* mnuClose = nullptr;
  QAction* mnuCopy = nullptr;
  QAction* mnuPaste = nullptr;
  QAction* mnuMirror = nullptr;
  QAction* mnuInvert = nullptr;
  QAction* mnuShiftUp = nullptr;
  QAction* mnuShiftDown = nullptr;
  QAction* mnuShiftLeft = nullptr;
  QAction* mnuShiftRight = nullptr;
  QAction* mnuImportBmp = nullptr;
  QAction* mnuExportBmp = nullptr;
  QAction* mnuParams = nullptr;
  QAction* mnuRemove = nullptr;
  QAction* mnuExport = nullptr;
  QAction* mnuCorFont = nullptr;
  QAction* mnuWinFont = nullptr;
  QAction* mnuPreview = nullptr;
  QAction* mnuCompare = nullptr;
  QAction* mnuTranslate = nullptr;
  QAction* mnuRemap = nullptr;
  QAction* mnuEditMap = nullptr;
  QAction* mnuFontUp = nullptr;
  QAction* mnuFontDown = nullptr;

  // Shows the editor's state again (also after another window changed the
  // working copy).
  void showState();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildMenus();
  void layOut();
  void setupPad();
  void doubleByteLayout();
  void buttonScript();
  void done();
  void withRefresh(const std::function<void()>& command,
                   const QString& place = QStringLiteral("FONTEDIT/ShowChar : "));

  bool wideLayout_ = false;
  bool showing_ = false;
  QString buttonsFor_;
};
