#pragma once
// The font database: the font editor's working copy of a font and the
// operations that move fonts between the database file (FontFile) and it.
// Each operation opens the database, works in one transaction and closes it
// again, so that a failure leaves the file as it was: a font's HeaderTab row
// and its table come and go together.
#include "basic.h"
#include "jetbridge.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace jet {
class Database;
class JetError;
class Value;
}  // namespace jet

namespace fontdb {

// The font being edited: the values of its HeaderTab row.
struct FontRecord {
  QString Name;
  int16_t FWidth = 0;
  int16_t FHeight = 0;
  int16_t Space = 0;
  int16_t Inter = 0;
  int16_t ULE = 0;  // 0 to 2 single-byte, 3 double-byte, 4 Unicode
};

// The font editor's working copy (one state record for the font tools).
struct FontState {
  FontRecord CurrentFont;
  // Column words by character slot and column 0 .. FWidth - 1; bit r - 1 is
  // dot row r from the top.
  basic::BasicArray<uint32_t, 2> FontColumns;
  basic::BasicArray<int16_t> FontWidths;
  int32_t LoadedFontPage = -1;
  basic::Bool16 FontChanged;
  QString FontToEdit;  // the font the editor opens at, set by the sign designer
};

FontState& fontState();

// Makes FontColumns and FontWidths anew, all zero: slots 32 to 255 for the
// kinds 0 to 2, 0 to 255 for kinds 3 and 4, columns 0 to FWidth - 1. A kind
// above 4 leaves them as they are.
void setupCharArrays();

// The stored Char of a code: the code itself, except for a double-byte font
// (kind 3), where a code above 255 is stored as code - 32768.
int32_t storedChar(int16_t kind, int32_t code);

// The width of a character: the number of its last non-zero column, 0 for a
// blank one.
int16_t lastDotColumn(const basic::BasicArray<uint32_t, 2>& columns, int32_t slot, int16_t width);

// A font name the database can hold as a name and a table name: not empty,
// at most 9 characters, no control character and nothing the engine refuses
// in a table name.
bool isValidFontName(const QString& name);

// The name trimmed, asked again ("thefontna@") until it is empty or
// isValidFontName holds.
QString askValidName(QString name);

// The answer of an input box (empty after Cancel). Real dialogs unless a
// test sets an answerer; an empty function puts the dialogs back.
using InputBoxAnswerer =
    std::function<QString(const QString& prompt, const QString& title, const QString& proposed)>;
QString inputBox(const QString& prompt, const QString& title, const QString& proposed);
void setInputBoxAnswerer(InputBoxAnswerer answerer);

// The traps and field conversions of the core (jetbridge.h).
using core::int16Of;
using core::int32Of;
using core::toBasicError;
using core::trapped;

// --- The database file

// The path of FontFile as it exists (its name found without regard to case).
std::filesystem::path fontFilePath();

// A new font database with an empty HeaderTab and its indexes NameIdx and
// FCodeIdx. The editor never makes one: the shipped one comes from this.
void createFontDatabase(const std::filesystem::path& path);

// --- Operations of the font editor (all on FontFile)

// Every FontName of HeaderTab in stored order. Failures throw.
QStringList listFonts();

// Reads FWidth, FHeight, ULE, Inter and Space of the font into CurrentFont
// (and its name into CurrentFont.Name); false, with nothing read, when no
// row holds the name. Failures throw.
bool readFontHeader(const QString& name);

// The header of `name` and all of its characters into a new working copy
// (for kinds 3 and 4 the header only). False when the font is missing or a
// failure was reported ("FONTEDIT/lstFonts_Click : ").
bool loadFont(const QString& name);

// Page `page` (codes 256 * page to 256 * page + 255) of the double-byte or
// Unicode font `name` into a new working copy; LoadedFontPage becomes the
// page. A font without a row loads blank. Nothing for other kinds.
// Failures are reported ("FONTEDIT/CorrectFontPage : ").
bool loadFontPage(const QString& name, int32_t page);

// Asks for the name (proposing CurrentFont.Name), then creates the font's
// HeaderTab row, its table and its space row from CurrentFont; with
// storeAll the working copy is stored too and "hasbeen" confirmed. False
// when nothing was created (cancelled or failed; failures are reported
// with "FONTEDIT/CreateNew : ").
bool CreateNew(bool storeAll);

// Stores the characters 33 to the highest slot of a single-byte working
// copy and Space, Inter and FAverage of its HeaderTab row; clears
// FontChanged. False after a reported failure ("FONTEDIT/saveFontPage : ").
bool saveFontPage();

// Stores the page held in the working copy of a double-byte or Unicode
// font: a character with dots gets its row, a blank one loses it. False
// after a reported failure ("FONTEDIT/cmdSave : ").
bool storeFontPage();

// The kind queries: the font's HeaderTab row has ULE 3 / 4. Failures (a
// missing database) throw.
bool isDoubleByteFont(const QString& name);
bool isUnicodeFont(const QString& name);

// --- Reading a font on an open database without the working copy (the
// font editor's loads and the text renderer). They throw on failure.

// The HeaderTab values of `name` (Name as given); nullopt without a row.
std::optional<FontRecord> readFontRecord(jet::Database& db, const QString& name);

// Visits the rows of the table of font `name` in CharIdx order with their
// Char, Summary (0 without a value) and Col1 to Col`width` (0 without a
// value) until `row` returns false. A missing table throws (3011).
using FontRowVisitor =
    std::function<bool(int32_t ch, int16_t summary, const std::vector<uint32_t>& columns)>;
void readFontRows(jet::Database& db, const QString& name, int16_t width, const FontRowVisitor& row);

// --- The same steps on an open database, for the operations above, the
// imports and the importer program. They throw on failure.
namespace detail {
// The name of the font as HeaderTab holds it, when it has a row.
std::optional<QString> findFont(jet::Database& db, const QString& name);
// The HeaderTab row of CurrentFont under `name`, numbered one above the
// highest FontCode (1 in an empty HeaderTab); FAverage without a value.
void addFontHeader(jet::Database& db, const QString& name);
// HeaderTab row, table and space row of CurrentFont under `name`.
void createFont(jet::Database& db, const QString& name);
void saveSingleByte(jet::Database& db);
void storePage(jet::Database& db);

enum class Created { Yes, Cancelled, Failed };
// CreateNew with its own last step: `fill` runs in the same transaction
// once the font exists and returns false (after reporting) to undo it all;
// `confirm` shows the "hasbeen" message after success.
Created createNew(const std::function<bool(jet::Database&)>& fill, bool confirm);
}  // namespace detail

}  // namespace fontdb
