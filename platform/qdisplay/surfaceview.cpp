/*
 * Polls a surface on a timer, turns each new frame into a QImage and repaints it at the frame's
 * offset; poll() fetches, and paintEvent() only draws what was last kept.
 */
#include "surfaceview.h"

#include <QPainter>

namespace qdisplay {

QImage toImage(const Frame& frame) {
  if (frame.width == 0 || frame.height == 0) return {};
  QImage image(int(frame.width), int(frame.height), QImage::Format_RGB32);
  for (uint32_t y = 0; y < frame.height; ++y)
    std::copy_n(frame.pixels.data() + size_t(y) * frame.width, frame.width,
                reinterpret_cast<uint32_t*>(image.scanLine(int(y))));
  return image;
}

SurfaceView::SurfaceView(QWidget* parent) : QWidget(parent), surface_(std::make_unique<Surface>()) {
  connect(&timer_, &QTimer::timeout, this, &SurfaceView::poll);
  timer_.start(kPollMs);
}

SurfaceView::~SurfaceView() = default;

bool SurfaceView::poll() {
  const uint32_t frames = surface_->frames();
  if (frames == frames_) return false;
  Frame frame;
  if (!surface_->snapshot(frame)) return false;
  // The copied frame's own number is kept, as more frames may have arrived since the first look; a
  // failed snapshot keeps the old one, so the next tick tries again.
  frames_ = frame.frames;
  image_ = toImage(frame);
  place_ = QPoint(frame.left, frame.top);
  update();
  emit frameShown();
  return true;
}

void SurfaceView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!image_.isNull()) p.drawImage(place_, image_);
}

}  // namespace qdisplay
