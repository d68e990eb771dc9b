#pragma once
// The advert conversion: the operator's advert (or next-stop) text becomes
// ADUTAK.BIN, the messages separated by 0x19 and ended by 0x00, with the
// sign's backslash control codes kept, long messages split into lines and
// the dots of Information-list pages embedded as hexadecimal columns.
#include "basic.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace adverts {

inline constexpr int kMaxMessages = 99;
inline constexpr char kSeparator = 0x19;

// The messages of the last conversion and their codes "01" to "99"
// (1-based), the review's port (0 until first chosen; kept for the run of
// the editor) and the number of lines of the message it sends.
struct AdvertState {
  basic::BasicArray<QString> AdvertMessages{1, kMaxMessages};
  basic::BasicArray<QString> AdvertCodes{1, kMaxMessages};
  int16_t ReviewPort = 0;
  int16_t ReviewLineCount = 0;
};
AdvertState& advertState();

// Sign types of the converter: what the sign can show.
enum SignType : int16_t { Ansi = 0, UpperLower = 1, UpperCase = 2 };

struct AdvertSettings {
  int16_t signType = UpperCase;
  bool upperCaseEscapes = false;  // [Setup] AdvertUpperCase is "true"
  std::string extraControls;      // [Setup] AdvertExtraControlCharacters
};

// The hexadecimal columns of page `page` of Information entry `entry` on
// the graphics sign; empty when there is none.
using GraphicLookup = std::function<std::string(int64_t entry, int64_t page)>;
// Bytes of the source read so far, after each line.
using ProgressSink = std::function<void(int64_t bytesRead)>;

struct TextConversion {
  enum class Failure { None, Graphic, MessageCount };
  Failure failure = Failure::None;
  std::string failureReference;   // the graphic's reference "n.p", or "???"
  int32_t failureLine = 0;
  std::string file;          // ADUTAK.BIN's bytes (only when no failure)
  std::vector<std::string> messages;  // as collected, ANSI bytes, up to 99
  int16_t count = 0;         // messages written
};

// The conversion of the source's bytes (ANSI; lines end at CR, CR LF or LF).
TextConversion convertAdvertText(std::string_view source, const AdvertSettings& settings,
                                 const GraphicLookup& graphic, const ProgressSink& progress = {});

// The hexadecimal column text of a page of the route model on `sign`:
// each column (1 to the last used one, or the sign's width) as the sign's
// ColumnBytes bytes of layer 0, lowest first; empty when there is nothing
// to show.
QString pageToHexColumns(int16_t sign, int16_t page, bool usedColumnsOnly);

// The settings of the conversion from tibro.ini.
AdvertSettings readAdvertSettings(int16_t signType);

struct ConvertOptions {
  int16_t signType = UpperCase;
  bool showMessage = false;
  int16_t graphicsSign = 0;
  bool showProgress = true;
};

// The whole conversion of the file at AdvertPath into ADUTAK.BIN of the
// data folder, with its messages and failures shown. ADUTAK.BIN is written
// as "~TAK.BIN" and renamed over the old one only when everything worked;
// after a failure the old file keeps its bytes and no "~TAK.BIN" is left.
// IdMode is the same afterwards.
bool convertAdvertFile(const ConvertOptions& options);

// The sign whose pages a conversion embeds: the open converter dialog's,
// else the one the dialog's load would choose.
int16_t advertGraphicsSign();

// The sign type stored in tibro.ini ([setup] ledsigntype): an absent,
// negative or larger value than 2 counts as Upper Case.
int16_t storedSignType();

// convertAdvert for callers without the dialog (the database build):
// the graphics sign as above.
bool convertAdvert(int16_t signType, bool showMessage);

}  // namespace adverts
