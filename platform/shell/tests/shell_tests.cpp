/*
 * Checks the shell functions against a real file system, real environment variables and real child
 * processes. TempDir gives a test its own folder and Env puts changed variables back, so tests in
 * one process do not disturb each other. The helpers write and read go through shell::replaceFile
 * and shell::readFile themselves, so a break in either shows up far from the tests named after it.
 * The SharedFolder tests repeat the write as an ordinary user through testsupport; some of them
 * need root to set up files of another owner and are skipped without it.
 */
#include "shell.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <string>

#include "ordinary_user.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "shell-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in its argument, so the pattern has to be a
    // modifiable string, not a literal. The folder it makes has mode 0700.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code form does not throw on a failed removal, which matters in a destructor.
    // Symbolic links inside the folder are removed as links, so their targets stay.
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Sets environment variables for one test and puts the old values back.
class Env {
 public:
  // A variable that was unset before is unset again rather than set to an empty text, since code
  // reading it can tell the two apart.
  ~Env() {
    for (auto& [name, old] : saved_) {
      if (old)
        ::setenv(name.c_str(), old->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }
  void set(const std::string& name, const char* value) {
    // Only the first change of a name saves the old value. DocumentsFolder sets XDG_DOCUMENTS_DIR
    // twice; saving again would put the test's own first value back at the end.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      // The text is copied because the pointer from getenv may no longer hold the old value after
      // the setenv below.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      ::setenv(name.c_str(), value, 1);
    else
      ::unsetenv(name.c_str());
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// A failed ASSERT_TRUE returns from this helper only; the calling test is marked failed but runs
// on. Because replaceFile does the work, a second write to a file keeps its mode and owner and
// goes through links.
void write(const fs::path& file, const std::string& bytes) {
  std::error_code ec;
  ASSERT_TRUE(shell::replaceFile(file, bytes, ec)) << ec.message();
}

std::string read(const fs::path& file) {
  std::error_code ec;
  // A missing or unreadable file gives a text no test writes, so a comparison fails with a clear
  // message instead of reading an empty optional.
  return shell::readFile(file, ec).value_or("<missing>");
}

// Lists hidden names and folders too, unlike shell::listFiles, so a leftover temporary file is
// seen whatever it is called. Sorting is needed because directory_iterator has no fixed order.
std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ShellFolders, ProgramFolderHoldsTheRunningExecutable) {
  // Ties the test to the name of its own executable: renaming the test program breaks this line.
  EXPECT_TRUE(fs::is_regular_file(shell::programFolder() / "platform_shell_tests"));
}

TEST(ShellFolders, SettingsFolder) {
  struct Case {
    const char* xdgData;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/u", "/data/Corvane Voraduvo/Tibro"},
      {nullptr, "/home/u", "/home/u/.local/share/Corvane Voraduvo/Tibro"},
      {"relative/data", "/home/u", "/home/u/.local/share/Corvane Voraduvo/Tibro"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    // Made inside the loop so that the variables are back to their old values before the next row
    // starts.
    Env env;
    env.set("XDG_DATA_HOME", c.xdgData);
    env.set("HOME", c.home);
    EXPECT_EQ(shell::settingsFolder(), fs::path(c.expected)) << c.expected;
  }
}

// The steps go from the weakest source to the strongest: HOME alone, then an existing Documents
// folder, then the user-dirs.dirs entry, then the variable. Earlier sources stay in place, so each
// later answer also shows which source wins.
TEST(ShellFolders, DocumentsFolder) {
  TempDir home;
  Env env;
  env.set("HOME", home.path().c_str());
  env.set("XDG_CONFIG_HOME", nullptr);
  env.set("XDG_DOCUMENTS_DIR", nullptr);

  EXPECT_EQ(shell::documentsFolder(), home.path()) << "no Documents folder: HOME";
  fs::create_directory(home / "Documents");
  EXPECT_EQ(shell::documentsFolder(), home / "Documents");

  fs::create_directory(home / ".config");
  // After the C++ escapes the file holds XDG_DOCUMENTS_DIR="$HOME/My \"Docs\"", so the reader has
  // to expand $HOME and drop the backslashes. The comment and the desktop entry before it must be
  // passed over. The folder named is not created here: the entry counts without it.
  write(home / ".config/user-dirs.dirs",
        "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n");
  EXPECT_EQ(shell::documentsFolder(), home / "My \"Docs\"");

  env.set("XDG_DOCUMENTS_DIR", "/elsewhere/docs");
  EXPECT_EQ(shell::documentsFolder(), fs::path("/elsewhere/docs"));
}

TEST(ShellFolders, MakePrivateFoldersMakesOnlyWhatIsMissing) {
  TempDir dir;
  fs::create_directory(dir / "share");
  // Mode 0750 differs from the 0700 given to new folders, so a change to the existing folder's
  // permissions would show below.
  fs::permissions(dir / "share", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  const fs::path folder = dir / "share/Corvane Voraduvo/Tibro";
  std::error_code ec;
  ASSERT_TRUE(shell::makePrivateFolders(folder, ec)) << ec.message();
  EXPECT_TRUE(shell::makePrivateFolders(folder, ec)) << "an existing folder is no failure";
  for (const fs::path& made : {folder, folder.parent_path()})
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
  EXPECT_EQ(fs::status(dir / "share").permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);

  write(dir / "file", "");
  // A file stands where a parent folder is needed, which gives ENOTDIR. The next call has the file
  // at the end of the path: existing is not enough, it must be a folder.
  EXPECT_FALSE(shell::makePrivateFolders(dir / "file/sub", ec));
  EXPECT_EQ(ec, std::errc::not_a_directory);
  EXPECT_FALSE(shell::makePrivateFolders(dir / "file", ec));
  EXPECT_FALSE(shell::makePrivateFolders("", ec));
}

TEST(ShellTemp, PrivateFolderIsMadeOnceAndRemovedAlone) {
  TempDir tmp;
  Env env;
  // The private folder's path is kept from the first call on, so TMPDIR must be set before it. A
  // private folder left over from earlier in this process would fail the parent check below.
  env.set("TMPDIR", tmp.path().c_str());
  write(tmp / "outside.txt", "keep");

  fs::path folder = shell::privateTempFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.parent_path(), tmp.path());
  EXPECT_TRUE(folder.filename().string().starts_with("tibro-"));
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(shell::privateTempFolder(), folder);

  fs::create_directory(folder / "sub");
  write(folder / "sub/a.txt", "x");
  // The link leads back to the folder above. A removal that followed it would delete outside.txt,
  // which the check after the removal would notice.
  fs::create_directory_symlink(tmp.path(), folder / "link-out");

  shell::removePrivateTempFolder();
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(read(tmp / "outside.txt"), "keep") << "a link out of the folder was followed";
  shell::removePrivateTempFolder();
  EXPECT_EQ(read(tmp / "outside.txt"), "keep");
}

TEST(ShellWildcards, Match) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.*", "README", true},        {"*.*", "a.b.c", true},
      {"*.rte", "A123.RTE", true},    {"*.RTE", "a123.rte", true},
      {"*.rte", "a123.rtex", false},  {"*.rte", "rte", false},
      {"A??.inf", "abc.INF", true},   {"A??.inf", "ab.inf", false},
      {"A??.inf", "abcd.inf", false}, {"?", "\xC3\xA9", true},  // one character, two bytes
      {"*", "", true},                {"", "", true},
      {"", "a", false},               {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},     {"**x", "abx", true},
      {"UTAK.BIN", "utak.bin", true}, {"UTAK.BIN", "utak.bi", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shell::wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST(ShellListing, OrdinaryVisibleMatchingFilesSorted) {
  TempDir dir;
  for (const char* name : {"b.rte", "A.RTE", ".hidden.rte", "x.inf"}) write(dir / name, "");
  fs::create_directory(dir / "folder.rte");
  fs::create_directory_symlink(dir / "folder.rte", dir / "linkdir.rte");
  fs::create_symlink(dir / "b.rte", dir / "linkfile.rte");
  fs::create_symlink(dir / "gone", dir / "broken.rte");

  std::error_code ec;
  // A link to an ordinary file is listed as one; a link to a folder and a link to nothing are left
  // out.
  EXPECT_EQ(shell::listFiles(dir.path(), "*.rte", ec),
            (std::vector<std::string>{"A.RTE", "b.rte", "linkfile.rte"}));
  EXPECT_FALSE(ec);
  // The four are the three names above and x.inf; the hidden file stays out even for the pattern
  // that matches every name.
  EXPECT_EQ(shell::listFiles(dir.path(), "*.*", ec).size(), 4u);

  // An empty list alone could also mean that nothing matched; ec is what tells a missing folder
  // apart.
  EXPECT_TRUE(shell::listFiles(dir / "missing", "*.*", ec).empty());
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

TEST(ShellLookup, FindNoCase) {
  TempDir dir;
  write(dir / "Brimsel.Fdb", "1");
  // This name differs from the one above by case alone, so the test needs a file system that keeps
  // such names apart.
  write(dir / "BRIMSEL.FDB", "2");
  write(dir / "utak.bin", "3");
  // Names of few letters are found by their spellings, not by a listing.
  write(dir / "00000000.07R", "4");
  write(dir / "Ab.c", "5");
  write(dir / "AB.C", "6");
  struct Case {
    const char* asked;
    const char* found;  // nullptr: none
  };
  // Sorted order here is by byte value, where capitals come before small letters: "AB.C" comes
  // before "Ab.c" because B is 66 and b is 98. So "aB.C", which equals neither, gives "AB.C".
  const Case cases[] = {
      {"Brimsel.Fdb", "Brimsel.Fdb"},  // exact wins
      {"brimsel.fdb", "BRIMSEL.FDB"},  // else the first in sorted order
      {"UTAK.BIN", "utak.bin"},
      {"UTAK.BI", nullptr},
      {"00000000.07r", "00000000.07R"},
      {"00000000.08r", nullptr},
      {"ab.c", "AB.C"},
      {"aB.C", "AB.C"},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    auto found = shell::findNoCase(dir.path(), c.asked);
    if (c.found)
      EXPECT_EQ(found, dir / c.found) << c.asked;
    else
      EXPECT_FALSE(found) << c.asked;
  }
  EXPECT_FALSE(shell::findNoCase(dir / "missing", "x"));
}

TEST(ShellLookup, ResolveNoCaseWalksEveryComponent) {
  TempDir dir;
  fs::create_directories(dir / "Project/Routes");
  write(dir / "Project/Routes/A12.rte", "");
  EXPECT_EQ(shell::resolveNoCase(dir / "PROJECT/routes/a12.RTE"), dir / "Project/Routes/A12.rte");
  EXPECT_EQ(shell::resolveNoCase(dir / "Project/Routes/A12.rte"), dir / "Project/Routes/A12.rte");
  // The "." component is kept and the trailing slash is dropped. Path comparison goes component by
  // component, so a kept slash would make the two differ.
  EXPECT_EQ(shell::resolveNoCase(dir / "project/./ROUTES/"), dir / "Project/./Routes");
  EXPECT_FALSE(shell::resolveNoCase(dir / "project/missing/a12.rte"));
  EXPECT_FALSE(shell::resolveNoCase(dir / "project/routes/a13.rte"));
  EXPECT_FALSE(shell::resolveNoCase(""));
}

TEST(ShellFiles, AppendCreatesThenAppends) {
  TempDir dir;
  std::error_code ec;
  ASSERT_TRUE(shell::appendToFile(dir / "log.dat", "one\r\n", ec));
  // The length is given because a string built from the bare literal would end at the zero byte.
  // Five bytes here after five from the first call make the ten expected below.
  ASSERT_TRUE(shell::appendToFile(dir / "log.dat", std::string("t\0o\r\n", 5), ec));
  EXPECT_EQ(read(dir / "log.dat"), std::string("one\r\nt\0o\r\n", 10));
  // A missing file is created, a missing folder is not.
  EXPECT_FALSE(shell::appendToFile(dir / "missing/log.dat", "x", ec));
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

// Another user of a shared folder can put a link where a log goes.
TEST(ShellFiles, AppendRefusesALinkInTheFilesPlace) {
  TempDir dir;
  write(dir / "victim.txt", "mine");
  fs::create_symlink(dir / "victim.txt", dir / "ERRLOG.DAT");
  // This link points to nothing. Opening it for creation and following it would make nothing-yet,
  // which is checked below.
  fs::create_symlink(dir / "nothing-yet", dir / "REGLOCK.DAT");
  std::error_code ec;
  EXPECT_FALSE(shell::appendToFile(dir / "ERRLOG.DAT", "line\r\n", ec));
  // This is the std::errc name for ELOOP.
  EXPECT_EQ(ec, std::errc::too_many_symbolic_link_levels);
  EXPECT_FALSE(shell::appendToFile(dir / "REGLOCK.DAT", "line\r\n", ec));
  EXPECT_EQ(read(dir / "victim.txt"), "mine");
  EXPECT_FALSE(fs::exists(dir / "nothing-yet"));
  EXPECT_TRUE(fs::is_symlink(dir / "ERRLOG.DAT"));
}

TEST(ShellFiles, ReadMissingFileReportsIt) {
  TempDir dir;
  std::error_code ec;
  EXPECT_FALSE(shell::readFile(dir / "none", ec));
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

TEST(ShellFiles, ReplaceKeepsPermissionBitsAndLeavesNoTemporary) {
  TempDir dir;
  write(dir / "route.rte", "old");
  // Mode 0640 is set on the old file so that the replacement has particular bits to carry over.
  fs::permissions(dir / "route.rte", fs::perms::owner_read | fs::perms::owner_write |
                                         fs::perms::group_read);
  write(dir / "route.rte", "new content");
  EXPECT_EQ(read(dir / "route.rte"), "new content");
  EXPECT_EQ(fs::status(dir / "route.rte").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"route.rte"});
}

TEST(ShellFiles, FailedReplaceLeavesOldFileAndNoTemporary) {
  TempDir dir;
  write(dir / "route.rte", "old content");
  std::error_code ec;

  // A write that fails half way: the file size limit stops the temporary.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Crossing the size limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write fails with EFBIG instead and replaceFile can report it.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered, so an ordinary user can raise it again. At most 4 of the 25
  // new bytes fit, so the temporary cannot be completed.
  small.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool ok = shell::replaceFile(dir / "route.rte", "a much longer new content", ec);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  // Checked only after the limit and the handler are back, because both hold for the whole
  // process, including any file the test output goes to.
  EXPECT_FALSE(ok);
  EXPECT_EQ(ec, std::errc::file_too_large);
  EXPECT_EQ(read(dir / "route.rte"), "old content");
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"route.rte"});

  // A folder in the way of the rename.
  fs::create_directory(dir / "sub");
  EXPECT_FALSE(shell::replaceFile(dir / "sub", "x", ec));
  EXPECT_TRUE(fs::is_directory(dir / "sub"));
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"route.rte", "sub"}));

  // The folder has to exist: replaceFile does not make it.
  EXPECT_FALSE(shell::replaceFile(dir / "missing/route.rte", "x", ec));
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

// A fresh folder in which the user nobody may make and rename files, as in a
// project folder shared by several users.
class SharedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp made the folder with mode 0700, which would shut the ordinary user out. There is no
    // sticky bit, so any user may rename over another's file, and a refusal in these tests has to
    // come from the file's own permissions.
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0777), 0);  // everyone may add and rename files
  }
  fs::path operator/(const std::string& name) const { return dir_ / name; }
  std::vector<std::string> names() const { return entries(dir_.path()); }
  // replaceFile as an ordinary user: 0 written, else the errno it failed with.
  static int replaceAsOrdinaryUser(const fs::path& file, const std::string& bytes) {
    return testsupport::asOrdinaryUser([&] {
      std::error_code ec;
      if (shell::replaceFile(file, bytes, ec)) return 0;
      // 0 is kept for success, so a failure with an error value outside 1 to 254 comes back as 254
      // and cannot pass for a written file.
      return ec.value() > 0 && ec.value() < 255 ? ec.value() : 254;
    });
  }

  TempDir dir_;
};

// A file made by root with these bits, or by the test's own user when not root.
void makeFile(const fs::path& file, const std::string& bytes, mode_t mode) {
  // The bytes go in before the mode is set, since replaceFile refuses a file without write
  // permission. chmod also sets the exact bits, whatever the umask is.
  write(file, bytes);
  ASSERT_EQ(::chmod(file.c_str(), mode), 0);
}

TEST_F(SharedFolder, ReplaceRefusesAFileWeMayNotWrite) {
  struct Case {
    const char* what;
    mode_t mode;
    bool ours;  // handed to the ordinary user before the write
  };
  const Case cases[] = {
      {"our own file without a write bit", 0444, true},
      {"someone else's file, readable only", 0644, false},
      {"someone else's file, writable by its group only", 0664, false},
  };
  for (const Case& c : cases) {
    // Without root only the first row runs, on a file that belongs to the test's own user.
    if (!c.ours && !testsupport::runningAsRoot()) continue;  // no other owner to give it
    const fs::path file = *this / "route.rte";
    // replaceFile keeps the owner of an existing file. Without this removal the file given away in
    // the first row would still belong to nobody in the second, which needs another owner. On the
    // first pass there is nothing to remove, which is no error.
    fs::remove(file);
    makeFile(file, "old", c.mode);
    if (c.ours && testsupport::runningAsRoot()) {
      ASSERT_TRUE(testsupport::giveToNobody(file));
    }
    const int result = replaceAsOrdinaryUser(file, "new");
    if (result == testsupport::kNotDropped) GTEST_SKIP() << testsupport::kNotDroppedMessage;
    EXPECT_EQ(result, EACCES) << c.what;
    EXPECT_EQ(read(file), "old") << c.what;
    EXPECT_EQ(names(), std::vector<std::string>{"route.rte"}) << c.what;
  }
}

TEST_F(SharedFolder, ReplaceKeepsTheOwnerOfSomeoneElsesWritableFile) {
  if (!testsupport::runningAsRoot()) GTEST_SKIP() << "needs a file of another user (run as root)";
  const fs::path file = *this / "tibro.ini";
  // Root owns the file but everyone may write it. The ordinary user cannot give a new file to
  // root, so replaceFile has to write the old one in place.
  makeFile(file, "[setup]\r\n", 0666);
  const int result = replaceAsOrdinaryUser(file, "[setup]\r\nlang=33\r\n");
  if (result == testsupport::kNotDropped) GTEST_SKIP() << testsupport::kNotDroppedMessage;
  EXPECT_EQ(result, 0);
  EXPECT_EQ(read(file), "[setup]\r\nlang=33\r\n");
  struct stat st{};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  // The mask drops the file type from st_mode and keeps the permission bits with setuid, setgid
  // and sticky.
  EXPECT_EQ(st.st_mode & 07777, 0666u);
  EXPECT_EQ(names(), std::vector<std::string>{"tibro.ini"});
}

// The in-place write leaves nothing of a longer old file behind it.
TEST_F(SharedFolder, ReplaceInPlaceCutsALongerOldFile) {
  if (!testsupport::runningAsRoot()) GTEST_SKIP() << "needs a file of another user (run as root)";
  const fs::path file = *this / "tibro.ini";
  // The old text is 41 bytes and the new one 9, so an in-place write that did not cut the file
  // would leave 32 old bytes behind.
  makeFile(file, "[setup]\r\nlang=33\r\nlastdatabase=demo.mdb\r\n", 0666);
  const int result = replaceAsOrdinaryUser(file, "[setup]\r\n");
  if (result == testsupport::kNotDropped) GTEST_SKIP() << testsupport::kNotDroppedMessage;
  EXPECT_EQ(result, 0);
  EXPECT_EQ(read(file), "[setup]\r\n");
  EXPECT_EQ(names(), std::vector<std::string>{"tibro.ini"});
}

TEST_F(SharedFolder, RootsReplaceLeavesTheFileWithItsOwner) {
  if (!testsupport::runningAsRoot()) GTEST_SKIP() << "only root can write a file of another user";
  const fs::path file = *this / "bus.cor";
  makeFile(file, "old", 0640);
  ASSERT_TRUE(testsupport::giveToNobody(file));
  // Runs as root, so the new file would belong to root unless replaceFile hands it to the old
  // owner and group. This is the case where the owner can be kept without writing in place.
  write(file, "new");
  struct stat st{};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, testsupport::kNobody);
  EXPECT_EQ(st.st_gid, testsupport::kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(read(file), "new");
}

TEST(ShellFiles, ReplaceThroughALinkReplacesItsTarget) {
  TempDir dir;
  fs::create_directory(dir / "real");
  struct Case {
    const char* link;
    fs::path pointsTo;  // as stored in the link
    const char* target;
  };
  // The order of rows matters: chained.rte points to absolute.rte, which the first row makes. A
  // relative target counts from the link's folder, not from the working directory. The dangling
  // link's target does not exist yet and is created by the write.
  const Case cases[] = {
      {"absolute.rte", dir / "real/a.rte", "real/a.rte"},
      {"relative.rte", "real/b.rte", "real/b.rte"},
      {"chained.rte", "absolute.rte", "real/a.rte"},
      {"dangling.rte", "real/new.rte", "real/new.rte"},
  };
  write(dir / "real/a.rte", "old a");
  write(dir / "real/b.rte", "old b");
  for (const Case& c : cases) {
    fs::create_symlink(c.pointsTo, dir / c.link);
    // The bytes name the link, so real/a.rte, written by both the first and the third row, shows
    // which write reached it last.
    write(dir / c.link, std::string("via ") + c.link);
    EXPECT_TRUE(fs::is_symlink(dir / c.link)) << c.link;
    EXPECT_EQ(fs::read_symlink(dir / c.link), c.pointsTo) << c.link;
    EXPECT_EQ(read(dir / c.target), std::string("via ") + c.link) << c.link;
  }
  // The target's folder must hold no temporary file either.
  EXPECT_EQ(entries(dir / "real"), (std::vector<std::string>{"a.rte", "b.rte", "new.rte"}));
}

TEST(ShellFiles, ReplaceThroughALinkLoopIsRefused) {
  TempDir dir;
  fs::create_symlink("b.rte", dir / "a.rte");
  fs::create_symlink("a.rte", dir / "b.rte");
  std::error_code ec;
  EXPECT_FALSE(shell::replaceFile(dir / "a.rte", "new", ec));
  EXPECT_EQ(ec, std::errc::too_many_symbolic_link_levels);
  // Reading the links' own text shows that neither was replaced by an ordinary file.
  EXPECT_EQ(fs::read_symlink(dir / "a.rte"), fs::path("b.rte"));
  EXPECT_EQ(fs::read_symlink(dir / "b.rte"), fs::path("a.rte"));
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"a.rte", "b.rte"}));
}

TEST(ShellProcess, ExitCodesAndArguments) {
  // Arguments arrive exactly as given: no shell splits or expands them.
  const std::string odd = "a b;$HOME*'\"";
  // After the script, sh takes the next argument as $0, so odd arrives as $1 and $2. Splitting it
  // at the space would make the two differ, and the exit code would be 1 instead of 3.
  EXPECT_EQ(shell::startProcess("/bin/sh", {"-c", "[ \"$1\" = \"$2\" ] && exit 3", "sh", odd, odd},
                                true),
            3);
  EXPECT_EQ(shell::startProcess("true", {}, true), 0);  // found on PATH
  EXPECT_EQ(shell::startProcess("false", {}, true), 1);
  // The shell kills itself with signal 9, so the result is 137 and not an ordinary exit code.
  EXPECT_EQ(shell::startProcess("/bin/sh", {"-c", "kill -9 $$"}, true), 128 + 9);
  EXPECT_EQ(shell::startProcess("/no/such/program", {}, true), -1);
  EXPECT_EQ(shell::startProcess("", {}, true), -1);
}

TEST(ShellProcess, WithoutWaitReturnsTheProcess) {
  int pid = shell::startProcess("/bin/sh", {"-c", "exit 5"}, false);
  ASSERT_GT(pid, 0);
  int status = 0;
  // waitpid works only for a direct child that has not been waited for yet, so this also shows
  // that startProcess leaves collecting the process to its caller.
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 5);
}

// renameNoReplace: a target in any letter case stays untouched, with the
// source kept; otherwise the file moves and keeps its bytes.
TEST(RenameNoReplace, ExistingTargetInAnyCaseIsKept) {
  // The first target has the exact name asked for. The second differs in case, so a rename that
  // refuses only an identical name would succeed; the lookup without regard to case has to stop
  // it.
  for (const std::string target : {"NEW.12r", "new.12R"}) {
    TempDir dir;
    write(dir / "OLD.12r", "old");
    write(dir / target, "other");
    std::error_code ec;
    EXPECT_FALSE(shell::renameNoReplace(dir / "OLD.12r", dir / "NEW.12r", ec)) << target;
    EXPECT_EQ(ec, std::errc::file_exists) << target;
    EXPECT_EQ(read(dir / "OLD.12r"), "old");
    EXPECT_EQ(read(dir / target), "other");
    // Nothing extra may be left, such as a placeholder or a second link to the source.
    EXPECT_EQ(entries(dir.path()).size(), 2u);
  }
}

TEST(RenameNoReplace, MovesTheFile) {
  TempDir dir;
  write(dir / "OLD.12r", "route");
  std::error_code ec;
  ASSERT_TRUE(shell::renameNoReplace(dir / "OLD.12r", dir / "NEW.12r", ec)) << ec.message();
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"NEW.12r"});
  EXPECT_EQ(read(dir / "NEW.12r"), "route");
}

TEST(RenameNoReplace, MissingSourceCreatesNothing) {
  TempDir dir;
  std::error_code ec;
  EXPECT_FALSE(shell::renameNoReplace(dir / "OLD.12r", dir / "NEW.12r", ec));
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
  // A placeholder made for the target before the source was found missing would show here.
  EXPECT_TRUE(entries(dir.path()).empty());
}

// copyFileReplacing: the target gets the source's bytes and keeps its mode,
// with no temporary left; when the source cannot be read or the rename
// cannot be made, the target keeps its old bytes.
TEST(CopyFileReplacing, ReplacesTheTargetWholeOrNotAtAll) {
  TempDir dir;
  // The length of 23 counts 9 bytes for the first line, 7 for the second, the zero byte and 6 for
  // the last word. Without it the text would end before the zero byte, and the copy would not be
  // tried on binary data.
  write(dir / "SRC.12r", std::string("[setup]\r\nid=12\r\n\0binary", 23));
  write(dir / "NEW.34r", "dialog's file");
  fs::permissions(dir / "NEW.34r", fs::perms::owner_read | fs::perms::owner_write);
  std::error_code ec;
  ASSERT_TRUE(shell::copyFileReplacing(dir / "SRC.12r", dir / "NEW.34r", ec)) << ec.message();
  EXPECT_EQ(read(dir / "NEW.34r"), read(dir / "SRC.12r"));
  // The mode is that of the replaced file; the source's mode is not copied with its bytes.
  EXPECT_EQ(fs::status(dir / "NEW.34r").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"NEW.34r", "SRC.12r"}));

  write(dir / "NEW.34r", "dialog's file");
  EXPECT_FALSE(shell::copyFileReplacing(dir / "GONE.12r", dir / "NEW.34r", ec));
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
  EXPECT_EQ(read(dir / "NEW.34r"), "dialog's file");

  fs::create_directory(dir / "sub");
  // The source can be read here, but a folder stands in the target's place. The listing below
  // shows that the failed copy leaves no temporary file.
  EXPECT_FALSE(shell::copyFileReplacing(dir / "SRC.12r", dir / "sub", ec));
  EXPECT_TRUE(fs::is_directory(dir / "sub"));
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"NEW.34r", "SRC.12r", "sub"}));
}

}  // namespace

TEST(SyncFileSystem, FlushesTheFileSystemOfAnExistingPathAndReportsAMissingOne) {
  const fs::path dir = fs::temp_directory_path();
  std::error_code ec;
  EXPECT_TRUE(shell::syncFileSystem(dir, ec)) << ec.message();
  EXPECT_FALSE(ec);
  // Relies on no entry of this name in the shared temporary folder.
  EXPECT_FALSE(shell::syncFileSystem(dir / "no-such-folder-for-the-sync", ec));
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}
