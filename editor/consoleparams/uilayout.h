#pragma once
// What the console windows share: twips as pixels at the window's logical
// DPI, and the beep of a refused key.
#include <QFont>
#include <QWidget>

#include <cmath>
#include <functional>

namespace consoleparams {

// 15 twips a pixel at 96 dpi.
inline int twipsToPixels(const QWidget* widget, int twips) {
  return int(std::lround(double(twips) * widget->logicalDpiX() / 1440.0));
}
inline QRect twipsRect(const QWidget* widget, int left, int top, int width, int height) {
  return QRect(twipsToPixels(widget, left), twipsToPixels(widget, top), twipsToPixels(widget, width),
               twipsToPixels(widget, height));
}

// The windows' font as designed: MS Sans Serif 8 (a sans-serif stand-in
// where it is missing).
inline QFont designFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  return font;
}

// The computer's beep; tests may replace it to count the beeps.
std::function<void()>& beeper();

}  // namespace consoleparams
