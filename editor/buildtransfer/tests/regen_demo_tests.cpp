// File > Regenerate on a copy of the demo project with the real designer
// engine and renderer: every file made again and drawn, a page that fits
// no font in the errors list and open in the designer, and the clean-up
// after a sign was removed in the sign configuration.
#include "regenlists.h"
#include "regenrun.h"

#include "frmRegenErr.h"
#include "frmRegenSigns.h"
#include "projectopen.h"
#include "regen_fixture.h"
#include "routefile.h"
#include "signfonts.h"
#include "signstore.h"
#include "windowhooks.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include <chrono>
#include <regex>

namespace {

namespace fs = std::filesystem;

// Works on a copy of the demo project, so the tests may rewrite its files. The file dialog is
// answered with the copied database, and the hooks record what would have been opened instead of
// showing the errors window or the designer.
class RegenDemoTest : public RegenTest {
 protected:
  void SetUp() override {
    RegenTest::SetUp();
    const fs::path bin = binFolder().toStdString();
    demo_ = tempPath() / "projects" / "demo";
    fs::create_directories(demo_.parent_path());
    fs::copy(bin / "demo", demo_, fs::copy_options::recursive);
    writeTibroIni("[setup]\r\nmaxsigns=16\r\nFontFile=" + (bin / "brimsel.fdb").string() + "\r\n");
    core::state().MaxSigns = 16;
    core::state().ProjectDbName.clear();
    ui::setFileDialogAnswerer([this](const ui::FileDialogRequest&) -> std::optional<QString> {
      return QString::fromStdString((demo_ / "demo.mdb").string());
    });
    project::windowHooks().mnuFileRegen_Click = [] { regen::mnuFileRegen_Click(); };
    project::windowHooks().showRegenErrors = [this] { ++errorWindows_; };
    project::windowHooks().showDesigner = [this] {
      // Kept as sign and page, in the order of opening.
      opened_.push_back({core::state().CurrentSign, designer::DesignerStartPage()});
    };
  }
  void TearDown() override {
    ui::setFileDialogAnswerer({});
    RegenTest::TearDown();
  }

  // Clears the recorded message boxes after loading, so that a test sees only those of its own
  // regeneration.
  void openDemo() {
    project::FileLoad();
    ASSERT_TRUE(bool(core::state().ListsLoaded));
    boxes_.clear();
  }

  // The options window as the user fills it: the signs ticked, the range
  // from the lowest to the highest code, no source sign.
  static void chooseSigns(std::vector<int> signs) {
    // The hook runs after this function has returned, so it holds its own copy of the signs.
    // click() toggles a box, so name each sign once.
    regen::runHooks().showOptions = [signs] {
      frmRegenSigns w;
      for (int s : signs) w.chksign[size_t(s)]->click();
      w.cmdDone->click();
    };
  }
  std::vector<int> fittedSigns() const {
    std::vector<int> out;
    for (int16_t s = 0; s < core::state().MaxSigns; ++s) {
      if (project::IsSignFitted(s, project::SignConfigs())) out.push_back(s);
    }
    return out;
  }

  // The route and information files of the demo.
  std::vector<fs::path> routeFiles() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(demo_)) {
      const std::string ext = e.path().extension().string();
      // Takes .inf and four-character endings such as .01r, and leaves out .mdb. The cast keeps a
      // byte above 127 from reaching isdigit as a negative number.
      if (ext == ".inf" || (ext.size() == 4 && std::isdigit(uint8_t(ext[1])) && ext.back() == 'r'))
        out.push_back(e.path());
    }
    // A directory is listed in no fixed order; sorting makes files.front() the same file in each
    // run.
    std::sort(out.begin(), out.end());
    return out;
  }

  // Counts the set bits over the page's columns, which are numbered from 1, so 0 means an empty
  // page.
  int dots(int16_t sign, int16_t page) const {
    int n = 0;
    for (int32_t c = 1; c <= core::kPageColumns; ++c)
      n += __builtin_popcount(core::routeModel().PageBitmaps(c, sign, page, 0));
    return n;
  }

  fs::path demo_;
  int errorWindows_ = 0;
  std::vector<std::pair<int16_t, int16_t>> opened_;
};

TEST_F(RegenDemoTest, EverySignOfEveryFileIsMadeAgainAndDrawn) {
  openDemo();
  // A year-old time on each file shows afterwards whether it was written again, without waiting
  // for the clock to move on.
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  const std::vector<fs::path> files = routeFiles();
  ASSERT_GE(files.size(), 8u);
  for (const fs::path& f : files) {
    // The dots go, so that only the renderer can bring them back.
    std::string bytes = readFile(f);
    // Matches only keys that are a plain number, such as @12=, so text keys such as @1,3= keep the
    // texts that are to be drawn again.
    bytes = std::regex_replace(bytes, std::regex("\r\n@([0-9]+)=[A-Za-z0-9+/]+"), "\r\n@$1=AAAA");
    writeFile(f, bytes);
    fs::last_write_time(f, longAgo);
  }
  chooseSigns(fittedSigns());
  regen::mnuFileRegen_Click();

  // The whole list is compared, so any further message box fails the test as well.
  EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("Regeneration complete.")});
  EXPECT_FALSE(exists(demo_ / "REGENLOG.DAT")) << readFile(demo_ / "REGENLOG.DAT");
  EXPECT_EQ(errorWindows_, 0);
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.filename().string());
    EXPECT_NE(fs::last_write_time(f), longAgo);
    const QString name = QString::fromStdString(f.filename().string());
    const bool info = name.endsWith(QStringLiteral(".inf"));
    // Set before the name is turned into an id and the file is loaded, as the folder holds both
    // kinds: 1 for information files, 0 for routes.
    core::setIdType(info ? 1 : 0);
    const QString code = core::idFromFileName(name);
    ASSERT_TRUE(bool(content::loadRouteFile(basic::kTrue, code)));
    EXPECT_GT(dots(0, 1), 0) << "the front sign's first page is drawn";
  }
}

TEST_F(RegenDemoTest, APageThatFitsNoFontIsListedAndOpensInTheDesigner) {
  const fs::path route = demo_ / "00001200.01r";
  std::string bytes = readFile(route);
  const std::string longText = "City Centre by way of the Harbour, the Old Town, the Station and the University";
  // [^\[]* cannot cross into the next section, so only the text of sign 0, page 1, field 3 is
  // replaced, and only once.
  bytes = std::regex_replace(bytes, std::regex("\\[sign0T\\]([^\\[]*)@1,3=,City Centre"),
                             "[sign0T]$1@1,3=," + longText, std::regex_constants::format_first_only);
  // Stops the test here if the demo file no longer holds the text that the pattern looks for.
  ASSERT_NE(bytes.find(longText), std::string::npos);
  writeFile(route, bytes);
  openDemo();
  chooseSigns({0});
  regen::mnuFileRegen_Click();

  ASSERT_TRUE(exists(demo_ / "REGENLOG.DAT"));
  // The code, then sign 0 and page 1. The code is the file name 00001200.01r without its dot and
  // final r.
  EXPECT_EQ(readFile(demo_ / "REGENLOG.DAT"), " 0000120001  0    1\r\n");
  EXPECT_EQ(errorWindows_, 1);

  frmRegenErr errors;
  ASSERT_EQ(errors.lstRegenErr->count(), 1);
  EXPECT_EQ(errors.lstRegenErr->item(0)->text(), QStringLiteral(" 0000120001  0    1"));
  // Sends the signal of a double click without showing the window; the designer hook then records
  // sign 0 and page 1.
  emit errors.lstRegenErr->itemDoubleClicked(errors.lstRegenErr->item(0));
  EXPECT_EQ(opened_, (std::vector<std::pair<int16_t, int16_t>>{{0, 1}}));
  EXPECT_EQ(core::state().CurrentId, QStringLiteral("0000120001"));
}

TEST_F(RegenDemoTest, RemovingASignInTheSignConfigurationCleansItOutOfEveryFile) {
  openDemo();
  const std::vector<fs::path> files = routeFiles();
  // Without this section in the file beforehand, its absence at the end would prove nothing.
  ASSERT_NE(readFile(files.front()).find("[sign3T]"), std::string::npos);
  // Answers Yes to yes/no questions and Ok to the rest, and still records each box for the check
  // at the end.
  ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& r) {
    boxes_.push_back(r);
    return r.buttons == ui::Buttons::YesNo ? ui::Result::Yes : ui::Result::Ok;
  });
  // The small size stands for a removed sign, and saving the configuration is the only step that
  // starts the clean-up.
  project::SignConfigs()(3).Width = 2;
  project::SignConfigs()(3).Height = 2;
  project::SaveSignsCor();

  for (const fs::path& f : files) {
    SCOPED_TRACE(f.filename().string());
    const std::string bytes = readFile(f);
    // Searched without the closing bracket, so that each section of sign 3 is covered, whatever
    // letter follows the number.
    EXPECT_EQ(bytes.find("[sign3"), std::string::npos);
    EXPECT_NE(bytes.find("[sign0T]"), std::string::npos);
  }
  EXPECT_FALSE(bool(core::state().CleanUpMode));
  for (const auto& b : boxes_) EXPECT_NE(b.text, QStringLiteral("Regeneration complete.")) << "nothing was made again";
}

}  // namespace
