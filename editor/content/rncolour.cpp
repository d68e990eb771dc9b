/*
 * Moves route-number colours between their text form, the page record and the dot planes.
 * parseRnColour fills the record and has GetStripeData work out the stripe masks;
 * ApplyRouteNumberColours then recolours the page field by field, using FieldRowRange for the
 * area, CreateContour for the outline and MaskColumnPlanes for the stripes. The bitmap has one
 * word for each column, sign, page and pen, with row r in bit r - 1, and colouring means moving
 * dots from one pen's plane to another's.
 */
#include "rncolour.h"

#include "errorreport.h"
#include "routemodel.h"
#include "signconfig.h"
#include "stripes.h"
#include "utils.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace RnColour {

namespace {

int32_t item(const QString& text, const char* key) {
  return UTILS::ExtractParameters(text, QString::fromLatin1(key));
}

// Without a comma indexOf gives -1, and left(-1) returns the whole text, so a single item is
// tested too.
bool isPensForm(const QString& text) {
  if (text.contains(QStringLiteral("CS1"), Qt::CaseInsensitive)) return true;
  const QString first = basic::trimBlanks(QStringView(text).left(text.indexOf(u',')));
  return first.startsWith(QStringLiteral("PA"), Qt::CaseInsensitive);
}

}  // namespace

// Tries three text forms in turn. The pens form has to be tested first because it also holds "FC",
// there meaning a pen of field 1 and not a colour. Without a colour panel the record is left
// untouched.
void parseRnColour(int16_t sign, int16_t page) {
  const project::SignConfig& config = project::SignConfigs()(sign);
  if (config.ColourPanelWidth == 0) return;
  core::RouteModel& m = core::routeModel();
  const QString text = m.RouteColourTexts(sign, page);
  core::PageRecord& r = m.PageRecords(sign, page);
  if (isPensForm(text)) {
    r.RnColoursSet = basic::kTrue;
    r.RnPens(0) = item(text, "PA");
    r.RnPens(1) = item(text, "PB");
    r.RnPens(2) = item(text, "PC");
    r.RnPens(3) = item(text, "PD");
    r.RnInsetType = item(text, "IT");
    // The rest of what the route-file writer puts in this form: the outline
    // type and the four pens of field 1.
    r.RnOutlineType = item(text, "OT");
    core::TextField& f1 = r.Fields(1);
    f1.ForePen = basic::toInt16(item(text, "FC"));
    f1.OutlinePen = basic::toInt16(item(text, "OC"));
    f1.StripePen = basic::toInt16(item(text, "IC"));
    f1.BackPen = basic::toInt16(item(text, "BC"));
  } else if (text.contains(QStringLiteral("FC"), Qt::CaseInsensitive)) {
    r.RnColoursSet = basic::kTrue;
    r.RnForeColour = item(text, "FC");
    r.RnBackColour = item(text, "BC");
    r.RnInsetColour = item(text, "IC");
    r.RnInsetType = item(text, "IT");
    r.RnOutlineColour = item(text, "OC");
    r.RnOutlineType = item(text, "OT");
  } else {
    r.RnColoursSet = basic::kFalse;
    // The oldest form has only two-bit colour levels, which are widened to full colours so that
    // the record holds one kind of value.
    r.RnForeColour = oldToRGB(item(text, "FG"));
    r.RnBackColour = oldToRGB(item(text, "BG"));
    r.RnInsetColour = oldToRGB(item(text, "SC"));
    r.RnInsetType = item(text, "ST");
    r.RnOutlineColour = 0;
    r.RnOutlineType = 0;
  }
  // Comes last because the masks depend on the inset type that the chosen branch has just set.
  GetStripeData(sign, r.RnInsetType, r.RnStripe);
}

// Writes each colour twice, as old code and as full value, and the stripe type under both ST and
// IT. Read back by parseRnColour, the FC item selects the full values, so nothing is lost to
// rounding.
QString routeColourText(int32_t fore, int32_t back, int32_t stripe, int32_t stripeType, int32_t outline,
                        int32_t outlineType) {
  return QStringLiteral("FG%1,BG%2,SC%3,ST%4,FC%5,BC%6,IC%7,IT%8,OC%9,OT%10")
      .arg(RGBtoOld(fore))
      .arg(RGBtoOld(back))
      .arg(RGBtoOld(stripe))
      .arg(stripeType)
      .arg(fore)
      .arg(back)
      .arg(stripe)
      .arg(stripeType)
      .arg(outline)
      .arg(outlineType);
}

void splitRGB(int32_t colour, int32_t& red, int32_t& green, int32_t& blue) {
  const uint32_t c = uint32_t(colour);
  red = int32_t(c & 255);
  green = int32_t((c >> 8) & 255);
  blue = int32_t((c >> 16) & 255);
}

// Rounds each channel to a level of 0 to 3 and packs red in bits 0 and 1, blue in bits 2 and 3,
// green in bits 4 and 5. Amber 43775 has red 255, green 170 and blue 0, so levels 3, 2 and 0 give
// 3 + 0 + 32 = 35.
int16_t RGBtoOld(int32_t colour) {
  int32_t red, green, blue;
  splitRGB(colour, red, green, blue);
  auto level = [](int32_t channel) { return int16_t(std::lround(channel / 85.0)); };
  return int16_t(level(red) + 4 * level(blue) + 16 * level(green));
}

// Reverses the packing: 35 gives red 3 * 85 = 255, blue 0 and green 2 * 85 = 170. Only channels
// that are multiples of 85 survive the trip there and back unchanged.
int32_t oldToRGB(int32_t code) {
  const int32_t red = (code & 3) * 85;
  const int32_t blue = ((code / 4) & 3) * 85;
  const int32_t green = ((code / 16) & 3) * 85;
  return red | (green << 8) | (blue << 16);
}

void GetStripeData(int16_t sign, int32_t stripeType, basic::BasicArray<int32_t>& masks) {
  try {
    const project::SignConfig& config = project::SignConfigs()(sign);
    const std::vector<uint32_t> pattern =
        stripes::stripeMasks(config.ColourPanelWidth, config.Height, stripeType);
    // An empty pattern clears the panel's columns, so masks of an earlier stripe type do not
    // linger.
    for (int32_t i = 1; i <= config.ColourPanelWidth; ++i)
      masks(i) = pattern.empty() ? 0 : int32_t(pattern[size_t(i - 1)]);
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("RnColour/GetStripeData : "), e);
  }
}

namespace {

// The last row of a field that a page holds: a sign taller than 32 rows has
// its lower rows beyond the page.
int32_t lastPageRow(int32_t top, int32_t rows) {
  return std::min<int32_t>(top + rows - 1, core::kPageRows);
}

uint32_t rowsMask(int32_t top, int32_t rows) {
  const int32_t bottom = lastPageRow(top, rows);
  if (rows <= 0 || bottom < top) return 0;
  if (top < 1) throw basic::BasicError(basic::kSubscriptOutOfRange);
  // The 64-bit one is needed for a full 32-row field, where a 32-bit shift by 32 would be
  // undefined. Top 9 with 8 rows gives 255 shifted by 8, or 0xFF00.
  const uint64_t bits = (uint64_t(1) << (bottom - top + 1)) - 1;
  return uint32_t(bits << (top - 1));
}

bool bitAt(uint32_t word, int32_t row) { return (word >> (row - 1)) & 1; }

}  // namespace

// Adds the dots beside each lit run, first along rows and then along columns. A run in columns 5
// to 7 marks column 8, and with mode 1 also column 4; diagonal neighbours are not marked. Results
// are OR-ed into contour, so the caller has to clear it between fields.
void CreateContour(const FieldRect& rect, const project::SignConfig& config,
                   const core::PageBitmapArray& bitmap, basic::BasicArray<int32_t>& contour,
                   int16_t sign, int16_t page, int16_t mode, int16_t plane) {
  try {
    const int32_t left = rect.Left, right = rect.Left + rect.Cols - 1;
    const int32_t top = rect.Top, bottom = lastPageRow(rect.Top, rect.Rows);
    if (rect.Cols > 0 && rect.Rows > 0 &&
        (left < 1 || right > core::kPageColumns || top < 1 || bottom > core::kPageRows))
      throw basic::BasicError(basic::kSubscriptOutOfRange);
    // The mark grid, one flag a dot of the page.
    std::vector<bool> marked(size_t(core::kPageColumns + 2) * (core::kPageRows + 2), false);
    auto at = [](int32_t c, int32_t r) { return size_t(c) * (core::kPageRows + 2) + size_t(r); };
    for (int32_t c = left; c <= right; ++c)
      for (int32_t r = top; r <= bottom; ++r)
        marked[at(c, r)] = bitAt(bitmap(c, sign, page, plane), r);
    std::vector<std::pair<int32_t, int32_t>> outline;
    for (int32_t r = top; r <= bottom; ++r) {
      bool prev = false;
      for (int32_t c = left; c <= right; ++c) {
        const bool m = marked[at(c, r)];
        if (!m && prev) outline.emplace_back(c, r);
        // At the first column of the field this gives a dot outside it, which the range test in
        // the last loop drops.
        if (m && !prev && mode == 1 && c - 1 > 1) outline.emplace_back(c - 1, r);
        prev = m;
      }
    }
    for (int32_t c = left; c <= right; ++c) {
      bool prev = false;
      for (int32_t r = top; r <= bottom; ++r) {
        const bool m = marked[at(c, r)];
        if (!m && prev) outline.emplace_back(c, r);
        if (m && !prev && mode == 1 && r - 1 > 1) outline.emplace_back(c, r - 1);
        prev = m;
      }
    }
    for (auto [c, r] : outline)
      if (c >= left && c <= right && r >= top && r <= bottom)
        contour(c) = int32_t(uint32_t(contour(c)) | (uint32_t(1) << (r - 1)));
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("RnColour/CreateContour : "), e);
  }
}

// Bits count from 1, and a negative value has none set. A layout code is read this way as its set
// of fields: 11 is 8 + 2 + 1, so fields 1, 2 and 4.
int16_t BitIsSet(int32_t value, int32_t n) {
  return (value > 0 && n > 0 && n <= 32 && ((uint32_t(value) >> (n - 1)) & 1)) ? basic::kTrue
                                                                                 : basic::kFalse;
}

// Gives the area of one field; a field that the layout lacks leaves rect as it was. On two-line
// layouts the upper field ends at row Y1 + 1: Y1 8 and H 17 give rows 1 to 9 and 10 to 17.
void FieldRowRange(FieldRect& rect, const project::SignConfig& config, int32_t layout,
                   int32_t field, const core::PageRecord& record, bool gapSwitch) {
  const int32_t W = config.Width, H = config.Height, X1 = config.X1, Y1 = config.Y1;
  const int32_t R = record.RnWidth;
  const bool right = config.Justify != 0;
  auto set = [&](int32_t first, int32_t last, int32_t top, int32_t bottom) {
    rect.Left = basic::toInt16(first);
    rect.Cols = basic::toInt16(last - first + 1);
    rect.Top = basic::toInt16(top);
    rect.Rows = basic::toInt16(bottom - top + 1);
  };
  const bool routeLayout = layout == 5 || layout == 11;
  if (layout == 4) {
    set(1, W, 1, H);
  } else if (layout == 10 && field == 2) {
    set(1, W, 1, Y1 + 1);
  } else if (layout == 10 && field == 4) {
    set(1, W, Y1 + 2, H);
  } else if (routeLayout && field == 1) {
    // The gap switch widens the route field by one column, if the number is narrower than its
    // panel. With the panel at the left, X1 28 and R 24 give columns 1 to 25, and the text starts
    // at 26.
    if (right)
      (R < W - X1 - 1 && gapSwitch) ? set(W - R, W, 1, H) : set(W - R + 1, W, 1, H);
    else
      (R < X1 && gapSwitch) ? set(1, R + 1, 1, H) : set(1, R, 1, H);
  } else if ((layout == 5 && field == 3) || (layout == 11 && (field == 2 || field == 4))) {
    const int32_t top = (layout == 11 && field == 4) ? Y1 + 2 : 1;
    const int32_t bottom = (layout == 11 && field == 2) ? Y1 + 1 : H;
    if (right)
      set(1, W - R, top, bottom);
    else
      (R < X1 && gapSwitch) ? set(R + 2, W, top, bottom) : set(R + 1, W, top, bottom);
  }
}

void MaskColumnPlanes(const project::SignConfig& config, const basic::BasicArray<int32_t>& stripe,
                      core::PageBitmapArray& bitmap, int16_t sign, int16_t page, int16_t fore,
                      int16_t back, int16_t outline, int16_t stripePen, int32_t column) {
  // With the panel at the right, the panel is the last ColourPanelWidth columns.
  const int32_t entry =
      config.Justify != 0 ? column + config.ColourPanelWidth - config.Width : column;
  // The stripe masks count from the panel's first column: Width 120 with a panel of 24 at the
  // right maps column 97 to entry 1.
  const uint32_t m = uint32_t(stripe(entry));
  const int32_t rows = std::min<int32_t>(config.Height, core::kPageRows);
  uint32_t& S = bitmap(column, sign, page, stripePen);
  for (int32_t r = 1; r <= rows; ++r) {
    const uint32_t bit = uint32_t(1) << (r - 1);
    if (!(m & bit)) continue;
    // Lit and outline dots keep their pen. When such a pen equals the background pen its dots are
    // background, so they must not block the stripe.
    if (fore != back && (bitmap(column, sign, page, fore) & bit)) continue;
    if (outline != back && (bitmap(column, sign, page, outline) & bit)) continue;
    S |= bit;
    bitmap(column, sign, page, back) &= ~bit;
  }
}

void ApplyRouteNumberColours(const core::PageRecord& record, core::PageBitmapArray& bitmap,
                             int16_t sign, int16_t page, const basic::BasicArray<int32_t>& stripe,
                             bool gapSwitch, bool newEntry) {
  const project::SignConfig& config = project::SignConfigs()(sign);
  basic::BasicArray<int32_t> contour(1, core::kPageColumns);
  for (int32_t f = 1; f <= 4; ++f) {
    if (!BitIsSet(record.FieldMask, f) && !newEntry) continue;
    FieldRect rect;
    FieldRowRange(rect, config, record.FieldMask, f, record, gapSwitch);
    const core::TextField& field = record.Fields(f);
    const int16_t F = field.ForePen, B = field.BackPen, O = field.OutlinePen, S = field.StripePen;
    if (F == 0 && B == 0 && O == 0 && S == 0 && field.Outline == 0) return;
    // The contour is taken from the foreground plane before the loop below starts to change it.
    if (field.Outline > 0) CreateContour(rect, config, bitmap, contour, sign, page, 1, F);
    const uint32_t rows = rowsMask(rect.Top, rect.Rows);
    for (int32_t c = rect.Left; c < rect.Left + rect.Cols; ++c) {
      if (field.Outline > 0) {
        const uint32_t bits = uint32_t(contour(c));
        // Clearing comes before setting, so the outline still shows when its pen is the same as
        // one of the others.
        bitmap(c, sign, page, F) &= ~bits;
        bitmap(c, sign, page, B) &= ~bits;
        bitmap(c, sign, page, S) &= ~bits;
        bitmap(c, sign, page, O) |= bits;
        // Drops the field's own rows from the contour, ready for the next field.
        contour(c) = int32_t(bits & ~rows);
      }
      // Runs after the outline is in place, so that stripes go around it, and before the
      // background fill, which must see the stripe dots as taken.
      if (f == 1 && record.RnInsetType > 0 && record.MsFlag == 0)
        MaskColumnPlanes(config, stripe, bitmap, sign, page, F, B, O, S, c);
      const uint32_t lit =
          bitmap(c, sign, page, S) | bitmap(c, sign, page, O) | bitmap(c, sign, page, F);
      // Whatever no other pen has claimed becomes background, but only within the field's rows;
      // dots of the other line in the same column are kept.
      bitmap(c, sign, page, B) |= rows & ~lit;
    }
  }
}

}  // namespace RnColour
