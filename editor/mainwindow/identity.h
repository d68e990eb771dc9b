#pragma once
// The identity of a list entry: the key filter of the code boxes, the
// normalisation of a code box when it loses the focus, and the check that
// both destination dialogs run when the user confirms (the final code, the
// refusals, the move of an edited entry's route file, the tidied driver's
// pages). Plain code over the editor's state; the dialogs only forward.
#include "basic.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace IDENTIFY {

// The key filter of the destination dialogs' code boxes: a digit or a
// letter a-z/A-Z passes upper-cased, Backspace (8) passes, every other key
// gives 0 (swallowed).
int32_t codeKeyFilter(int32_t keyAscii);

// Which dialog's rules apply: the identifier dialog pads in its check, the
// new-destination dialog when a box is left.
enum class CodeDialog { Identifier, NewDestination };

// The AVL prefix options of the new-destination dialog ("ST", "PR", other).
enum class AvlPrefix { Stop, Preamble, Other };

struct CodeBoxes {
  QString route;  // txtRoute: empty outside route-code mode
  QString msgId;  // txtMsgId
};

// The route code box once it is left: the last 4 characters of "0000" +
// its text, upper-cased.
QString routeBoxOnLeave(const QString& text);
// The new-destination dialog's route code box once it is left: as above,
// except in the operator project mode with the special missions' node
// selected in the project tree, where it becomes "0000".
QString newRouteBoxOnLeave(const QString& text);
// A route code without its leading zeros (empty when all are zeros): the
// operator mode puts it into the sign boxes that show the route.
QString withoutLeadingZeros(const QString& code);
// The destination code box once it is left, for the list shown
// (CurrentList, IdLength, RouteCodeMode). In the identifier dialog a text
// longer than IdLength (outside the Information list and route-code mode)
// is only trimmed, so that its check can refuse it with "onlych@".
QString msgIdBoxOnLeave(CodeDialog dialog, const QString& text, AvlPrefix prefix = AvlPrefix::Stop);

enum class CheckResult {
  Accepted,  // CurrentId, DriverPages (and for the identifier dialog the route file) stored
  Refused,   // a message was shown; the focus belongs in the destination code box
  Failed,    // the error was reported; everything is as it was before the check
};

// The identifier dialog's check: `driverBox` is stored into page
// `driverPage` and the code and driver's pages are written into the route
// file of the accepted code. `initialId` is the code the dialog was opened
// for (empty for a copy). A failed write moves the route file back.
CheckResult updateDriverMsgs(CodeBoxes& boxes, const QString& initialId, int16_t driverPage,
                             const QString& driverBox);
// The new-destination dialog's check: the boxes are first normalised as on
// leaving (Enter reaches OK without leaving the box); nothing is written.
CheckResult updateDriverMsgs2(CodeBoxes& boxes, const QString& initialId, AvlPrefix prefix);

// Takes every page of DriverPages that holds only blanks out; the pages
// after it move up and the freed places at the end hold 32 blanks. Unset
// pages (NUL) are not blank.
void tidyDriverPages();

// ---------------------------------------------------------------------------
// The flags the destination dialogs leave for their callers.

struct DialogFlags {
  // The identifier dialog was left with Edit Signs: open the sign designer.
  basic::Bool16 EditSignsRequested;
  // Route > Copy runs New with the identifier dialog in its copy mode, the
  // copied entry's first driver's page shown.
  basic::Bool16 CopyRouteMode;
  QString CopyDriverMsg;
  // The driver's page shown first and the number of non-empty pages, set
  // by the identifier dialog's OK.
  int16_t DriverPageIndex = 1;
  int16_t DriverPageCount = 0;
};
DialogFlags& dialogFlags();

// ---------------------------------------------------------------------------
// The identifier dialog (frmIdentifier) as plain code: the window shows what
// load() gives and forwards its events here.

// What the window shows once loaded. Places and widths are in twips.
struct IdentifierSetup {
  QString caption;
  QString okText, cancelText, editText;
  QString routeTitle, msgIdTitle, driversTitle;
  bool routeVisible = false;
  QString routeText;
  QString msgIdText;
  int msgIdMaxLength = 0;
  int msgIdLeft = 120, msgIdWidth = 2295, msgIdTitleLeft = 240;
  QString driverText;
  int driverMaxLength = 16;
  int16_t pageNo = 1;
  bool editSignsVisible = false;
  bool pagesEnabled = true;  // the driver's box and the page spinner
  // The operator mode's copy to another bus centre: the centres and the
  // one preselected (the centre open in the main window).
  bool centresVisible = false;
  QStringList centres;
  int centre = -1;
};

// The outcome of a page step: whether the page changed, and what to show.
struct PageStep {
  bool moved = false;
  int16_t page = 1;
  QString text;
};

class IdentifierDialog {
 public:
  // Sets the dialog up from the editor's state; `selectedCode` is the code
  // of the entry selected in the main window's list, which copy mode makes
  // the current one.
  IdentifierSetup load(const QString& selectedCode);
  // spnPage's DownClick and UpClick with the driver's box text.
  PageStep previousPage(const QString& driverBox);
  PageStep nextPage(const QString& driverBox);
  // Any change of the driver's box marks the project changed.
  void driverBoxChanged();
  // OK and Edit Signs: true when the dialog closes (flags set); false when
  // it stays open (the focus then belongs in the destination code box).
  // `centre`: the bus centre chosen in the operator mode's copy; another
  // than the one preselected copies the route file there instead.
  bool ok(CodeBoxes& boxes, const QString& driverBox, const QString& centre = QString());
  bool editSigns(CodeBoxes& boxes, const QString& driverBox);
  void cancel();

  int16_t driverPage() const { return driverPage_; }
  const QString& initialId() const { return initialId_; }

 private:
  bool copyToCentre(CodeBoxes& boxes, const QString& centre);

  int16_t driverPage_ = 1;
  QString initialId_;
  QString oldCentre_;
};

// A driver's page as its box shows it: without trailing blanks, an unset
// page empty.
QString driverPageShown(const QString& page);

}  // namespace IDENTIFY
