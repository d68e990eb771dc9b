#pragma once
// Characters of a desktop font turned into dot characters of the loaded
// font: the text a code is drawn as, the drawing on a small white surface,
// the sampling of its pixels into column words, and the run that draws,
// samples and stores a range of codes into the font's table.
#include "fontdb.h"
#include "winfont.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fontdb {

// 0x8840 to 0xFEFE with a trail byte of 0x40 to 0x7E or 0xA1 to 0xFE.
bool isValidBig5(int32_t code);

// The sample surface: the character's cell drawn with its top-left corner
// at (5, 5).
inline constexpr int kSampleWidth = 97;
inline constexpr int kSampleHeight = 81;
inline constexpr int kSampleOrigin = 5;

// The desktop font the characters are drawn with.
struct SampleFont {
  QString Name = QStringLiteral("Arial");
  double Size = 8.25;  // points, at 96 pixels per inch
  bool Bold = false;
  bool Italic = false;
  uint8_t Charset = 0;
};

// The text of a code: in a double-byte font a code from 256 on is its two
// bytes, lead then trail, in code page 950 (Big5); any other code is the
// character of that byte in the ANSI code page.
std::u32string sampleText(int32_t code, bool doubleByte);

// The column words of a drawn character, FWidth of them. Pixel columns h
// from 5 to (double-byte: FWidth, else the text width) + 10 and rows v from
// 5 to (double-byte: FHeight, else the text height) + 10; a pixel whose
// grey level is at most `contrast` is ink. The first column with ink (even
// ink above row 0) becomes column 1; the topmost pixel row is dot row
// `rowOffset`, rows before dot row 0 and past dot row 32 are lost (for a
// double-byte font a pixel column ends there).
std::vector<uint32_t> sampleColumns(const winfont::GreyImage& surface, int16_t fwidth, int16_t fheight,
                                    bool doubleByte, int16_t rowOffset, int16_t contrast);

// Draws codes on the sample surface in a sample font: monochrome, or
// smoothed (antialiased) when asked; the desktop's own settings are never
// touched.
class CharSampler {
 public:
  CharSampler();
  ~CharSampler();
  void setFont(const SampleFont& font);
  const SampleFont& font() const { return font_; }
  // The family the desktop gave for the name (the name when none).
  QString family() const;
  winfont::GreyImage draw(int32_t code, bool doubleByte, bool smoothed);

 private:
  SampleFont font_;
  std::unique_ptr<winfont::Face> face_;
};

// The import run's view of the window: show(position) moves the code scroll
// bar to the position, which draws and samples that code; sample() is the
// sample it holds; cancelRequested() lets the window handle its events and
// tells whether Cancel was pressed meanwhile.
struct ImportRunWindow {
  std::function<void(int32_t position)> show;
  std::function<std::vector<uint32_t>()> sample;
  std::function<bool()> cancelRequested;
};

enum class ImportEnd { Done, Cancelled, Failed };

// Imports the codes `from` to `to` into the table of CurrentFont (for a
// double-byte font, kind 3, codes 256 on are visited only when they are
// Big5 codes, and keyed by the key rule). With blankOnly a code that has a
// row keeps it. One transaction: what the run stored stays after Cancel, a
// failure undoes the run and is reported ("frmCharImp/SaveAll : ").
ImportEnd SaveAll(int32_t from, int32_t to, bool blankOnly, const ImportRunWindow& window);

}  // namespace fontdb
