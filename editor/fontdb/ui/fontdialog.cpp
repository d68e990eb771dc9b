/*
 * Turns a FontChoice into a QFont, lets the user or an installed answerer pick another, and writes
 * the result back into the same FontChoice. Both routes end in one optional font, so cancelling
 * returns before any field is touched. Every rounding goes through roundHalfEven.
 */
#include "fontdialog.h"

#include <QFontDialog>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <utility>

namespace fontdb {

namespace {

std::function<std::optional<QFont>(const QFont&)>& answerer() {
  static std::function<std::optional<QFont>(const QFont&)> a;
  return a;
}

// Windows face names hold at most 32 characters.
constexpr qsizetype kFaceNameLength = 32;
constexpr int kBoldWeight = 700;

int32_t roundHalfEven(double v) { return int32_t(std::nearbyint(v)); }

}  // namespace

int32_t MulDivRounded(int32_t a, int32_t b, int32_t c) {
  // Multiplying as doubles keeps a product such as 100000 * 100000 from overflowing 32 bits.
  if (c == 0) return -1;
  // The default rounding mode of the floating-point unit is to nearest, ties even.
  return roundHalfEven(double(a) * double(b) / double(c));
}

int32_t ScreenPixelsPerInchY() {
  // The cast gives null without an application object or with a console-only one, and the result
  // is then 96.
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  return screen ? roundHalfEven(screen->logicalDotsPerInchY()) : 96;
}

QFont fontOf(const FontChoice& choice) {
  QFont font(choice.Name.left(kFaceNameLength));
  // Size 0 keeps Qt's default size.
  if (choice.Size > 0) font.setPointSize(choice.Size);
  font.setWeight(choice.Bold ? QFont::Bold : QFont::Normal);
  font.setItalic(choice.Italic);
  font.setUnderline(choice.Underline);
  return font;
}

bool ShowFontDialog(FontChoice& choice) {
  const QFont start = fontOf(choice);
  std::optional<QFont> picked;
  if (answerer()) {
    picked = answerer()(start);
  } else {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, start, nullptr);
    if (ok) picked = f;
  }
  if (!picked) return false;
  choice.Name = picked->family();
  choice.Bold = int(picked->weight()) == kBoldWeight;
  choice.Italic = picked->italic();
  choice.Underline = picked->underline();
  // Whole points from tenths, ties to even: 10.5 gives 10, 11.5 gives 12.
  const double points = picked->pointSizeF() > 0 ? picked->pointSizeF() : 0.0;
  // Rounding twice can matter: 11.46 becomes 115 tenths and then 12, where rounding once would
  // give 11.
  const int32_t tenths = roundHalfEven(points * 10.0);
  choice.Size = int16_t(roundHalfEven(double(tenths) / 10.0));
  return true;
}

void setFontDialogAnswerer(std::function<std::optional<QFont>(const QFont&)> a) { answerer() = std::move(a); }

}  // namespace fontdb
