#pragma once
// The two line lists of a regeneration in the project folder: REGENLOG.DAT,
// one line for each page the last run could not lay out, and REGLOCK.DAT,
// one line for each page kept from regeneration. Their writers live with
// the route model (logRegenError, writeRegenLockLine); these read a line
// back into the page it names, as the errors and lock windows open it.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string_view>

namespace regen {

inline constexpr const char* kRegenLogFile = "REGENLOG.DAT";
inline constexpr const char* kRegenLockFile = "REGLOCK.DAT";

// A page named by a line: the code, the ID mode it is named in (1 for an
// information code, else 0), the sign and the page.
struct PageRef {
  QString code;
  int16_t idMode = 0;
  int16_t sign = 0;
  int16_t page = 0;
  bool operator==(const PageRef&) const = default;
};

// A log line, as listed (leading blank and all): "I-" and the code in the
// next 8 characters names an information page, else the text up to the
// first blank is the code; then the sign and the page, each ended by
// blanks. Nothing when the line does not name a page that way.
std::optional<PageRef> readRegenLogLine(const QString& entry);

// A lock line: "I-" and the code in the next 8 characters, or a 10-character
// code; the sign in the two characters after the code's 10 and 6 blanks;
// the page in the last two characters. Nothing when the line is too short
// or a number does not fit.
std::optional<PageRef> readRegenLockLine(const QString& entry);

// The lines of a list file's bytes (ANSI), each ended by CR LF (or LF
// alone); a last line without an end counts, an empty end does not.
QStringList listLines(std::string_view bytes);

// The lines of the data folder's list file `name` (found in any letter
// case); empty when the file is missing or cannot be read.
QStringList readListFile(const QString& name);

}  // namespace regen
