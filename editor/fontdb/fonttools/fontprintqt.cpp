/*
 * Prints the loaded dot font on one shared printer that the setup dialog configures. The print
 * command measures the page and the printer font, has layOutFontPrint turn these into pages of
 * placed text, and then draws the pieces page by page. Painting starts only after the layout has
 * succeeded, so a page that is too small starts no print job.
 */
#include "fontprintqt.h"

#include "basic.h"
#include "errorreport.h"
#include "fontedhooks.h"
#include "fontprint.h"
#include "language.h"
#include "msgbox.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace fontdb {

namespace {
constexpr int32_t kPrinterError = 482;
}

QPrinter& fontPrinter() {
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

void mnuPrintSetup_Click(QWidget* parent) {
  QPrintDialog dialog(&fontPrinter(), parent);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.exec();
}

void mnuPrint_Click(QPrinter& printer) {
  // FontReady as the editor tells it; without the editor's answer, a font
  // set up in the working copy.
  const auto& ready = fontEditorWindows().fontReady;
  const FontState& s = fontState();
  if (ready ? !ready() : !(s.FontColumns.dimensioned() && s.CurrentFont.FWidth > 0)) return;
  ui::HourglassGuard hourglass;
  core::trapped(QStringLiteral("FONTEDIT/mnuPrint : "), [&] {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Courier);
    font.setPointSizeF(10);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF metrics(font, &printer);
    PrintMeasures m;
    // The printable area in device pixels at the printer's resolution, the same unit as the
    // metrics taken on this printer, so the layout can set one against the other.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    m.PageWidth = page.width();
    m.PageHeight = page.height();
    m.TextHeight = metrics.height();
    m.TextWidth = metrics.horizontalAdvance(QLatin1Char('@'));
    m.MarginWidth = metrics.horizontalAdvance(QString(8, QLatin1Char(' ')));
    const std::optional<FontPrintout> printout = layOutFontPrint(m);
    if (!printout) {
      ui::restoreNormalPointer();
      ui::msgBox(LANGUAGE::langStrOLE("fontpagesmall"), ui::Buttons::Ok, ui::Icon::Exclamation);
      return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) throw basic::BasicError(kPrinterError, QStringLiteral("Printer error"));
    painter.setPen(Qt::black);
    // drawText takes the baseline, while the layout gives top-left corners; the ascent makes up
    // the difference.
    const double ascent = metrics.ascent();
    bool first = true;
    for (const std::vector<PrintText>& items : printout->Pages) {
      // begin already opens the first page, so three pages need only two calls of newPage.
      if (!first && !printer.newPage()) throw basic::BasicError(kPrinterError, QStringLiteral("Printer error"));
      first = false;
      for (const PrintText& t : items) {
        painter.setFont(t.Bold ? bold : font);
        painter.drawText(QPointF(t.X, t.Y + ascent), t.Text);
      }
    }
    painter.end();
  });
}

}  // namespace fontdb
