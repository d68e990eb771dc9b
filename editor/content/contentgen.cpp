/*
 * Carries destination texts from one sign's pages to another sign. SignForDestination collects the
 * source sign's pages as destination lines, and CreateSignContents picks a layout from the
 * target's size and those lines, clears the target's pages and lets the matching fill function
 * write them. Both work on the shared route model and sign table and take their choices from
 * regenOptions(). The lines have to be collected before a sign is rebuilt from its own pages,
 * because the clearing wipes its texts. Both catch a BasicError and report it, so it does not
 * reach the caller.
 */
#include "contentgen.h"

#include "contentlayouts.h"
#include "errorreport.h"
#include "regenoptions.h"
#include "signconfig.h"
#include "signfonts.h"
#include "state.h"

namespace content {

using basic::BasicError;
using core::PageRecord;
using project::SignConfig;

namespace {

constexpr int16_t kNarrowestWide = 43;  // signs this wide show destination lines

// One page of the source sign as a destination line.
void readLine(const SignConfig& c, const PageRecord& r, DestinationLine& t) {
  t.MsFlag = r.MsFlag;
  t.PageLock = r.PageLock;
  t.TextMode = r.TextMode;
  t.MvPage = r.MvPage;
  t.ExtText = r.ExtText;
  t.RnColoursSet = r.RnColoursSet;
  t.MvManual = r.MvManual;
  // For a sign without a colour panel, the line's colours and image reference keep their initial
  // values.
  if (c.ColourPanelWidth != 0) {
    copyRouteColours(r, t);
    if (project::isFullColour(c.Technology)) {
      for (int32_t k = 0; k < core::kPens; ++k) t.RnPens(k) = r.RnPens(k);
      for (int32_t f = 1; f <= 4; ++f) {
        const core::TextField& field = r.Fields(f);
        t.FieldPens(f) = FieldPenSet{field.ForePen, field.BackPen, field.OutlinePen, field.StripePen,
                                     field.Outline};
      }
    }
    t.ImageRef = r.ImageRef;
  }
  if (r.MvPage != 0) {
    for (int32_t f = 1; f <= 4; ++f) t.Params(f) = r.Fields(f).Params;
    t.MvLink2 = r.MvLink2;
  }
  const bool wide = c.Width >= kNarrowestWide;
  for (int32_t k = 1; k <= core::kTextFields; ++k) {
    const QString& text = r.Fields(k).Text;
    if (text.isEmpty()) continue;
    // Fields are visited in rising order and the first route text found stays, so field 1 goes
    // before field 5.
    if ((k == 1 || k == 5) && t.RouteText.isEmpty()) {
      t.RouteText = basic::trimBlanks(text);
      // The route number's fonts are field 1's, also when field 5 gave it.
      t.RouteFontName = r.Fields(1).TrueType.Name;
      t.RouteFontKind = basic::toInt16(r.Fields(1).FontKind);
    }
    // A narrow sign has no destination lines, so its field 3 can stand in as the route text. It is
    // visited before field 5 and therefore wins over it.
    if (k == 3 && t.RouteText.isEmpty() && !wide) t.RouteText = basic::trimBlanks(text);
    // The first two filled fields of 2 to 4 become the two lines, whatever their numbers: with
    // field 2 empty, fields 3 and 4 are used. When all three are filled, field 4 is left out.
    if (k >= 2 && k <= 4 && wide) {
      if (t.FirstLine.isEmpty()) {
        t.FirstLine = text;
        t.FirstLineFontKind = r.Fields(k).FontKind;
        t.FirstLineFont = core::TrueTypeFont{r.Fields(k).TrueType.Name, 0};
      } else if (t.SecondLine.isEmpty()) {
        t.SecondLine = text;
        t.SecondLineFontKind = r.Fields(k).FontKind;
        t.SecondLineFont = core::TrueTypeFont{r.Fields(k).TrueType.Name, 0};
      }
    }
  }
}

}  // namespace

SignSizeClass signSizeClass(int16_t sign) {
  const SignConfig& c = project::SignConfigs()(sign);
  // Tested before the dimensions, so a TFT sign is Tft even with a width or height of 0.
  if (c.Technology == project::TFT) return Tft;
  if (c.Width <= 0 || c.Height <= 0) return NoSize;
  if (c.Width < kNarrowestWide) return Narrow;
  // With 43 columns or more, 11 rows make a sign Large and 10 rows make it Low; 42 columns are
  // Narrow at any height above 0.
  return c.Height >= 11 ? Large : Low;
}

bool ContentHasText(const PageRecord& page) {
  // Field 5 is not looked at: a page with text there alone counts as having none.
  for (int32_t f = 1; f <= 4; ++f)
    if (!page.Fields(f).Text.isEmpty()) return true;
  return false;
}

basic::Bool16 ContentIsEmpty(int16_t sign) {
  return !ContentHasText(core::routeModel().PageRecords(sign, 1));
}

basic::Bool16 SignForDestination(DestinationLines& lines, int16_t& count) {
  // Set before any early return. The list itself is not emptied then, so callers must go by count
  // and not by the size of the list.
  count = 0;
  basic::Bool16 result = basic::False;
  try {
    const int16_t s = regenOptions().RegenSourceSign;
    const auto& signs = project::SignConfigs();
    // No source sign ("-" chosen, or a slot beyond the table): no lines.
    if (!signs.dimensioned() || s < signs.lbound() || s > signs.ubound()) return result;
    const core::RouteModel& m = core::routeModel();
    if (!ContentHasText(m.PageRecords(s, 1)) || !project::IsSignFitted(s, signs)) return result;
    const SignConfig& c = signs(s);
    for (int16_t p = 1; p <= core::state().MaxPages; ++p) {
      const PageRecord& r = m.PageRecords(s, p);
      // The first page without text ends the reading, even if later pages have some.
      if (!ContentHasText(r)) break;
      const int16_t t = basic::toInt16(int32_t(count) + 1);
      lines.redimPreserve(1, t);
      // An element the list held from an earlier read starts afresh too.
      lines(t) = DestinationLine{};
      // Counted before the page is read, so after an error in readLine the count includes a line
      // that may be only partly filled.
      count = t;
      readLine(c, r, lines(t));
      result = !lines(1).RouteText.isEmpty() || !lines(1).FirstLine.isEmpty();
    }
  } catch (const BasicError& e) {
    core::reportError(QStringLiteral("UTILS/SignForDestination : "), e);
  }
  return result;
}

void CreateSignContents(int16_t sign, const DestinationLines& lines, int16_t count,
                        const QString& destinationCode) {
  try {
    // Returns before the clearing, so without lines the sign keeps its present contents.
    if (count <= 0) return;
    const SignConfig& c = project::SignConfigs()(sign);
    const SignSizeClass size = signSizeClass(sign);
    // Layout 4 also stands for the sizes not handled below; Narrow and Tft signs reach their own
    // fill functions through the default case of the switch.
    int32_t layout = 4;
    const DestinationLine& first = lines(1);
    if (size == Large) {
      bool secondLines = false;
      for (int32_t i = 1; i <= count; ++i)
        if (!lines(i).SecondLine.isEmpty()) secondLines = true;
      // Two lines need 14 rows.
      const bool twoLines = secondLines && c.Height / 7 >= 2;
      if (first.ImageRef.isEmpty() && first.RouteText.isEmpty())
        layout = twoLines ? 10 : 4;
      else
        layout = twoLines ? 11 : 5;
    } else if (size == Low) {
      // Unlike on a Large sign, an image reference without a route text does not lead to layout 5
      // here.
      layout = first.RouteText.isEmpty() ? 4 : 5;
    }
    if (c.Width <= 1) return;  // a slot not in use
    // Must come before the filling, or it would erase the new contents.
    ClearSignContents(sign);
    const basic::Bool16 singlePage = regenOptions().RegenSinglePage;
    switch (layout) {
      case 5: FillContentsLayout5(sign, lines, count, singlePage, size); break;
      case 10: FillContentsLayout10(sign, lines, count, singlePage, size); break;
      case 11: FillContentsLayout11(sign, lines, count, singlePage, size); break;
      default:
        if (size == Narrow)
          FillContentsSmallSign(sign, lines);
        else if (size == Tft)
          FillContentsKind3(sign, destinationCode);
        else
          FillContentsLayout4(sign, lines, count, singlePage, size);
    }
  } catch (const BasicError& e) {
    core::reportError(QStringLiteral("UTILS/CreateSignContents : "), e);
  }
}

void ClearSignContents(int16_t sign) {
  // In this mode nothing is cleared, and a later fill meets the old page contents.
  if (core::state().SpecialRnWidthMode) return;
  const SignConfig& c = project::SignConfigs()(sign);
  // An InternalLED page may hold dots beyond the sign's width, and the route
  // file keeps all 255 columns of it.
  const int32_t columns = c.Technology == project::InternalLED
                              ? core::kPageColumns
                              : std::min<int32_t>(c.Width, core::kPageColumns);
  const bool keepFonts = bool(regenOptions().RegenNoSourceSign);
  core::RouteModel& m = core::routeModel();
  for (int16_t page = 1; page <= core::state().MaxPages; ++page) {
    PageRecord& r = m.PageRecords(sign, page);
    // A locked page is skipped whole: its texts, colours, fonts and dots all stay.
    if (r.PageLock == basic::kTrue) continue;
    r.FieldMask = 0;
    r.MsFlag = 0;
    r.TextMode = 0;
    r.MvPage = 0;
    r.MvManual = 0;
    clearRouteColours(r);
    r.RnColoursSet = 0;
    r.ExtText.clear();
    for (int32_t f = 1; f <= core::kTextFields; ++f) {
      core::TextField& field = r.Fields(f);
      field.Text.clear();
      field.Params.clear();
      // A sign made from its own pages keeps its fonts.
      if (!keepFonts) {
        field.FontName.clear();
        field.FontKind = 0;
      }
    }
    // Layers count from 0 and columns from 1. Except on InternalLED signs, dots to the right of
    // the sign's width are left as they are.
    for (int32_t layer = 0; layer < core::kLayers; ++layer)
      for (int32_t col = 1; col <= columns; ++col) m.PageBitmaps(col, sign, page, layer) = 0;
  }
}

}  // namespace content
