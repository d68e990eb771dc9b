#include "installer_fixture.h"

#include <QDir>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using custom::failuresReported;

class ServicesTest : public InstallerTest {
 protected:
  void SetUp() override {
    InstallerTest::SetUp();
    previous_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  }
  void TearDown() override {
    QDir::setCurrent(previous_);
    InstallerTest::TearDown();
  }
  QString previous_;
};

TEST_F(ServicesTest, MakePathMakesEachMissingLevel) {
  writeFile(root_ / "plain", "x");
  struct Box {
    const char* start;
    const char* end;
    const char* title;
    ui::Icon icon;
  };
  const Box invalidStar{"Invalid file name: a*b", "a*b", "Tibro", ui::Icon::Exclamation};
  const Box invalidGreek{"Invalid file name: \xce\xa9mega", "mega", "Tibro", ui::Icon::Exclamation};
  const Box notMade{"Error in \"MakePath\"\nDescription: ", "\nError number: 20", "Custom", ui::Icon::None};
  struct Case {
    const char* path;  // "@" stands for the test's folder
    bool result;
    std::vector<const char*> made;    // below the test's folder
    std::vector<const char*> absent;  // below the test's folder
    const Box* box;                   // the one box shown, or none
  } cases[] = {
      {"@/a/b/c", true, {"a", "a/b", "a/b/c"}, {}, nullptr},
      {"@/d//e/", true, {"d/e"}, {}, nullptr},
      {"rel/x/", true, {"rel/x"}, {}, nullptr},
      {"@/a/b", true, {"a/b"}, {}, nullptr},  // all there already
      {"@/ok/a*b/c", false, {}, {"ok"}, &invalidStar},
      {"@/ok/\xce\xa9mega", false, {}, {"ok"}, &invalidGreek},
      {"@/plain/sub", false, {}, {"plain/sub"}, &notMade},
      {"", false, {}, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    boxes_.clear();
    QString path = QString::fromUtf8(c.path);
    path.replace(u'@', dir_.path());
    EXPECT_EQ(custom::MakePath(path), c.result);
    for (const char* m : c.made) EXPECT_TRUE(fs::is_directory(root_ / m)) << m;
    for (const char* m : c.absent) EXPECT_FALSE(fs::exists(root_ / m)) << m;
    if (c.box == nullptr) {
      EXPECT_TRUE(boxes_.empty()) << boxTexts();
      continue;
    }
    ASSERT_EQ(boxes_.size(), 1u) << boxTexts();
    EXPECT_TRUE(boxes_[0].text.startsWith(QString::fromUtf8(c.box->start))) << boxTexts();
    EXPECT_TRUE(boxes_[0].text.endsWith(QString::fromUtf8(c.box->end))) << boxTexts();
    EXPECT_EQ(boxes_[0].title, c.box->title);
    EXPECT_EQ(boxes_[0].icon, c.box->icon);
    EXPECT_EQ(boxes_[0].buttons, ui::Buttons::Ok);
  }
}

// Levels made before the one that fails stay.
TEST_F(ServicesTest, MakePathKeepsTheLevelsItMadeBeforeAFailure) {
  // "new" is made, then "file" is a file in the way.
  fs::create_directories(root_ / "base");
  writeFile(root_ / "base/file", "x");
  EXPECT_FALSE(custom::MakePath(dir_.path() + "/base/new/../file/x"));
  EXPECT_TRUE(fs::is_directory(root_ / "base/new"));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith("Error in \"MakePath\"")) << boxTexts();
}

TEST_F(ServicesTest, MadeFoldersAreNotWritableByOthers) {
  const mode_t before = ::umask(0);
  const bool made = custom::MakePath(dir_.path() + "/open/wide");
  ::umask(before);
  ASSERT_TRUE(made);
  EXPECT_EQ(modeOf(root_ / "open") & 022, 0u);
  EXPECT_EQ(modeOf(root_ / "open/wide") & 022, 0u);
}

TEST(FileNames, IsFileNameValidTable) {
  struct Case {
    const char* part;  // UTF-8
    bool valid;
  } cases[] = {
      {"Tibro Demo", true}, {"caf\xc3\xa9", true},  {"...", true},       {"", false},
      {"a:b", false},       {"C:", false},           {"a\"b", false},     {"a\\b", false},
      {"a*b", false},       {"a?b", false},          {"a<b", false},      {"a>b", false},
      {"a|b", false},       {"tab\tstop", false},    {"del\x7f", false},  {"\xc2\x85", false},
      {"\xce\xa9", false},  // a Greek letter: not in the Western code page
  };
  for (const Case& c : cases) {
    EXPECT_EQ(custom::IsFileNameValid(QString::fromUtf8(c.part)), c.valid) << c.part;
  }
}

TEST_F(ServicesTest, ChangeAtribClearsReadOnlyOfTopLevelFilesOnly) {
  struct File {
    const char* name;
    mode_t before;
    mode_t after;
  } files[] = {
      {"ro", 0444, 0644},     {"ro-exec", 0555, 0755}, {"private-ro", 0400, 0600},
      {"writable", 0640, 0640}, {"sub/ro", 0444, 0444},
  };
  const fs::path folder = root_ / "p";
  for (const File& f : files) {
    writeFile(folder / f.name, "x");
    fs::permissions(folder / f.name, fs::perms(f.before));
  }
  custom::ChangeAtrib(q(folder));
  for (const File& f : files) EXPECT_EQ(modeOf(folder / f.name), f.after) << f.name;
  EXPECT_TRUE(boxes_.empty()) << boxTexts();

  // Limited to the files named.
  fs::permissions(folder / "ro", fs::perms(0444));
  fs::permissions(folder / "private-ro", fs::perms(0400));
  const QStringList only{"ro"};
  custom::ChangeAtrib(q(folder), &only);
  EXPECT_EQ(modeOf(folder / "ro"), 0644u);
  EXPECT_EQ(modeOf(folder / "private-ro"), 0400u);
}

TEST_F(ServicesTest, DirSearchListsSubFoldersInByteOrder) {
  const fs::path folder = root_ / "db";
  for (const char* sub : {"beta", "Alpha", "alpha"}) fs::create_directories(folder / sub);
  writeFile(folder / "file.mdb", "x");
  fs::create_directory_symlink(folder / "beta", folder / "link");

  QStringList names{"stale"};
  custom::DirSearch(q(folder), names);
  EXPECT_EQ(names, (QStringList{"Alpha", "alpha", "beta"}));

  // No sub-folders, or no folder at all: the list stays as handed in.
  fs::create_directories(root_ / "empty");
  writeFile(root_ / "empty/only-a-file", "x");
  names = QStringList{"kept"};
  custom::DirSearch(q(root_ / "empty"), names);
  EXPECT_EQ(names, QStringList{"kept"});
  EXPECT_TRUE(boxes_.empty()) << boxTexts();

  custom::DirSearch(q(root_ / "missing"), names);
  EXPECT_EQ(names, QStringList{"kept"});
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith("Error in \"DirSearch\"\nDescription: ")) << boxTexts();
  EXPECT_TRUE(boxes_[0].text.endsWith("\nError number: 2")) << boxTexts();
}

TEST_F(ServicesTest, ChangeSecurityLeavesWritingToTheOwner) {
  struct Entry {
    const char* name;
    bool folder;
    mode_t before;
    mode_t after;
  } entries[] = {
      {"all", false, 0777, 0755},    {"rw", false, 0666, 0644},   {"ro", false, 0444, 0644},
      {"wo", false, 0200, 0600},     {"dir", true, 0777, 0755},   {"rodir", true, 0555, 0755},
      {"group", false, 0660, 0640},
  };
  for (const Entry& e : entries) {
    const fs::path p = root_ / e.name;
    if (e.folder)
      fs::create_directory(p);
    else
      writeFile(p, "x");
    fs::permissions(p, fs::perms(e.before));
    custom::ChangeSecurity(q(p));
    EXPECT_EQ(modeOf(p), e.after) << e.name;
  }
  // A link is not followed: what it points at keeps its mode.
  writeFile(root_ / "target", "x");
  fs::permissions(root_ / "target", fs::perms(0666));
  fs::create_symlink(root_ / "target", root_ / "link");
  custom::ChangeSecurity(q(root_ / "link"));
  EXPECT_EQ(modeOf(root_ / "target"), 0666u);
  EXPECT_TRUE(boxes_.empty()) << boxTexts();
  EXPECT_EQ(failuresReported(), 0);
}

TEST_F(ServicesTest, ChangeSecurityOnAMissingPathSaysSo) {
  const QString missing = dir_.path() + "/missing";
  custom::ChangeSecurity(missing);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "GetNamedSecurityInfo failed with error code : 2\nPath: " + missing);
  EXPECT_EQ(boxes_[0].title, "Custom");
  EXPECT_EQ(boxes_[0].icon, ui::Icon::None);
  EXPECT_FALSE(fs::exists(root_ / "missing"));
  EXPECT_EQ(failuresReported(), 1);
}

TEST_F(ServicesTest, ReportInstallErrorText) {
  struct Case {
    const char* place;
    int number;
    const char* description;
    const char* extra;
    const char* text;
  } cases[] = {
      {"Main", 28, "No space left on device", "",
       "Error in \"Main\"\nDescription: No space left on device\nError number: 28"},
      {"CopyList", 13, "Permission denied: /d/demo", "\nSource Path: /s/demo\nDestination Path: /d/",
       "Error in \"CopyList\"\nDescription: Permission denied: /d/demo\nError number: 13"
       "\nSource Path: /s/demo\nDestination Path: /d/"},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    custom::reportInstallError(c.place, c.number, c.description, c.extra);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, c.text);
    EXPECT_EQ(boxes_[0].title, "Custom");
    EXPECT_EQ(boxes_[0].icon, ui::Icon::None);
    EXPECT_EQ(boxes_[0].buttons, ui::Buttons::Ok);
  }
  EXPECT_EQ(failuresReported(), 2);
}

TEST_F(ServicesTest, CommonAppDataPathHasOneTrailingSlash) {
  struct Case {
    const char* data;  // nullptr: unset
    const char* home;
    const char* expected;
  } cases[] = {
      {"/srv/data", "/home/u", "/srv/data/"},
      {"/srv/data/", "/home/u", "/srv/data/"},
      {"/srv/data//", "/home/u", "/srv/data/"},
      {nullptr, "/home/u", "/home/u/.local/share/"},
      {"relative", "/home/u", "/home/u/.local/share/"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    if (c.data) setEnv("XDG_DATA_HOME", c.data); else ::unsetenv("XDG_DATA_HOME");
    if (c.home) setEnv("HOME", c.home); else ::unsetenv("HOME");
    EXPECT_EQ(custom::GetCommonAppDataPath(), c.expected);
  }
}

TEST_F(ServicesTest, BrowseForFolderGivesTheChoiceOrNothing) {
  std::vector<ui::FolderDialogRequest> seen;
  std::optional<QString> answer = QString("/home/u/Projects");
  ui::setFolderDialogAnswerer([&](const ui::FolderDialogRequest& r) {
    seen.push_back(r);
    return answer;
  });
  QString out = "before";
  custom::BrowseForFolder("/home/u/Documents", out);
  EXPECT_EQ(out, "/home/u/Projects");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, "Please select a folder for installing the default database");
  EXPECT_EQ(seen[0].folder, "/home/u/Documents");
  answer.reset();
  custom::BrowseForFolder("/home/u/Documents", out);
  EXPECT_EQ(out, "");
}

}  // namespace
