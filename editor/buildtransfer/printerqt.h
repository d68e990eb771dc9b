#pragma once
// The listings on a real printer: the editor's one QPrinter (Print Setup
// chooses its printer, paper and orientation, a PDF file included) and a
// surface that draws on it with QPainter.
#include "printlistings.h"
#include "printsurface.h"

#include <QFont>
#include <QPainter>

class QPrinter;

namespace printing {

// The editor's printer; lives as long as the program.
QPrinter& editorPrinter();

class QtPrinterSurface : public PrintSurface {
 public:
  // Starts a document on `printer`; a printer that cannot start one throws
  // BasicError(482).
  explicit QtPrinterSurface(QPrinter& printer);
  ~QtPrinterSurface() override;

  // The printable area in twips.
  int Width() const override;
  int Height() const override;
  double TextWidth(const QString& text) const override;
  double TextHeight(const QString& text) const override;
  void Line(double x1, double y1, double x2, double y2, uint32_t colour) override;

  // The family the font name resolved to.
  QString resolvedFamily() const;

 protected:
  void scaleChanged() override;
  void fontChanged() override;
  void drawText(double x, double y, const QString& text) override;
  void startNextPage() override;
  void finish() override;

 private:
  QPrinter& printer_;
  QPainter painter_;
  QFont font_;
  double unit_ = 1;  // device pixels per user unit
};

// Surfaces on editorPrinter().
SurfaceFactory editorPrinterSurface();

}  // namespace printing
