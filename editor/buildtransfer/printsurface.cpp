/*
 * Keeps the scale, font, position and page number of a printed document and leaves the device work
 * to virtual hooks.
 */
#include "printsurface.h"

namespace printing {

void PrintSurface::setScale(double scaleWidth, double scaleHeight) {
  scaleWidth_ = scaleWidth;
  scaleHeight_ = scaleHeight;
  scaleChanged();
}

void PrintSurface::setFontName(const QString& name) {
  fontName_ = name;
  fontChanged();
}

void PrintSurface::setFontSize(double size) {
  fontSize_ = size;
  fontChanged();
}

void PrintSurface::Print(const QString& text) {
  if (!text.isEmpty()) drawText(CurrentX, CurrentY, text);
  // An empty text still moves down one line, which leaves a blank line.
  CurrentY += TextHeight(text);
  CurrentX = 0;
}

void PrintSurface::NewPage() {
  startNextPage();
  ++page_;
  CurrentX = 0;
  CurrentY = 0;
}

void PrintSurface::EndDoc() {
  // Repeated calls do nothing, so finish runs once.
  if (ended_) return;
  ended_ = true;
  finish();
}

}  // namespace printing
