// Page records: what one page of one sign becomes in the sign's message
// buffer.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "image.h"
#include "log.h"

namespace dbgen {

struct PageEntry {
  int32_t page = 0;
  uint8_t textMode = 0;  // 0, 4, 5, 10 or 11
  bool content = false;
  bool graphic = true;
  bool text = false;
  bool marvex = false;
  bool preambleRef = false;
  bool needsPreamble = false;
  std::optional<std::string> routeNumber, firstLine, singleFont, secondLine;
  std::optional<std::string> marvexText, base64, hText;
};

using PageEntries = std::map<int32_t, PageEntry>;

// The largest record, and the most one file may add to one sign, that the
// generator builds; more fails like an allocation would.
constexpr size_t kMaxRecordBytes = size_t{1} << 20;
constexpr size_t kMaxSignBytesPerFile = size_t{16} << 20;

// Columns of b = (height + 7) / 8 bytes each, one after the other, as many as
// the text holds; at most limit bytes.
std::string DecodeBase64Bitmap(std::string_view text, int32_t height, size_t limit);

// What the page output of one sign needs to know besides its pages.
struct SignContext {
  int number = 0;
  uint8_t kind = kNoSign;
  int32_t width = 0;
  int32_t height = 0;
  int32_t type = 0;  // the sign type value of this file's s<n> key
};

struct FileContext {
  std::string name;
  bool preambleUser = false;
  int preambleCount = 0;
  bool programmableRn = false;
};

// Appends the page records of one sign in ascending page number; false when
// the file's processing ends (logged).
bool writeSignPages(const PageEntries& pages, const SignContext& sign, const FileContext& file, MessageBuffer& out,
                    GeneratorLog& log);

// One graphic record (open for the tests); nullopt when it is too large.
std::optional<GraphicRecord> buildGraphicRecord(const PageEntry& page, const SignContext& sign,
                                                const FileContext& file, GeneratorLog& log);

}  // namespace dbgen
