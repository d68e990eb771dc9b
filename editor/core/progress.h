#pragma once
// The progress window of long operations: startProgress shows it with a
// caption and a range, showProgress moves its bar and percentage, and Esc
// in it sets CancelRequested for the operations that look at it.
#include "basic.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QProgressBar;
class QLabel;
class QKeyEvent;

namespace progress {

// The percentage of `position` in a range from `minimum` over `width`:
// ((position - minimum) * 100) / width cut toward zero, at most 100. Worked
// in 64 bits, so no position of a 16-bit range overflows. A width of 0
// throws BasicError(11).
int32_t progressPercent(int32_t position, int32_t minimum, int32_t width);

class frmProgress : public QWidget {
 public:
  frmProgress();
  QProgressBar* gaProgress;
  QLabel* lblProgress;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The one progress window; null while it is not loaded.
frmProgress* progressWindow();

// Caption, range (the bar's maximum, then its minimum) and "0%"; shows the
// window modeless and keeps the minimum and the width maximum - minimum.
void startProgress(const QString& caption, int16_t minimum, int16_t maximum);
// Lets events run first while ProgressDoEvents is set; then the bar and the
// label. A failure (a width of 0, a position below the bar's range) is
// reported ("progress/showProgress : ") and changes nothing.
void showProgress(int16_t position);
// Unloads the window.
void endProgress();

}  // namespace progress
