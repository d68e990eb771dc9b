#pragma once
// The driver's console parameters: the project keeps up to 16 console
// profiles as one text (profiles joined by ":", each a "," list of
// "code=value" items). This module holds the table of the 47 codes, the two
// choice lists that tibro.ini supplies (port protocols and sign-switch
// values), and the procedures that split one profile into its values and
// join it again. Plain code: the windows (frmCPProfile, frmCPConfigure,
// frmCPEdit) sit on top of it.
#include "basic.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>

namespace consoleparams {

inline constexpr int kCodeCount = 47;
inline constexpr int kProfileSlots = 16;

// One code of the table: its two letters, the text of its allowed values
// (a choice list, a range "low,high", or a length and alphabet), the value a
// profile without the code gets, and the value of the profile being edited.
struct ConsoleParamEntry {
  QString Code;
  QString Allowed;
  QString Default;
  QString Value;
};

// The codes in write order.
const std::array<const char*, kCodeCount>& codesInWriteOrder();
// The index of `code` in the table (exact letter case), -1 for none.
int codeIndex(const QString& code);

// The module's globals: one set for the editor. ConsoleParams itself is the
// editor state's (core::state().ConsoleParams), as is TimedUpdate
// (core::state().TimedUpdateEnabled).
struct ConsoleState {
  bool ConsoleParamsChanged = false;  // result of the profile window and the raw editor
  QString CurrentProfile;             // the one profile being edited
  bool ProfileAccepted = false;       // result of the configuration dialog
  int SelectedProfile = 0;            // 0 to 15
  QString ProtocolList;               // "*,-" and the protocol names
  QString KnownItems;                 // the profile's items of the 47 codes
  QString ExtensionItems;             // the other items, unchanged
  std::array<ConsoleParamEntry, kCodeCount> ConsoleParamTable;
  QStringList ConsoleParamCodes;
};
ConsoleState& consoleState();

// The entry of `code`; throws BasicError(9) for a code not in the table.
ConsoleParamEntry& entry(const char* code);

// The lock code a new profile gets: tibro.ini [console] default_lockcode
// when it is exactly four digits, else "4729".
QString defaultLockCode();

// The protocol names used when tibro.ini names none, and the sign-switch
// values likewise.
extern const char* const kDefaultProtocols;
extern const char* const kDefaultSignParams;

// Fills Code, Allowed and Default of all 47 entries and the code list;
// leaves every Value alone. P0 to P5 each get a copy of ProtocolList, S0 to
// SE the sign-switch list; IN's default follows the data folder's first
// information file.
void initConsoleParams();
// Builds ProtocolList from tibro.ini [console] protocols, writing the
// default list there when the key is empty (only when tibro.ini exists).
void loadSysConfig();
// Splits CurrentProfile into KnownItems and ExtensionItems and sets every
// Value (TU from TimedUpdate). A stored choice value that its list lacks
// (ports, DD, RS, LG, S0 to SE) is added to that entry's list.
void parseConsoleProfile();
// The 47 items in write order with the extension items before TU.
QString formatConsoleProfile();
// CurrentProfile = formatConsoleProfile().
void storeConsoleProfile();

// The value of the first item of `items` whose code is `code`; `fallback`
// when there is none.
QString consoleValueOf(const QString& code, const QString& fallback, const QString& items);

// "," lists. Every walk over a list stops at its end or at its first empty item.
QString listFirst(const QString& list);
QString listRest(const QString& list);
QString listAppend(const QString& list, const QString& item);
bool listContains(const QString& item, const QString& list);
// The items of `list` up to the first empty one.
QStringList listItems(const QString& list);
// The parts before and after the first "="; both empty without one.
struct KeyValue {
  QString key;
  QString value;
};
KeyValue splitKeyValue(const QString& item);
QString keyValueItem(const QString& code, const QString& value);

// The parameter text as 16 slots: each ":" ends a slot; text after the
// 16th ":" is dropped.
std::array<QString, kProfileSlots> splitProfiles(const QString& text);
// The 16 slots joined by ":" (always 15 separators).
QString joinProfiles(const std::array<QString, kProfileSlots>& profiles);
// The slot trimmed of blanks at both ends, and every item whose code is
// exactly "TU" set to `timedUpdate`; no item is added.
QString withTimedUpdate(const QString& slot, bool timedUpdate);

}  // namespace consoleparams
