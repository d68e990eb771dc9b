// The exported language functions over one shared, locked set of texts:
// Kelvarin's threads look texts up while the editor may switch the language.
#include "corvanelang.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "codepage.h"
#include "formatcheck.h"
#include "langfile.h"

namespace corvanelang {
namespace {

constexpr int32_t kEnglish = 44;

std::filesystem::path besideThisLibrary() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&initLang), &info) && info.dli_fname)
    return std::filesystem::path(info.dli_fname).parent_path() / "language.ini";
  return "language.ini";
}

class Library {
 public:
  void setCaseSensitive(bool on) {
    std::lock_guard lock(mutex_);
    caseSensitive_ = on;
  }

  void setFilename(std::filesystem::path path) {
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
    loaded_ = false;
  }

  // The file is read again at every language choice, so an edited file
  // shows with the next switch.
  int32_t choose(int32_t code, int32_t fallback) {
    std::lock_guard lock(mutex_);
    code_ = code;
    fallback_ = fallback;
    load();
    auto it = file_.find(code);
    return it == file_.end() ? 0 : it->second.size();
  }

  // The UTF-8 text of an ANSI key, or none when no language has it.
  std::optional<std::string> find(const char* key) {
    std::string utf8Key = codepage::ansiToUtf8(key);
    std::lock_guard lock(mutex_);
    if (!loaded_) load();
    for (int32_t code : {code_, fallback_, kEnglish}) {
      if (code == 0) continue;
      auto it = file_.find(code);
      if (it == file_.end()) continue;
      if (const std::string* text = it->second.find(utf8Key, caseSensitive_)) return *text;
    }
    return std::nullopt;
  }

 private:
  void load() {
    file_ = readLanguageFile(path_ ? *path_ : besideThisLibrary());
    loaded_ = true;
  }

  std::mutex mutex_;
  bool caseSensitive_ = true;
  std::optional<std::filesystem::path> path_;
  LanguageFile file_;
  bool loaded_ = false;
  int32_t code_ = kEnglish;
  int32_t fallback_ = 0;
};

Library& library() {
  static Library instance;
  return instance;
}

char16_t* newOleString(const std::u16string& text) {
  auto* out = new char16_t[text.size() + 1];
  std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
  out[text.size()] = 0;
  return out;
}

}  // namespace
}  // namespace corvanelang

using corvanelang::library;

extern "C" {

void setLangCaseSens(int32_t on) { library().setCaseSensitive(on != 0); }

// The path's bytes are the file system's, taken as they stand: a trip
// through the code page would lose every character it lacks.
void setLanguageFilename(const char* path) { library().setFilename(path ? path : ""); }

int32_t initLang(int32_t code) { return library().choose(code, 0); }

int32_t initLangFallback(int32_t code, int32_t fallback) { return library().choose(code, fallback); }

char16_t* langStrOLE(const char* key) {
  if (!key) key = "";
  auto text = library().find(key);
  return corvanelang::newOleString(text ? codepage::utf8ToUtf16(*text) : codepage::toUnicode(key));
}

void langFreeOLE(char16_t* text) { delete[] text; }

const char* langStr(const char* key) {
  thread_local std::string buffer;
  if (!key) key = "";
  auto text = library().find(key);
  buffer = text ? codepage::utf8ToAnsi(*text) : std::string(key);
  return buffer.c_str();
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
int32_t langStrF(char* buffer, size_t size, const char* key, const char* fallbackFormat, ...) {
  if (!buffer || size == 0) return 0;
  buffer[0] = 0;
  if (!fallbackFormat) return 0;
  // A key no language has leaves the caller's own format, which at least
  // shows the arguments.
  auto text = key ? library().find(key) : std::nullopt;
  std::string ansi = text ? codepage::utf8ToAnsi(*text) : std::string();

  va_list args;
  va_start(args, fallbackFormat);
  int written = -1;
  if (text && corvanelang::formatFits(ansi, fallbackFormat)) {
    va_list copy;
    va_copy(copy, args);
    written = std::vsnprintf(buffer, size, ansi.c_str(), copy);
    va_end(copy);
  }
  // A language text that printf refuses (a width beyond its range) yields
  // to the built-in format as well.
  if (written < 0) written = std::vsnprintf(buffer, size, fallbackFormat, args);
  va_end(args);
  if (written < 0) {
    buffer[0] = 0;
    return 0;
  }
  return static_cast<int32_t>(std::strlen(buffer));
}
#pragma GCC diagnostic pop

}  // extern "C"
