#include "progress.h"

#include "errorreport.h"
#include "jetbridge.h"
#include "state.h"
#include "utils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

namespace progress {

namespace {

constexpr int32_t kDivisionByZero = 11;
constexpr int32_t kInvalidPropertyValue = 380;

struct Range {
  int32_t minimum = 0;
  int32_t width = 0;
};

Range& range() {
  static Range r;
  return r;
}

frmProgress*& window() {
  static frmProgress* w = nullptr;
  return w;
}

// Twips as the window was designed, at 15 twips a pixel.
constexpr int px(int twips) { return twips / 15; }

}  // namespace

int32_t progressPercent(int32_t position, int32_t minimum, int32_t width) {
  if (width == 0) throw basic::BasicError(kDivisionByZero, QStringLiteral("Division by zero"));
  int64_t percent = (int64_t(position) - minimum) * 100 / width;
  return int32_t(std::min<int64_t>(percent, 100));
}

frmProgress::frmProgress() : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("frmProgress"));
  setWindowTitle(QStringLiteral("Progress"));
  setFixedSize(px(4980), px(1065));
  QFont f = font();
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);
  gaProgress = new QProgressBar(this);
  gaProgress->setObjectName(QStringLiteral("gaProgress"));
  gaProgress->setGeometry(px(240), px(240), px(4440), px(375));
  gaProgress->setTextVisible(false);
  lblProgress = new QLabel(QStringLiteral("0%"), this);
  lblProgress->setObjectName(QStringLiteral("lblProgress"));
  lblProgress->setAlignment(Qt::AlignCenter);
  lblProgress->setAttribute(Qt::WA_TranslucentBackground);
  lblProgress->setGeometry(px(240), px(240) + px(375), px(4440), px(300));
  UTILS::CentreForm(this);
}

void frmProgress::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    core::state().CancelRequested = basic::True;
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

frmProgress* progressWindow() { return window(); }

void startProgress(const QString& caption, int16_t minimum, int16_t maximum) {
  if (!window()) window() = new frmProgress();
  frmProgress* w = window();
  w->setWindowTitle(caption);
  w->gaProgress->setMaximum(maximum);
  w->gaProgress->setMinimum(minimum);
  w->gaProgress->setValue(minimum);
  w->lblProgress->setText(QStringLiteral("0%"));
  w->show();
  w->repaint();
  range() = Range{minimum, int32_t(maximum) - minimum};
}

void showProgress(int16_t position) {
  if (core::state().ProgressDoEvents) QApplication::processEvents();
  core::trapped(QStringLiteral("progress/showProgress : "), [&] {
    const Range r = range();
    const int32_t percent = progressPercent(position, r.minimum, r.width);
    int32_t value = position;
    if (value > r.width) value = r.width;
    frmProgress* w = window();
    if (!w) return;
    if (value < w->gaProgress->minimum() || value > w->gaProgress->maximum())
      throw basic::BasicError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    w->gaProgress->setValue(value);
    w->lblProgress->setText(QString::number(percent) + QLatin1Char('%'));
    w->lblProgress->repaint();
  });
}

void endProgress() {
  delete window();
  window() = nullptr;
}

}  // namespace progress
