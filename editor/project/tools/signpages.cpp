/*
 * Sets up sign slots, makes their pages and test-draws them. The three steps work on the shared
 * sign table and route model, so signs must be configured before pages are made, and pages made
 * before renderAllPages can judge them.
 */
#include "signpages.h"

#include "contentgen.h"
#include "signconfig.h"
#include "signfonts.h"
#include "fontread.h"
#include "state.h"

#include <algorithm>

namespace tools {

void configureSign(int16_t n, const SignSpec& spec) {
  project::SignConfig& c = project::SignConfigs()(n);
  // Clears the whole slot first, so fonts of an earlier, longer list cannot stay behind.
  c = project::SignConfig{};
  c.Width = spec.width;
  c.Height = spec.height;
  c.Dots = spec.dots;
  c.Features = spec.features;
  // Works from the fields set above; Technology and ColourPanelWidth are read only after both
  // derive calls.
  project::deriveTypeFields(c);
  project::deriveSizes(c);
  // Without a colour panel, width 160 gives X1 = 40, while 84 gives 28, as its quarter is only 21.
  const bool colourPanel = c.Technology == project::colourRN || project::isFullColour(c.Technology);
  if (colourPanel)
    c.X1 = basic::toInt16(c.ColourPanelWidth);
  else
    c.X1 = c.Width < 42 ? c.Width : std::max<int16_t>(c.Width / 4, 28);
  // Height 16 splits at 8; height 8 keeps all 8 rows for one line.
  c.Y1 = c.Height < 11 ? c.Height : basic::toInt16(c.Height / 2);
  c.Y2 = c.Height;
  for (size_t i = 0; i < spec.fonts.size(); ++i) c.StdFonts(int32_t(i) + 1).Name = project::fontName9(spec.fonts[i]);
  for (size_t i = 0; i < spec.rnFonts.size(); ++i)
    c.RnFonts(int32_t(i) + 1).Name = project::fontName9(spec.rnFonts[i]);
}

bool makeSignContents(const QString& code) {
  content::DestinationLines lines;
  int16_t count = 0;
  content::SignForDestination(lines, count);
  if (count <= 0) return false;
  // Slots not in use are passed on too; lines and count are the same for every sign.
  for (int16_t s = 0; s < core::state().MaxSigns; ++s) content::CreateSignContents(s, lines, count, code);
  return true;
}

std::vector<PageFault> renderAllPages() {
  std::vector<PageFault> faults;
  const core::EditorState& st = core::state();
  for (int16_t s = 0; s < st.MaxSigns; ++s) {
    if (project::SignConfigs()(s).Width <= 1) continue;  // a slot not in use
    for (int16_t p = 1; p <= st.MaxPages; ++p) {
      const SIGNTEXT::DropResult r = SIGNTEXT::textToDrop(s, p, false);
      // Goes on after a fault, so one run lists them all.
      if (!SIGNTEXT::laidOut(r)) faults.push_back({s, p, r});
    }
  }
  return faults;
}

QString describe(const PageFault& fault) {
  QString why;
  switch (fault.result) {
    case SIGNTEXT::DropResult::NoFontFits: why = QStringLiteral("no font fits"); break;
    case SIGNTEXT::DropResult::FontMissing: why = QStringLiteral("a font is missing"); break;
    case SIGNTEXT::DropResult::BadPicture: why = QStringLiteral("a picture cannot be read"); break;
    case SIGNTEXT::DropResult::Failed: why = QStringLiteral("the renderer failed"); break;
    default: why = QStringLiteral("laid out"); break;
  }
  // The sign number counts from 0, the page number from 1.
  return QStringLiteral("page %1 of sign %2: %3").arg(fault.page).arg(fault.sign).arg(why);
}

}  // namespace tools
