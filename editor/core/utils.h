#pragma once
// The editor's shared toolbox: file and folder names, file tests, integer
// clamps, text tests, comma lists, double-byte and surrogate codes, centring
// a window, the temporary folder and locale texts. Integers are 16-bit
// unless noted; folder arguments end with '/'. Listings see ordinary files
// only and match wildcards without regard to case.
#include "basic.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace UTILS {

// Everything from the last "." on is cut (also a "." in a folder part).
QString StripExtension(const QString& name);
// The file name without folder and extension ('/', '\' and ':' end a folder).
QString FileBaseName(const QString& path);
// The process's private temporary folder with a trailing '/'; empty when
// there is none.
QString GetTempFolder();

// Whether a listing of `path` finds an ordinary file (a folder path ending
// with '/' lists the folder). Errors 52, 68, 71 and 76 give false silently;
// others are reported ("UTILS/dirExists : ") and give false.
basic::Bool16 dirExists(const QString& path);
// Deletes the files a listing of `path` finds. Failures throw BasicError.
void DeleteIfExists(const QString& path);
// Deletes every "*.Inf" file of `folder` whose name without its extension
// is longer than 9 characters. Failures throw BasicError.
void DeleteLongInfFiles(const QString& folder);
// The number of files of folder + pattern; without "*" in the pattern only
// names exactly as long as the pattern count.
int16_t CountMatchingFiles(const QString& folder, const QString& pattern);
// Whether files can be created in `folder`: true when the folder's mode
// gives our class (owner, group, others) no write permission or when a
// probe file cannot be created for lack of access. The probe has a unique
// name, is created exclusively and removed at once. Other failures are
// reported ("Utils/IsFolderReadOnly : ") and give false.
basic::Bool16 IsFolderReadOnly(const QString& folder);

basic::Bool16 InRange(int16_t value, int16_t low, int16_t high);
int16_t ClampInt(int16_t value, int16_t low, int16_t high);
int16_t MaxInt(int16_t a, int16_t b);
int16_t MinInt(int16_t a, int16_t b);
// value += step, then above high becomes low, then below low becomes high.
void WrapIncrement(int16_t& value, int16_t step, int16_t low, int16_t high);
// value + step, low when that is above high, high when it is below low.
int16_t WrapAdd(int16_t value, int16_t low, int16_t high, int16_t step);

// Empty once its blanks are trimmed, or its first character is NUL.
basic::Bool16 IsBlankText(const QString& text);
// Every character of the text occurs in `set`; the empty text gives true.
basic::Bool16 AllCharsIn(const QString& text, const QString& set);
// Only digits 0 to 9 that spell 0; the empty text gives false.
basic::Bool16 IsZeroNumber(const QString& text);
// NUL characters of `text` become blanks; returns that text trimmed.
QString NulToSpaceTrim(QString& text);
// Fills list(1), list(2) ... up to the list's upper bound with the items of
// the comma list, consuming `text`; returns the index of the last item
// stored, or upper bound + 1 when every slot was filled (the rest of the
// text then stays in `text`).
int16_t SplitCommaList(QString& text, basic::BasicArray<QString>& list);
// 32-bit: the number after the first occurrence of `key` (any case) up to
// the next ","; 0 when the key is absent. Failures are reported
// ("Utils/ExtractParameters : ") and give 0.
int32_t ExtractParameters(const QString& list, const QString& key);

// Moves the window so that its centre is the centre of its screen.
void CentreForm(QWidget* window);

// Locale items that GetLocaleText knows.
inline constexpr int32_t LOCALE_ICOUNTRY = 0x5;  // the telephone country code
// The text of the user's locale for the item (at most 255 characters);
// empty for an item without a text.
QString GetLocaleText(int32_t item);

// code - 32,768 (0 to 32,767 give -32,768 to -1); outside 16 bits throws BasicError(6).
int16_t CharCodeToInteger(int32_t code);
// Forces a double-byte code into the valid lead and trail byte ranges; the
// argument is set to the result, which is also returned.
int32_t NormaliseDbcsCode(int32_t& code);
// The code point of a surrogate pair (units given as 0..65,535 or as
// unit - 65,536); 0 when they are not a high and a low surrogate.
int32_t SurrogatesToCodePoint(int32_t high, int32_t low);
// The two surrogates of a code point from 65,536 to 0x10FFFF as 4 upper-case
// hexadecimal digits each; both empty for any other value.
void CodePointToSurrogates(int32_t codePoint, QString& high, QString& low);

// The version a program or library we build carries (an ELF note): its
// four numbers joined by points ("3.3.0.0"); empty when the file is missing
// or carries none. Other failures are reported ("UTILS/VersionInformation : ").
QString VersionInformation(const QString& path);
// The running system's name: os-release's PRETTY_NAME, a blank and the
// kernel release, trimmed; failures are reported ("UTILS/OSVersion : ").
QString OSVersion();
// The port number of a USB radio base station when one is the first FTDI
// device (its description begins "Pavix Base Station"): tibro.ini's
// [setup] pavix, or 2049 below 1; else 0. Failures are reported
// ("UTILS/GetPavixAddress : ") and give 0.
int16_t GetPavixAddress();
// Zips the ordinary files of `folder` (ending with '/') into folder +
// `archive`: `failed` gets the archive's result code (0 for success) and
// `resultText` its result text. Failures of the archive itself are reported
// ("UTILS/CompressDir : ") and leave both as the caller gave them.
void CompressDir(const QString& folder, const QString& archive, int16_t& failed, QString& resultText);

}  // namespace UTILS
