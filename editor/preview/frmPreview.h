#pragma once
// The preview window: every sign of the current destination at once, one
// picture each with its page counter, the driver's message beneath, the
// page-time slider, back and forward through the main window's list, the
// Messages box for live output and OK. The page cycle (PreviewCycle) does
// the work; the window shows what it is told.
#include "previewcycle.h"
#include "previewframes.h"
#include "previewlayout.h"

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QTextEdit;
class QPushButton;
class QScrollArea;
class QSlider;

namespace qdisplay {
class SurfaceView;
}

namespace preview {

// What the window uses of the main window.
struct PreviewHost {
  std::function<int16_t()> idStart;           // where the code starts in a row's first cell
  std::function<void()> cmdEdit_Click;        // the main window's Edit
  std::function<void(int16_t sign)> openDesigner;
  EmulatorFactory emulators = createEled;
};

// A sign's picture: its own image, with an emulator's surface shown over it
// while the sign's slot holds an emulator.
class SignPicture : public QWidget {
  Q_OBJECT
 public:
  SignPicture(int index, QWidget* parent);
  QImage& image() { return image_; }
  void clear();
  void printCaption(const QString& text);
  // The surface's handle; the surface is made and shown when there is none.
  int32_t surfaceHandle();
  void releaseSurface();
  qdisplay::SurfaceView* surface() const { return surface_; }
  void sizeTo(int width, int height);

 signals:
  void doubleClicked(int index);
  void hovered(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int index_;
  QImage image_;
  qdisplay::SurfaceView* surface_ = nullptr;
};

class frmPreview : public QDialog, public PreviewView {
  Q_OBJECT
 public:
  explicit frmPreview(PreviewHost host, QWidget* parent = nullptr);
  ~frmPreview() override;

  // Steps -1 or +1 through the rows of the main window's current list.
  void showNextPreview(int16_t step);

  PreviewCycle& cycle() { return *cycle_; }
  SignPicture* pctSign(int s) const { return pctSign_[size_t(s)]; }
  QLabel* lblPage(int s) const { return lblPage_[size_t(s)]; }
  QTextEdit* txtDriver() const { return txtDriver_; }
  QCheckBox* chkMsgs() const { return chkMsgs_; }
  QSlider* sldRate() const { return sldRate_; }
  QLabel* lblRate() const { return lblRate_; }
  QPushButton* ssBack() const { return ssBack_; }
  QPushButton* ssFore() const { return ssFore_; }
  QPushButton* cmdDone() const { return cmdDone_; }
  QWidget* shape1() const { return shape1_; }
  QTimer& tmrScroll() { return tmrScroll_; }
  QScrollArea* scrollArea() const { return scroll_; }
  const PreviewLayout& layout() const { return layout_; }

  // PreviewView
  void showDriverText(const QString& text) override;
  void setInterval(int ms) override;
  bool messagesTicked() const override;
  void setSendingLamp(bool sending) override;
  void printCaption(int sign, const QString& text) override;
  void clearPicture(int sign) override;
  QImage& pictureImage(int sign) override;
  void pictureDrawn(int sign) override;
  int32_t pictureHandle(int sign) override;
  void sizePicture(int sign, int width, int height) override;
  void emulationReleased(int sign) override;
  void setCounter(int sign, const QString& text) override;
  void enableScrollBars() override;
  void reportFailure(const QString& place, int32_t number, const QString& description) override;
  void exclaim(const QString& text) override;

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void formLoad();
  void buildControls();
  void applyLayout();
  void pictureDoubleClicked(int sign);
  void driverDoubleClicked();
  void pictureHovered(int sign);
  void rateChanged(int value);
  void messagesClicked(bool ticked);
  // Runs a handler's work; a failure is reported with "PREVIEW/" + handler + " : ".
  void trapped(const char* handler, const std::function<void()>& work);
  // Stops the timer while a box shows, and starts it again when it ran.
  void boxed(const std::function<void()>& show);

  PreviewHost host_;
  std::unique_ptr<PreviewCycle> cycle_;
  SerialFrameLine line_;
  PreviewLayout layout_;
  int twipsX_ = 15, twipsY_ = 15;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  std::array<SignPicture*, kMaxShownSigns> pctSign_{};
  std::array<QLabel*, kMaxShownSigns> lblPage_{};
  QGroupBox* fraDriver_ = nullptr;
  QTextEdit* txtDriver_ = nullptr;
  QGroupBox* frControls_ = nullptr;
  QSlider* sldRate_ = nullptr;
  QLabel* lblRate_ = nullptr;
  QPushButton* ssBack_ = nullptr;
  QPushButton* ssFore_ = nullptr;
  QCheckBox* chkMsgs_ = nullptr;
  QPushButton* cmdDone_ = nullptr;
  QWidget* shape1_ = nullptr;
  QTimer tmrScroll_;
  bool untickingAfterFailure_ = false;
};

// Shows the preview window modally on the route model.
void showPreview(const PreviewHost& host, QWidget* parent);

}  // namespace preview
