/*
 * Checks the archive writer on real files in a scratch folder that the fixture makes for each test
 * and removes afterwards. The tests pack files with zipfile::writeArchive and read the result back
 * through zipread::readArchive, so they compare names and contents, not archive bytes. The tests
 * of failed runs put an older archive in place first and look afterwards at two things: that its
 * bytes are unchanged, and that leftovers() finds no stray file in the folder.
 */
#include "ziparchive.h"
#include "zipread.h"

#include "ordinary_user.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

class ZipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
    // X's.
    char pattern[] = "/tmp/ziptestXXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // Gives the owner full rights back first, in case a test changed them, as remove_all must list
    // and write the folder. The error_code forms keep a failure here from throwing.
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path file(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before its path is used.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Everything in the folder but the given names: what a run left behind.
  std::vector<std::string> leftovers(std::initializer_list<std::string> known) const {
    std::vector<std::string> out;
    // The iterator also lists hidden names, which matters here: the writer's temporary files start
    // with a dot.
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string n = e.path().filename().string();
      if (std::find(known.begin(), known.end(), n) == known.end()) out.push_back(n);
    }
    return out;
  }
  fs::path dir_;
};

TEST_F(ZipTest, PacksTheEntriesUnderTheirNames) {
  fs::create_directory(dir_ / "in");
  // Stored as they are, these 200000 bytes would exceed the limit of 10000 checked below; one
  // repeated letter deflates far under it.
  const std::string big(200000, 'x');
  std::vector<zipfile::Entry> entries = {{file("in/a.txt", "alpha\r\n"), "a.txt"},
                                         {file("in/big.bin", big), "Big.Bin"},
                                         {file("in/empty", ""), "empty"}};
  const zipfile::Result r = zipfile::writeArchive(dir_ / "out.zip", entries);
  EXPECT_EQ(r.code, 0) << r.text;
  EXPECT_FALSE(r.text.empty());
  auto read = zipread::readArchive(dir_ / "out.zip");
  ASSERT_TRUE(read);
  EXPECT_THAT(*read, ElementsAre(Pair("a.txt", "alpha\r\n"), Pair("Big.Bin", big), Pair("empty", "")));
  EXPECT_LT(fs::file_size(dir_ / "out.zip"), 10000u);  // deflated
  EXPECT_TRUE(leftovers({"in", "out.zip"}).empty());
}

TEST_F(ZipTest, NoEntriesMakeAnEmptyArchive) {
  const zipfile::Result r = zipfile::writeArchive(dir_ / "none.zip", {});
  EXPECT_EQ(r.code, 0) << r.text;
  auto read = zipread::readArchive(dir_ / "none.zip");
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->empty());
  EXPECT_TRUE(leftovers({"none.zip"}).empty());
}

TEST_F(ZipTest, ANewArchiveReplacesTheOldOne) {
  // Bytes that are no zip show that the old file is replaced and not opened for adding to it.
  file("old.zip", "not even a zip");
  const zipfile::Result r = zipfile::writeArchive(dir_ / "old.zip", {{file("a", "A"), "a"}});
  ASSERT_EQ(r.code, 0) << r.text;
  auto read = zipread::readArchive(dir_ / "old.zip");
  ASSERT_TRUE(read);
  EXPECT_THAT(*read, ElementsAre(Pair("a", "A")));
}

// A failure at any point leaves the older archive as it was, and no
// temporary file.
TEST_F(ZipTest, AFailedRunKeepsTheOlderArchiveAndLeavesNothingBehind) {
  fs::create_directory(dir_ / "in");
  const fs::path good = file("in/good", "G");
  // The link leads to a good file, so only its being a link can fail the run.
  fs::create_symlink(good, dir_ / "in" / "link");
  fs::create_directory(dir_ / "in" / "folder");
  ::mkfifo((dir_ / "in" / "fifo").c_str(), 0600);
  struct Case {
    const char* what;
    fs::path file;
  };
  // Nothing writes to the fifo, so an open that waits for a writer would hang the test here.
  const Case cases[] = {{"missing", dir_ / "in" / "missing"},
                        {"symbolic link", dir_ / "in" / "link"},
                        {"folder", dir_ / "in" / "folder"},
                        {"fifo", dir_ / "in" / "fifo"}};
  file("keep.zip", "older archive");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const zipfile::Result r = zipfile::writeArchive(dir_ / "keep.zip", {{good, "good"}, {c.file, "bad"}});
    EXPECT_NE(r.code, 0);
    // A failure while adding names only the entry, so this also shows that the bad file is met at
    // the close, where the message names the archive.
    EXPECT_NE(r.text.find("keep.zip"), std::string::npos) << r.text;
    EXPECT_EQ(read(dir_ / "keep.zip"), "older archive");
    EXPECT_TRUE(leftovers({"in", "keep.zip"}).empty());
  }
  // And without an older archive, none appears.
  const zipfile::Result r = zipfile::writeArchive(dir_ / "new.zip", {{good, "good"}, {dir_ / "in" / "missing", "x"}});
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.text.find((dir_ / "in" / "missing").string()), std::string::npos) << r.text;
  EXPECT_FALSE(fs::exists(dir_ / "new.zip"));
  EXPECT_TRUE(leftovers({"in", "keep.zip"}).empty());
}

// Root reads and writes anything: these run as an ordinary user, for whom
// the permission bits count.
TEST_F(ZipTest, FilesAndFoldersWeMayNotUseFailTheRun) {
  fs::permissions(dir_, fs::perms::all);
  fs::create_directory(dir_ / "ro");
  const fs::path good = file("good", "G");
  const fs::path secret = file("secret", "S");
  file("old.zip", "older");
  file("ro/old.zip", "older");
  fs::permissions(good, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(secret, fs::perms::none);
  // Others may list and enter this folder but not write to it, so the temporary file cannot be
  // made there.
  fs::permissions(dir_ / "ro", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  if (testsupport::runningAsRoot()) {
    ASSERT_TRUE(testsupport::giveToNobody(dir_ / "old.zip"));
    ASSERT_TRUE(testsupport::giveToNobody(dir_ / "ro" / "old.zip"));
  }
  const int result = testsupport::asOrdinaryUser([&] {
    const zipfile::Result unreadable = zipfile::writeArchive(dir_ / "old.zip", {{good, "good"}, {secret, "secret"}});
    const zipfile::Result readOnly = zipfile::writeArchive(dir_ / "ro" / "old.zip", {{good, "good"}});
    // The result is one int, so each failed check gets its own bit: 6 would mean that the message
    // lacks the secret file's path (2) and that the run in the read-only folder succeeded (4).
    return (unreadable.code == 0 ? 1 : 0) + (unreadable.text.find(secret.string()) == std::string::npos ? 2 : 0) +
           (readOnly.code == 0 ? 4 : 0) + (readOnly.text.find("old.zip") == std::string::npos ? 8 : 0);
  });
  if (result == testsupport::kNotDropped) GTEST_SKIP() << testsupport::kNotDroppedMessage;
  EXPECT_EQ(result, 0);
  EXPECT_EQ(read(dir_ / "old.zip"), "older");
  EXPECT_EQ(read(dir_ / "ro" / "old.zip"), "older");
  EXPECT_TRUE(leftovers({"ro", "good", "secret", "old.zip"}).empty());
}

TEST_F(ZipTest, TheTemporaryNameIsHiddenAndBesideTheArchive) {
  EXPECT_EQ(zipfile::temporaryPrefix(dir_ / "Support.Zip"), ".Support.Zip.part");
}

}  // namespace
