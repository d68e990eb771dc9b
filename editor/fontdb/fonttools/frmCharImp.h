#pragma once
// The import of characters from a desktop font into the loaded dot font:
// one code drawn on a small surface, sampled into column words and shown
// as round dots; Save imports a range of codes into the font's table.
#include "charimport.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

class frmCharImp;

// The sample surface pctFont: the drawn character as the window reads it.
class SampleSurface : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  QImage image;
  QSize sizeHint() const override { return {fontdb::kSampleWidth, fontdb::kSampleHeight}; }

 protected:
  void paintEvent(QPaintEvent*) override;
};

// The dot preview pctChar: a round dot every 10 pixels.
class DotPreview : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  QImage image;

 protected:
  void paintEvent(QPaintEvent*) override;
};

class frmCharImp : public QDialog {
  Q_OBJECT
 public:
  // At the editor's current code (fontEditorWindows().CurrentCharPosition)
  // in the loaded font (fontState().CurrentFont).
  explicit frmCharImp(QWidget* parent = nullptr);
  // False when the load failed (reported with "frmCharImp/formload : ").
  bool loaded() const { return loaded_; }

  // Draws the code, samples it and, unless a run is going, shows the dots.
  void ShowChar(int32_t code);
  void PreviewChar();

  int32_t code() const { return code_; }
  const std::vector<uint32_t>& SampleColumns() const { return sample_; }
  int16_t RowOffset() const { return rowOffset_; }
  int16_t ContrastLevel() const { return contrast_; }
  const fontdb::CharSampler& sampler() const { return sampler_; }

  SampleSurface* pctFont = nullptr;
  DotPreview* pctChar = nullptr;
  QScrollBar* scrCharCode = nullptr;
  QLineEdit* txtCharCode = nullptr;
  QGroupBox* fraOptions = nullptr;
  QCheckBox* chkInvert = nullptr;
  QCheckBox* chkBold = nullptr;
  QCheckBox* chkItalic = nullptr;
  QCheckBox* chkSmoothing = nullptr;
  QGroupBox* fraContrast = nullptr;
  QScrollBar* hsbContrast = nullptr;
  QLabel* lblContrast = nullptr;
  QLabel* lblSize = nullptr;
  QLabel* lblSizeSpin = nullptr;
  QToolButton* cmdSizeUp = nullptr;
  QToolButton* cmdSizeDown = nullptr;
  QLabel* lblPosSpin = nullptr;
  QToolButton* cmdPosUp = nullptr;
  QToolButton* cmdPosDown = nullptr;
  QPushButton* cmdChangeFont = nullptr;
  QPushButton* cmdSave = nullptr;
  QPushButton* cmdExit = nullptr;
  QPushButton* cmdCancel = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;  // Exit and the close box

 private:
  void load();
  void positionChanged(int position);
  void applyFont();
  void changeFont();
  void save();
  bool codeBoxKey(QKeyEvent* event);
  bool selectCodeByKey(QKeyEvent* event);
  void setRunning(bool running);

  bool doubleByte() const { return font_.ULE == 3; }

  fontdb::FontRecord font_;
  bool dbcsInDatabase_ = false;
  fontdb::CharSampler sampler_;
  std::vector<uint32_t> sample_;
  int32_t code_ = 0;
  int16_t rowOffset_ = 0;
  int16_t contrast_ = 0;
  bool saving_ = false;
  bool cancelRequested_ = false;
  bool loaded_ = false;
  bool adjusting_ = false;
};
