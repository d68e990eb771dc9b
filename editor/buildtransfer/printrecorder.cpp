/*
 * Turns each drawing operation into a DrawCall appended to one shared vector, so a record() taken
 * earlier goes on growing and stays valid after the surface is gone.
 */
#include "printrecorder.h"

namespace printing {

// At font size 10, five characters measure 5 * 10 * 0.6 = 30.
double RecordingSurface::TextWidth(const QString& text) const { return text.size() * FontSize() * 0.6; }

double RecordingSurface::TextHeight(const QString&) const { return FontSize() * 1.5; }

void RecordingSurface::Line(double x1, double y1, double x2, double y2, uint32_t colour) {
  DrawCall c;
  c.kind = DrawCall::Line;
  c.page = Page();
  c.x = x1;
  c.y = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.colour = colour;
  calls_->push_back(c);
}

void RecordingSurface::drawText(double x, double y, const QString& text) {
  DrawCall c;
  c.kind = DrawCall::Text;
  c.page = Page();
  c.x = x;
  c.y = y;
  c.text = text;
  c.fontName = FontName();
  c.fontSize = FontSize();
  calls_->push_back(c);
}

void RecordingSurface::startNextPage() {
  DrawCall c;
  c.kind = DrawCall::NewPage;
  // NewPage raises the page number after this hook, so the first break is recorded with page 1,
  // the page being left.
  c.page = Page();
  calls_->push_back(c);
}

void RecordingSurface::finish() {
  DrawCall c;
  c.kind = DrawCall::EndDoc;
  c.page = Page();
  calls_->push_back(c);
}

std::vector<DrawCall> RecordingSurface::texts() const {
  std::vector<DrawCall> out;
  for (const DrawCall& c : *calls_)
    if (c.kind == DrawCall::Text) out.push_back(c);
  return out;
}

}  // namespace printing
