#pragma once
// The printer as the listings draw on it: a page in a user scale, a current
// position, a font, text measures, text, lines and pages. Print draws a text
// with its top-left corner at the current position and then moves to the
// start of the next line (CurrentX 0, CurrentY one text line down); Line
// leaves the current position alone.
#include <QString>

#include <cstdint>

namespace printing {

class PrintSurface {
 public:
  virtual ~PrintSurface() = default;

  // The page size in the printer's own units, as whole numbers.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // The user scale: the page is ScaleWidth units wide and ScaleHeight high.
  void setScale(double scaleWidth, double scaleHeight);
  double ScaleWidth() const { return scaleWidth_; }
  double ScaleHeight() const { return scaleHeight_; }

  double CurrentX = 0;
  double CurrentY = 0;

  void setFontName(const QString& name);
  void setFontSize(double size);
  const QString& FontName() const { return fontName_; }
  double FontSize() const { return fontSize_; }

  // In user units, in the current font.
  virtual double TextWidth(const QString& text) const = 0;
  virtual double TextHeight(const QString& text) const = 0;

  void Print(const QString& text);
  // Colour as 0x00BBGGRR.
  virtual void Line(double x1, double y1, double x2, double y2, uint32_t colour) = 0;

  // The page being printed, from 1.
  int Page() const { return page_; }
  void NewPage();
  void EndDoc();
  bool ended() const { return ended_; }

 protected:
  virtual void scaleChanged() {}
  virtual void fontChanged() {}
  virtual void drawText(double x, double y, const QString& text) = 0;
  virtual void startNextPage() = 0;
  virtual void finish() = 0;

 private:
  double scaleWidth_ = 0;
  double scaleHeight_ = 0;
  QString fontName_;
  double fontSize_ = 10;
  int page_ = 1;
  bool ended_ = false;
};

}  // namespace printing
