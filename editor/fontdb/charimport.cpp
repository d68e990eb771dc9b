/*
 * Turns codes into text, text into a drawn grey surface, and the surface into column words, which
 * SaveAll stores row by row in the font's table. SaveAll does not draw by itself: it drives the
 * window through show and sample, so show must come before sample for each code. Database work
 * runs in one transaction inside a trapped block.
 */
#include "charimport.h"

#include "codepage.h"
#include "errorreport.h"
#include "jet.h"

namespace fontdb {

// The range check alone is not enough: 0x8840 passes with trail 0x40, but 0x887F lies in the range
// and fails because its trail falls between the two allowed runs.
bool isValidBig5(int32_t code) {
  if (code < 0x8840 || code > 0xFEFE) return false;
  const int32_t trail = code & 0xFF;
  return (trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE);
}

std::u32string sampleText(int32_t code, bool doubleByte) {
  std::u16string units;
  if (doubleByte && code >= 256) {
    const char bytes[2] = {char((code >> 8) & 0xFF), char(code & 0xFF)};
    units = codepage::toUnicode(950, std::string_view(bytes, 2)).value_or(std::u16string());
  } else {
    units = codepage::toUnicode(std::string(1, char(code & 0xFF)));
  }
  std::u32string text;
  const QString q = QString::fromStdU16String(units);
  for (char32_t c : q.toUcs4()) text.push_back(c);
  // Cutting after the conversion to UCS-4 keeps a surrogate pair whole as one character. Empty
  // text stays empty.
  return text.substr(0, 1);
}

std::vector<uint32_t> sampleColumns(const winfont::GreyImage& surface, int16_t fwidth, int16_t fheight,
                                    bool doubleByte, int16_t rowOffset, int16_t contrast) {
  std::vector<uint32_t> columns(size_t(std::max<int16_t>(fwidth, 0)), 0);
  if (fwidth <= 0) return columns;
  const int lastH = kSampleOrigin + (doubleByte ? fwidth : surface.textWidth) + 10;
  const int lastV = kSampleOrigin + (doubleByte ? fheight : surface.textHeight) + 10;
  bool started = false;
  size_t k = 0;
  for (int h = kSampleOrigin; h <= lastH; ++h) {
    int b = rowOffset;
    for (int v = kSampleOrigin; v <= lastV; ++v) {
      if (surface.at(h, v) <= contrast) {
        started = true;
        // A column word holds rows 0 to 31 only.
        if (b >= 0 && b < 32) columns[k] |= 1u << b;
      }
      ++b;
      if (doubleByte && b >= 32) break;
    }
    // k moves on only once ink has been seen, so blank pixel columns on the left are skipped while
    // blank ones inside the character count. With fwidth 16 and first ink at h = 8, h = 8 to 23
    // fill words 0 to 15, and the loop ends before k could index past the vector.
    if (started && ++k > size_t(fwidth - 1)) break;
  }
  return columns;
}

CharSampler::CharSampler() { setFont(SampleFont{}); }
CharSampler::~CharSampler() = default;

void CharSampler::setFont(const SampleFont& font) {
  font_ = font;
  face_ = winfont::Face::find(font.Name.toStdString(), font.Bold, font.Italic);
  if (face_) face_->setPixelSize(std::max(winfont::pointsToPixels(font.Size), 1));
}

QString CharSampler::family() const {
  return face_ ? QString::fromStdString(face_->family()) : font_.Name;
}

winfont::GreyImage CharSampler::draw(int32_t code, bool doubleByte, bool smoothed) {
  if (!face_) {
    winfont::GreyImage blank;
    blank.width = kSampleWidth;
    blank.height = kSampleHeight;
    blank.grey.assign(size_t(kSampleWidth) * kSampleHeight, 255);
    return blank;
  }
  return face_->drawOnSurface(sampleText(code, doubleByte), smoothed, kSampleWidth, kSampleHeight, kSampleOrigin,
                              kSampleOrigin);
}

ImportEnd SaveAll(int32_t from, int32_t to, bool blankOnly, const ImportRunWindow& window) {
  ImportEnd end = ImportEnd::Failed;
  // A copy, so the kind, name and width stay fixed for the run even if a window callback changes
  // CurrentFont.
  const FontRecord f = fontState().CurrentFont;
  const bool doubleByte = f.ULE == 3;
  const bool ok = core::trapped(QStringLiteral("frmCharImp/SaveAll : "), [&] {
    jet::Database db = jet::Database::open(fontFilePath(), false);
    jet::Transaction tx(db);
    jet::Recordset rs = db.openTable(f.Name.toStdString());
    rs.setIndex("CharIdx");
    // Double-byte runs count in scroll positions, code minus 32768. Code 0xA440 (42048) is visited
    // and keyed as 9280, while code 65 is visited as -32703 but keyed as 65.
    if (doubleByte) {
      from -= 32768;
      to -= 32768;
    }
    end = ImportEnd::Done;
    for (int32_t p = from; p <= to; ++p) {
      int32_t key = p;
      if (doubleByte) {
        const int32_t code = p + 32768;
        const bool singleByte = code >= 33 && code <= 255;
        if (!singleByte && !isValidBig5(code)) continue;
        if (singleByte) key = code;
      }
      window.show(p);
      // Asked before the row is looked up, so Cancel never leaves a half-written row; the break
      // still reaches the commit below.
      if (window.cancelRequested && window.cancelRequested()) {
        end = ImportEnd::Cancelled;
        break;
      }
      rs.seek({jet::Value(key)});
      if (rs.noMatch()) {
        rs.addNew();
      } else {
        if (blankOnly) continue;
        rs.edit();
      }
      const std::vector<uint32_t> columns = window.sample();
      int16_t width = 0;
      for (int c = 1; c <= f.FWidth; ++c) {
        const uint32_t word = size_t(c) <= columns.size() ? columns[size_t(c - 1)] : 0u;
        rs.setField("Col" + std::to_string(c), static_cast<int32_t>(word));
        if (word != 0) width = int16_t(c);
      }
      rs.setField("Summary", width);
      rs.setField("Char", key);
      rs.update();
    }
    rs.close();
    tx.commit();
  });
  // end may already be Done or Cancelled when a later step throws, so ok has the last word.
  return ok ? end : ImportEnd::Failed;
}

}  // namespace fontdb
