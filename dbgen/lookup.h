// Text lookup in profile-shaped files as the generator does it: exact bytes,
// a cursor that walks forward, sections at line starts, keys at line starts
// up to the next section line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dbgen {

struct IndexedValue {
  std::string index;
  std::string value;
};

class TextCursor {
 public:
  explicit TextCursor(std::string_view text, size_t pos = 0) : text_(text), pos_(pos) {}

  size_t pos() const { return pos_; }

  // Finds a line that begins with name (e.g. "[console]") from the cursor on
  // and moves behind it and any blanks, tabs, CR and LF.
  bool findSection(std::string_view name);

  // An indexed section line: prefix, an index of at most maxIndex characters,
  // suffix on the same line ("[sign", "T]"). tooLong is set when the index
  // is longer; the search then stops.
  enum class Found { Yes, No, TooLong };
  Found findIndexedSection(std::string_view prefix, std::string_view suffix, size_t maxIndex,
                           std::string& index);

  // A key line ("al=") between the cursor and the next line that begins
  // with "["; the cursor moves behind the line.
  std::optional<std::string> findKey(std::string_view key);

  // An indexed key line: prefix, the index, then "=" on the same line.
  Found findIndexedKey(std::string_view prefix, size_t maxIndex, IndexedValue& out);

 private:
  size_t lineEnd(size_t from) const;
  size_t nextLine(size_t from) const;  // start of the line after the one at from
  size_t skipBreaks(size_t from) const;
  static std::string cut(std::string_view value);  // values are texts up to a NUL

  std::string_view text_;
  size_t pos_;
};

}  // namespace dbgen
