#pragma once
// The identity of a list entry: the key filter of the code boxes, the
// normalisation of a code box when it loses the focus, and the check that
// both destination dialogs run when the user confirms (the final code, the
// refusals, the move of an edited entry's route file, the tidied driver's
// pages). Plain code over the editor's state; the dialogs only forward.
#include "basic.h"

#include <QString>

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

}  // namespace IDENTIFY
