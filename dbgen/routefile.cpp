/*
 * Reads one route or information file into a contribution: driver text, sign sizes and one message
 * buffer per sign. The order is fixed: setup with the id and sizes, then the driver section, then
 * the sign sections, with one cursor moving forward through the file. Sizes and types from setup
 * are needed when the pages of a sign are written. Each sign section is first gathered into a page
 * map from several key families and then handed over to be written. The result is 0, -2 when a
 * part needed before the signs is missing or wrong, or -1 when writing a sign fails.
 */
#include "routefile.h"

#include <algorithm>
#include <climits>

#include "lookup.h"
#include "records.h"

namespace dbgen {

namespace {

// Setting bit 0x20 folds ASCII letters to lower case. The test looks at the first characters of
// name, so a directory in front would hide the prefix.
bool startsNoCase(const std::string& name, const char* two) {
  return name.size() >= 2 && (name[0] | 0x20) == (two[0] | 0x20) && (name[1] | 0x20) == (two[1] | 0x20);
}

// The decimal number an index begins with; 0 without digits.
int32_t indexNumber(std::string_view index) {
  // Reading stops at the first other character, so "12,3" gives 12. Large numbers stay at
  // INT32_MAX instead of overflowing.
  int64_t n = 0;
  for (char c : index) {
    if (c < '0' || c > '9') break;
    n = std::min<int64_t>(n * 10 + (c - '0'), INT32_MAX);
  }
  return static_cast<int32_t>(n);
}

// A decimal number (optional sign) at the start of text; pos moves behind it.
int32_t leadingInt(std::string_view text, size_t& pos) {
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  int64_t n = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
    n = std::min<int64_t>(n * 10 + (text[pos++] - '0'), INT32_MAX);
  return static_cast<int32_t>(negative ? -n : n);
}

// Serves one file: run() moves the result out, so a reader is used once. The name, settings, state
// and log are held by reference and must outlive it.
class Reader {
 public:
  Reader(const std::string& name, std::string_view bytes, Pass pass, const ReaderSettings& settings,
         const ReaderState& state, GeneratorLog& log)
      : name_(name), bytes_(bytes), pass_(pass), settings_(settings), state_(state), log_(log) {
    // state.sizes is indexed by the same sign numbers, so it needs an entry for each kind.
    const size_t count = state.kinds.size();
    out_.signs.resize(count);
    out_.sizes.resize(count);
    types_.assign(count, 0);
    appeared_.assign(count, false);
  }

  FileContribution run() {
    out_.result = read();
    return std::move(out_);
  }

 private:
  int read();
  void readSignSizes(TextCursor& cursor);
  bool readDriver(TextCursor& cursor);
  bool readSignSection(int sign, const std::string& index, TextCursor& cursor);
  // Calls f for every key of a family (prefix, index, "=") from the cursor
  // to the next section line; an index longer than max ends the family.
  template <class F>
  void eachKey(TextCursor& cursor, const char* prefix, size_t max, const char* pattern, F f) {
    // Each match moves the cursor, which ends behind the last key found; f may move the same
    // cursor further.
    IndexedValue kv;
    for (;;) {
      auto found = cursor.findIndexedKey(prefix, max, kv);
      if (found == TextCursor::Found::TooLong) log_.put("Error: cannot store sub string of param:  %s", pattern);
      if (found != TextCursor::Found::Yes) return;
      f(kv);
    }
  }
  PageEntry& entry(PageEntries& pages, int32_t page) {
    // An existing entry is returned unchanged, so the key families can add to one page in turn.
    auto [it, fresh] = pages.try_emplace(page);
    if (fresh) it->second.page = page;
    return it->second;
  }
  bool defined(int sign) const { return sign >= 0 && sign < signCount() && state_.kinds[sign] != kNoSign; }
  int signCount() const { return static_cast<int>(state_.kinds.size()); }
  std::pair<int32_t, int32_t> sizeOf(int sign) const {
    // A size given in this file goes before the one carried in the state.
    return out_.sizes[sign] ? *out_.sizes[sign] : state_.sizes[sign];
  }

  const std::string& name_;
  std::string_view bytes_;
  Pass pass_;
  const ReaderSettings& settings_;
  const ReaderState& state_;
  GeneratorLog& log_;
  FileContribution out_;
  std::string key_;
  std::vector<int32_t> types_;
  // Signs that already have the route key at the start of their buffer.
  std::vector<bool> appeared_;
  bool preambleUser_ = false;
};

int Reader::read() {
  if (pass_ == Pass::Route) {
    out_.preambleFile = startsNoCase(name_, "PR");
    preambleUser_ = startsNoCase(name_, "ST");
  }
  TextCursor cursor(bytes_);
  if (!cursor.findSection("[setup]")) {
    log_.put("Error: cannot find setup section in:  %s", name_);
    return -2;
  }
  if (pass_ == Pass::Route) {
    // The cursor is behind the id line afterwards, so the sign sizes are looked for below it.
    auto id = cursor.findKey("id=");
    if (!id) {
      log_.put("Error: cannot get id string in:  %s", name_);
      return -2;
    }
    if (id->size() != 4 && id->size() != 10) {
      log_.put("Error: wrong key size in:  %s", name_);
      return -2;
    }
    key_ = RouteKey(*id, settings_.keySize);
    // A route's driver text begins with its key; for an information file it starts empty.
    out_.driver = key_;
  }
  readSignSizes(cursor);
  if (!cursor.findSection("[driver]")) {
    log_.put("Error: cannot find section of driver messages in:  %s", name_);
    return -2;
  }
  readDriver(cursor);

  for (;;) {
    std::string index;
    auto found = cursor.findIndexedSection("[sign", "T]", 2, index);
    if (found == TextCursor::Found::TooLong) {
      log_.put("Error: cannot store sub string of section:  %s", "[sign?T]");
      break;
    }
    if (found == TextCursor::Found::No) break;
    int sign = indexNumber(index);
    // An index without digits counts as sign 0. Sections of undefined signs are passed over, and
    // the search goes on behind their heading.
    if (!defined(sign)) continue;
    // Returns before the end marks below are added, so buffers filled up to here stay without
    // them.
    if (!readSignSection(sign, index, cursor)) return -1;
  }

  // On the information pass each defined sign gets the end mark, even with no pages; on the route
  // pass only signs that got the key do.
  for (int s = 0; s < signCount(); ++s)
    if (state_.kinds[s] != kNoSign && (pass_ == Pass::Info || appeared_[s])) out_.signs[s].push('\x19');
  return 0;
}

void Reader::readSignSizes(TextCursor& cursor) {
  eachKey(cursor, "s", 2, "s?=", [&](const IndexedValue& kv) {
    int sign = indexNumber(kv.index);
    if (sign >= signCount()) {
      log_.put("Error: sign:  %s  in file:  %s  is ignored", kv.index, name_);
      return;
    }
    if (state_.kinds[sign] == kNoSign) return;
    // Width, height and type, each followed by ",".
    int32_t numbers[3] = {0, 0, 0};
    int got = 0;
    size_t pos = 0;
    for (; got < 3; ++got) {
      int32_t v = leadingInt(kv.value, pos);
      // A number counts only with its comma: "112,16" sets the width to 112, leaves the height as
      // it was and the type at 0.
      if (pos >= kv.value.size() || kv.value[pos] != ',') {
        log_.line("Error: sign definition delimeter not found");
        break;
      }
      ++pos;
      numbers[got] = v;
    }
    auto size = sizeOf(sign);
    if (got >= 1) size.first = numbers[0];
    if (got >= 2) size.second = numbers[1];
    if (got >= 1) out_.sizes[sign] = size;
    types_[sign] = got >= 3 ? numbers[2] : 0;
  });
}

bool Reader::readDriver(TextCursor& cursor) {
  std::vector<IndexedValue> messages;
  eachKey(cursor, "d", 3, "d?=", [&](const IndexedValue& kv) { messages.push_back(kv); });
  // An empty value passes this test as well, so it is removed along with those made of blanks.
  if (settings_.deleteEmptyDriver)
    std::erase_if(messages, [](const IndexedValue& m) {
      return std::all_of(m.value.begin(), m.value.end(), [](char c) { return c == ' '; });
    });
  const bool none = messages.empty();
  // Shorter index first, then byte-wise; of equal indexes the first in the file.
  std::stable_sort(messages.begin(), messages.end(), [](const IndexedValue& a, const IndexedValue& b) {
    // This puts "2" before "10", which plain byte order would not.
    if (a.index.size() != b.index.size()) return a.index.size() < b.index.size();
    return a.index < b.index;
  });
  // unique compares neighbours only, so it depends on the sort; the sort being stable is what
  // keeps the first of equal indexes.
  messages.erase(std::unique(messages.begin(), messages.end(),
                             [](const IndexedValue& a, const IndexedValue& b) { return a.index == b.index; }),
                 messages.end());
  size_t first = 0;
  // The skip applies to the first message in sorted order, and only if it has text; an empty first
  // one does not pass the skip on to the second.
  if (settings_.skipFirstDriver && !messages.empty() && !UnescapeText(messages[0].value).empty()) first = 1;
  if (none) log_.put("Warning: no driver messages found in:  %s", name_);

  bool appended = false;
  for (size_t i = first; i < messages.size(); ++i) {
    std::string text = UnescapeText(messages[i].value);
    if (text.empty()) continue;
    // settings_.remap must point to a table as soon as one message has text.
    ConvertDriverText(text, settings_.remapMode, *settings_.remap);
    if (text[0] == ' ' || text[0] == '\t') log_.put("Warning: blank driver message in:  %s", name_);
    out_.driver += text;
    out_.driver.push_back('\n');
    appended = true;
  }
  // The end mark replaces the last LF: "A" and "B" become "A", LF, "B", 0x19. Without the flag, a
  // route with no driver text would lose the last byte of its key here.
  if (appended)
    out_.driver.back() = '\x19';
  else
    out_.driver.push_back('\x19');
  return true;
}

bool Reader::readSignSection(int sign, const std::string& index, TextCursor& cursor) {
  // The key families below each start again from here with their own cursor, so they may stand in
  // any order within the section.
  const size_t start = cursor.pos();
  PageEntries pages;

  TextCursor modes(bytes_, start);
  eachKey(modes, "ts", 3, "ts?=", [&](const IndexedValue& kv) {
    int32_t p = indexNumber(kv.index);
    // The first ts key of a page wins. A mode other than the four known ones is stored as 0, which
    // leaves the choice to the texts present.
    if (pages.count(p)) return;
    size_t pos = 0;
    int32_t mode = leadingInt(kv.value, pos);
    entry(pages, p).textMode = (mode == 4 || mode == 5 || mode == 10 || mode == 11) ? static_cast<uint8_t>(mode) : 0;
  });
  TextCursor items(bytes_, start);
  eachKey(items, "@", 4, "@?,?=", [&](const IndexedValue& kv) {
    const std::string& ix = kv.index;
    // The index "12,3" means page 12, field 3. Lines such as "@xt5=" share the prefix, but their
    // index has no comma in that place and is passed over.
    if (ix.size() < 2 || ix[ix.size() - 2] != ',' || ix.back() < '1' || ix.back() > '4') return;
    int32_t p = indexNumber(ix);
    int f = ix.back() - '0';
    if (!pages.count(p))
      log_.put("Warning: got unspecified text message for page: %d  on sign: %d  in %s", p, sign, name_);
    PageEntry& e = entry(pages, p);
    if (e.textMode == 0) log_.put("Warning: text mode not specified for page: %d  on sign: %d  in %s", p, sign, name_);
    // The value up to its first comma is dropped: "7,Main" gives "Main". Without a comma the whole
    // value is the text.
    size_t comma = kv.value.find(',');
    std::string text = UnescapeText(comma == std::string::npos ? std::string_view(kv.value)
                                                               : std::string_view(kv.value).substr(comma + 1));
    std::optional<std::string>* slot = nullptr;
    switch (e.textMode) {
      case 0: slot = f == 1 ? &e.routeNumber : f == 3 ? &e.singleFont : nullptr; break;
      case 4: slot = f == 3 ? &e.singleFont : nullptr; break;
      case 5: slot = f == 1 ? &e.routeNumber : f == 3 ? &e.singleFont : nullptr; break;
      case 10: slot = f == 2 ? &e.firstLine : f == 4 ? &e.secondLine : nullptr; break;
      case 11: slot = f == 1 ? &e.routeNumber : f == 2 ? &e.firstLine : f == 4 ? &e.secondLine : nullptr; break;
    }
    // A field that the page's mode does not use is ignored, and of repeated fields the first one
    // stays.
    if (!slot || *slot) return;
    // In an ST file a single-font text such as "*2Main" is a reference to preamble 2 and is cut to
    // "*2".
    if (slot == &e.singleFont && preambleUser_ && text.size() >= 2 && text[0] == '*' && text[1] >= '0' &&
        text[1] <= '9') {
      e.preambleRef = true;
      text.resize(2);
      if (text[1] - '0' > state_.preambleCount)
        log_.put("Warning: undefined preamble for sign: %d  used in:  %s", sign, name_);
    }
    *slot = std::move(text);
  });
  TextCursor markup(bytes_, start);
  eachKey(markup, "@xt", 3, "@xt?=", [&](const IndexedValue& kv) {
    int32_t p = indexNumber(kv.index);
    if (!pages.count(p))
      log_.put("Warning: got unspecified Marvex message for page: %d  on sign: %d  in %s", p, sign, name_);
    entry(pages, p).marvexText = UnescapeText(kv.value);
  });
  TextCursor timings(bytes_, start);
  eachKey(timings, "tm", 3, "tm?=", [&](const IndexedValue& kv) {
    auto it = pages.find(indexNumber(kv.index));
    // A timing key creates no page; it only completes one that a mode, text or markup key has
    // already made.
    if (it == pages.end()) return;
    PageEntry& e = it->second;
    // Pages are written only with this flag, which a timing key or a bitmap sets.
    e.content = true;
    e.text = kv.value == "-1";
    e.marvex = kv.value == "-2";
    e.graphic = !e.text && !e.marvex;
  });
  // sign<n>G: bitmaps and their route-number texts.
  TextCursor g(bytes_, start);
  // The index is used as written, so "[sign02T]" pairs with "[sign02G]" and not with "[sign2G]".
  if (g.findSection("[sign" + index + "G]")) {
    // The caller looks for the next sign section from behind this heading.
    cursor = g;
    eachKey(g, "@", 3, "@?=", [&](const IndexedValue& kv) {
      int32_t p = indexNumber(kv.index);
      if (!pages.count(p)) {
        log_.put("Warning: got unspecified graphic message for page: %d  on sign: %d  in %s", p, sign, name_);
        PageEntry& e = entry(pages, p);
        e.graphic = true;
      }
      PageEntry& e = entry(pages, p);
      e.content = true;
      // A repeated bitmap key replaces the earlier bitmap, unlike the texts above.
      e.base64 = kv.value;
      // The page's route-number text, looked for further down the section.
      TextCursor ahead = g;
      if (auto h = ahead.findKey("@h" + kv.index + "=")) {
        e.hText = std::move(*h);
        // Moves the running loop behind the @h line. Otherwise "@h5=" would come up as an "@" key
        // with index "h5", which reads as page 0.
        g = ahead;
      }
    });
  }

  if (preambleUser_ && isInterior(state_.kinds[sign]) &&
      std::none_of(pages.begin(), pages.end(), [](const auto& p) { return p.second.preambleRef; })) {
    log_.put("Warning: no preambles found for sign: %d  in:  %s", sign, name_);
    // Only marks the pages; the preamble lines are added when the pages are written.
    for (auto& [n, e] : pages) e.needsPreamble = true;
  }

  // Leaving here keeps a sign without pages from getting the key, and so also the end mark of the
  // route pass.
  if (pages.empty()) return true;
  MessageBuffer& buffer = out_.signs[sign];
  // A sign can have more than one section in a file, but its key is written once, ahead of the
  // first pages.
  if (pass_ == Pass::Route && !appeared_[sign]) {
    buffer.append(key_);
    appeared_[sign] = true;
  }
  auto [width, height] = sizeOf(sign);
  SignContext sc{sign, state_.kinds[sign], width, height, types_[sign]};
  FileContext fc{name_, preambleUser_, state_.preambleCount, settings_.programmableRn};
  return writeSignPages(pages, sc, fc, buffer, log_);
}

}  // namespace

// With key size 4, "0012345678" becomes "5678"; with key size 10, "5678" becomes "0000005678".
// Other combinations return the id unchanged.
std::string RouteKey(const std::string& id, int keySize) {
  if (static_cast<int>(id.size()) == keySize) return id;
  if (keySize == 4 && id.size() == 10) return id.substr(6);
  if (keySize == 10 && id.size() == 4) return "000000" + id;
  return id;
}

FileContribution ReadRouteFile(const std::string& name, std::string_view bytes, Pass pass,
                               const ReaderSettings& settings, const ReaderState& state, GeneratorLog& log) {
  return Reader(name, bytes, pass, settings, state, log).run();
}

}  // namespace dbgen
