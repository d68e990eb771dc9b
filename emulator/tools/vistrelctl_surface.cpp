// vistrelctl's surface: the display library's shared memory without a
// window; the picture is the window's W by H with the frame at its place.
#include <QImage>
#include <QPainter>
#include <optional>

#include "client.h"
#include "surface.h"
#include "surfaceview.h"
#include "vistrelctl_surface.h"

namespace vistrelctl {

struct Surface::Impl {
  std::optional<qdisplay::Surface> surface;
  int width = 0, height = 0;
};

Surface::Surface() : impl_(std::make_unique<Impl>()) {}
Surface::~Surface() = default;

uint32_t Surface::make(int w, int h) {
  try {
    impl_->surface.emplace();
  } catch (const std::exception& e) {
    throw com::Error(com::kFail, "vistrelctl", e.what());
  }
  impl_->width = w;
  impl_->height = h;
  return impl_->surface->handle();
}

void Surface::snap(const std::string& file) {
  if (!impl_->surface) throw com::Error(com::kFail, "vistrelctl", "No surface made");
  qdisplay::Frame frame;
  if (!impl_->surface->snapshot(frame))
    throw com::Error(com::kFail, "vistrelctl", "No frame drawn yet");
  QImage picture(impl_->width, impl_->height, QImage::Format_RGB32);
  picture.fill(Qt::black);
  {
    QPainter p(&picture);
    p.drawImage(QPoint(frame.left, frame.top), qdisplay::toImage(frame));
  }
  if (!picture.save(QString::fromStdString(file), "PNG"))
    throw com::Error(com::kFail, "vistrelctl", "Cannot write " + file);
}

}  // namespace vistrelctl
