/*
 * Runs the profile reader and writer against real files and compares whole file contents, so that
 * a byte changed outside the edited key or section shows up. Each test works in its own temporary
 * folder: put lays down the starting bytes, a profile call follows, and contents reads back what
 * is on disk. Most tests are tables of cases run in a loop. The later tests cover refused names
 * and values, failed writes and writes that are skipped, where the old file has to survive
 * untouched.
 */
#include "profile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include <sys/stat.h>

#include "ordinary_user.h"
#include "shell.h"

namespace {

namespace fs = std::filesystem;
using profile::WriteStatus;

class Profile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "profile-test-XXXXXX").string();
    // mkdtemp replaces the X characters inside the string itself, so the pattern must be writable
    // and holds the real folder name only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "tibro.ini";
  }
  void TearDown() override {
    // A test may end with the folder's write bit taken away, and remove_all could not delete the
    // entries in it then.
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  // A failed ASSERT returns from put only, not from the test that called it; the test goes on with
  // whatever file is there.
  void put(const std::string& bytes) {
    std::error_code ec;
    ASSERT_TRUE(shell::replaceFile(file_, bytes, ec)) << ec.message();
  }
  // Gives nullopt when the file cannot be read, which lets a case expect "no file" with the same
  // comparison as it expects bytes.
  std::optional<std::string> contents() {
    std::error_code ec;
    return shell::readFile(file_, ec);
  }
  // Directory order is unspecified, so comparing the result with a list is sound only for a single
  // entry, as in the failed-write test.
  std::vector<std::string> entries() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    return names;
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(Profile, ReadString) {
  // CR LF and bare LF are mixed on purpose, and the last line has no break at all. The second
  // setup header, blanks and all, ends the first section just as another name would.
  put("k=top\r\n"
      "[Setup]\r\n"
      "Path = C:\\Data  \r\n"
      "Quoted=\"  spaced  \"\n"
      "Single='x'\r\n"
      "Unmatched=\"abc'\r\n"
      "OnlyOne=\"\r\n"
      "NoneLeft=\"\"\r\n"
      "Inner=a \"b\" c\r\n"
      "Tabs=\t v \t\r\n"
      "Dup=first\r\n"
      "dup=second\r\n"
      "Empty=\r\n"
      "NoEquals\r\n"
      "  [ setup ]  \r\n"
      "Late=1\r\n"
      "[Other]\n"
      "Path=other");
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  // Blanks go before quotes do, so Quoted keeps the blanks inside its quotes. OnlyOne keeps its
  // single quote, because a pair needs at least two characters, and Unmatched keeps both of its
  // differing ones.
  const Case cases[] = {
      {"Setup", "Path", "C:\\Data"},
      {"SETUP", "path", "C:\\Data"},
      {"Setup", "Quoted", "  spaced  "},
      {"Setup", "Single", "x"},
      {"Setup", "Unmatched", "\"abc'"},
      {"Setup", "OnlyOne", "\""},
      {"Setup", "NoneLeft", ""},
      {"Setup", "Inner", "a \"b\" c"},
      {"Setup", "Tabs", "v"},
      {"Setup", "DUP", "first"},
      {"Setup", "Empty", ""},
      {"Setup", "NoEquals", std::nullopt},
      {"Setup", "Late", std::nullopt},  // only in the second section of that name
      {"Setup", "k", std::nullopt},     // before any section
      {"Setup", "Missing", std::nullopt},
      {"Other", "path", "other"},       // last line without a line break
      {"Nowhere", "Path", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(profile::readString(file_, c.section, c.key), c.value) << c.section << "/" << c.key;
  EXPECT_EQ(profile::readString(dir_ / "missing.ini", "Setup", "Path"), std::nullopt);
}

TEST_F(Profile, ReadInt) {
  put("[n]\r\n"
      "a=12abc\r\nb=abc\r\nc= -7 \r\nd=+5\r\ne=\"42\"\r\nf=\r\ng=- 5\r\n"
      "h=99999999999999999999\r\ni=-99999999999999999999\r\nj=-9223372036854775808\r\n");
  struct Case {
    const char* key;
    std::optional<int64_t> value;
  };
  // Case g is 0 because digits must follow the sign directly, and e works because readString has
  // already taken the quotes off. For h, the value after eighteen nines is above (max - 9) / 10,
  // so the nineteenth returns the maximum. Case j reaches the minimum exactly, without saturating.
  const Case cases[] = {
      {"a", 12},
      {"b", 0},
      {"c", -7},
      {"d", 5},
      {"e", 42},
      {"f", 0},
      {"g", 0},
      {"h", std::numeric_limits<int64_t>::max()},
      {"i", std::numeric_limits<int64_t>::min()},
      {"j", std::numeric_limits<int64_t>::min()},
      {"missing", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(profile::readInt(file_, "N", c.key), c.value) << c.key;
}

TEST_F(Profile, WriteString) {
  struct Case {
    const char* what;
    std::optional<std::string> before;  // nullopt: no file
    const char* section;
    const char* key;
    std::optional<std::string> value;
    std::optional<std::string> after;   // nullopt: still no file
  };
  // A replacement starts just after the '=', so "Path = old value " becomes "Path =new": the blank
  // before the sign stays and those after it go. Added lines end in CR LF even where the rest of
  // the file uses LF.
  const Case cases[] = {
      {"in place, every other byte kept",
       "; top\n[Setup]\r\nPath = old value \r\nOther=1\n\n[Next]\nPath=x\n", "setup", "PATH",
       "new", "; top\n[Setup]\r\nPath =new\r\nOther=1\n\n[Next]\nPath=x\n"},
      {"first of duplicate sections", "[a]\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "K", "9",
       "[a]\r\nk=9\r\n[A]\r\nk=2\r\n"},
      {"first of duplicate keys", "[a]\r\nk=1\r\nK=2\r\n", "a", "k", "9",
       "[a]\r\nk=9\r\nK=2\r\n"},
      {"key missing in the first of duplicate sections", "[a]\r\nx=1\r\n[a]\r\nk=2\r\n", "a",
       "k", "9", "[a]\r\nx=1\r\nk=9\r\n[a]\r\nk=2\r\n"},
      {"added before the section's trailing blank lines", "[a]\r\nx=1\r\n\r\n \r\n[b]\r\ny=2\r\n",
       "a", "New", "v", "[a]\r\nx=1\r\nNew=v\r\n\r\n \r\n[b]\r\ny=2\r\n"},
      {"added to a last section without final line break", "[a]\nx=1", "a", "k", "v",
       "[a]\nx=1\r\nk=v\r\n"},
      {"added under a header that ends the file", "[a]", "a", "k", "v", "[a]\r\nk=v\r\n"},
      {"keys before any section are not the section's", "k=0\r\n[a]\r\n", "a", "k", "1",
       "k=0\r\n[a]\r\nk=1\r\n"},
      {"header with blanks", "  [ Setup ]  \r\nk=1\r\n", "setup", "k", "2",
       "  [ Setup ]  \r\nk=2\r\n"},
      {"new section after a file without final line break", "[a]\nx=1", "Sys", "Modified", "True",
       "[a]\nx=1\r\n[Sys]\r\nModified=True\r\n"},
      {"new section after a final LF", "[a]\nx=1\n", "b", "k", "v", "[a]\nx=1\n[b]\r\nk=v\r\n"},
      {"new file", std::nullopt, "proginfo", "version", "3.3  ", "[proginfo]\r\nversion=3.3  \r\n"},
      {"empty value is not removal", "[a]\r\nk=1\r\n", "a", "k", "", "[a]\r\nk=\r\n"},
      {"removal", "[a]\r\nk=1\r\nj=2\n", "a", "K", std::nullopt, "[a]\r\nj=2\n"},
      {"removal of a last line without line break", "[a]\r\nj=2\r\nk=1", "a", "k", std::nullopt,
       "[a]\r\nj=2\r\n"},
      {"removal of the first duplicate only", "[a]\r\nk=1\r\nk=2\r\n", "a", "k", std::nullopt,
       "[a]\r\nk=2\r\n"},
      {"removal of a missing key", "[a]\r\nj=2", "a", "k", std::nullopt, "[a]\r\nj=2"},
      {"removal makes no file", std::nullopt, "a", "k", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // Each case starts without a file, so nothing carries over from the case before, and a case
    // with no starting bytes really meets a missing file.
    fs::remove(file_);
    if (c.before) put(*c.before);
    std::optional<std::string_view> value;
    // The view points into the case's own string, which outlives the call. A case without a value
    // leaves it nullopt, which asks for removal.
    if (c.value) value = *c.value;
    EXPECT_EQ(profile::writeString(file_, c.section, c.key, value), WriteStatus::Ok) << c.what;
    EXPECT_EQ(contents(), c.after) << c.what;
  }
}

TEST_F(Profile, WrittenValueReadsBack) {
  ASSERT_EQ(profile::writeString(file_, "console", "cpparams", "TU=1,tc=5"), WriteStatus::Ok);
  // Only the value changes: header and key keep the spelling of the first write. The value may
  // hold '=' itself, since the line is split at the first one.
  ASSERT_EQ(profile::writeString(file_, "Console", "CPPARAMS", "TU=0"), WriteStatus::Ok);
  EXPECT_EQ(profile::readString(file_, "CONSOLE", "cpparams"), "TU=0");
  EXPECT_EQ(contents(), "[console]\r\ncpparams=TU=0\r\n");
}

TEST_F(Profile, RemoveSection) {
  // A section runs up to the next header, so removing the first one takes its blank line along.
  // The last section holds a line without '=', which must survive as it is.
  const std::string base = "[a]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n[a]\ny\n";
  struct Case {
    const char* section;
    std::string after;
  };
  const Case cases[] = {
      {"A", "[B]\r\ny=2\r\n[a]\ny\n"},  // the first of two
      {"b", "[a]\r\nx=1\r\n\r\n[a]\ny\n"},
      {"missing", base},
  };
  for (const Case& c : cases) {
    put(base);
    EXPECT_EQ(profile::removeSection(file_, c.section), WriteStatus::Ok) << c.section;
    EXPECT_EQ(contents(), c.after) << c.section;
  }
  // Removing the only section leaves an empty file rather than deleting it, while a file that was
  // missing stays missing.
  put("[only]\r\nk=1");
  EXPECT_EQ(profile::removeSection(file_, "only"), WriteStatus::Ok);
  EXPECT_EQ(contents(), "");
  fs::remove(file_);
  EXPECT_EQ(profile::removeSection(file_, "only"), WriteStatus::Ok);
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(Profile, LineBreaksInNamesOrValuesAreRefused) {
  const std::string before = "[a]\r\nk=1\r\n";
  put(before);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"a", "k", "x\r\n[evil]\r\ny=1"}, {"a", "k", "x\ny"}, {"a", "k", "x\r"},
      {"a\nb", "k", "x"},               {"a", "k\r", "x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(profile::writeString(file_, c.section, c.key, std::string_view(c.value)),
              WriteStatus::BadValue)
        << c.value;
  // Names are checked before the file is read, so even a removal, which writes no value, is
  // refused.
  EXPECT_EQ(profile::writeString(file_, "a", "k\n", std::nullopt), WriteStatus::BadValue);
  EXPECT_EQ(profile::removeSection(file_, "a\r\n"), WriteStatus::BadValue);
  EXPECT_EQ(contents(), before);
  EXPECT_EQ(profile::writeString(dir_ / "new.ini", "a", "k", std::string_view("x\n")),
            WriteStatus::BadValue);
  EXPECT_FALSE(fs::exists(dir_ / "new.ini"));
}

// Root may write any file, so the writes run as an ordinary user, for whom
// the permission bits count.
TEST_F(Profile, FailedWriteLeavesTheOldFile) {
  const std::string before = "[a]\r\nk=1\r\n";
  using P = fs::perms;
  const P readAll = P::owner_read | P::group_read | P::others_read;
  // On a folder the exec bits allow reaching the files inside, so the old file stays readable
  // while no entry can be added or renamed.
  const P readOpen = readAll | P::owner_exec | P::group_exec | P::others_exec;
  struct Case {
    const char* what;
    P folder;
    P file;
  };
  // In the first case the file itself is writable, but the temporary file and the rename need the
  // folder. In the second a bare rename would succeed, since it asks only for the folder's bits,
  // so the error shows that the file's own write bit counts too.
  const Case cases[] = {
      {"a folder we may not write in", readOpen, readAll | P::owner_write},
      {"a file without a write bit in an open folder", P::all, readAll},
  };
  // These replace a value, add a section, remove a key and remove a section. One put serves all
  // four, because each must leave the bytes as they were.
  const std::function<WriteStatus()> writes[] = {
      [&] { return profile::writeString(file_, "a", "k", std::string_view("2")); },
      [&] { return profile::writeString(file_, "b", "k", std::string_view("2")); },
      [&] { return profile::writeString(file_, "a", "k", std::nullopt); },
      [&] { return profile::removeSection(file_, "a"); },
  };
  for (const Case& c : cases) {
    // The case before may have closed the folder, and put needs to write in it.
    fs::permissions(dir_, P::owner_all);
    put(before);
    if (testsupport::runningAsRoot()) {
      ASSERT_TRUE(testsupport::giveToNobody(file_));
    }
    fs::permissions(file_, c.file);
    fs::permissions(dir_, c.folder);
    for (const auto& write : writes) {
      int result = testsupport::asOrdinaryUser([&] {
        // An unreadable file would also give IoError, and the test would pass without reaching the
        // write. 99 lies outside the values of WriteStatus, so the two cannot be confused.
        if (!profile::readString(file_, "a", "k")) return 99;  // the set-up is wrong
        return static_cast<int>(write());
      });
      if (result == testsupport::kNotDropped) GTEST_SKIP() << testsupport::kNotDroppedMessage;
      ASSERT_NE(result, 99) << c.what << ": the ordinary user cannot read the file";
      EXPECT_EQ(result, static_cast<int>(WriteStatus::IoError)) << c.what;
      EXPECT_EQ(contents(), before) << c.what;
      // No temporary file may stay behind after the failure.
      EXPECT_EQ(entries(), std::vector<std::string>{"tibro.ini"}) << c.what;
    }
  }
}

// A key given the value it holds is not written again: a write replaces
// the file, so the inode shows whether one happened.
TEST_F(Profile, TheSameValueAgainLeavesTheFileAlone) {
  put("[a]\r\nk=1\r\nb= 2\r\n");
  const auto inode = [&] {
    struct stat st{};
    return ::stat(file_.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  const ino_t before = inode();
  EXPECT_EQ(profile::writeString(file_, "A", "K", std::string_view("1")), WriteStatus::Ok);
  EXPECT_EQ(inode(), before);
  // Blanks around the old value count as a change.
  EXPECT_EQ(profile::writeString(file_, "a", "b", std::string_view("2")), WriteStatus::Ok);
  // The new file exists beside the old one until the rename, so the two cannot share an inode
  // number.
  EXPECT_NE(inode(), before);
  EXPECT_EQ(contents(), "[a]\r\nk=1\r\nb=2\r\n");
}

TEST_F(Profile, UnreadableFileIsAnErrorNotAnEmptyFile) {
  // Reading a folder fails with an error other than "no such file". Taken for a missing file, it
  // would lead the writer to start from empty text.
  fs::create_directory(file_);  // a folder where the file should be
  EXPECT_EQ(profile::writeString(file_, "a", "k", std::string_view("1")), WriteStatus::IoError);
  EXPECT_EQ(profile::removeSection(file_, "a"), WriteStatus::IoError);
  EXPECT_TRUE(fs::is_directory(file_));
}

}  // namespace
