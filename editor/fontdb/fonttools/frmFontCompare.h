#pragma once
// The font comparison ("Multi-Font Tweaker"): one code side by side in the
// selected fonts, each an enlarged dot picture under its name; dots can be
// set (left button) and cleared (right button) and saved back.
#include "fontcompare.h"

#include <QDialog>
#include <QImage>

#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QScrollBar;

class frmFontCompare;

// One font's dot picture: 5 x 5 pixels a dot inside a one-pixel border.
class ComparePicture : public QWidget {
  Q_OBJECT
 public:
  ComparePicture(frmFontCompare* owner, int index, QWidget* parent);
  QImage image;  // the inside, drawn once and then dot by dot

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  frmFontCompare* owner_;
  int index_;
};

class frmFontCompare : public QDialog {
  Q_OBJECT
 public:
  explicit frmFontCompare(QWidget* parent = nullptr);

  void LoadListBox();
  void ShowCompareChar(int16_t code);
  void SaveChars();
  void ArrangeCharPictures();
  bool AskSaveChanges();

  std::vector<fontdb::CompareFont>& CompareFonts() { return fonts_; }
  bool AnyChanged() const { return anyChanged_; }
  int16_t CurrentCode() const { return currentCode_; }

  QMenuBar* menuBar = nullptr;
  QListWidget* lstFonts = nullptr;
  QGroupBox* fraOptions = nullptr;
  QRadioButton* optSingle = nullptr;
  QRadioButton* optDouble = nullptr;
  QScrollBar* scrChar = nullptr;
  QLabel* lblChar = nullptr;
  QLabel* lblCharVal = nullptr;
  QPushButton* cmdSave = nullptr;
  std::vector<ComparePicture*> pctChar;
  std::vector<QLabel*> lblFontName;

  // A press or move with `right` at (x, y) of picture i's inside, in pixels.
  void editDot(int i, double x, double y, bool right);

 protected:
  void reject() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class ComparePicture;
  void handleUnsaved();
  void codeChanged(int code);
  void selectionChanged();
  std::vector<bool> selection() const;

  std::vector<fontdb::CompareFont> fonts_;
  bool anyChanged_ = false;
  int16_t currentCode_ = 33;
  int byteMode_ = 1;
  bool mouseHeld_ = false;
  bool loading_ = false;
  bool closing_ = false;
};
