#pragma once
// The language file: texts by dialling code and key, read from language.ini
// (its format is described at the top of data/language.ini).
#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace corvanelang {

// One language's texts (UTF-8). Keys are kept as written and once more folded
// to lower case, so that either kind of lookup is a single map search.
class LanguageTexts {
 public:
  // The first line of a key wins; later ones are ignored.
  void add(std::string key, std::string text);
  const std::string* find(std::string_view key, bool caseSensitive) const;
  int32_t size() const { return static_cast<int32_t>(exact_.size()); }

 private:
  std::unordered_map<std::string, std::string> exact_;
  std::unordered_map<std::string, std::string> folded_;
};

using LanguageFile = std::map<int32_t, LanguageTexts>;

LanguageFile parseLanguageFile(std::istream& in);
// A file that cannot be opened gives no languages.
LanguageFile readLanguageFile(const std::filesystem::path& path);

// Folds ASCII letters to lower case; keys are ASCII words.
std::string foldKey(std::string_view key);

}  // namespace corvanelang
