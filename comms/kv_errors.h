#pragma once
// Kelvarin's error codes as data: each code's language key, the arguments
// its text takes and its built-in English text, which stands in whenever the
// language file has no fitting text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kelvarin.h"

namespace kelvarin {

// The values an error's text is formatted with, in the order of the text.
struct ErrorArgs {
  enum class Shape { None, Text, TextVersion, Char, Number, TextNumber, NumberText };

  ErrorArgs() = default;
  ErrorArgs(const char* t) : shape(Shape::Text), text(t) {}
  ErrorArgs(const std::string& t) : shape(Shape::Text), text(t.c_str()) {}
  ErrorArgs(char c) : shape(Shape::Char), character(c) {}
  ErrorArgs(int32_t n) : shape(Shape::Number), numbers{n} {}
  ErrorArgs(const char* t, int32_t major, int32_t minor, int32_t build)
      : shape(Shape::TextVersion), text(t), numbers{major, minor, build} {}
  ErrorArgs(const char* t, int32_t n) : shape(Shape::TextNumber), text(t), numbers{n} {}
  ErrorArgs(int32_t n, const char* t) : shape(Shape::NumberText), text(t), numbers{n} {}

  Shape shape = Shape::None;
  const char* text = nullptr;
  int32_t numbers[3] = {};
  char character = 0;
};

struct ErrorEntry {
  const char* key;
  ErrorArgs::Shape shape;
  const char* format;      // built-in English text; its conversions follow `shape`
  const char* bareFormat;  // text for the places that record the code without arguments
};

inline constexpr const char* kInvalidErrorKey = "kvInvalidError";

// The entry of a code 0..41; null for any other code.
const ErrorEntry* errorEntry(kv_error code);

// The text of `code` formatted with `args` in the current language, at most
// size - 1 characters: the language text where its conversions match the
// built-in text, else the built-in English text. A code outside 0..41 gets
// the text of "kvInvalidError" as it stands.
void formatErrorText(char* out, size_t size, kv_error code, const ErrorArgs& args);

// Copies text into out, cut at size - 1 characters.
void copyCut(char* out, size_t size, const char* text);

}  // namespace kelvarin
