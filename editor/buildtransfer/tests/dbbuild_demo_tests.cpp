// Save File end to end on a copy of the demo project with the real
// generator: the options window confirmed as it opens, the generator's
// words echoed on the log's first line, the outputs kept and the
// intermediates gone; a graphic page without a dot listed as blank and
// opened in the designer from the list; and a route file without its setup section failing
// the build with the generator's own words.
#include "dbbuild_fixture.h"

#include "designermodel.h"
#include "frmBlankPages.h"
#include "frmSaveFile.h"
#include "projectopen.h"
#include "settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

namespace fs = std::filesystem;

class BuildDemo : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    const fs::path bin = binFolder().toStdString();
    demo_ = tempPath() / "projects" / "demo";
    fs::create_directories(demo_.parent_path());
    fs::copy(bin / "demo", demo_, fs::copy_options::recursive);
    // The ID length here is what the options window falls back on when the project has no usable
    // UtakIdLen. The first test expects it to reach the generator as -k10.
    writeTibroIni("[setup]\r\nmaxsigns=16\r\nutakidlen=10\r\nFontFile=" + (bin / "brimsel.fdb").string() + "\r\n");
    core::state().MaxSigns = 16;
    core::state().ProjectDbName.clear();
    // Answers a file dialog raised during the load with the copy's demo.mdb. It is taken out right
    // after FileLoad so that no later dialog gets this answer.
    ui::setFileDialogAnswerer([this](const ui::FileDialogRequest&) -> std::optional<QString> {
      return QString::fromStdString((demo_ / "demo.mdb").string());
    });
    project::FileLoad();
    ui::setFileDialogAnswerer({});
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a project
    // that did not load.
    ASSERT_TRUE(bool(core::state().ListsLoaded));
    // Boxes raised by the load are dropped, because the tests expect exactly one box from the
    // build.
    boxes_.clear();
    dbbuild::buildHooks() = dbbuild::BuildHooks{};
    dbbuild::buildHooks().showOptions = [] {
      frmSaveFile w;
      w.chkUser->setChecked(true);
      w.cmdDone->click();
    };
    // Records the call before running it. APPEND.BIN has to be read at this point, since a
    // successful build deletes it afterwards; nullopt tells a missing file from an empty one.
    dbbuild::buildHooks().runGenerator = [this](const QString& program, const std::vector<std::string>& args) {
      program_ = program;
      runs_.push_back(args);
      appendixAtRun_ = exists(demo_ / "APPEND.BIN") ? std::optional(readFile(demo_ / "APPEND.BIN")) : std::nullopt;
      return dbbuild::runAndAwait(program, args);
    };
    // The options window enables its user file box only if this file exists, so it must be there
    // before save() opens the window.
    writeFile(demo_ / "User.bin", "USER");
  }
  // Splits at LF only, so a CR stays in its line, and a closing LF adds no empty line: "a\nb\n"
  // gives "a" and "b". On a last line without LF, substr clamps the oversized count to the end of
  // the text.
  std::vector<std::string> logLines() const {
    std::vector<std::string> lines;
    std::string text = readFile(demo_ / "utak.log");
    size_t pos = 0;
    while (pos < text.size()) {
      const size_t end = text.find('\n', pos);
      lines.push_back(text.substr(pos, end - pos));
      if (end == std::string::npos) break;
      pos = end + 1;
    }
    return lines;
  }
  fs::path demo_;
};

TEST_F(BuildDemo, SaveFileBuildsTheImageAndCleansUp) {
  ASSERT_TRUE(core::state().DataFolder.endsWith(QStringLiteral("/demo/")));
  writeFile(demo_ / "DNUTAK.BIN", "left");
  core::state().Modified = basic::True;
  ASSERT_TRUE(save());
  ASSERT_EQ(runs_.size(), 1u);
  // The explicit length 5 keeps the NUL in the expected text; a plain literal would end at it.
  EXPECT_EQ(appendixAtRun_, std::string("USER\0", 5));

  for (const char* f : {"UTAK.BIN", "utak.wsp", "utak.log"}) EXPECT_TRUE(exists(demo_ / f)) << f;
  for (const char* f : {"APPEND.BIN", "DNUTAK.BIN", "tmp.bin"}) EXPECT_FALSE(exists(demo_ / f)) << f;

  // The log's first line: every word the generator was given, each with a blank after it.
  std::string echoed = program_.toStdString() + " ";
  for (const std::string& w : runs_[0]) echoed += w + " ";
  const std::vector<std::string> lines = logLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], echoed);
  EXPECT_NE(std::find(runs_[0].begin(), runs_[0].end(), "-k10"), runs_[0].end());
  EXPECT_NE(std::find(runs_[0].begin(), runs_[0].end(), "-a" + demo_.string() + "/APPEND.BIN"), runs_[0].end());

  EXPECT_FALSE(bool(core::state().Modified));
  EXPECT_EQ(core::ReadCorSetting(QStringLiteral("System"), QStringLiteral("Modified")), QStringLiteral("False"));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, QStringLiteral("The file has been made:\n"));
  // Whole KiB rounded down, but at least 1: 3000 bytes give 2 and 500 bytes give 1.
  const uintmax_t kib = std::max<uintmax_t>(1, fs::file_size(demo_ / "UTAK.BIN") / 1024);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("UTAK.BIN      %1k\r\n").arg(kib));
  // The image ends with the appendix and its closing 0x00.
  const std::string image = readFile(demo_ / "UTAK.BIN");
  EXPECT_TRUE(image.ends_with(std::string("USER\0\0", 6)));
}

TEST_F(BuildDemo, BlankGraphicPageListedAndOpenedInTheDesigner) {
  // Page 1 of sign 0 of the first destination: a graphic without a dot.
  std::string route = readFile(demo_ / "00001200.01r");
  // If the section is missing, the inner find gives npos, the outer search starts there and also
  // gives npos, and the assertion below stops the test.
  const size_t key = route.find("@1=", route.find("[sign0G]"));
  ASSERT_NE(key, std::string::npos);
  const size_t end = route.find_first_of("\r\n", key);
  // Overwrites only the value after "@1=", with as many characters as before, so the rest of the
  // file stays as it was.
  route.replace(key + 3, end - key - 3, std::string(end - key - 3, 'A'));
  writeFile(demo_ / "00001200.01r", route);

  std::vector<std::pair<QString, std::pair<int16_t, int16_t>>> opened;
  project::windowHooks().showDesigner = [&] {
    opened.push_back({core::state().CurrentId, {core::state().CurrentSign, designer::DesignerStartPage()}});
  };
  QStringList listed;
  dbbuild::buildHooks().showBlankPages = [&] {
    frmBlankPages w;
    w.show();
    // The lines are copied before the clicks, because a double-click takes its line out of the
    // list.
    for (int i = 0; i < w.lstBlankPages->count(); ++i) listed << w.lstBlankPages->item(i)->text();
    ASSERT_GE(w.lstBlankPages->count(), 1);
    const QRect r = w.lstBlankPages->visualItemRect(w.lstBlankPages->item(0));
    QTest::mouseClick(w.lstBlankPages->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(w.lstBlankPages->viewport(), Qt::LeftButton, {}, r.center());
    w.cmdDone->click();
  };
  ASSERT_TRUE(save());
  // The code joins the file name's eight characters and the two digits of its extension:
  // 00001200.01r gives 0000120001, followed by sign 0 and page 1.
  EXPECT_EQ(listed, QStringList{QStringLiteral("0000120001    0    1")});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, QStringLiteral("0000120001"));
  EXPECT_EQ(opened[0].second, (std::pair<int16_t, int16_t>{0, 1}));
  EXPECT_EQ(dbbuild::buildState().BlankPageCount, 0);
  EXPECT_FALSE(bool(core::state().Modified));
}

TEST_F(BuildDemo, RouteFileWithoutItsSetupSectionFailsWithTheGeneratorsWords) {
  std::string route = readFile(demo_ / "00003400.01r");
  const size_t driver = route.find("[driver]");
  ASSERT_NE(driver, std::string::npos);
  writeFile(demo_ / "00003400.01r", route.substr(driver));
  core::state().Modified = basic::True;
  EXPECT_FALSE(save());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("Database.Exe: "))) << boxes_[0].text.toStdString();
  EXPECT_TRUE(boxes_[0].text.contains(QStringLiteral("00003400.01r")));
  EXPECT_EQ(boxes_[0].icon, ui::Icon::Critical);
  // Unlike after a successful build, the appendix and the log stay in the folder when the
  // generator reports an error, and Modified stays set.
  EXPECT_TRUE(exists(demo_ / "APPEND.BIN"));
  EXPECT_TRUE(exists(demo_ / "utak.log"));
  EXPECT_TRUE(bool(core::state().Modified));
  EXPECT_EQ(core::ReadCorSetting(QStringLiteral("System"), QStringLiteral("Modified")), QStringLiteral("True"));
  EXPECT_FALSE(bool(core::state().DialogCancelled));
}

}  // namespace
