/*
 * Collects log lines in memory and, while a file is open, writes them there too. Opening closes
 * the previous file but keeps the text gathered so far.
 */
#include "log.h"

#include <cstdarg>

namespace dbgen {

std::string printable(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  return out;
}

GeneratorLog::~GeneratorLog() { close(); }

bool GeneratorLog::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void GeneratorLog::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void GeneratorLog::line(std::string_view text) {
  text_.append(text);
  text_.push_back('\n');
  if (file_) {
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
  }
}

std::string GeneratorLog::format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list again;
  va_copy(again, args);
  // The first call only measures and uses up args, so the second needs the copy. The + 1 there
  // lets the final NUL land on the string's own terminator.
  int n = std::vsnprintf(nullptr, 0, fmt, args);
  va_end(args);
  std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(out.data(), out.size() + 1, fmt, again);
  va_end(again);
  return out;
}

}  // namespace dbgen
