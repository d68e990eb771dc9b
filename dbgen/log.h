// The generator's log: every line ends with LF alone, names are made
// printable so that one odd file name cannot break the line structure the
// editor reads.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace dbgen {

// Control characters in a name become "?".
std::string printable(std::string_view name);

class GeneratorLog {
 public:
  GeneratorLog() = default;
  ~GeneratorLog();
  GeneratorLog(const GeneratorLog&) = delete;
  GeneratorLog& operator=(const GeneratorLog&) = delete;

  // Opens (replaces) the log file; false when it cannot be opened.
  bool open(const std::string& path);
  void close();

  // Writes one line; LF is added.
  void line(std::string_view text);

  // printf-style line; string arguments are passed through printable().
  template <class... A>
  void put(const char* fmt, const A&... args) {
    line(format(fmt, pass(args).get()...));
  }

  // Lines written so far (kept for the tests and the in-process callers).
  const std::string& text() const { return text_; }

 private:
  struct Str {
    std::string s;
    const char* get() const { return s.c_str(); }
  };
  template <class T>
  struct Num {
    T v;
    T get() const { return v; }
  };
  static Str pass(const std::string& s) { return {printable(s)}; }
  static Str pass(std::string_view s) { return {printable(s)}; }
  static Str pass(const char* s) { return {printable(s)}; }
  template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
  static Num<T> pass(T v) {
    return {v};
  }
  static std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

  std::FILE* file_ = nullptr;
  std::string text_;
};

}  // namespace dbgen
