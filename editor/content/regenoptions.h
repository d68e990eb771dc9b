#pragma once
// The options of a regeneration run, as the options window sets them and
// the run and the content generation read them. Two options live elsewhere
// under other names: the clean-up run is core::state().CleanUpMode, and the
// route pass that lets window events run while the progress shows is
// core::state().ProgressDoEvents; title case's exception switch is
// titleCaseOptions().TitleExceptionsOn.
#include "basic.h"

#include <QString>

#include <cstdint>

namespace content {

struct RegenOptions {
  basic::Bool16 RegenCancelled;  // the options window was cancelled
  // The signs to regenerate, ascending, in 0..RegenSignCount-1; a count
  // of 0 means every sign.
  basic::BasicArray<int16_t> RegenSigns{0, 15};
  int16_t RegenSignCount = 0;
  QString RegenRangeStart;  // the code range of the route pass
  QString RegenRangeStop;
  int16_t RegenSourceSign = 0;       // the sign whose pages give the texts
  basic::Bool16 RegenNoSourceSign;   // each sign from its own pages (also RegenSelfSource)
  basic::Bool16 RegenBlankOnly;      // only signs whose first page holds no text
  basic::Bool16 RegenRemovePageLock;
  basic::Bool16 RegenSinglePage;     // low signs get one page
  basic::Bool16 RegenMarvex;         // every first page a controller-format page
  basic::Bool16 RegenAllText;        // small signs get text pages (also RegenTextOnly)
  int32_t CaseChangeMode = 0;        // 0 unchanged, 1 upper, 2 lower, 3 title case (also RegenCaseMode)
  basic::Bool16 RegenCleanUpChosen;  // clean-up chosen in the options window
};

// The one record of the editor; every option starts 0 or False.
RegenOptions& regenOptions();

}  // namespace content
