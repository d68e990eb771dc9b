/*
 * Draws listings on the editor's shared QPrinter through QPainter. A surface is one print job: its
 * constructor begins the document, and finish() or the destructor ends it. Callers work in user
 * units, and unit_ converts these to device pixels for every line, text and measurement.
 */
#include "printerqt.h"

#include "basic.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPen>
#include <QPrinter>

namespace printing {

namespace {
constexpr int32_t kPrinterError = 482;
constexpr double kTwipsPerPoint = 20;
}  // namespace

QPrinter& editorPrinter() {
  // Never destroyed: the program's last events may still print.
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

QtPrinterSurface::QtPrinterSurface(QPrinter& printer) : printer_(printer) {
  if (!painter_.begin(&printer_)) throw basic::BasicError(kPrinterError, QStringLiteral("Printer error"));
  setScale(Width(), Height());
  fontChanged();
}

QtPrinterSurface::~QtPrinterSurface() {
  // finish() may already have ended the painter.
  if (painter_.isActive()) painter_.end();
}

int QtPrinterSurface::Width() const {
  // A point is 20 twips, so a printable width of 500 points gives 10000.
  return basic::roundToInt32(printer_.pageLayout().paintRect(QPageLayout::Point).width() * kTwipsPerPoint);
}

int QtPrinterSurface::Height() const {
  return basic::roundToInt32(printer_.pageLayout().paintRect(QPageLayout::Point).height() * kTwipsPerPoint);
}

void QtPrinterSurface::scaleChanged() {
  // One factor serves both axes: 4800 pixels over a scale width of 800 gives 6. A width of zero
  // keeps the previous factor and avoids a division by zero.
  if (ScaleWidth() > 0) unit_ = painter_.device()->width() / ScaleWidth();
}

void QtPrinterSurface::fontChanged() {
  font_ = QFont(FontName());
  font_.setPointSizeF(FontSize());
  painter_.setFont(font_);
}

QString QtPrinterSurface::resolvedFamily() const { return QFontInfo(painter_.font()).family(); }

double QtPrinterSurface::TextWidth(const QString& text) const {
  return QFontMetricsF(painter_.font(), painter_.device()).horizontalAdvance(text) / unit_;
}

double QtPrinterSurface::TextHeight(const QString&) const {
  return QFontMetricsF(painter_.font(), painter_.device()).height() / unit_;
}

void QtPrinterSurface::Line(double x1, double y1, double x2, double y2, uint32_t colour) {
  // Red is the low byte: 0x0000FF is pure red.
  const QColor c(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
  painter_.setPen(QPen(c, 0));
  painter_.drawLine(QPointF(x1 * unit_, y1 * unit_), QPointF(x2 * unit_, y2 * unit_));
}

void QtPrinterSurface::drawText(double x, double y, const QString& text) {
  painter_.setPen(Qt::black);
  const QFontMetricsF fm(painter_.font(), painter_.device());
  // Callers give the top of the text, but QPainter wants the baseline, hence the added ascent.
  painter_.drawText(QPointF(x * unit_, y * unit_ + fm.ascent()), text);
}

void QtPrinterSurface::startNextPage() {
  if (!printer_.newPage()) throw basic::BasicError(kPrinterError, QStringLiteral("Printer error"));
}

void QtPrinterSurface::finish() { painter_.end(); }

SurfaceFactory editorPrinterSurface() {
  return [] { return std::make_unique<QtPrinterSurface>(editorPrinter()); };
}

}  // namespace printing
