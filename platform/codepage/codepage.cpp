#include "codepage.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace codepage {

namespace {

constexpr int kDefaultCodePage = 1252;

// iconv names of a Windows code page, the likeliest first.
std::vector<std::string> iconvNames(int codePage) {
  const std::string cp = "CP" + std::to_string(codePage);
  switch (codePage) {
    case 932: return {"CP932", "SHIFT_JIS"};
    case 936: return {"CP936", "GBK"};
    case 949: return {"CP949", "UHC"};
    case 950: return {"BIG5", "CP950"};
    case 1361: return {"JOHAB", cp};
    case 20127: return {"ASCII"};
    case 20932: return {"EUC-JP"};
    case 54936: return {"GB18030"};
    case 65001: return {"UTF-8"};
    default: break;
  }
  if (codePage >= 28591 && codePage <= 28599)
    return {"ISO-8859-" + std::to_string(codePage - 28590)};
  if (codePage == 28605) return {"ISO-8859-15"};
  return {cp, "WINDOWS-" + std::to_string(codePage)};
}

// char16_t units in memory order, so iconv writes them directly.
const char* utf16Name() {
  return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// One code page: a byte table for single-byte code pages, else the iconv
// name for direct conversion. Immutable once built, so threads share it.
struct Converter {
  int codePage = 0;
  std::string name;
  bool singleByte = false;
  std::array<char16_t, 256> toUnit{};
  std::unordered_map<char16_t, unsigned char> fromUnit;
};

std::shared_ptr<const Converter> buildConverter(int codePage) {
  for (const std::string& name : iconvNames(codePage)) {
    Iconv cd(utf16Name(), name.c_str());
    if (!cd.ok()) continue;
    auto conv = std::make_shared<Converter>();
    conv->codePage = codePage;
    conv->name = name;
    conv->singleByte = true;
    std::array<bool, 256> defined{};
    for (int b = 0; b < 256 && conv->singleByte; ++b) {
      iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
      char in = static_cast<char>(b);
      char16_t out[4] = {};
      char* inp = &in;
      size_t inLeft = 1;
      char* outp = reinterpret_cast<char*>(out);
      size_t outLeft = sizeof out;
      size_t r = iconv(cd.get(), &inp, &inLeft, &outp, &outLeft);
      // Stateful converters (1258) hold a character back until the flush.
      if (r != static_cast<size_t>(-1)) r = iconv(cd.get(), nullptr, nullptr, &outp, &outLeft);
      if (r != static_cast<size_t>(-1) && inLeft == 0 && outLeft == sizeof out - 2) {
        conv->toUnit[b] = out[0];
        defined[b] = true;
      } else if (r == static_cast<size_t>(-1) && errno == EINVAL) {
        conv->singleByte = false;  // a lead byte waiting for more: multi-byte code page
      } else {
        // Undefined in the code page: Windows passes the byte through as U+00xx.
        conv->toUnit[b] = static_cast<char16_t>(b);
      }
    }
    if (conv->singleByte) {
      // Defined bytes first, so a pass-through never hides a real mapping.
      for (int pass = 0; pass < 2; ++pass)
        for (int b = 0; b < 256; ++b)
          if (defined[b] == (pass == 0))
            conv->fromUnit.emplace(conv->toUnit[b], static_cast<unsigned char>(b));
    }
    return conv;
  }
  return nullptr;
}

struct State {
  std::mutex mutex;
  bool initialised = false;
  std::shared_ptr<const Converter> current;
  std::map<int, std::shared_ptr<const Converter>> cache;

  std::shared_ptr<const Converter> lookup(int codePage) {
    auto it = cache.find(codePage);
    if (it != cache.end()) return it->second;
    auto conv = buildConverter(codePage);
    if (conv) cache.emplace(codePage, conv);
    return conv;
  }

  void initialise() {
    if (initialised) return;
    initialised = true;
    if (const char* env = std::getenv("CORVANE_ANSI_CODEPAGE")) {
      char* end = nullptr;
      errno = 0;
      long n = std::strtol(env, &end, 10);
      if (end != env && *end == '\0' && errno == 0 && n > 0 && n <= 65535)
        current = lookup(static_cast<int>(n));
    }
    if (!current) current = lookup(kDefaultCodePage);
  }
};

State& state() {
  static State s;
  return s;
}

std::shared_ptr<const Converter> currentConverter() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.initialise();
  return s.current;
}

// Multi-byte conversion through iconv. Input iconv rejects becomes one '?'
// per offending unit (`unitSize` bytes, a surrogate pair taken whole) and the
// conversion goes on after it; an incomplete tail becomes one '?'.
template <typename Out>
void convertThrough(const char* to, const char* from, const char* in, size_t inLeft,
                    size_t unitSize, const Out& question, std::basic_string<Out>& result) {
  Iconv cd(to, from);
  if (!cd.ok()) return;
  char* inp = const_cast<char*>(in);
  std::array<Out, 256> buffer;
  while (inLeft > 0) {
    char* outp = reinterpret_cast<char*>(buffer.data());
    size_t outLeft = sizeof buffer;
    size_t r = iconv(cd.get(), &inp, &inLeft, &outp, &outLeft);
    int err = errno;
    result.append(buffer.data(), (sizeof buffer - outLeft) / sizeof(Out));
    if (r != static_cast<size_t>(-1)) break;
    if (err == E2BIG) continue;
    result.push_back(question);
    if (err != EILSEQ) break;  // EINVAL: input ends inside a character
    size_t skip = unitSize;
    if (unitSize == 2 && inLeft >= 4) {
      char16_t hi, lo;
      std::memcpy(&hi, inp, 2);
      std::memcpy(&lo, inp + 2, 2);
      if (hi >= 0xD800 && hi <= 0xDBFF && lo >= 0xDC00 && lo <= 0xDFFF) skip = 4;
    }
    skip = std::min(skip, inLeft);
    inp += skip;
    inLeft -= skip;
  }
  // Flush any shift state (stateful encodings).
  char* outp = reinterpret_cast<char*>(buffer.data());
  size_t outLeft = sizeof buffer;
  iconv(cd.get(), nullptr, nullptr, &outp, &outLeft);
  result.append(buffer.data(), (sizeof buffer - outLeft) / sizeof(Out));
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate has no UTF-8 form
    }
    appendUtf8(out, c);
  }
  return out;
}

// Malformed UTF-8 gives U+FFFD per offending byte, never a stall.
std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + len <= text.size();
    for (int k = 1; ok && k < len; ++k) {
      unsigned char cb = static_cast<unsigned char>(text[i + k]);
      if ((cb & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cb & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
    i += len;
  }
  return out;
}

int ansiCodePage() { return currentConverter()->codePage; }

bool setAnsiCodePage(int codePage) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.initialise();
  auto conv = s.lookup(codePage);
  if (!conv) return false;
  s.current = std::move(conv);
  return true;
}

namespace {

std::u16string toUnicodeWith(const Converter* conv, std::string_view ansi) {
  std::u16string out;
  if (conv->singleByte) {
    out.reserve(ansi.size());
    for (char c : ansi) out.push_back(conv->toUnit[static_cast<unsigned char>(c)]);
  } else {
    convertThrough<char16_t>(utf16Name(), conv->name.c_str(), ansi.data(), ansi.size(), 1,
                             u'?', out);
  }
  return out;
}

}  // namespace

std::u16string toUnicode(std::string_view ansi) { return toUnicodeWith(currentConverter().get(), ansi); }

std::optional<std::u16string> toUnicode(int codePage, std::string_view bytes) {
  std::shared_ptr<const Converter> conv;
  {
    State& s = state();
    std::lock_guard lock(s.mutex);
    conv = s.lookup(codePage);
  }
  if (!conv) return std::nullopt;
  return toUnicodeWith(conv.get(), bytes);
}

std::string fromUnicode(std::u16string_view text) {
  auto conv = currentConverter();
  std::string out;
  if (conv->singleByte) {
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      auto it = conv->fromUnit.find(text[i]);
      if (it != conv->fromUnit.end()) {
        out.push_back(static_cast<char>(it->second));
        continue;
      }
      out.push_back('?');
      // A surrogate pair is one character: one '?'.
      if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
          text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        ++i;
    }
  } else {
    convertThrough<char>(conv->name.c_str(), utf16Name(),
                         reinterpret_cast<const char*>(text.data()), text.size() * 2, 2, '?',
                         out);
  }
  return out;
}

std::optional<std::string> fromUnicodeExact(std::u16string_view text) {
  std::string bytes = fromUnicode(text);
  if (toUnicode(bytes) != text) return std::nullopt;
  return bytes;
}

std::string ansiToUtf8(std::string_view ansi) { return utf16ToUtf8(toUnicode(ansi)); }

std::string utf8ToAnsi(std::string_view utf8) { return fromUnicode(utf8ToUtf16(utf8)); }

}  // namespace codepage
