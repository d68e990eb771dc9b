#pragma once
// A printer that records what the listings draw, with fixed text measures:
// every character is 0.6 x the font size wide and a text line is 1.5 x the
// font size high, in user units whatever the scale.
#include "printsurface.h"

#include <memory>
#include <vector>

namespace printing {

struct DrawCall {
  enum Kind { Text, Line, NewPage, EndDoc } kind = Text;
  int page = 1;
  double x = 0, y = 0;    // text: its top-left corner; line: its start
  double x2 = 0, y2 = 0;  // line: its end
  QString text;
  QString fontName;
  double fontSize = 0;
  uint32_t colour = 0;
};

class RecordingSurface : public PrintSurface {
 public:
  // A4 in twips by default; swap the two for landscape.
  explicit RecordingSurface(int width = 11906, int height = 16838)
      : width_(width), height_(height), calls_(std::make_shared<std::vector<DrawCall>>()) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  double TextWidth(const QString& text) const override;
  double TextHeight(const QString& text) const override;
  void Line(double x1, double y1, double x2, double y2, uint32_t colour) override;

  // The calls so far; the record outlives the surface.
  std::shared_ptr<const std::vector<DrawCall>> record() const { return calls_; }
  const std::vector<DrawCall>& calls() const { return *calls_; }
  // The texts only, in drawing order.
  std::vector<DrawCall> texts() const;

 protected:
  void drawText(double x, double y, const QString& text) override;
  void startNextPage() override;
  void finish() override;

 private:
  int width_;
  int height_;
  std::shared_ptr<std::vector<DrawCall>> calls_;
};

}  // namespace printing
