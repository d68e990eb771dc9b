#pragma once
// The client's window for an emulated sign: a widget that owns a surface
// and whose hWnd() is the handle the emulator is told. It looks for a new
// frame about every 20 ms and paints the last whole one at its place.
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "surface.h"

namespace qdisplay {

// The frame as an image (null for an empty frame).
QImage toImage(const Frame& frame);

class SurfaceView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPollMs = 20;

  explicit SurfaceView(QWidget* parent = nullptr);
  ~SurfaceView() override;

  // The handle to put as the emulator's hWnd.
  int32_t hWnd() const { return int32_t(surface_->handle()); }
  const Surface& surface() const { return *surface_; }
  // The last frame painted (null before the first).
  const QImage& image() const { return image_; }
  // Looks for a new frame now; true when one was taken.
  bool poll();

 signals:
  void frameShown();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<Surface> surface_;
  QTimer timer_;
  QImage image_;
  QPoint place_;
  uint32_t frames_ = 0;
};

}  // namespace qdisplay
