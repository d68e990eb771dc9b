#pragma once
// The font preview: every character of the loaded font as a picture of
// 5 x 5 pixel dots on one screen; a double-click chooses a character, the
// menu steps to the next or previous font, Ctrl+P writes printout.c.
#include "fontprint.h"

#include <QDialog>
#include <QImage>

class QAction;
class QMenuBar;
class QScrollBar;

class frmFontPrev;

// The picture pctMain: it shows the prepared image of the cells.
class PreviewPicture : public QWidget {
  Q_OBJECT
 public:
  explicit PreviewPicture(frmFontPrev* owner, QWidget* parent);
  QImage image;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  frmFontPrev* owner_;
};

class frmFontPrev : public QDialog {
  Q_OBJECT
 public:
  explicit frmFontPrev(QWidget* parent = nullptr);

  // Lays the preview out for the editor's current font.
  void loadPrevData();

  QMenuBar* menuBar = nullptr;
  QAction* mnuExit = nullptr;
  QAction* mnuPreviousFont = nullptr;
  QAction* mnuNextFont = nullptr;
  QWidget* area = nullptr;  // below the menu bar
  PreviewPicture* pctMain = nullptr;
  QScrollBar* VScroll1 = nullptr;

  const fontdb::PreviewLayout& layout() const { return layout_; }
  // The two images the cells are made of.
  static const QImage& litDot();
  static const QImage& background();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class PreviewPicture;
  void paintCells();
  void place();
  void chooseAt(double x, double y);
  void stepFont(int16_t step);

  fontdb::PreviewLayout layout_;
  double lastMouseX_ = 0;
  double lastMouseY_ = 0;
};
