/*
 * Builds small ELF images in memory and checks what the version note reader makes of them, then
 * does the same for files on disk and for os-release text. The path for ELF cases is note() or
 * ourNote() for the note bytes, elfFile() to wrap them in headers, then findVersionNote(), or
 * writeFile() and readVersionNote() when a real file is needed. Because the images come from the
 * same Layout that the expectations use, the offsets worked out in elfFile() are repeated as plain
 * numbers in some tests and must change together with it. The permission tests run their check
 * through asOrdinaryUser and skip when the privileges could not be dropped.
 */
#include "versionnote.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "ordinary_user.h"

namespace {

namespace fs = std::filesystem;
using shell::VersionNumbers;

// ---------------------------------------------------------------------------
// A minimal ELF file, built field by field: the header, one PT_NOTE program
// header, the note area, then a section table (the null section and one
// SHT_NOTE section over the same area).

struct Layout {
  // The tests fill this struct by position, as in {true, false, true, true}, so the order of the
  // fields is part of its use.
  bool is64 = true;
  bool big = false;
  bool programHeader = true;
  bool sectionHeader = true;
  // This is only the alignment the headers declare. The padding inside the notes comes from the
  // align argument of note(), and the two must agree, since the reader steps by the declared
  // value.
  uint32_t align = 4;  // of the note area
};

class Writer {
 public:
  explicit Writer(bool big) : big_(big) {}
  void u8(uint8_t v) { bytes_.push_back(char(v)); }
  void u16(uint16_t v) { put(v, 2); }
  void u32(uint32_t v) { put(v, 4); }
  void u64(uint64_t v) { put(v, 8); }
  // An address-sized field: 8 bytes in a 64-bit file, 4 in a 32-bit one, where the upper half is
  // dropped.
  void word(bool is64, uint64_t v) { is64 ? u64(v) : u32(uint32_t(v)); }
  void raw(std::string_view s) { bytes_.append(s); }
  // Pads relative to the start of this buffer. A note built in its own Writer ends on a multiple
  // of its alignment, so notes can be joined by plain concatenation and stay aligned.
  void padTo(size_t align) {
    while (bytes_.size() % align != 0) bytes_.push_back('\0');
  }
  std::string& bytes() { return bytes_; }

 private:
  // Emits the n low bytes of v, most significant first when big_ is set. With v = 0x5442 and n = 2
  // the shifts are 8 then 0 for big-endian, giving 54 42, and 0 then 8 for little-endian, giving
  // 42 54.
  void put(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) {
      const int shift = 8 * (big_ ? n - 1 - i : i);
      bytes_.push_back(char((v >> shift) & 0xff));
    }
  }
  bool big_;
  std::string bytes_;
};

// One note: sizes, type, the name (NUL included in `name` when wanted) and
// the descriptor, each padded to `align`.
std::string note(bool big, std::string_view name, uint32_t type, const std::vector<uint32_t>& desc,
                 uint32_t align = 4, uint32_t descSize = UINT32_MAX) {
  Writer w(big);
  w.u32(uint32_t(name.size()));
  // UINT32_MAX means "the true size of desc"; another value is written as given, which lets a test
  // declare a descriptor longer than the bytes that follow.
  w.u32(descSize == UINT32_MAX ? uint32_t(desc.size() * 4) : descSize);
  w.u32(type);
  w.raw(name);
  w.padTo(align);
  for (uint32_t d : desc) w.u32(d);
  w.padTo(align);
  return w.bytes();
}

// The length 6 is spelled out because a string_view made from the bare literal would stop before
// the NUL, which the reader counts in the name size. At alignment 4 the note takes 36 bytes: 12 of
// sizes and type, the name padded up to 20, then 16 of numbers.
std::string ourNote(bool big, const VersionNumbers& v, uint32_t align = 4) {
  return note(big, std::string_view("Tibro\0", 6), shell::kVersionNoteType, {v[0], v[1], v[2], v[3]}, align);
}

// The header comes first but holds the offsets of what follows, so all positions are computed
// before a byte is written. The padTo(8) calls further down must then land exactly on notesAt and
// shoff.
std::string elfFile(const Layout& l, const std::string& notes) {
  Writer w(l.big);
  const uint16_t ehsize = l.is64 ? 64 : 52;
  const uint16_t phentsize = l.is64 ? 56 : 32;
  const uint16_t shentsize = l.is64 ? 64 : 40;
  const uint64_t phoff = l.programHeader ? ehsize : 0;
  // Rounded up to a multiple of 8. With a program header this is 64 + 56 = 120 in a 64-bit file,
  // and 52 + 32 = 84, rounded to 88, in a 32-bit one.
  const uint64_t notesAt = (ehsize + (l.programHeader ? phentsize : 0) + 7) / 8 * 8;
  const uint64_t shoff = l.sectionHeader ? (notesAt + notes.size() + 7) / 8 * 8 : 0;

  w.raw("\x7f" "ELF");
  w.u8(l.is64 ? 2 : 1);
  w.u8(l.big ? 2 : 1);
  w.u8(1);  // EI_VERSION
  while (w.bytes().size() < 16) w.u8(0);
  w.u16(2);   // ET_EXEC
  w.u16(62);  // machine: any
  w.u32(1);
  w.word(l.is64, 0);  // entry
  w.word(l.is64, phoff);
  w.word(l.is64, shoff);
  w.u32(0);  // flags
  w.u16(ehsize);
  // The entry sizes are written even when a table is absent; its count of 0 is what makes the
  // reader pass it over. For a table that is present the reader insists on exactly these sizes.
  w.u16(phentsize);
  w.u16(l.programHeader ? 1 : 0);
  w.u16(shentsize);
  w.u16(l.sectionHeader ? 2 : 0);
  w.u16(0);  // section name table index
  if (l.programHeader) {
    w.u32(4);  // PT_NOTE
    // The two classes order the fields differently: flags come second in a 64-bit entry and next
    // to last in a 32-bit one. This puts the file offset at byte 8 or 4, where the reader looks
    // for it.
    if (l.is64) {
      w.u32(4);  // flags
      w.u64(notesAt);
      w.u64(notesAt);
      w.u64(notesAt);
      w.u64(notes.size());
      w.u64(notes.size());
      w.u64(l.align);
    } else {
      w.u32(uint32_t(notesAt));
      w.u32(uint32_t(notesAt));
      w.u32(uint32_t(notesAt));
      w.u32(uint32_t(notes.size()));
      w.u32(uint32_t(notes.size()));
      w.u32(4);  // flags
      w.u32(l.align);
    }
  }
  w.padTo(8);
  w.raw(notes);
  if (l.sectionHeader) {
    w.padTo(8);
    // ELF reserves entry 0. Its type is 0, so the scan moves on to the note section after it.
    w.bytes().append(shentsize, '\0');  // the null section
    w.u32(0);  // name
    w.u32(7);  // SHT_NOTE
    w.word(l.is64, 2);  // SHF_ALLOC
    w.word(l.is64, notesAt);
    w.word(l.is64, notesAt);
    w.word(l.is64, notes.size());
    w.u32(0);
    w.u32(0);
    w.word(l.is64, l.align);
    w.word(l.is64, 0);
  }
  return w.bytes();
}

const VersionNumbers kRelease{3, 3, 0, 0};

// ---------------------------------------------------------------------------

TEST(VersionNote, FoundInEveryClassByteOrderAndHeaderKind) {
  struct Case {
    const char* what;
    Layout layout;
  };
  const Case cases[] = {
      {"64-bit little-endian, both tables", {true, false, true, true}},
      {"32-bit little-endian, both tables", {false, false, true, true}},
      {"64-bit big-endian, both tables", {true, true, true, true}},
      {"32-bit big-endian, both tables", {false, true, true, true}},
      {"program headers only", {true, false, true, false}},
      {"sections only (an object file)", {false, true, false, true}},
  };
  for (const Case& c : cases) {
    // 40000 and 65535 do not fit a signed 16-bit number, and 3 read in the wrong byte order would
    // become 0x03000000, so both narrowing and swapping would show.
    const VersionNumbers v{3, 40000, 65535, 7};
    const auto found = shell::findVersionNote(elfFile(c.layout, ourNote(c.layout.big, v)));
    // An assertion, not an expectation, because the next line dereferences the result.
    ASSERT_TRUE(found.has_value()) << c.what;
    EXPECT_EQ(*found, v) << c.what;
  }
}

TEST(VersionNote, WalksPastOtherNotesWithTheirPadding) {
  // The first two notes take 36 bytes each, so ours starts at 72. The second has our type and a
  // 16-byte descriptor; only its name size, 5 instead of 6, tells it apart.
  const bool big = false;
  // A GNU build-id (name padded from 4), a name of 5 bytes (padded to 8) and
  // then ours.
  const std::string notes = note(big, std::string_view("GNU\0", 4), 3, {1, 2, 3, 4, 5}) +
                            note(big, std::string_view("Tibr\0", 5), shell::kVersionNoteType, {9, 9, 9, 9}) +
                            ourNote(big, kRelease);
  EXPECT_EQ(shell::findVersionNote(elfFile({}, notes)), kRelease);

  // An 8-aligned area (GNU properties): a descriptor of 12 bytes is padded
  // to 16 before the next note.
  Layout eight;
  eight.align = 8;
  // The first note is 12 + 4 + 12 = 28 bytes, padded to 32. A reader stepping by 4 would look for
  // the next note at 28, inside the padding.
  const std::string aligned8 = note(big, std::string_view("GNU\0", 4), 5, {0xc0000002, 4, 3}, 8) +
                               ourNote(big, kRelease, 8);
  EXPECT_EQ(shell::findVersionNote(elfFile(eight, aligned8)), kRelease);
}

TEST(VersionNote, NotesThatAreNotOursAreIgnored) {
  const bool big = false;
  const uint32_t type = shell::kVersionNoteType;
  struct Case {
    const char* what;
    std::string notes;
  };
  // Each case departs from a valid note in one respect. In the last one the area holds 32 bytes
  // while the declared descriptor would end at 36, so the walk stops there.
  const Case cases[] = {
      {"another owner", note(big, std::string_view("Tibra\0", 6), type, {3, 3, 0, 0})},
      {"owner without its NUL", note(big, "Tibro", type, {3, 3, 0, 0})},
      {"a longer owner", note(big, std::string_view("TibroX\0", 7), type, {3, 3, 0, 0})},
      {"another type", note(big, std::string_view("Tibro\0", 6), type + 1, {3, 3, 0, 0})},
      {"three numbers", note(big, std::string_view("Tibro\0", 6), type, {3, 3, 0})},
      {"a descriptor running past the area",
       note(big, std::string_view("Tibro\0", 6), type, {3, 3, 0}, 4, 16)},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(shell::findVersionNote(elfFile({}, c.notes)).has_value()) << c.what;
  }
}

TEST(VersionNote, NoElfFileGivesNothing) {
  const std::string valid = elfFile({}, ourNote(false, kRelease));
  std::string badClass = valid, badOrder = valid, badMagic = valid;
  // Bytes 4 and 5 of the header are the class and the byte order, each valid only as 1 or 2. The
  // 40-byte prefix is shorter than even a 32-bit header of 52 bytes.
  badClass[4] = 3;
  badOrder[5] = 0;
  badMagic[1] = 'e';
  for (const std::string& bytes : {std::string(), std::string("#!/bin/sh\necho hi\n"), badClass, badOrder,
                                   badMagic, std::string(valid.data(), 40)}) {
    EXPECT_FALSE(shell::findVersionNote(bytes).has_value());
  }
}

// Every prefix of a file (a program cut short on the disk) gives either the
// note, when the bytes it needs are there, or nothing.
TEST(VersionNote, TruncatedFilesNeverReadBeyondTheirEnd) {
  for (const Layout& layout : {Layout{true, false, true, true}, Layout{false, true, true, true}}) {
    const std::string notes = note(layout.big, std::string_view("GNU\0", 4), 3, {1, 2}) +
                              ourNote(layout.big, kRelease);
    const std::string valid = elfFile(layout, notes);
    // The note is found through the program header, so a cut section table after this point does
    // no harm. Before it the section table cannot help either, as it lies behind the notes.
    const size_t notesEnd = (layout.is64 ? 120 : 88) + notes.size();  // header, one entry, padding
    for (size_t n = 0; n < valid.size(); ++n) {
      // A copy of exactly n bytes, so that the sanitizer sees any read past it.
      std::unique_ptr<char[]> cut(new char[n ? n : 1]);
      std::memcpy(cut.get(), valid.data(), n);
      const auto found = shell::findVersionNote(std::string_view(cut.get(), n));
      if (n < notesEnd) {
        EXPECT_FALSE(found.has_value()) << n;
      } else {
        EXPECT_EQ(found, kRelease) << n;
      }
    }
  }
}

TEST(VersionNote, GarbledHeadersNeverCrash) {
  for (const Layout& layout : {Layout{true, false, true, true}, Layout{false, true, true, true}}) {
    const std::string valid = elfFile(layout, ourNote(layout.big, kRelease));
    // No result is checked, since some of these changes leave the note readable; the test is that
    // each call returns.
    for (size_t i = 0; i < valid.size(); ++i) {
      for (uint8_t value : {uint8_t(0x00), uint8_t(0x7f), uint8_t(0xff)}) {
        std::string bytes = valid;
        bytes[i] = char(value);
        (void)shell::findVersionNote(bytes);
      }
    }
  }

  // Sizes and offsets at their limits, in both tables.
  Layout l;
  std::string bytes = elfFile(l, ourNote(false, kRelease));
  std::string huge = bytes;
  // The program header starts at 64, right behind the file header. A size of all ones exceeds the
  // largest area the reader accepts, so that entry is skipped and the search goes on to the
  // sections.
  for (size_t at : {size_t(64 + 8), size_t(64 + 32)}) {  // p_offset, p_filesz
    std::memset(huge.data() + at, 0xff, 8);
  }
  EXPECT_EQ(shell::findVersionNote(huge), kRelease);  // the section still finds it
  std::memset(huge.data() + 40, 0xff, 8);             // e_shoff
  EXPECT_FALSE(shell::findVersionNote(huge).has_value());
  std::string many = bytes;
  // 65535 entries of 56 bytes make over 3.6 million bytes, far more than the file, so the whole
  // program table is refused before anything is allocated for it.
  many[56] = char(0xff);  // e_phnum 0xffff with a table that runs past the end
  many[57] = char(0xff);
  EXPECT_EQ(shell::findVersionNote(many), kRelease);
}

// ---------------------------------------------------------------------------
// Files

class TempDir {
 public:
  // mkdtemp fills in the X characters in place, hence the writable string, and makes the folder
  // with mode 0700. Opening it to 0755 lets another user reach the files, so a refusal comes from
  // the mode of the file itself.
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "versionnote-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    ::chmod(path_.c_str(), 0755);
  }
  ~TempDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// The stream is closed on return, so the bytes are flushed before a test opens the file.
void writeFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

TEST(VersionNoteFile, ReadsTheNoteOfAFile) {
  TempDir dir;
  writeFile(dir / "prog", elfFile({false, true, true, true}, ourNote(true, {1, 2, 32768, 4})));
  std::error_code ec;
  // The parentheses around the braced value are needed: the macro would otherwise split it at its
  // commas.
  EXPECT_EQ(shell::readVersionNote(dir / "prog", ec), (VersionNumbers{1, 2, 32768, 4}));
  EXPECT_FALSE(ec);
}

TEST(VersionNoteFile, MissingFolderPipeAndForeignProgram) {
  TempDir dir;
  std::error_code ec;
  EXPECT_FALSE(shell::readVersionNote(dir / "missing", ec).has_value());
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);

  // A folder or a pipe has no note; the pipe must not block the open.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
  // Appending "" names the folder itself. ec still holds the error of the missing file here, so
  // this also checks that a call clears it.
  for (const fs::path& p : {dir / "", dir / "pipe"}) {
    EXPECT_FALSE(shell::readVersionNote(p, ec).has_value()) << p;
    EXPECT_FALSE(ec) << p << ": " << ec.message();
  }

  // This test program is an ELF file that carries no note of ours.
  EXPECT_FALSE(shell::readVersionNote("/proc/self/exe", ec).has_value());
  EXPECT_FALSE(ec) << ec.message();
}

TEST(VersionNoteFile, AnUnreadableFileSetsTheError) {
  TempDir dir;
  const fs::path file = dir / "prog";
  writeFile(file, elfFile({}, ourNote(false, kRelease)));
  ::chmod(file.c_str(), 0);
  // Mode 0 does not stop root, so the read has to happen as an ordinary user. The outcome comes
  // back as the return value: 0 when the read failed with permission_denied, 1 otherwise.
  const int r = testsupport::asOrdinaryUser([&] {
    std::error_code ec;
    const bool found = shell::readVersionNote(file, ec).has_value();
    return !found && ec == std::errc::permission_denied ? 0 : 1;
  });
  if (r == testsupport::kNotDropped) GTEST_SKIP() << testsupport::kNotDroppedMessage;
  EXPECT_EQ(r, 0);
}

// ---------------------------------------------------------------------------
// os-release

TEST(OsRelease, PrettyNameAsTheShellReadsIt) {
  struct Case {
    const char* text;
    const char* name;
  };
  // An assignment with nothing after the equals sign gives an empty name, while only a text
  // without the key falls back to "Linux". Unquoted trailing blanks go because just 5 characters
  // of "Plain   " are marked as kept; inside quotes every character is, so "  Spaced  " keeps all
  // 10.
  const Case cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME='Single 1.0'\n", "Single 1.0"},
      {"PRETTY_NAME=Plain\n", "Plain"},
      {"PRETTY_NAME=Plain   \n", "Plain"},
      {"PRETTY_NAME=\"  Spaced  \"\n", "  Spaced  "},
      {"PRETTY_NAME=\"Say \\\"hi\\\" \\$HOME \\`x\\` \\\\ end\"\n", "Say \"hi\" $HOME `x` \\ end"},
      {"PRETTY_NAME=\"C:\\dos\"\n", "C:\\dos"},               // other escapes stay as written
      {"PRETTY_NAME='it''s'\n", "its"},                        // adjacent quotes run together
      {"PRETTY_NAME=One\\ Two\n", "One Two"},
      {"PRETTY_NAME=\"Open\n", "Open"},                        // an unclosed quote ends with the line
      {"PRETTY_NAME=\"Windows line\"\r\nID=x\r\n", "Windows line"},
      {"# PRETTY_NAME=\"comment\"\nPRETTY_NAME=\"real\"\n", "real"},
      {"PRETTY_NAME=\"first\"\nPRETTY_NAME=\"second\"\n", "second"},
      {"PRETTY_NAMES=\"other key\"\nXPRETTY_NAME=no\n", "Linux"},
      {"PRETTY_NAME=\n", ""},
      {"NAME=Foo\n", "Linux"},
      {"", "Linux"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shell::osReleasePrettyName(c.text), c.name) << c.text;
  }
}

TEST(OsRelease, VersionTextIsNameBlankKernelTrimmed) {
  EXPECT_EQ(shell::osVersionText("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "6.1.0-18-amd64"),
            "Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64");
  // Only the ends are trimmed: the name's two trailing blanks and the separator stay as three
  // blanks in the middle.
  EXPECT_EQ(shell::osVersionText("PRETTY_NAME=\"  Spaced  \"\n", "5.10 "), "Spaced   5.10");
  EXPECT_EQ(shell::osVersionText("PRETTY_NAME=\n", "6.1"), "6.1");
  EXPECT_EQ(shell::osVersionText("ID=x\n", "6.1"), "Linux 6.1");
  EXPECT_EQ(shell::osVersionText("PRETTY_NAME=Name\n", ""), "Name");
  // Joined, this is three blanks and nothing else, which must give an empty text.
  EXPECT_EQ(shell::osVersionText("PRETTY_NAME=\" \"\n", " "), "");
}

TEST(OsRelease, FirstExistingFileIsRead) {
  TempDir dir;
  writeFile(dir / "usr-os-release", "PRETTY_NAME=\"Usr\"\n");
  std::error_code ec;
  EXPECT_EQ(shell::readOsRelease(ec, {dir / "etc-os-release", dir / "usr-os-release"}), "PRETTY_NAME=\"Usr\"\n");
  EXPECT_FALSE(ec);
  // Now both files exist, and the order of the candidates decides.
  writeFile(dir / "etc-os-release", "PRETTY_NAME=\"Etc\"\n");
  EXPECT_EQ(shell::readOsRelease(ec, {dir / "etc-os-release", dir / "usr-os-release"}), "PRETTY_NAME=\"Etc\"\n");

  // None there: nothing, and no error.
  EXPECT_FALSE(shell::readOsRelease(ec, {dir / "none", dir / "none" / "deeper", dir / ""}).has_value());
  // The first two paths do not exist and the third is a folder, which counts as missing too.
  EXPECT_FALSE(ec) << ec.message();
}

TEST(OsRelease, AnUnreadableFileSetsTheError) {
  TempDir dir;
  const fs::path file = dir / "os-release";
  writeFile(file, "PRETTY_NAME=x\n");
  ::chmod(file.c_str(), 0);
  const int r = testsupport::asOrdinaryUser([&] {
    std::error_code ec;
    // A file that exists but cannot be read ends the search. Had the reader gone on to the missing
    // candidate, ec would have come back clear.
    const bool read = shell::readOsRelease(ec, {file, dir / "missing"}).has_value();
    return !read && ec == std::errc::permission_denied ? 0 : 1;
  });
  if (r == testsupport::kNotDropped) GTEST_SKIP() << testsupport::kNotDroppedMessage;
  EXPECT_EQ(r, 0);
}

TEST(OsRelease, KernelReleaseIsTheRunningKernels) {
  std::ifstream in("/proc/sys/kernel/osrelease");
  std::string expected;
  // getline drops the newline that ends the proc file, which the release from uname does not have.
  std::getline(in, expected);
  std::error_code ec;
  EXPECT_EQ(shell::kernelRelease(ec), expected);
  EXPECT_FALSE(ec);
}

}  // namespace
