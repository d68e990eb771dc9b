#pragma once
// Reads a zip archive back for the tests: its entries' names and contents
// in stored order; nullopt when it is not a readable archive.
#include <zip.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zipread {

using Entries = std::vector<std::pair<std::string, std::string>>;

inline std::optional<Entries> readArchive(const std::filesystem::path& archive) {
  int error = 0;
  zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!za) return std::nullopt;
  Entries entries;
  const zip_int64_t count = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_file_t* f = nullptr;
    if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(f = zip_fopen_index(za, zip_uint64_t(i), 0))) {
      zip_discard(za);
      return std::nullopt;
    }
    std::string data(size_t(st.size), '\0');
    const zip_int64_t n = zip_fread(f, data.data(), data.size());
    zip_fclose(f);
    if (n != zip_int64_t(data.size())) {
      zip_discard(za);
      return std::nullopt;
    }
    entries.emplace_back(st.name, std::move(data));
  }
  zip_discard(za);
  return entries;
}

inline std::vector<std::string> entryNames(const Entries& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.first);
  return names;
}

}  // namespace zipread
