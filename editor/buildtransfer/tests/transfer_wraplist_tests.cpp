// The wrap list as the transfer reads, repairs and writes it, and the
// checks that stop a transfer before anything is sent.
#include "wraplist.h"

#include "basic.h"
#include "test_support.h"

#include <string>

namespace {

using namespace std::string_literals;

// Gives the tests the data folder both as a QString, to compare with reported paths, and as bytes,
// to compare with file contents. list() reads the lower-case name only, so a list stored under
// another spelling has to be read by the test itself.
class WrapList : public CoreTest {
 protected:
  QString data() const { return core::state().DataFolder; }
  std::string dataBytes() const { return core::state().DataFolder.toStdString(); }
  std::string list() const { return readFile(dataPath() / "utak.wsp"); }
};

// An entry is path, NUL, profiles, NUL, type, NUL, header, NUL and a line feed. The literals are
// split after a NUL because "\0" followed by a digit would be read as one octal escape, and the s
// suffix keeps the text beyond the first NUL.
TEST_F(WrapList, ReadingSkipsTypeAndHeaderAndTrimsThePath) {
  const std::string bytes = "  /a/UTAK.BIN \0" "1,2\0" "e\0BUS 7\0\n"
                            "/a/UTAK1.BIN\0" "3\0\0\0\n"
                            "/a/cut.bin"s;  // no NUL: no entry
  const auto entries = transfer::parseWrapList(bytes);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Path, QStringLiteral("/a/UTAK.BIN"));
  EXPECT_EQ(entries[0].Profiles, QStringLiteral("1,2"));
  EXPECT_EQ(entries[1].Path, QStringLiteral("/a/UTAK1.BIN"));
  EXPECT_EQ(entries[1].Profiles, QStringLiteral("3"));
}

// With an image but no list, a list is created. Its one entry holds the folder, the name on disk
// and profile 0, with type and header left empty.
TEST_F(WrapList, ANewListNamesTheImageAsFoundWithProfileZero) {
  writeFile(dataPath() / "UTAK.BIN", "image");
  const transfer::PreparedWrapList p = transfer::prepareWrapList(false);
  ASSERT_TRUE(p.listPath);
  EXPECT_EQ(*p.listPath, data() + QStringLiteral("utak.wsp"));
  EXPECT_EQ(list(), dataBytes() + "UTAK.BIN\0"s "0\0\0\0\n"s);
}

// Only the last part of a listed path counts, whether it was written with backslashes or slashes,
// and it is matched to the disk without regard to case: /elsewhere/UTAK1.BIN becomes utak1.bin in
// the data folder.
TEST_F(WrapList, AListFromAnotherFolderIsRepointedKeepingItsProfiles) {
  writeFile(dataPath() / "UTAK0.BIN", "a");
  writeFile(dataPath() / "utak1.bin", "b");
  // The mixed-case name also checks that an existing list is found under any spelling, with no
  // second utak.wsp made beside it.
  writeFile(dataPath() / "Utak.Wsp",
            "C:\\Fleet\\Old\\UTAK0.BIN\0" "0,1\0" "e\0hdr\0\n"
            "/elsewhere/UTAK1.BIN\0" "2:3\0\0\0\n"s);
  const transfer::PreparedWrapList p = transfer::prepareWrapList(false);
  ASSERT_TRUE(p.listPath);
  // Rewritten in place under its own name; every folder is the data folder,
  // each name as it is on disk, profiles kept, type and header gone.
  EXPECT_EQ(*p.listPath, data() + QStringLiteral("Utak.Wsp"));
  EXPECT_EQ(readFile(dataPath() / "Utak.Wsp"),
            dataBytes() + "UTAK0.BIN\0"s "0,1\0\0\0\n"s + dataBytes() + "utak1.bin\0"s "2:3\0\0\0\n"s);
}

// The type "e" and the header "hdr" are what a re-pointed list loses, so finding them still there
// proves that nothing was rewritten.
TEST_F(WrapList, SavingToAFileKeepsTheListAsItIs) {
  writeFile(dataPath() / "UTAK.BIN", "a");
  const std::string original = dataBytes() + "UTAK.BIN\0"s "0\0e\0hdr\0\n"s;
  writeFile(dataPath() / "utak.wsp", original);
  const transfer::PreparedWrapList p = transfer::prepareWrapList(true);
  ASSERT_TRUE(p.listPath);
  EXPECT_EQ(list(), original);
}

TEST_F(WrapList, AReadOnlyProjectHandsOnTheTemporaryCopy) {
  core::state().DataReadOnly = basic::True;
  // The trailing slash matters, because the expected path is made by plain joining of folder and
  // file name.
  core::state().TempFolder = QString::fromStdString((tempPath() / "tmp").string()) + QLatin1Char('/');
  std::filesystem::create_directories(tempPath() / "tmp");
  writeFile(dataPath() / "UTAK.BIN", "a");
  const std::string original = dataBytes() + "UTAK.BIN\0"s "0\0\0\0\n"s;
  writeFile(dataPath() / "utak.wsp", original);
  // Even when nothing needs re-pointing, the named copy exists.
  const transfer::PreparedWrapList p = transfer::prepareWrapList(false);
  ASSERT_TRUE(p.listPath);
  EXPECT_EQ(*p.listPath, core::state().TempFolder + QStringLiteral("utak.wsp"));
  EXPECT_EQ(readFile(tempPath() / "tmp" / "utak.wsp"), original);
  // The project's own list must stay byte for byte as it was; only the copy in the temporary
  // folder is handed on.
  EXPECT_EQ(list(), original);
}

// Eighteen entries, each with its own index as profile, so that entry 17 holding "17" shows both
// that the end was reached and that the order was kept.
TEST_F(WrapList, ALongListIsReadWhole) {
  std::string bytes;
  for (int i = 0; i < 18; ++i) {
    const std::string name = "UTAK" + std::to_string(i) + ".BIN";
    writeFile(dataPath() / name, "x");
    // The NUL after the name is added as a char, since a plain "\0" literal would append nothing.
    // The s literal then adds the NULs that end the profiles, the empty type and the empty header.
    bytes += dataBytes() + name + '\0' + std::to_string(i) + "\0\0\0\n"s;
  }
  writeFile(dataPath() / "utak.wsp", bytes);
  std::vector<transfer::WrapListEntry> entries;
  EXPECT_EQ(transfer::ReadWrapList(entries), 18);
  EXPECT_EQ(entries[17].Profiles, QStringLiteral("17"));
  const transfer::PreparedWrapList p = transfer::prepareWrapList(false);
  ASSERT_TRUE(p.listPath);
  EXPECT_EQ(p.entries.size(), 18u);
}

// In the cases where UTAK.BIN exists, the refusal must come from the list itself. The last case
// lists one image that is there and one that is not: a single missing image refuses the whole
// list.
TEST_F(WrapList, ListsThatCannotBeSentGiveNoList) {
  struct Case {
    const char* what;
    std::string list;  // nothing written when empty
    bool image;
  } cases[] = {
      {"no list and no image", "", false},
      {"an empty list", "\n", true},
      {"a name ..", "/x/..\0" "0\0\0\0\n"s, true},
      {"a name .", "/x/.\0" "0\0\0\0\n"s, true},
      {"no name", "/x/\0" "0\0\0\0\n"s, true},
      {"a listed image missing", "/x/UTAK.BIN\0" "0\0\0\0\n" "/x/UTAK9.BIN\0" "1\0\0\0\n"s, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder starts empty for each case, otherwise a list or image left by the case before
    // could decide the result.
    std::filesystem::remove_all(dataPath());
    std::filesystem::create_directories(dataPath());
    if (c.image) writeFile(dataPath() / "UTAK.BIN", "a");
    if (!c.list.empty()) writeFile(dataPath() / "utak.wsp", c.list);
    EXPECT_FALSE(transfer::prepareWrapList(false).listPath);
  }
  std::vector<transfer::WrapListEntry> entries;
  // The last case left a list behind. With it removed, the reader reports 0 entries for a file
  // that does not exist.
  std::filesystem::remove(dataPath() / "utak.wsp");
  EXPECT_EQ(transfer::ReadWrapList(entries), 0);
}

}  // namespace
