#pragma once
// The Route menu's code operations as plain code over the lists' data
// (project::codeLists()) and the route files of the data folder: Insert Code
// and Delete Code move a run of consecutive codes up or down by one, Copy
// makes a new entry from a copy of the selected one's route file, Translate
// and Out To Return derive a new destination by a rule of tibro.ini's
// [convert] section. They work on the list shown (CurrentList) and its
// selected row; the main window's members forward to them.
#include "basic.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

namespace XLATE {
struct CharMapTable;
}  // namespace XLATE

namespace codeops {

// ---------------------------------------------------------------------------
// Codes and rules (no list, no file: the fuzz target drives these)

// `code` stepped by `step` (+1 or -1) as a ten-digit number: a leading digit
// and a nine-digit tail, the tail carrying into or borrowing from the
// leading digit, of which only the last decimal digit is kept; a code longer
// than ten characters counts by its last ten. The last `idLength`
// characters of the ten are returned, so a shorter code keeps its width
// ("99" raised gives "00"). Empty for a code with anything but the digits 0
// to 9 and for raising "9999999999".
QString IncrementCode(const QString& code, int step, int idLength);

// A conversion rule of [convert] conv<n>: "MOD", the position of the code's
// character to change counted from its right end (1 the last), the shift
// added to that character's code, then the action and its two items as they
// stand.
struct ConvRule {
  int16_t position = 0;
  int16_t shift = 0;
  QString action;
  QString item5, item6;
};

// What the action items ask for: two text fields to exchange, or a
// character map file of the program folder (a plain file name).
struct ConvAction {
  bool swap = false;
  int16_t fieldA = 0, fieldB = 0;
  QString mapFile;
};

// A refusal is error 32767; a number that does not fit 16 bits is error 6.
template <typename T>
using Refusable = std::variant<T, basic::BasicError>;

// The rule's first three items: at least three comma items (text after the
// eighth comma ignored), item 1 "MOD" in any case, items 2 and 3 numbers
// (blanks around them allowed), the position 1 to `idLength` and the shift
// 1 to 255 either way. Words are taken as they stand, so " SWAP" is no
// action and "ASK" and "SAME" are refused like any other word.
Refusable<ConvRule> parseConvRule(const QString& text, int16_t idLength);
// The action of a parsed rule: "SWAP" (any case) with two different field
// numbers 1 to 5, or "MAP" with a file name that holds no folder separator
// and no wildcard.
Refusable<ConvAction> parseConvAction(const ConvRule& rule);
// `code` with the rule's character changed: that character's ANSI code plus
// the shift. A position beyond the code's length is refused (32767); a code
// outside 0 to 255 fails with error 5.
Refusable<QString> convertedCode(const QString& code, const ConvRule& rule);

// ---------------------------------------------------------------------------
// The list shown

// The code of grid row `row`: the first IdLength characters of column 0,
// blanks at both ends removed; empty for the title row and rows beyond the
// list.
QString GetRowCode(int row);
// Every entry's code holds only the digits 0 to 9 (an empty code passes).
bool AllCodesNumeric();
// The last row of the unbroken run of consecutive codes that starts at the
// selected row (64-bit values, so codes above 2^31 run like any other).
int LastConsecutiveRow();
// IncrementCode with the list's IdLength.
QString IncrementCode(const QString& code, int step);

// ---------------------------------------------------------------------------
// The shift of Insert Code (+1) and Delete Code (-1)

// One route file's move: the code it leaves, the code it takes, and the grid
// row that shows it when it moves (for Delete, counted after the deleted
// entry's row has gone).
struct CodeMove {
  int row = 0;
  QString from, to;
};

// The whole shift, worked out before anything changes: Insert moves the
// run's codes up, its highest first; Delete deletes the selected entry and
// moves the codes after it down, its lowest first, so each move goes into
// the name the one before it freed.
struct ShiftPlan {
  int16_t direction = 0;
  int selectedRow = 0;
  int lastRow = 0;  // the run's last row
  QString deleted;  // Delete: the selected code
  std::vector<CodeMove> moves;
};
ShiftPlan planShift(int16_t direction);

// The message that refuses the plan, or nullopt when it can be carried out:
// a code at its limit (the code of IdLength nines is never raised, a code of
// value 1 or less never lowered: "cantincrement@"), a code without a
// target, a source route file missing, or a target name taken on disk
// without regard to case by a file that does not move away first.
std::optional<QString> checkShift(const ShiftPlan& plan);

// Makes the plan's moves in order: each route file renamed (never over
// another file), its [setup] id written, its row given the new code. A move
// that fails is undone and ends the shift with the failure thrown; the moves
// made before it stay, and their rows show them.
void carryOutShift(const ShiftPlan& plan);

// The code shift: nothing without an entry row or with the selection above
// the title row; "destcodesnotall" when a code of the list, or the selected
// code, is not made of digits; then the plan is checked, and a refusal shows
// its message and changes nothing. Otherwise the project is marked modified,
// Delete asks and deletes the entry (DelCode, question 1), and the moves are
// made. Failures are reported ("DESTLIST/InsertCode_DeleteCode : ").
void InsertCode_DeleteCode(int16_t direction);
// Route > Insert Code: asks "areyou1", on Yes the shift up.
void mnuRouteInsert_Click();
// Route > Delete Code: the shift down (DelCode asks).
void mnuDeleteCode_Click();

// ---------------------------------------------------------------------------
// Route > Copy

// New in copy mode (the identifier dialog asks the new code, its first
// driver's page preset from the selected entry's), then the selected entry's
// route file copied over the new code's in one step and its [setup] id
// written. Nothing without a route file behind the selected entry;
// "noitems" on an empty list, "firstselr"/"firstselm"/"firstsels" with the
// title row selected. Failures are reported ("Destlist/mnuCopyRoute_Click
// : "), and a failed copy keeps the file the dialog wrote.
void mnuCopyRoute_Click();

// ---------------------------------------------------------------------------
// Route > Translate (1) and Route > Out To Return (2)

// The texts of fields a and b change places on every page of every sign of
// the route model; false when a = b (nothing changes) and after a failure
// reported with "DESTLIST/swapRouteTextFields : ".
bool swapRouteTextFields(int16_t a, int16_t b);
// Fields 1 to 4 of every page of every sign through the map; the first
// translation that fails ends it with false (the texts done so far stay
// changed). Field 5 keeps its text. Failures are reported with
// "DESTLIST/remapRouteTextFields : ".
bool remapRouteTextFields(const XLATE::CharMapTable& table);

// The conversion of the selected entry by the rule [convert] conv<index>:
// nothing for an empty rule; the new code refused by the list
// ("notavalidrou" and the code) before anything is loaded; the route loaded,
// changed by the action, rendered as its pages stand and saved under the new
// code, after a Yes to "msgidalreadyexist" when that code has a route file
// already. A missing map file shows "filenotfound@" with its path. Any
// refusal is reported ("DESTLIST/mnuConvertAction : ", 32767) and saves
// nothing. The selected entry's own route file is never written, and the
// lists are not reloaded.
void mnuConvertAction(int16_t index);

}  // namespace codeops
