/*
 * Writes destination lines into the pages of a target sign. The layouts for several pages walk the
 * lines with a page counter beside them, pass over locked pages and stop at the last page. A page
 * gets its texts before its FieldMask, its flags before its pens and colours, and any
 * controller-format markup last. That order counts, because the mask is read off field 1, the
 * colour step may overrule MsFlag, and the markup is made from the finished page. All writes go
 * straight into the page records of the shared route model.
 */
#include "contentlayouts.h"

#include "contentqueries.h"
#include "markupwriter.h"
#include "params.h"
#include "regenoptions.h"
#include "signconfig.h"
#include "signfonts.h"
#include "state.h"

namespace content {

using core::PageRecord;
using core::TextField;
using project::SignConfig;

namespace {

// Full-colour pen 0 when the line brings no colours: amber.
constexpr int32_t kAmber = 0x00AAFF;

PageRecord& pageOf(int16_t sign, int32_t page) { return core::routeModel().PageRecords(sign, page); }
const SignConfig& configOf(int16_t sign) { return project::SignConfigs()(sign); }
int32_t lastPage() { return core::state().MaxPages; }

bool isLocked(const PageRecord& r) { return r.PageLock == basic::kTrue; }
QString trim(const QString& text) { return basic::trimBlanks(text); }
// ApplyCaseMode gives an empty text for modes outside 0 to 3, so a CaseChangeMode beyond that
// range would empty the texts that pass through here.
QString caseOf(const QString& text) { return ApplyCaseMode(text, regenOptions().CaseChangeMode); }

// Pens 0 to 3 stand for fore, outline, stripe and back, the same order in which
// CopyDestinationAttributes lays the route-number colours into RnPens.
void defaultPens(PageRecord& r) {
  for (int32_t f = 1; f <= 4; ++f) {
    TextField& field = r.Fields(f);
    field.ForePen = 0;
    field.BackPen = 3;
    field.OutlinePen = 1;
    field.StripePen = 2;
    field.Outline = 0;
  }
}

void setFlags(PageRecord& r, const DestinationLine& l) {
  r.MsFlag = l.MsFlag;
  r.TextMode = l.TextMode != 0 ? basic::kTrue : basic::kFalse;
}

// Signs with a route-number colour panel take the line's colours.
void colourStep(int16_t sign, const DestinationLine& l, int32_t page) {
  const SignConfig& c = configOf(sign);
  if (c.ColourPanelWidth != 0)
    CopyDestinationAttributes(c.Technology, sign, l, int16_t(page));
  else
    defaultPens(pageOf(sign, page));
}

// A route number "*" stands for the line's picture.
void routeImage(PageRecord& r, const DestinationLine& l) {
  if (trim(l.RouteText) == u"*") r.ImageRef = l.ImageRef;
}

void fieldOneRoute(PageRecord& r, const DestinationLine& l, int32_t fontKind, const QString& fontName) {
  TextField& f1 = r.Fields(1);
  f1.Text = trim(l.RouteText);
  f1.FontKind = fontKind;
  f1.TrueType.Name = fontName;
  f1.ImageItem.clear();
}

void setLineField(TextField& field, const QString& text, int32_t fontKind, const core::TrueTypeFont& font) {
  field.Text = text;
  field.FontKind = fontKind;
  field.TrueType.Name = font.Name;
}

enum class Extras { None, ParamsAndLink, ExtText };

// The controller-format settings of a page on a sign that can show them.
void controllerStep(int16_t sign, PageRecord& r, const DestinationLine& l, Extras extras) {
  if (!project::IsMarvexSign(sign)) return;
  r.MvPage = regenOptions().RegenMarvex || l.MvPage != 0 ? basic::kTrue : basic::kFalse;
  r.MvManual = l.MvManual;
  if (extras == Extras::ParamsAndLink) {
    for (int32_t f = 1; f <= 4; ++f) r.Fields(f).Params = l.Params(f);
    r.MvLink2 = l.MvLink2;
  } else if (extras == Extras::ExtText) {
    r.ExtText = l.ExtText;
  }
  // Runs last because CreateMVstring is handed the page with its texts and pens in place. The
  // result replaces the ExtText copied above, so the line's own ExtText stays only on a page whose
  // MvPage is 0.
  if (r.MvPage != 0) r.ExtText = CreateMVstring(configOf(sign), r);
}

// Reads field 1 of the page, so the route text has to be stored first. The codes are sums in which
// fields 1 to 4 count 1, 2, 4 and 8: route number and one line give 1 + 4 = 5, two lines without a
// route 2 + 8 = 10.
int32_t routeOrLine(const PageRecord& r, int32_t withRoute, int32_t without) {
  return r.Fields(1).Text.isEmpty() ? without : withRoute;
}

// Layouts of one page a line: a locked page drops its line.
template <typename Fill>
void onePageALine(int16_t sign, const DestinationLines& lines, int16_t count, Fill fill) {
  // Page and line advance together, so line i can only go to page i. With page 2 locked, lines A,
  // B and C fill pages 1 and 3 with A and C, and B is lost.
  const int32_t last = lastPage();
  int32_t p = 1;
  for (int32_t i = 1; i <= count; ++i) {
    if (p > last) return;
    PageRecord& r = pageOf(sign, p);
    if (!isLocked(r)) {
      fill(lines(i), r, p);
      if (p == last) return;
    }
    ++p;
  }
}

}  // namespace

// Unlike in onePageALine, the page counter can run ahead of the lines. With three free pages and
// lines A and B that both have a second line and are not joined, A takes pages 1 and 2, B's first
// line takes page 3, and B's second line is lost.
void FillContentsLayout5(int16_t sign, const DestinationLines& lines, int16_t count,
                         basic::Bool16 singlePage, SignSizeClass sizeClass) {
  const int32_t last = lastPage();
  const bool panel = configOf(sign).ColourPanelWidth != 0;
  int32_t p = 1;
  for (int32_t i = 1; i <= count; ++i) {
    if (p > last) return;
    const DestinationLine& l = lines(i);
    PageRecord& r = pageOf(sign, p);
    if (isLocked(r)) {  // the line is dropped, its second page with it
      ++p;
      continue;
    }
    TextField& f3 = r.Fields(3);
    f3.FontKind = l.FirstLineFontKind;
    f3.TrueType.Name = l.FirstLineFont.Name;
    // Every page's route number takes the first line's fonts.
    fieldOneRoute(r, l, lines(1).RouteFontKind, lines(1).RouteFontName);
    routeImage(r, l);
    bool joined = false;
    // A joined page shows both lines in field 3, so an "sl" found on fields 2 to 4 goes to field
    // 3's parameters, and no second page follows.
    if (project::IsMarvexSign(sign) && l.MvPage != 0) {
      f3.Text = caseOf(trim(l.FirstLine + u' ' + l.SecondLine));
      for (int32_t f = 2; f <= 4; ++f)
        if (l.Params(f) == u"sl") f3.Params = QStringLiteral("sl");
      joined = true;
    } else {
      f3.Text = caseOf(trim(l.FirstLine));
    }
    r.FieldMask = routeOrLine(r, 5, 4);
    setFlags(r, l);
    colourStep(sign, l, p);
    controllerStep(sign, r, l, Extras::None);
    // This return comes before the step to the next page, so p is at most last when the second
    // page is fetched below.
    if (p == last) return;
    if (sizeClass == Low && singlePage) return;
    ++p;
    if (l.SecondLine.isEmpty() || joined) continue;
    PageRecord& second = pageOf(sign, p);
    if (!isLocked(second)) {
      TextField& s3 = second.Fields(3);
      s3.FontKind = l.SecondLineFontKind;
      s3.TrueType.Name = l.SecondLineFont.Name;
      second.Fields(1).Text = trim(l.RouteText);
      s3.Text = caseOf(trim(l.SecondLine));
      setFlags(second, l);
      colourStep(sign, l, p);
      second.FieldMask = routeOrLine(second, 5, 4);
      if (panel) {
        copyRouteColours(l, second);
        second.RnColoursSet = l.RnColoursSet;
        second.MsFlag = 0;
      }
      if (p == last) return;
    }
    ++p;
  }
}

void FillContentsLayout11(int16_t sign, const DestinationLines& lines, int16_t count,
                          basic::Bool16 /*singlePage*/, SignSizeClass /*sizeClass*/) {
  onePageALine(sign, lines, count, [sign](const DestinationLine& l, PageRecord& r, int32_t p) {
    fieldOneRoute(r, l, l.RouteFontKind, l.RouteFontName);
    routeImage(r, l);
    if (!l.SecondLine.isEmpty()) {
      setLineField(r.Fields(2), caseOf(trim(l.FirstLine)), l.FirstLineFontKind, l.FirstLineFont);
      setLineField(r.Fields(4), caseOf(trim(l.SecondLine)), l.SecondLineFontKind, l.SecondLineFont);
      r.FieldMask = routeOrLine(r, 11, 10);
    } else {
      setLineField(r.Fields(3), caseOf(trim(l.FirstLine)), l.FirstLineFontKind, l.FirstLineFont);
      r.FieldMask = routeOrLine(r, 5, 4);
    }
    setFlags(r, l);
    colourStep(sign, l, p);
    controllerStep(sign, r, l, Extras::ParamsAndLink);
  });
}

void FillContentsLayout10(int16_t sign, const DestinationLines& lines, int16_t count,
                          basic::Bool16 /*singlePage*/, SignSizeClass /*sizeClass*/) {
  const int32_t technology = configOf(sign).Technology;
  onePageALine(sign, lines, count, [sign, technology](const DestinationLine& l, PageRecord& r, int32_t p) {
    // The route text leads each line, in its own case.
    if (!l.SecondLine.isEmpty()) {
      // The case mode is applied before the route text is put in front: in mode 1, "12a" and
      // "Centre" give "12a CENTRE". Trimming afterwards removes the leading blank when the route
      // text is empty.
      setLineField(r.Fields(2), trim(l.RouteText + u' ' + caseOf(l.FirstLine)), l.FirstLineFontKind,
                   l.FirstLineFont);
      setLineField(r.Fields(4), trim(l.RouteText + u' ' + caseOf(l.SecondLine)), l.SecondLineFontKind,
                   l.SecondLineFont);
      r.FieldMask = 10;
    } else {
      setLineField(r.Fields(3), trim(l.RouteText + u' ' + caseOf(l.FirstLine)), l.FirstLineFontKind,
                   l.FirstLineFont);
      r.FieldMask = 4;
    }
    setFlags(r, l);
    // No route-number field here: only full-colour signs take the colours.
    if (project::isFullColour(technology))
      CopyDestinationAttributes(technology, sign, l, int16_t(p));
    else
      defaultPens(r);
    controllerStep(sign, r, l, Extras::ParamsAndLink);
  });
}

void FillContentsLayout4(int16_t sign, const DestinationLines& lines, int16_t count,
                         basic::Bool16 /*singlePage*/, SignSizeClass /*sizeClass*/) {
  const int32_t last = lastPage();
  int32_t p = 1;
  // Set when a first page is filled; a locked first page keeps the last one.
  bool joined = false;
  for (int32_t i = 1; i <= count; ++i) {
    if (p > last) return;
    const DestinationLine& l = lines(i);
    PageRecord& r = pageOf(sign, p);
    // A locked first page drops just the first line here; the second line can still go to the next
    // page, whereas layout 5 drops both.
    if (!isLocked(r)) {
      TextField& f3 = r.Fields(3);
      f3.FontKind = l.FirstLineFontKind;
      f3.TrueType.Size = l.FirstLineFont.Size;
      f3.TrueType.Name = l.FirstLineFont.Name;
      f3.ImageItem.clear();
      if (project::IsMarvexSign(sign) && l.MvPage != 0) {
        f3.Text = caseOf(trim(l.RouteText + u' ' + l.FirstLine + u' ' + l.SecondLine));
        for (int32_t f = 4; f >= 2; --f) {
          if (l.Params(f).contains(u"sl", Qt::CaseInsensitive)) {
            QString item = QStringLiteral("sl");
            AddParam(f3.Params, item);
            break;
          }
        }
        joined = true;
      } else {
        f3.Text = caseOf(trim(l.RouteText + u' ' + l.FirstLine));
        joined = false;
      }
      r.FieldMask = 4;
      setFlags(r, l);
      colourStep(sign, l, p);
      controllerStep(sign, r, l, Extras::ExtText);
      if (p == last) return;
    }
    ++p;
    if (l.SecondLine.isEmpty() || joined) continue;
    // A locked last page does not reach the return above, so p can be last + 1 here and must be
    // checked before the page is fetched.
    if (p > last) return;
    PageRecord& second = pageOf(sign, p);
    if (!isLocked(second)) {
      TextField& s3 = second.Fields(3);
      s3.FontKind = l.SecondLineFontKind;
      // Only the second line takes the case mode; the route text keeps its own.
      s3.Text = trim(l.RouteText + u' ' + caseOf(l.SecondLine));
      second.FieldMask = 4;
      setFlags(second, l);
      colourStep(sign, l, p);
      // Second pages keep the line's own controller-format setting.
      if (project::IsMarvexSign(sign)) {
        second.MvPage = l.MvPage;
        second.MvManual = l.MvManual;
        if (second.MvPage != 0) second.ExtText = CreateMVstring(configOf(sign), second);
      }
      if (p == last) return;
    }
    ++p;
  }
}

void FillContentsSmallSign(int16_t sign, const DestinationLines& lines) {
  PageRecord& r = pageOf(sign, 1);
  if (isLocked(r)) return;
  const DestinationLine& l = lines(1);
  TextField& f3 = r.Fields(3);
  // Without a route number only a short code fits.
  const QString firstLine = trim(l.FirstLine);
  if (!l.RouteText.isEmpty())
    f3.Text = trim(l.RouteText);
  else
    f3.Text = firstLine.size() <= 3 ? firstLine : QString();
  r.FieldMask = 4;
  r.TextMode = regenOptions().RegenAllText || l.TextMode != 0 ? basic::kTrue : basic::kFalse;
  r.MsFlag = l.MsFlag;
  if (trim(l.RouteText) == u"*") {
    r.ImageRef = l.ImageRef;
    f3.ImageItem.clear();
  }
  colourStep(sign, l, 1);
  controllerStep(sign, r, l, Extras::None);
}

void FillContentsKind3(int16_t sign, const QString& destinationCode) {
  PageRecord& r = pageOf(sign, 1);
  TextField& f3 = r.Fields(3);
  f3.FontKind = 0;
  f3.Text = destinationCode;
  r.FieldMask = 4;
  r.MsFlag = 0;
  // With TextMode on, howManyPages counts this page even when the destination code is empty.
  r.TextMode = basic::kTrue;
}

void CopyDestinationAttributes(int32_t technology, int16_t sign, const DestinationLine& line,
                               int16_t page) {
  PageRecord& r = pageOf(sign, page);
  // A pen table of zeros counts as no pens, and the line's route-number colours are used instead.
  bool anyPen = false;
  for (int32_t k = 0; k < core::kPens; ++k)
    if (line.RnPens(k) != 0) anyPen = true;
  if (technology == project::colourRN) {
    const FieldPenSet& p1 = line.FieldPens(1);
    // Field 1 holds the route number, so its pen numbers pick the colours out of the line's pens:
    // ForePen 2 makes RnPens(2) the RnForeColour. The numbers must lie in 0 to kPens - 1. When all
    // four are 0 the field counts as having no pens, and the page's route colours are cleared.
    if (anyPen && (p1.ForePen != 0 || p1.OutlinePen != 0 || p1.StripePen != 0 || p1.BackPen != 0)) {
      r.RnForeColour = line.RnPens(p1.ForePen);
      r.RnOutlineColour = line.RnPens(p1.OutlinePen);
      r.RnInsetColour = line.RnPens(p1.StripePen);
      r.RnBackColour = line.RnPens(p1.BackPen);
      r.RnInsetType = line.RnInsetType;
      r.RnOutlineType = p1.Outline;
    } else if (anyPen) {
      clearRouteColours(r);
    } else {
      copyRouteColours(line, r);
    }
    r.RnColoursSet = line.RnColoursSet;
    r.MsFlag = 0;
    defaultPens(r);
  } else if (project::isFullColour(technology)) {
    // Four zero colours mean that the line brings none, so pen 0 becomes amber and the rest 0.
    // Otherwise pens 0 to 3 take the colours and later pens stay as they were, unless the line
    // brings its own pens below.
    if (line.RnForeColour == 0 && line.RnOutlineColour == 0 && line.RnInsetColour == 0 &&
        line.RnBackColour == 0) {
      r.RnPens(0) = kAmber;
      for (int32_t k = 1; k < core::kPens; ++k) r.RnPens(k) = 0;
    } else {
      r.RnPens(0) = line.RnForeColour;
      r.RnPens(1) = line.RnOutlineColour;
      r.RnPens(2) = line.RnInsetColour;
      r.RnPens(3) = line.RnBackColour;
    }
    r.RnInsetType = line.RnInsetType;
    r.RnOutlineType = line.RnOutlineType;
    r.RnColoursSet = line.RnColoursSet;
    r.MsFlag = line.MsFlag;
    // The line's own pens replace the whole table set above, amber included. The field pens then
    // come from the line too, since they index that table.
    if (anyPen) {
      for (int32_t k = 0; k < core::kPens; ++k) r.RnPens(k) = line.RnPens(k);
      for (int32_t f = 1; f <= 4; ++f) {
        const FieldPenSet& pens = line.FieldPens(f);
        TextField& field = r.Fields(f);
        field.ForePen = pens.ForePen;
        field.BackPen = pens.BackPen;
        field.OutlinePen = pens.OutlinePen;
        field.StripePen = pens.StripePen;
        field.Outline = pens.Outline;
      }
    } else {
      defaultPens(r);
      // Has to follow defaultPens, which sets the Outline of fields 1 to 4 to 0.
      r.Fields(1).Outline = basic::toInt16(line.RnOutlineType);
    }
  }
}

}  // namespace content
