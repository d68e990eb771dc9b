#pragma once
// The designer's controller-format page: the page's markup played by an
// emulator object (ELED) in a surface view. The designer creates the
// object by class id, sets it through _ELED, sizes its view from the
// display size, starts it, keeps only the _Emulator reference, and lets go
// of it to stop the emulation.
#include <QSize>
#include <QString>

#include <utility>

#include "eled_client.h"

namespace qdisplay {
class SurfaceView;
}

namespace designer {

// The sign the page is played on.
struct EmulatedSign {
  int32_t width = 0;
  int32_t height = 0;
  int32_t colourPanelWidth = 0;
  int32_t justify = 0;  // 0 the panel at the left, else at the right
};

// The colour panel's first and last column (from 1); 0, 0 without a panel.
std::pair<int32_t, int32_t> colourColumns(const EmulatedSign& sign);

class EmulatedPage {
 public:
  // Plays `markup` on `sign` in `view`; a sign other than the playing one
  // gets a new object, the same sign the new markup at once. The view is
  // sized to the display. Component errors pass to the caller.
  void show(qdisplay::SurfaceView& view, const EmulatedSign& sign, const QString& markup);
  // Lets go of the object, which stops its emulation.
  void release();
  bool active() const { return bool(emulator_); }
  const vistrel::client::Emulator& emulator() const { return emulator_; }

 private:
  vistrel::client::Emulator emulator_;
  EmulatedSign sign_;
  int32_t hWnd_ = 0;
  QString markup_;
};

}  // namespace designer
