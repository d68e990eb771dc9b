/*
 * Walks forward through a text with one position, which moves only when a search succeeds.
 * Sections are looked for to the end of the text, keys only up to the next line that starts with
 * "[", so a caller finds the section first and then its keys. A run of CR and LF counts as one
 * line end, which makes empty lines vanish.
 */
#include "lookup.h"

namespace dbgen {

namespace {
bool isBreak(char c) { return c == '\r' || c == '\n'; }
}  // namespace

size_t TextCursor::lineEnd(size_t from) const {
  while (from < text_.size() && !isBreak(text_[from])) ++from;
  return from;
}

size_t TextCursor::skipBreaks(size_t from) const {
  while (from < text_.size() && isBreak(text_[from])) ++from;
  return from;
}

size_t TextCursor::nextLine(size_t from) const { return skipBreaks(lineEnd(from)); }

std::string TextCursor::cut(std::string_view value) {
  size_t nul = value.find('\0');
  return std::string(value.substr(0, nul));
}

// The name only has to match the start of a line. A cursor in the middle of a line skips the rest
// of that line first.
bool TextCursor::findSection(std::string_view name) {
  size_t p = pos_;
  // A section line starts the text or follows CR or LF.
  if (p > 0 && !isBreak(text_[p - 1])) p = nextLine(p);
  for (; p < text_.size(); p = nextLine(p)) {
    if (text_.substr(p, name.size()) == name) {
      size_t q = p + name.size();
      while (q < text_.size() && (text_[q] == ' ' || text_[q] == '\t' || isBreak(text_[q]))) ++q;
      pos_ = q;
      return true;
    }
  }
  return false;
}

TextCursor::Found TextCursor::findIndexedSection(std::string_view prefix, std::string_view suffix,
                                                 size_t maxIndex, std::string& index) {
  size_t p = pos_;
  if (p > 0 && !isBreak(text_[p - 1])) p = nextLine(p);
  for (; p < text_.size(); p = nextLine(p)) {
    if (text_.substr(p, prefix.size()) != prefix) continue;
    size_t end = lineEnd(p);
    std::string_view rest = text_.substr(p + prefix.size(), end - p - prefix.size());
    size_t at = rest.find(suffix);
    if (at == std::string_view::npos) continue;
    // For "[sign12T]" the suffix is found at 2, so the index is "12". A longer index ends the
    // search with the cursor where it was.
    if (at > maxIndex) return Found::TooLong;
    index = cut(rest.substr(0, at));
    size_t q = p + prefix.size() + at + suffix.size();
    while (q < text_.size() && (text_[q] == ' ' || text_[q] == '\t' || isBreak(text_[q]))) ++q;
    pos_ = q;
    return Found::Yes;
  }
  return Found::No;
}

// Unlike the section searches this one does not move to a line start first, so the cursor must
// already stand on one.
std::optional<std::string> TextCursor::findKey(std::string_view key) {
  for (size_t p = pos_; p < text_.size(); p = nextLine(p)) {
    if (text_[p] == '[') return std::nullopt;
    if (text_.substr(p, key.size()) == key) {
      size_t end = lineEnd(p);
      std::string value = cut(text_.substr(p + key.size(), end - p - key.size()));
      pos_ = skipBreaks(end);
      return value;
    }
  }
  return std::nullopt;
}

TextCursor::Found TextCursor::findIndexedKey(std::string_view prefix, size_t maxIndex, IndexedValue& out) {
  for (size_t p = pos_; p < text_.size(); p = nextLine(p)) {
    if (text_[p] == '[') return Found::No;
    if (text_.substr(p, prefix.size()) != prefix) continue;
    size_t end = lineEnd(p);
    std::string_view rest = text_.substr(p + prefix.size(), end - p - prefix.size());
    size_t eq = rest.find('=');
    if (eq == std::string_view::npos) continue;
    // Lines passed on the way to a match are behind the cursor afterwards; another family of keys
    // among them needs a cursor of its own.
    if (eq > maxIndex) return Found::TooLong;
    out.index = cut(rest.substr(0, eq));
    out.value = cut(rest.substr(eq + 1));
    pos_ = skipBreaks(end);
    return Found::Yes;
  }
  return Found::No;
}

}  // namespace dbgen
