// splashgen SPLASH.png ICON.png LARGE.fnt SMALL.fnt ICON.fnt
// Draws the picture stored with the splash and About window and the
// window's icon from the shipped dot-matrix fonts, read with the editor's
// own font text reader: a white picture with a dark destination sign that
// shows "Tibro" and a line of text in amber dots, and a dark band behind
// the window's white labels. The bands sit where the window's design puts
// its controls (splash.h), at 96 dots per inch.
#include "fontfiles.h"
#include "shell.h"
#include "splash.h"
#include "utils.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kDpi = 96;
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kSignFace = qRgb(16, 16, 16);
const QRgb kUnlitDot = qRgb(44, 36, 20);
const QRgb kLitDot = qRgb(255, 176, 0);
const QRgb kLabelBand = qRgb(29, 53, 87);

fontdb::ParsedFont readFont(const char* path) {
  std::error_code ec;
  const auto bytes = shell::readFile(path, ec);
  if (!bytes) throw std::runtime_error(std::string("cannot read ") + path + ": " + ec.message());
  fontdb::ParsedFont font = fontdb::parseFontText(*bytes, UTILS::FileBaseName(QString::fromUtf8(path)), 0);
  if (!font.message.isEmpty()) throw std::runtime_error(std::string(path) + ": " + font.message.toStdString());
  if (font.header.ULE > 2) throw std::runtime_error(std::string(path) + ": not a single-byte font");
  return font;
}

// A text in a font's dots: calls lit(column, row) for each dot that is on.
class DotText {
 public:
  DotText(const fontdb::ParsedFont& font, std::string text) : font_(font), text_(std::move(text)) {}

  int width() const {
    int w = 0;
    for (std::size_t i = 0; i < text_.size(); ++i) {
      w += charWidth(text_[i]);
      if (i + 1 < text_.size()) w += font_.header.Inter;
    }
    return w;
  }
  int height() const { return font_.header.FHeight; }

  template <typename Lit>
  void draw(Lit lit) const {
    int x = 0;
    for (char c : text_) {
      const int slot = slotOf(c);
      const int w = charWidth(c);
      for (int j = 0; j < w; ++j) {
        const uint32_t word = font_.columns[std::size_t(slot) * std::size_t(font_.header.FWidth) + std::size_t(j)];
        for (int r = 0; r < font_.header.FHeight; ++r) {
          if ((word >> r) & 1u) lit(x + j, r);
        }
      }
      x += w + font_.header.Inter;
    }
  }

 private:
  int slotOf(char c) const {
    const int slot = static_cast<unsigned char>(c) - 32;
    if (slot < 0 || slot >= font_.charCount) throw std::runtime_error("a character the font lacks");
    return slot;
  }
  int charWidth(char c) const { return font_.widths[std::size_t(slotOf(c))]; }

  const fontdb::ParsedFont& font_;
  std::string text_;
};

QRect pixels(const splash::TwipsRect& r) {
  return QRect(splash::twipsToPixels(r.left, kDpi), splash::twipsToPixels(r.top, kDpi),
               splash::twipsToPixels(r.width, kDpi), splash::twipsToPixels(r.height, kDpi));
}

void fill(QImage& image, const QRect& area, QRgb colour) {
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) image.setPixel(x, y, colour);
}

// A dot-matrix panel over `area`: dots `pitch` pixels apart, `dot` pixels
// square, all unlit, with the lines lit, each centred, from the top row on
// with `gap` dark rows between them.
void drawSign(QImage& image, const QRect& area, int pitch, int dot, int margin, int gap,
              const std::vector<const DotText*>& lines) {
  fill(image, area, kSignFace);
  const int columns = area.width() / pitch;
  const int rows = area.height() / pitch;
  const int left = area.left() + (area.width() - columns * pitch) / 2 + (pitch - dot) / 2;
  const int top = area.top() + (area.height() - rows * pitch) / 2 + (pitch - dot) / 2;
  auto dotAt = [&](int column, int row, QRgb colour) {
    if (column < 0 || column >= columns || row < 0 || row >= rows) return;
    fill(image, QRect(left + column * pitch, top + row * pitch, dot, dot), colour);
  };
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) dotAt(column, row, kUnlitDot);
  int row = margin;
  for (const DotText* line : lines) {
    if (line->width() > columns || row + line->height() > rows) throw std::runtime_error("a line does not fit its sign");
    const int first = (columns - line->width()) / 2;
    line->draw([&](int column, int r) { dotAt(first + column, row + r, kLitDot); });
    row += line->height() + gap;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 6) {
    std::fprintf(stderr, "usage: splashgen SPLASH.png ICON.png LARGE.fnt SMALL.fnt ICON.fnt\n");
    return 2;
  }
  try {
    const fontdb::ParsedFont large = readFont(argv[3]);
    const fontdb::ParsedFont small = readFont(argv[4]);
    const fontdb::ParsedFont iconFont = readFont(argv[5]);

    QImage picture(splash::twipsToPixels(splash::kInsideWidth, kDpi),
                   splash::twipsToPixels(splash::kInsideHeight, kDpi), QImage::Format_RGB32);
    picture.fill(kWhite);
    const DotText name(large, "Tibro");
    const DotText line(small, "Destination sign editor");
    drawSign(picture, pixels(splash::kSignBand), 3, 2, 2, 3, {&name, &line});
    fill(picture, pixels(splash::kLabelBand), kLabelBand);

    QImage icon(64, 64, QImage::Format_ARGB32);
    const DotText letter(iconFont, "T");
    drawSign(icon, icon.rect(), 4, 3, 1, 0, {&letter});

    if (!picture.save(QString::fromUtf8(argv[1]), "PNG")) throw std::runtime_error("cannot write the picture");
    if (!icon.save(QString::fromUtf8(argv[2]), "PNG")) throw std::runtime_error("cannot write the icon");
  } catch (const basic::BasicError& e) {
    std::fprintf(stderr, "splashgen: %d %s\n", e.number(), e.description().toUtf8().constData());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "splashgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
