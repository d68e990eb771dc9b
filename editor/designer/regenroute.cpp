#include "regenroute.h"

#include "contentgen.h"
#include "errorreport.h"
#include "mainsupport.h"
#include "progress.h"
#include "regenoptions.h"
#include "routemodel.h"
#include "signconfig.h"
#include "signfonts.h"
#include "signtext.h"
#include "state.h"

#include <QApplication>

#include <vector>

namespace designer {

namespace {

const QString kPlace = QStringLiteral("DESTLIST/regenerateRoute : ");

void beep() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

// The signs to visit, in order; whether each is fitted is asked later.
std::vector<int16_t> signsToVisit(bool renderOnly) {
  std::vector<int16_t> signs;
  const content::RegenOptions& o = content::regenOptions();
  if (renderOnly || o.RegenSignCount < 1) {
    for (int16_t s = 0; s < core::state().MaxSigns; ++s) signs.push_back(s);
  } else {
    for (int16_t i = 0; i < o.RegenSignCount; ++i) signs.push_back(o.RegenSigns(i));
  }
  return signs;
}

// The content pass of one sign, from the chosen source's lines, or with
// RegenNoSourceSign from the sign's own lines read here.
void remakeSign(int16_t sign, const QString& code, const content::DestinationLines& sourceLines,
                int16_t sourceCount) {
  content::RegenOptions& o = content::regenOptions();
  if (o.RegenBlankOnly && !content::ContentIsEmpty(sign)) return;
  if (o.RegenNoSourceSign) {
    content::DestinationLines ownLines;
    int16_t ownCount = 0;
    o.RegenSourceSign = sign;
    content::SignForDestination(ownLines, ownCount);
    content::CreateSignContents(sign, ownLines, ownCount, code);
  } else {
    content::CreateSignContents(sign, sourceLines, sourceCount, code);
  }
  RegenerationDone() = basic::True;
  if (o.RegenRemovePageLock) {
    core::RouteModel& m = core::routeModel();
    for (int16_t p = 1; p <= core::state().MaxPages; ++p) m.PageRecords(sign, p).PageLock = 0;
  }
}

}  // namespace

basic::Bool16& RegenerationDone() {
  static basic::Bool16 done;
  return done;
}

QString regenLogLine(const QString& code, int16_t sign, int16_t page) {
  const QString shown = core::state().IdMode == 1 ? QStringLiteral("I-") + code.left(8).leftJustified(8, u' ')
                                                  : code.leftJustified(10, u' ');
  return shown + QStringLiteral("  ") + QString::number(sign) + QStringLiteral("    ") + QString::number(page);
}

void regenerateRoute(const QString& code, bool renderOnly) {
  try {
    core::EditorState& st = core::state();
    // Fonts edited or signs configured since the last render: the signs'
    // font lists are read and ordered again first. The flag is cleared here,
    // before the renderer could see it, so its fonts are dropped here too.
    if (st.FontsChanged) {
      project::LoadAutoFontData();
      st.FontsChanged = basic::False;
      SIGNTEXT::dropFontCache();
    }
    const auto& signs = project::SignConfigs();
    content::DestinationLines lines;
    int16_t count = 0;
    // Read before any sign changes: the source may be one of the signs remade.
    if (!renderOnly && !content::regenOptions().RegenNoSourceSign) content::SignForDestination(lines, count);
    int32_t visited = 0;
    for (const int16_t s : signsToVisit(renderOnly)) {
      if (!project::IsSignFitted(s, signs)) continue;
      if (!renderOnly) remakeSign(s, code, lines, count);
      for (int16_t p = 1; p <= st.MaxPages; ++p) {
        const SIGNTEXT::DropResult r = SIGNTEXT::textToDrop(s, p, false);
        ++visited;
        if (!SIGNTEXT::laidOut(r)) {
          core::logRegenError(regenLogLine(code, s, p));
          beep();
        }
        if (st.NewDestinationPending) progress::showProgress(basic::toInt16(visited));
      }
    }
  } catch (const basic::BasicError& e) {
    core::reportError(kPlace, e);
  }
}

}  // namespace designer
