/*
 * Decides from a file's content which of the numbered types it is, whether that agrees with the
 * type the caller gave, and what header text goes with it. wrap_verify_input runs detect, which
 * tries signatures in a fixed order and searches firmware for model markers, then accepts, which
 * compares the result with the given type. For database images db_header_id also walks the string
 * structure and takes the header text from the configuration. The caller's type and header change
 * only when the whole check has succeeded.
 */
#include "kv_verify.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "kv_wrap.h"

namespace kelvarin {

namespace {

using std::string_view;

// A view that doesn't own its bytes. at() gives 0 past the end, so a test for a nonzero byte needs
// no length check, while a test for zero needs has() to tell a real zero from a missing byte.
struct Input {
  const uint8_t* data;
  size_t size;

  uint8_t at(size_t i) const { return i < size ? data[i] : 0; }
  bool has(size_t i) const { return i < size; }
  bool startsWith(string_view s) const {
    return size >= s.size() && std::memcmp(data, s.data(), s.size()) == 0;
  }

  // First position where all bytes of the marker occur in a row.
  std::optional<size_t> find(string_view marker) const {
    // An empty marker would match at position 0 of any input, so it is refused here.
    if (marker.empty() || marker.size() > size) return std::nullopt;
    const char* begin = reinterpret_cast<const char*>(data);
    const char* hit = std::search(begin, begin + size, marker.begin(), marker.end());
    if (hit == begin + size) return std::nullopt;
    return static_cast<size_t>(hit - begin);
  }
  bool contains(string_view marker) const { return find(marker).has_value(); }

  // Up to `count` bytes from `from`, stopped at the first zero byte or the end.
  std::string textAt(size_t from, size_t count) const {
    std::string out;
    for (size_t i = from; i < size && i - from < count && data[i] != 0; ++i)
      out.push_back(static_cast<char>(data[i]));
    return out;
  }
};

// The CRC table as it lies in firmware: entries most significant byte first.
const std::string& crcTableMarker() {
  static const std::string marker = [] {
    std::string m;
    // An entry 0x01020304 becomes the bytes 01 02 03 04, whatever the byte order of the host.
    for (uint32_t v : crcTable())
      for (int shift = 24; shift >= 0; shift -= 8) m.push_back(static_cast<char>(v >> shift));
    return m;
  }();
  return marker;
}

bool containsCrcTable(const Input& in) {
  const std::string& m = crcTableMarker();
  if (in.size < m.size()) return false;
  const char* begin = reinterpret_cast<const char*>(in.data);
  std::boyer_moore_horspool_searcher searcher(m.begin(), m.end());
  return std::search(begin, begin + in.size, searcher) != begin + in.size;
}

struct Detection {
  int32_t type = 0;             // the type the content shows; a given type equal to it passes
  bool untypedAccepted = true;  // a given type 0 passes (and takes `type`)
  bool slotsAccepted = true;    // given types 5-8 pass
  std::string model, version;   // the model header
  bool databaseHeader = false;  // the header is db_header_id's
  bool noHeader = false;
};

Detection row(int32_t type, bool untypedAccepted = true) {
  Detection d;
  d.type = type;
  d.untypedAccepted = untypedAccepted;
  return d;
}

// A marker with the other byte strings that must occur with it.
struct ModelMarker {
  string_view marker;
  std::initializer_list<string_view> also;
  enum { Version, Text } tail;
  int32_t type;
};

// The first marker whose strings all occur; the model text and version it gives.
bool firstModel(const Input& in, std::initializer_list<ModelMarker> markers, size_t versionBytes, size_t textRoom,
                Detection& d) {
  for (const ModelMarker& m : markers) {
    std::optional<size_t> at = in.find(m.marker);
    if (!at) continue;
    if (!std::all_of(m.also.begin(), m.also.end(), [&](string_view s) { return in.contains(s); })) continue;
    const size_t after = *at + m.marker.size();
    d.model = std::string(m.marker);
    if (m.tail == ModelMarker::Text)
      d.model += in.textAt(after, textRoom);
    else
      d.version = in.textAt(after, versionBytes);
    if (m.type) d.type = m.type;
    return true;
  }
  return false;
}

using namespace std::string_view_literals;

bool testMarkers(const Input& in, Detection& d) {
  return firstModel(in,
                    {{"Utak H8S Test"sv, {}, ModelMarker::Version, 0}, {"Utak AVL Test"sv, {}, ModelMarker::Version, 0}},
                    5, 0, d);
}

// Detects the content; false when it is refused whatever the given type.
bool detect(const Input& in, size_t headerIn, size_t textRoom, Detection& d) {
  if (in.at(0) == 0x5A && in.has(513) && in.at(512) == 0xFF && in.at(513) == 0xAB) {
    d = row(11);
    if (!containsCrcTable(in)) return false;
    return firstModel(in,
                      {{"UTAK-H8S-"sv, {"\x45\x53"sv, "UTAKS"sv}, ModelMarker::Version, 0},
                       {"UH8S "sv, {"\x45\x53"sv}, ModelMarker::Text, 0},
                       {"UTAK-AVL-"sv, {"\x45\x41"sv, "UTAKA"sv}, ModelMarker::Version, 0},
                       {"UAVL "sv, {}, ModelMarker::Version, 0}},
                      4, textRoom, d);
  }
  if (in.at(0) == 0x5A && in.has(512) && in.at(512) == 0x00) {
    d = row(11);
    return testMarkers(in, d);
  }
  if (in.size >= 4 && in.startsWith("wf") && in.at(3) == 0) {
    const uint8_t t = in.at(2);
    if (t == 12) {
      d = row(12);
      // `headerIn` is the header length the caller passed in; the file must reach at least 516
      // bytes beyond it.
      if (headerIn > 511 || in.size < headerIn + 516) return false;
      return testMarkers(in, d);
    }
    if (t == 9 || t == 10) {
      d = row(t);
      if (headerIn > 47 || in.size < headerIn + 50) return false;
      return firstModel(in, {{t == 9 ? "Utak+ Test"sv : "Vutak+ Test"sv, {}, ModelMarker::Version, 0}}, 4, 0, d);
    }
  }
  if (in.size >= 2 && ((in.at(0) <= 3 && in.at(1) <= 3) || in.startsWith("AL"))) {
    d = row(1);
    d.databaseHeader = true;
    return true;  // db_header_id decides
  }
  if (in.size >= 2 && in.at(0) == 0x1F && in.at(1) == 0x8B) {
    // A gzip file is only taken as what the host says it is; compressing it
    // again as a database image would send the controller a gzip of a gzip.
    d = row(2, false);
    d.noHeader = true;
    return true;
  }
  if (in.startsWith("wf")) {
    d = row(5);
    return true;
  }
  if (in.at(0) == 0x00 && in.at(1) == '2' && in.has(49) && in.at(48) == 0xFF && in.at(49) == 0xFF) {
    d = row(0);
    bool found = false;
    // "VUTAK+ " contains "UTAK+ ", so the V markers have to be listed first, or a type 4 file
    // would be taken for type 3. Without the CRC table only the two test markers below can still
    // match.
    if (containsCrcTable(in))
      found = firstModel(in,
                         {{"VUTAK-PLUS-"sv, {"\x44\x2B"sv, "VPLUS"sv}, ModelMarker::Version, 4},
                          {"VUTAK+ "sv, {}, ModelMarker::Text, 4},
                          {"UTAK-PLUS-"sv, {"\x45\x2B"sv, "UPLUS"sv}, ModelMarker::Version, 3},
                          {"UTAK+ "sv, {}, ModelMarker::Text, 3},
                          {"V+-MIC-"sv, {"\x44\x6D"sv, "MIC"sv}, ModelMarker::Version, 4}},
                         4, textRoom, d);
    if (!found)
      found = firstModel(in,
                         {{"Utak+ Test"sv, {}, ModelMarker::Version, 9}, {"Vutak+ Test"sv, {}, ModelMarker::Version, 10}},
                         4, 0, d);
    return found;
  }
  d = row(17);
  d.slotsAccepted = false;
  d.noHeader = true;
  // The ELF magic followed by 32-bit class, big-endian data, version 1 and a zero OS ABI byte;
  // other ELF files are refused.
  static const uint8_t elf[8] = {0x7F, 'E', 'L', 'F', 0x01, 0x02, 0x01, 0x00};
  return in.size >= 8 && std::memcmp(in.data, elf, 8) == 0;
}

// A gzip file, for example, passes as 2 or as 5 to 8, but not as 0 or 1.
bool accepts(const Detection& d, int32_t given) {
  if (given == 0) return d.untypedAccepted;
  if (given >= 5 && given <= 8) return d.slotsAccepted;
  return given == d.type;
}

bool isDigit(uint8_t c, char high = '9') { return c >= '0' && c <= high; }

// Indexed by month. February has 29 days in every year, as the year isn't consulted, and entry 0
// serves a month given as 00.
constexpr int kMonthDays[13] = {31, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// "AL" and dd:mm:yy:hh:mm.
bool validStamp(const Input& in) {
  if (in.size < 16) return false;
  const uint8_t* s = in.data + 2;
  for (int colon : {2, 5, 8, 11})
    if (s[colon] != ':') return false;
  // The upper limits on the tens digits already keep the minutes to 59; day, month and hour still
  // need the numeric checks below, since 39, 19 and 29 get through here.
  if (!isDigit(s[0], '3') || !isDigit(s[1]) || !isDigit(s[3], '1') || !isDigit(s[4]) || !isDigit(s[6]) ||
      !isDigit(s[7]) || !isDigit(s[9], '2') || !isDigit(s[10]) || !isDigit(s[12], '5') || !isDigit(s[13]))
    return false;
  auto number = [&](int at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); };
  const int day = number(0), month = number(3), hour = number(9);
  if (hour > 24 || month > 12 || day > 31) return false;
  return day <= kMonthDays[month];
}

// Passes one string that ends at a zero byte; embedded blocks are skipped
// whole. Returns the position of the terminator, or none past the end.
std::optional<size_t> skipString(const Input& in, size_t at) {
  while (at < in.size) {
    const uint8_t b = in.data[at];
    if (b == 0) return at;
    if ((b >= 5 && b <= 8) || (b >= 0x15 && b <= 0x18)) {
      if (at + 1 >= in.size) return std::nullopt;
      // The low half of the marker and the next byte give the block's length: 06 10 means 256 + 16
      // = 272 bytes, so the position moves on by 274. A second byte of 0 stands for 256, so 05 00
      // skips 256 bytes. Zero bytes inside a block don't end the string.
      size_t length = static_cast<size_t>((b & 0x0F) - 5) * 256 + in.data[at + 1];
      if (in.data[at + 1] == 0) length += 256;
      at += 2 + length;
      continue;
    }
    ++at;
  }
  return std::nullopt;
}

}  // namespace

// Checks the structure first and reads the header text after that. False means a broken structure;
// an image without a configuration is still valid and gives an empty text with length 0.
bool db_header_id(const uint8_t* data, size_t size, VerifyHeader& header, uint8_t mode) {
  const Input in{data, size};
  size_t at = 0;
  if (in.startsWith("AL")) {
    if (!validStamp(in)) return false;
    at = 16;
  }
  size_t signs = 0;
  // Each leading byte of 0 to 3 calls for two more strings on top of the first two: three such
  // bytes require eight terminated strings. More than 101 of them are refused.
  while (at < size && data[at] <= 3) {
    ++at;
    if (++signs > 101) return false;
  }
  if (at >= size) return false;

  const size_t first = at;
  size_t firstEnd = 0;
  for (size_t n = 0; n < 2 * (signs + 1); ++n) {
    std::optional<size_t> end = skipString(in, at);
    if (!end) return false;
    if (n == 0) firstEnd = *end;
    at = *end + 1;
  }

  // The run of '0' characters that opens the first string tells whether a configuration follows:
  // exactly 4 or 10 mean yes, other counts up to 10 mean no, and more refuse the image.
  size_t zeros = 0;
  while (first + zeros < firstEnd && data[first + zeros] == '0') ++zeros;
  if (zeros > 10) return false;
  const size_t configStart = first + zeros;
  size_t configEnd = configStart;
  while (configEnd < firstEnd && data[configEnd] != 0x19) ++configEnd;
  const bool hasConfig = (zeros == 4 || zeros == 10) && configEnd > configStart;

  // The host supplies the header in this mode, so only the structure is checked and `header` stays
  // as it was.
  if (mode == kHeaderFromHost) return true;
  if (!hasConfig) {
    header.text.clear();
    header.length = 0;
    return true;
  }
  const string_view config(reinterpret_cast<const char*>(data + configStart), configEnd - configStart);
  // The k-th ":" (k from 1), or none.
  auto colon = [&](int k) {
    size_t pos = string_view::npos, next = 0;
    for (int i = 0; i < k; ++i) {
      pos = config.find(':', next);
      if (pos == string_view::npos) break;
      next = pos + 1;
    }
    return pos;
  };
  size_t from = 0, to = config.size();
  if (mode >= kHeaderProfileBase && mode <= kHeaderProfileBase + 7) {
    // Profile p's section runs from the p-th ":" to the next one.
    const int p = mode - kHeaderProfileBase;
    // In "A:B:ID=7" profile 2 starts at position 3 and runs to the end, giving "7". A profile with
    // too few colons before it gets npos and so an empty text.
    from = p == 0 ? 0 : colon(p);
    to = std::min(colon(p + 1), config.size());
  }
  header.text.clear();
  size_t id = from == string_view::npos ? string_view::npos : config.find("ID=", from);
  // The search may run on into a later profile's section; a hit at or beyond `to` doesn't count.
  if (id != string_view::npos && id < to) {
    size_t valueEnd = config.find_first_of(",\x19", id + 3);
    if (valueEnd == string_view::npos) valueEnd = config.size();
    // A value longer than the usual field is kept whole.
    header.text = std::string(config.substr(id + 3, valueEnd - id - 3));
  }
  // The length includes a terminating zero, so a configuration without an ID gives length 1,
  // unlike the 0 for no configuration.
  header.length = header.text.size() + 1;
  return true;
}

// On entry header.length is the room the caller has, and on return the length of the text with its
// terminator. A given type of 0 is replaced by the detected one; other types stay as given, so a
// "wf" file passed as 7 remains 7.
bool wrap_verify_input(const uint8_t* data, size_t size, int32_t& type, VerifyHeader& header, uint8_t mode) {
  if (type < 0 || type > 17) return false;
  const Input in{data, size};
  const size_t room = header.length;
  Detection d;
  if (!detect(in, room, room, d) || !accepts(d, type)) return false;
  // The work is done on a copy, so a refused database image leaves the caller's header untouched.
  VerifyHeader derived = header;
  if (d.databaseHeader && !db_header_id(data, size, derived, mode)) return false;

  if (mode != kHeaderFromHost && room > 0) {
    if (d.noHeader) {
      derived.text.clear();
      derived.length = 0;
    } else if (!d.databaseHeader) {
      // The strict comparison keeps one byte for the terminator: "UTAK-H8S-" with a four-byte
      // version is 13 characters and needs a room of 14. Text that doesn't fit is dropped whole,
      // not cut.
      if (d.model.size() + d.version.size() < room) {
        derived.text = d.model + d.version;
        derived.length = derived.text.size() + 1;
      } else {
        derived.text.clear();
        derived.length = 0;
      }
    }
    header = derived;
  }
  if (type == 0) type = d.type;
  return true;
}

}  // namespace kelvarin
