#pragma once
// What the windows of the regeneration, the build and the printing share: a
// design in twips, named captioned controls, and the fixed-pitch font of the
// errors and lock lists, whose columns must line up.
#include <QFont>
#include <QWidget>

#include <cmath>

namespace regen {

// Twips (1,440 an inch) as pixels of `window`'s screen, rounded.
inline int twipsPx(const QWidget* window, int twips) {
  return int(std::lround(double(twips) * window->logicalDpiX() / 1440.0));
}

// A captioned control of `parent` under its design name.
template <typename W>
W* control(QWidget* parent, const char* name, const QString& caption) {
  W* w = new W(caption, parent);
  w->setObjectName(QLatin1String(name));
  return w;
}

inline QFont listFont() {
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  f.setPointSizeF(9.75);
  return f;
}

}  // namespace regen
