/*
 * Turns a line of the regeneration error log or of the lock list into an open designer page. Both
 * models read their file into a string list on load, and a click parses the chosen line into an
 * optional page reference for openPage to follow. The lock list also renews itself once the
 * designer call returns.
 */
#include "regenlists.h"

#include "basic.h"
#include "designermodel.h"
#include "jetbridge.h"
#include "language.h"
#include "mainsupport.h"
#include "msgbox.h"
#include "regenrun.h"
#include "routecodes.h"
#include "routefile.h"
#include "state.h"
#include "utils.h"

namespace regen {

namespace {

// Whether the route-file naming takes the code (it refuses codes that
// could leave the data folder).
bool namesAFile(const QString& code) {
  try {
    core::routeFileName(code);
    return true;
  } catch (const basic::BasicError&) {
    return false;
  }
}

}  // namespace

bool openPage(const std::optional<PageRef>& ref, const QString& place) {
  core::EditorState& st = core::state();
  bool opened = false;
  core::trapped(place, [&] {
    if (!ref) return;
    core::setIdType(ref->idMode);
    st.CurrentId = ref->code;
    if (!namesAFile(ref->code)) {
      ui::msgBox(LANGUAGE::langStrOLE(st.AvlListVisible ? "nostops" : "routefiledne"), ui::Buttons::Ok);
      return;
    }
    if (!content::loadRouteFile(basic::kTrue, ref->code)) return;
    // A line can name a slot that the current project no longer has: with MaxSigns 4, signs 0 to 3
    // pass.
    if (ref->sign < 0 || ref->sign >= st.MaxSigns) return;
    designer::DesignerStartPage() = ref->page;
    project::openDesigner(ref->sign);
    opened = true;
  });
  // Stands after the trapped body, so the early returns above reach it as well. CurrentId is not
  // put back and keeps the line's code.
  core::setIdType(st.CurrentList);
  return opened;
}

void RegenErrModel::Form_Load() { lstRegenErr = readListFile(QString::fromLatin1(kRegenLogFile)); }

void RegenErrModel::lstRegenErr_DblClick(int index) {
  if (index < 0 || index >= lstRegenErr.size()) return;
  openPage(readRegenLogLine(lstRegenErr.at(index)), QStringLiteral("frmRegenErr/lstRegenErr_DblClick : "));
}

void RegenErrModel::Form_Unload() { designer::DesignerStartPage() = 0; }

void RegLockModel::Form_Load() { lstRegenLock = readListFile(QString::fromLatin1(kRegenLockFile)); }

bool RegLockModel::lstRegenLock_Click(int index) {
  if (index < 0 || index >= lstRegenLock.size()) return false;
  const bool opened =
      openPage(readRegenLockLine(lstRegenLock.at(index)), QStringLiteral("frmRegLock/lstRegenLock_Click : "));
  // This list has no unload handler to reset the start page, so it is done here, whether or not
  // the page opened.
  designer::DesignerStartPage() = 0;
  if (!opened) return false;
  cmdClose_Click();
  mnuViewRegLock_Click();
  return true;
}

void RegLockModel::cmdClose_Click() {
  core::trapped(QStringLiteral("frmRegLock/cmdClose_Click : "), [] {
    UTILS::DeleteIfExists(core::state().DataFolder + QString::fromLatin1(kRegenLockFile));
  });
}

}  // namespace regen
