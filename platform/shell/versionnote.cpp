#include "versionnote.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace shell {

namespace {

namespace fs = std::filesystem;

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

// ---------------------------------------------------------------------------
// Random access to the bytes of an ELF file. Callers check every range
// against size() first; read() fails only on an I/O error.

class Source {
 public:
  virtual ~Source() = default;
  virtual uint64_t size() const = 0;
  virtual bool read(uint64_t offset, size_t count, uint8_t* out) = 0;
};

class BytesSource final : public Source {
 public:
  explicit BytesSource(std::string_view bytes) : bytes_(bytes) {}
  uint64_t size() const override { return bytes_.size(); }
  bool read(uint64_t offset, size_t count, uint8_t* out) override {
    if (count > 0) std::memcpy(out, bytes_.data() + offset, count);
    return true;
  }

 private:
  std::string_view bytes_;
};

class FileSource final : public Source {
 public:
  FileSource(int fd, uint64_t size) : fd_(fd), size_(size) {}
  uint64_t size() const override { return size_; }
  bool read(uint64_t offset, size_t count, uint8_t* out) override {
    while (count > 0) {
      ssize_t n = ::pread(fd_, out, count, static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ec_ = lastError();
        return false;
      }
      if (n == 0) {  // the file became shorter while we read it
        ec_ = std::make_error_code(std::errc::io_error);
        return false;
      }
      out += n;
      offset += static_cast<uint64_t>(n);
      count -= static_cast<size_t>(n);
    }
    return true;
  }
  const std::error_code& error() const { return ec_; }

 private:
  int fd_;
  uint64_t size_;
  std::error_code ec_;
};

// ---------------------------------------------------------------------------
// ELF structures, read field by field in the file's byte order.

constexpr uint8_t kClass32 = 1, kClass64 = 2;
constexpr uint8_t kDataLittle = 1, kDataBig = 2;
constexpr uint32_t kPtNote = 4;
constexpr uint32_t kShtNote = 7;
// A real note area holds a few hundred bytes; a garbled header may claim
// gigabytes. Areas above this are skipped, and no file is scanned for more
// than the budget in all.
constexpr uint64_t kMaxNoteArea = 1u << 20;
constexpr uint64_t kNoteBudget = 4u << 20;

struct Elf {
  bool is64 = false;
  bool big = false;

  uint16_t u16(const uint8_t* p) const {
    return big ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[1] << 8 | p[0]);
  }
  uint32_t u32(const uint8_t* p) const {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(p[big ? i : 3 - i]) << (8 * (3 - i));
    return v;
  }
  uint64_t u64(const uint8_t* p) const {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(p[big ? i : 7 - i]) << (8 * (7 - i));
    return v;
  }
  // An address-sized field.
  uint64_t word(const uint8_t* p) const { return is64 ? u64(p) : u32(p); }
};

bool inFile(uint64_t offset, uint64_t size, uint64_t fileSize) {
  return size <= fileSize && offset <= fileSize - size;
}

uint64_t alignUp(uint64_t value, uint64_t align) { return (value + align - 1) & ~(align - 1); }

// Walks the notes of one area (each: name size, descriptor size, type, the
// name and the descriptor, each padded to the area's alignment).
std::optional<VersionNumbers> scanNotes(const Elf& elf, const std::vector<uint8_t>& area, uint64_t areaAlign) {
  // 8-byte notes (GNU properties) pad to 8; everything else to 4.
  const uint64_t align = areaAlign == 8 ? 8 : 4;
  const uint8_t* p = area.data();
  const uint64_t size = area.size();
  uint64_t pos = 0;
  while (size - pos >= 12) {
    const uint32_t nameSize = elf.u32(p + pos);
    const uint32_t descSize = elf.u32(p + pos + 4);
    const uint32_t type = elf.u32(p + pos + 8);
    const uint64_t descAt = alignUp(pos + 12 + uint64_t(nameSize), align);
    const uint64_t end = descAt + descSize;
    if (end > size) break;
    const uint8_t* name = p + pos + 12;
    if (type == kVersionNoteType && descSize == 16 && nameSize == kVersionNoteName.size() + 1 &&
        std::memcmp(name, kVersionNoteName.data(), kVersionNoteName.size()) == 0 &&
        name[kVersionNoteName.size()] == 0) {
      VersionNumbers numbers;
      for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = elf.u32(p + descAt + 4 * i);
      return numbers;
    }
    pos = alignUp(end, align);
    if (pos >= size) break;
  }
  return std::nullopt;
}

class NoteFinder {
 public:
  explicit NoteFinder(Source& source) : source_(source) {}

  std::optional<VersionNumbers> find() {
    uint8_t header[64] = {};
    const uint64_t fileSize = source_.size();
    if (fileSize < 52 || !source_.read(0, fileSize < 64 ? 52 : 64, header)) return std::nullopt;
    if (std::memcmp(header, "\x7f" "ELF", 4) != 0) return std::nullopt;
    if (header[4] != kClass32 && header[4] != kClass64) return std::nullopt;
    if (header[5] != kDataLittle && header[5] != kDataBig) return std::nullopt;
    elf_.is64 = header[4] == kClass64;
    elf_.big = header[5] == kDataBig;
    if (elf_.is64 && fileSize < 64) return std::nullopt;

    const uint8_t* h = header;
    Table programs, sections;
    if (elf_.is64) {
      programs = {elf_.u64(h + 32), elf_.u16(h + 54), elf_.u16(h + 56)};
      sections = {elf_.u64(h + 40), elf_.u16(h + 58), elf_.u16(h + 60)};
    } else {
      programs = {elf_.u32(h + 28), elf_.u16(h + 42), elf_.u16(h + 44)};
      sections = {elf_.u32(h + 32), elf_.u16(h + 46), elf_.u16(h + 48)};
    }
    // Program headers: type, offset, file size, alignment.
    const Fields programFields = elf_.is64 ? Fields{56, 0, 8, 32, 48} : Fields{32, 0, 4, 16, 28};
    if (auto found = scanTable(programs, programFields, kPtNote)) return found;
    // Section headers, for files without program headers (objects) or
    // with the note outside every PT_NOTE.
    const Fields sectionFields = elf_.is64 ? Fields{64, 4, 24, 32, 48} : Fields{40, 4, 16, 20, 32};
    return scanTable(sections, sectionFields, kShtNote);
  }

 private:
  struct Table {
    uint64_t offset = 0;
    uint16_t entrySize = 0;
    uint16_t count = 0;
  };
  // Where an entry of a header table keeps what we need.
  struct Fields {
    uint16_t entrySize;
    uint16_t type, offset, size, align;
  };

  std::optional<VersionNumbers> scanTable(const Table& table, const Fields& fields, uint32_t noteType) {
    if (table.count == 0 || table.entrySize != fields.entrySize) return std::nullopt;
    const uint64_t bytes = uint64_t(table.count) * table.entrySize;
    if (!inFile(table.offset, bytes, source_.size())) return std::nullopt;
    std::vector<uint8_t> entries(bytes);
    if (!source_.read(table.offset, entries.size(), entries.data())) return std::nullopt;
    for (uint16_t i = 0; i < table.count; ++i) {
      const uint8_t* e = entries.data() + uint64_t(i) * table.entrySize;
      if (elf_.u32(e + fields.type) != noteType) continue;
      const uint64_t offset = elf_.word(e + fields.offset);
      const uint64_t size = elf_.word(e + fields.size);
      const uint64_t align = elf_.word(e + fields.align);
      if (size < 12 || size > kMaxNoteArea || !inFile(offset, size, source_.size())) continue;
      if (size > budget_) return std::nullopt;
      budget_ -= size;
      std::vector<uint8_t> area(size);
      if (!source_.read(offset, area.size(), area.data())) return std::nullopt;
      if (auto found = scanNotes(elf_, area, align)) return found;
    }
    return std::nullopt;
  }

  Source& source_;
  Elf elf_;
  uint64_t budget_ = kNoteBudget;
};

// Opens an ordinary file without waiting (a pipe in its place must not
// block us); -1 with ec set when it cannot be opened, -1 with ec clear when
// it is no ordinary file.
int openOrdinary(const fs::path& file, std::error_code& ec, uint64_t& size) {
  ec.clear();
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    ec = lastError();
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ec = lastError();
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  size = static_cast<uint64_t>(st.st_size);
  return fd;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A value as the shell would take it: double quotes keep everything but
// their own backslash escapes of " \ ` $, single quotes keep everything,
// an unquoted backslash takes the next character literally, unquoted
// trailing blanks are dropped.
std::string unquote(std::string_view raw) {
  while (!raw.empty() && isBlank(raw.front())) raw.remove_prefix(1);
  std::string value;
  size_t kept = 0;  // the length that trailing-blank removal must not cut into
  enum { Plain, Double, Single } state = Plain;
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    switch (state) {
      case Plain:
        if (c == '"') {
          state = Double;
        } else if (c == '\'') {
          state = Single;
        } else if (c == '\\' && i + 1 < raw.size()) {
          value.push_back(raw[++i]);
          kept = value.size();
        } else {
          value.push_back(c);
          if (!isBlank(c)) kept = value.size();
        }
        break;
      case Double:
        if (c == '"') {
          state = Plain;
        } else if (c == '\\' && i + 1 < raw.size() && std::strchr("\"\\`$", raw[i + 1]) != nullptr) {
          value.push_back(raw[++i]);
        } else {
          value.push_back(c);
        }
        kept = value.size();
        break;
      case Single:
        if (c == '\'') {
          state = Plain;
        } else {
          value.push_back(c);
        }
        kept = value.size();
        break;
    }
  }
  value.resize(kept);
  return value;
}

}  // namespace

std::optional<VersionNumbers> findVersionNote(std::string_view elf) {
  BytesSource source(elf);
  return NoteFinder(source).find();
}

std::optional<VersionNumbers> readVersionNote(const fs::path& file, std::error_code& ec) {
  uint64_t size = 0;
  int fd = openOrdinary(file, ec, size);
  if (fd < 0) return std::nullopt;
  FileSource source(fd, size);
  std::optional<VersionNumbers> numbers = NoteFinder(source).find();
  ec = source.error();
  ::close(fd);
  if (ec) return std::nullopt;
  return numbers;
}

std::string osReleasePrettyName(std::string_view text) {
  std::optional<std::string> name;
  constexpr std::string_view key = "PRETTY_NAME";
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    if (!line.starts_with(key)) continue;
    line.remove_prefix(key.size());
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    if (line.empty() || line.front() != '=') continue;
    // A later assignment overrides an earlier one, as when the file is sourced.
    name = unquote(line.substr(1));
  }
  return name ? *name : std::string("Linux");
}

std::optional<std::string> readOsRelease(std::error_code& ec, const std::vector<fs::path>& candidates) {
  // os-release is a few hundred bytes; more than this is not one.
  constexpr size_t kMaxText = 64 * 1024;
  for (const fs::path& file : candidates) {
    uint64_t size = 0;
    int fd = openOrdinary(file, ec, size);
    if (fd < 0) {
      if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) {
        ec.clear();
        continue;
      }
      if (!ec) continue;  // no ordinary file: as if missing
      return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ec = lastError();
        ::close(fd);
        return std::nullopt;
      }
      if (n == 0) break;
      text.append(buffer, static_cast<size_t>(n));
      if (text.size() >= kMaxText) break;
    }
    ::close(fd);
    return text;
  }
  ec.clear();
  return std::nullopt;
}

std::optional<std::string> kernelRelease(std::error_code& ec) {
  ec.clear();
  struct utsname names {};
  if (::uname(&names) != 0) {
    ec = lastError();
    return std::nullopt;
  }
  return std::string(names.release);
}

std::string osVersionText(std::string_view osRelease, std::string_view kernel) {
  std::string text = osReleasePrettyName(osRelease);
  text += ' ';
  text += kernel;
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace shell
