#pragma once
// The regeneration errors list (frmRegenErr over REGENLOG.DAT) and the
// lock list (frmRegLock over REGLOCK.DAT) as plain code: their entries and
// what a double-click or click on one opens in the sign designer.
#include "regenlines.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace regen {

// Opens the page a line names in the designer: the line's ID mode and code
// made current, the route loaded (a missing file, or a code that names no
// route file, shows "routefiledne" and opens nothing), the designer shown
// at the page. Afterwards the ID mode is CurrentList's again, whatever
// happened. A failure is reported with `place`. True when the designer was
// shown.
bool openPage(const std::optional<PageRef>& ref, const QString& place);

class RegenErrModel {
 public:
  // The log's lines as they stand.
  void Form_Load();
  // The page of entry `index`, in the designer.
  void lstRegenErr_DblClick(int index);
  // The designer opens at page 1 again.
  void Form_Unload();

  QStringList lstRegenErr;
};

class RegLockModel {
 public:
  // The lock list's lines.
  void Form_Load();
  // The page of entry `index`, in the designer; once it closes, this list
  // is closed (Close) and View Regen Lock run again, which lists the locks
  // as they are now. True when this list has closed.
  bool lstRegenLock_Click(int index);
  // Deletes REGLOCK.DAT.
  void cmdClose_Click();

  QStringList lstRegenLock;
};

}  // namespace regen
