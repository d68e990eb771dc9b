/*
 * Ranks fonts by size and derives the metrics and masks that go with signs and their fields. One
 * sort key, height first and average width second, serves both sorts: one reorders the font slots
 * of the loaded signs in place, the other looks up a list of names in the font database and
 * rewrites that list, largest font first. The remaining functions stand alone: an average taken
 * from a font's own table, two tests on a sign's record, and a bit mask written over a field's
 * columns.
 */
#include "signfonts.h"

#include "bit32.h"
#include "errorreport.h"
#include "fontread.h"
#include "jet.h"
#include "jetbridge.h"
#include "state.h"
#include "utils.h"

#include <utility>
#include <vector>

namespace project {

int16_t fontSortKey(const FontMetrics& font) {
  // Height weighs 256 times the average: 16 rows with average 10 gives 4106, ahead of 14 rows with
  // average 200 at 3784. This holds while the average stays below 256, and 127 rows with 255 is
  // the largest key 16 bits can take.
  return basic::toInt16(int32_t(font.FHeight) * 256 + font.FAverage);
}

namespace {

// The exchange sort of a font list: i against every later j.
void sortFontList(basic::BasicArray<FontMetrics>& list) {
  for (int32_t i = 1; i <= kFontsPerList; ++i) {
    for (int32_t j = i + 1; j <= kFontsPerList; ++j) {
      // Read anew for each j, since a swap puts another font into slot i.
      const int16_t ki = fontSortKey(list(i));
      const int16_t kj = fontSortKey(list(j));
      if (ki < kj || (ki == kj && list(i).FWidth < list(j).FWidth)) std::swap(list(i), list(j));
    }
  }
}

}  // namespace

void SortSignFields() {
  basic::BasicArray<SignConfig>& signs = SignConfigs();
  for (int32_t s = 0; s < core::state().MaxSigns; ++s) {
    SignConfig& sign = signs(s);
    if (sign.Height <= 1) continue;
    sortFontList(sign.StdFonts);
    // Lists are filled from slot 1, so a blank first name means there are no route fonts to sort.
    if (!UTILS::IsBlankText(sign.RnFonts(1).Name)) sortFontList(sign.RnFonts);
  }
}

void SortAltAutoFontData(basic::BasicArray<QString>& names) {
  if (!names.dimensioned() || names(names.lbound()).isEmpty()) return;
  std::vector<FontMetrics> found;
  try {
    jet::Database db = jet::Database::open(fontDatabasePath(), true);
    jet::Recordset headers = openHeaderTab(db);
    for (int32_t i = names.lbound(); i <= names.ubound(); ++i) {
      // A name the database lacks is dropped, so the list can come back shorter.
      if (!seekFont(headers, names(i))) continue;
      FontMetrics f;
      f.Name = basic::trimBlanks(names(i));
      f.FHeight = core::int16Of(headers.field("FHeight"));
      f.Space = core::int16Of(headers.field("Space"));
      f.Inter = core::int16Of(headers.field("Inter"));
      f.FAverage = headerAverage(db, headers, f.Name);
      found.push_back(std::move(f));
    }
    headers.close();
    db.close();
    const size_t m = found.size();
    for (size_t pass = 0; pass < m; ++pass) {
      // Written as k + 1 < m because m - 1 would wrap around for an empty list.
      for (size_t k = 0; k + 1 < m; ++k) {
        if (fontSortKey(found[k]) < fontSortKey(found[k + 1])) std::swap(found[k], found[k + 1]);
      }
    }
  } catch (const jet::JetError& e) {
    // A missing font database passes silently; other failures are reported. Either way the names
    // stay as they were, as they are replaced only after the sort.
    if (e.number() != jet::kFileNotFound)
      core::reportError(QStringLiteral("UTILS/SortAltAutoFontData : "), core::toBasicError(e));
    return;
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("UTILS/SortAltAutoFontData : "), e);
    return;
  }
  if (found.empty()) {
    names.redim(1, 1);
    return;
  }
  names.redim(1, int32_t(found.size()));
  for (size_t k = 0; k < found.size(); ++k) names(int32_t(k) + 1) = fontName9(found[k].Name);
}

int16_t CalculateFAverage(jet::Database& db, const QString& fontName) {
  int16_t result = 0;
  core::trapped(QStringLiteral("UTILS/CalculateFAverage : "), [&] {
    jet::Recordset rs = db.openTable(basic::trimBlanks(fontName).toStdString());
    rs.setIndex("CharIdx");
    rs.moveFirst();
    int32_t sum = 0;
    int32_t count = 0;
    for (; !rs.eof(); rs.moveNext()) {
      sum = basic::toInt32(int64_t(sum) + core::int16Of(rs.field("Summary")));
      ++count;
    }
    rs.close();
    // Twice the mean, cut to a whole number, which keeps half steps: a sum of 7 over 2 characters
    // gives 7, standing for 3.5.
    result = count == 0 ? int16_t(0) : basic::toInt16((int64_t(2) * sum) / count);
  });
  return result;
}

basic::Bool16 IsSignFitted(int16_t sign, const basic::BasicArray<SignConfig>& signs) {
  const SignConfig& s = signs(sign);
  return s.Width > 4 && s.Height > 4;
}

basic::Bool16 IsMarvexSign(int32_t sign) {
  const int32_t t = SignConfigs()(sign).Technology;
  return t == ExternalLED || t == colourRN || t == FullColour || t == FullColourRN;
}

void fillFieldMask(const FieldRect& field, basic::BasicArray<uint32_t>& columns) {
  // Shifting a 32-bit value by 32 is undefined, so 31 rows is the most a field can have here.
  if (field.height >= 32 || field.height < 0) throw basic::BasicError(basic::kOverflow);
  const uint32_t rows = field.height == 0 ? 0u : (uint32_t(1) << field.height) - 1u;
  const uint32_t mask = bit32::lsl(rows, int16_t(field.firstRow - 1));
  // Three rows from row 2 give binary 111 moved up by one, 1110. The mask replaces what the column
  // held instead of being merged into it.
  for (int32_t c = field.firstColumn; c < int32_t(field.firstColumn) + field.width; ++c) columns(c) = mask;
}

}  // namespace project
