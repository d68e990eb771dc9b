// File access of the generator: whole-file reads, case-blind lookups of the
// names the project uses, the route and information file lists, and outputs
// that appear only when complete.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dbgen {

namespace fs = std::filesystem;

enum class ReadStatus { Ok, OpenFailed, StatFailed, ReadFailed };

ReadStatus readWholeFile(const fs::path& path, std::string& bytes);

// The path of an existing file or folder whose components match the given
// ones without regard to ASCII case (an exact match first); the path itself
// when nothing matches.
fs::path findNoCase(const fs::path& path);

// Route files: names of 8 characters, ".", 2 characters and "r" (any case).
bool isRouteFileName(const std::string& name);
// Information files: names ending in ".inf" (any case).
bool isInfoFileName(const std::string& name);
// The unsigned decimal number at the start of a name (0 without one),
// saturated far above any information number.
unsigned long long leadingNumber(const std::string& name);

// Route files in byte-wise name order.
std::vector<std::string> listRouteFiles(const fs::path& folder);
// Information files by number; equal numbers in byte-wise name order.
std::vector<std::string> listInfoFiles(const fs::path& folder);

// A file written under a temporary name in its final folder and renamed over
// the final name by commit(); removed when not committed.
class PendingFile {
 public:
  PendingFile() = default;
  ~PendingFile();
  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&&) = delete;
  PendingFile(const PendingFile&) = delete;

  bool create(const fs::path& finalPath);
  bool write(const void* data, size_t size);
  bool write(const std::string& bytes) { return write(bytes.data(), bytes.size()); }
  bool finish();  // closes the temporary file
  bool commit();  // renames it over the final name
  void discard();
  const fs::path& finalPath() const { return final_; }

 private:
  int fd_ = -1;
  fs::path temp_;
  fs::path final_;
};

}  // namespace dbgen
