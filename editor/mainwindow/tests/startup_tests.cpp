// The main window's start-up settings and load, run as plain
// code on folders of the test's own.
#include "startup.h"

#include "corvanelang.h"
#include "frmDestList.h"
#include "keyboard.h"
#include "language.h"
#include "msgbox.h"
#include "state.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using core::EditorState;
using core::state;
using startup::Clock;

namespace {

// Keyboard layout ids handed to ui::setInstalledKeyboardLayouts, so a test decides which keyboards
// the load finds and the machine's own layouts play no part.
constexpr uint32_t kEnglish = 0x04090409;
constexpr uint32_t kArabic = 0x04010401;
constexpr uint32_t kChinese = 0x08040804;
constexpr uint32_t kHebrew = 0x040D040D;

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

// One message box request as the answerer in SetUp records it. Tests compare these after a load;
// an empty list means that no box was raised.
struct Box {
  QString text;
  QString title;
  ui::Icon icon;
};

// Gives each test its own folder tree and puts the process-wide things the load touches into a
// known condition: environment, editor state, hooks, keyboard layouts and message box answerer.
// Since these are shared by the whole process, TearDown has to put them back, or a later test
// would start from this one's leftovers.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both variables are saved before anything below changes them: SetUp itself replaces TMPDIR,
    // and the load puts a folder in front of PATH.
    for (const char* name : {"TMPDIR", "PATH"}) {
      const char* value = std::getenv(name);
      // An unset variable is kept as nullopt, apart from one set to an empty text, so that
      // TearDown can unset it again.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // A private temporary folder of an earlier test must not be reused.
    modMain::Shutdown();
    // temp_directory_path() reads TMPDIR, so this must come before the setenv below; afterwards it
    // would look inside the test's own tree. The process id and the test name keep parallel test
    // processes and different tests apart.
    root_ = fs::temp_directory_path() /
            ("tibro-startup-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    // The settings folder is left out on purpose of the set-up: a test that does not call writeIni
    // starts without it, and REMAP.BIN found there later shows that the load made the folder.
    fs::create_directories(root_ / "documents");
    fs::create_directories(root_ / "tmp");
    ::setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
    // The environment has to name the program folder here. TearDown also takes the shipped
    // language.ini from it.
    bin_ = std::getenv("TIBRO_BIN_DIR");
    folders_.program = q(bin_);
    folders_.documents = q(root_ / "documents");
    folders_.settings = q(root_ / "settings");
    state() = EditorState();
    startup::hooks() = {};
    ui::setInstalledKeyboardLayouts({kEnglish});
    // Answers each request with Ok at once, so a load that raises a box goes on without a user.
    // The lambda holds `this`, so it must not stay installed after the fixture is gone.
    ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& r) {
      boxes_.push_back({r.text, r.title, r.icon});
      return ui::Result::Ok;
    });
  }
  void TearDown() override {
    modMain::Shutdown();
    // Drops the lambda that refers to this fixture before the fixture is destroyed.
    ui::setMessageBoxAnswerer({});
    ui::setInstalledKeyboardLayouts({kEnglish});
    startup::hooks() = {};
    // Back to the shipped texts for the other tests.
    setLanguageFilename((bin_ / "language.ini").c_str());
    // Needed after the file name is set, as one test makes the library read a language file in its
    // own folder, which is deleted just below. 44 is also the code the load uses without a
    // tibro.ini.
    initLang(44);
    fs::remove_all(root_);
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name, value->c_str(), 1);
      else
        ::unsetenv(name);
    }
  }

  // tibro.ini in the settings folder, its lines given without line ends.
  void writeIni(const std::vector<std::string>& lines) {
    fs::create_directories(root_ / "settings");
    // Opening the stream empties an existing file, so each call replaces the whole tibro.ini and
    // no key of an earlier table row survives. Binary mode writes the "\r\n" ends unchanged.
    std::ofstream out(root_ / "settings" / "tibro.ini", std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
  }
  void removeIni() { fs::remove(root_ / "settings" / "tibro.ini"); }

  // The load's three runs, as Form_Load runs them around the window's steps.
  bool runLoad() {
    startup::Load load(folders_);
    // False means that the load must end here, as with a Chinese and an Arabic keyboard together.
    // The two later runs are then left out, and the caller sees the state as the first run left
    // it.
    if (!load.beforeSplash()) return false;
    load.withSplash();
    // Stands in for the window's event handling during the splash wait. Counting the calls lets a
    // test tell a load that waited from one that did not.
    load.finish([this] { ++events_; });
    return true;
  }

  QString settings() const { return folders_.settings; }

  fs::path root_;
  fs::path bin_;
  // Read by runLoad at each call, so a test can point one of the folders elsewhere before it
  // loads.
  startup::Folders folders_;
  std::vector<Box> boxes_;
  int events_ = 0;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// A first start without tibro.ini. Every value is first set to something else,
// so each one seen is the load's.
TEST_F(StartupTest, WithoutTibroIniEveryDefaultHolds) {
  // A reference to the shared state, not a copy: after runLoad the same name shows what the load
  // wrote.
  EditorState& s = state();
  s.MaxSigns = 3;
  s.LastSignIndex = 2;
  s.MaxPages = 3;
  s.MaxMsgIdDigits = 9;
  s.InfoFilePattern = "x";
  s.MaxDrvLen = 3;
  s.ViewOnly = true;
  s.EngFxCorFont = false;
  s.FontFile = "x";
  s.ArabicFontName = "x";
  s.MaskIgnore = 3;
  s.Link = 3;
  s.ThreeLineTopBoxHeight17 = s.ThreeLineTopBoxHeight19 = s.ThreeLineTopBoxHeight24 =
      s.ThreeLineTopBoxHeight32 = 1;
  s.DataFolder = "x";
  s.UserFile = "x";
  s.DefaultTTFont = "x";
  s.EnableTextMode = true;
  s.OskaMode = true;
  s.PasteAvailable = true;
  s.bNewRoute = true;
  s.NoFirstdrvMsg = 1;
  s.CompressionMax = 3;
  s.ListsLoaded = true;
  s.RegenSideSignWithTT = true;
  s.InhibitMvEnhancedColours = true;
  s.MarvexDefaultOn = true;
  s.SpecialRnWidthMode = true;
  s.LanguageCode = 1;
  s.LangFallback = 1;

  ASSERT_TRUE(runLoad());
  EXPECT_EQ(s.MaxSigns, 16);
  // One less than MaxSigns: 16 signs have the indexes 0 to 15.
  EXPECT_EQ(s.LastSignIndex, 15);
  EXPECT_EQ(s.MaxPages, 16);
  EXPECT_EQ(s.MaxMsgIdDigits, 2);
  EXPECT_EQ(s.InfoFilePattern, "??.inf");
  EXPECT_EQ(s.MaxDrvLen, 16);
  EXPECT_FALSE(bool(s.ViewOnly));
  EXPECT_TRUE(bool(s.EngFxCorFont));
  EXPECT_EQ(s.FontFile, settings() + "/brimsel.fdb");
  EXPECT_EQ(s.ArabicFontName, "MS Sans Serif");
  EXPECT_EQ(s.MaskIgnore, 0);
  EXPECT_EQ(s.Link, 1);
  EXPECT_EQ(s.ThreeLineTopBoxHeight17, 5);
  EXPECT_EQ(s.ThreeLineTopBoxHeight19, 7);
  EXPECT_EQ(s.ThreeLineTopBoxHeight24, 12);
  EXPECT_EQ(s.ThreeLineTopBoxHeight32, 14);
  // The documents folder was given without a slash at its end; the load adds it.
  EXPECT_EQ(s.DataFolder, folders_.documents + "/");
  // The title's end, shown while no project is open.
  EXPECT_EQ(s.ProjectDbName, LANGUAGE::langStrOLE("nolist"));
  EXPECT_FALSE(bool(s.ListsLoaded));

  EXPECT_EQ(s.SettingsFolder, settings());
  EXPECT_EQ(s.AppFolder, folders_.program);
  EXPECT_EQ(s.UserFile, "User.bin");
  EXPECT_EQ(s.DefaultTTFont, "Arial");
  EXPECT_FALSE(bool(s.EnableTextMode));
  EXPECT_FALSE(bool(s.OskaMode));
  EXPECT_FALSE(bool(s.PasteAvailable));
  EXPECT_FALSE(bool(s.bNewRoute));
  EXPECT_EQ(s.NoFirstdrvMsg, 0);
  EXPECT_EQ(s.CompressionMax, 0);
  EXPECT_FALSE(bool(s.RegenSideSignWithTT));
  EXPECT_FALSE(bool(s.InhibitMvEnhancedColours));
  EXPECT_FALSE(bool(s.MarvexDefaultOn));
  EXPECT_FALSE(bool(s.SpecialRnWidthMode));
  EXPECT_EQ(s.LanguageCode, 44);
  EXPECT_EQ(s.LangFallback, 0);
  EXPECT_TRUE(s.TempFolder.endsWith('/'));
  // Written by the load even though there is no tibro.ini.
  EXPECT_EQ(fs::file_size(root_ / "settings" / "REMAP.BIN"), 256u);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(StartupTest, AnyEdValueButMinusOneMakesTheEditorViewOnly) {
  struct Case {
    std::optional<std::string> ed;  // nullopt: no key
    bool viewOnly;
  };
  // The value is not limited to numbers: "x" differs from -1 and so gives view only, while a
  // missing key counts as -1.
  const Case cases[] = {
      {std::nullopt, false}, {"-1", false}, {"0", true}, {"1", true}, {"x", true}, {"-2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ed.value_or("(absent)"));
    // Without an `ed` key another key takes its place, so the section still exists and just the
    // key is absent.
    writeIni({"[setup]", c.ed ? "ed=" + *c.ed : "x=1"});
    // Starts from the opposite of the expected value, so a load that leaves the field alone fails
    // in the false rows as well as the true ones.
    state().ViewOnly = !c.viewOnly;
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(bool(state().ViewOnly), c.viewOnly);
  }
}

TEST_F(StartupTest, TheFontFileIsCompletedInTheSettingsFolder) {
  struct Case {
    std::string value;
    QString fontFile;
  };
  // A bare name or one starting with ".\" is put in the settings folder, and an empty value gives
  // the default file there. A value with a drive letter or a leading slash keeps its place, even
  // "c:f", which has no folder.
  const Case cases[] = {
      {".\\f", settings() + "/f"},
      {"f", settings() + "/f"},
      {"", settings() + "/brimsel.fdb"},
      {"c:f", "c:f"},
      {"/srv/fonts/f.fdb", "/srv/fonts/f.fdb"},
      // A stored full path's backslashes are folder separators here.
      {"c:\\fonts\\f.fdb", "c:/fonts/f.fdb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    writeIni({"[setup]", "fontfile=" + c.value});
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(state().FontFile, c.fontFile);
  }
}

TEST_F(StartupTest, SignsPagesAndInformationFiles) {
  struct Case {
    std::vector<std::string> lines;
    int16_t maxSigns, lastSign, maxPages, digits;
    QString pattern;
  };
  const Case cases[] = {
      {{}, 16, 15, 16, 2, "??.inf"},
      {{"maxMsgIdDigits=3"}, 16, 15, 16, 3, "***.inf"},
      {{"maxMsgIdDigits=2"}, 16, 15, 16, 2, "??.inf"},
      {{"maxsigns=40"}, 40, 39, 16, 2, "??.inf"},
      {{"maxsigns=8", "maxsignpages=4"}, 8, 7, 4, 2, "??.inf"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines{"[setup]"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    SCOPED_TRACE(c.lines.empty() ? "(no key)" : c.lines[0]);
    writeIni(lines);
    ASSERT_TRUE(runLoad());
    const EditorState& s = state();
    EXPECT_EQ(s.MaxSigns, c.maxSigns);
    EXPECT_EQ(s.LastSignIndex, c.lastSign);
    EXPECT_EQ(s.MaxPages, c.maxPages);
    EXPECT_EQ(s.MaxMsgIdDigits, c.digits);
    EXPECT_EQ(s.InfoFilePattern, c.pattern);
  }
}

// A value the 16-bit field cannot hold fails its statement alone: the value
// before it stays, and the next statements run.
TEST_F(StartupTest, AFailingStatementIsSkippedAndTheNextOneRuns) {
  // 99999 is above 32767, the largest 16-bit value, so MaxSigns keeps the 7 set below. The next
  // statement then works from that kept value, 7 - 1 = 6, and maxsignpages is still read as 4. No
  // message box reports the skipped value.
  writeIni({"[setup]", "maxsigns=99999", "maxsignpages=4"});
  state().MaxSigns = 7;
  ASSERT_TRUE(runLoad());
  EXPECT_EQ(state().MaxSigns, 7);
  EXPECT_EQ(state().LastSignIndex, 6);
  EXPECT_EQ(state().MaxPages, 4);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(StartupTest, CompressionKeysAreCountedUpToTheFirstEmptyOne) {
  struct Case {
    std::vector<std::string> lines;
    int16_t count;
  };
  // Counting starts at compression_1 and stops at the first key that is missing or empty. With
  // keys 1 and 3 the result is 1, and with key 2 alone it is 0, so the numbers in the file must
  // have no gap.
  const Case cases[] = {
      {{}, 0},
      {{"compression_1=-c1"}, 1},
      {{"compression_1=-c1", "compression_3=-c3"}, 1},
      {{"compression_1=-c1", "compression_2=", "compression_3=-c3"}, 1},
      {{"compression_2=-c2"}, 0},
      {{"compression_1=a", "compression_2=b", "compression_3=c"}, 3},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines{"[setup]"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    SCOPED_TRACE(::testing::PrintToString(c.lines));
    writeIni(lines);
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(state().CompressionMax, c.count);
  }
}

// Each key alone in [setup], and the value it leaves in the state.
TEST_F(StartupTest, TheRemainingSetupKeys) {
  using Get = std::function<QString(const EditorState&)>;
  // These three helpers turn a pointer to a state field into a function that returns the field as
  // text. Numbers, flags and strings can then share one table with a single expected column.
  const auto num = [](int16_t EditorState::*field) -> Get {
    return [field](const EditorState& s) { return QString::number(s.*field); };
  };
  const auto flag = [](basic::Bool16 EditorState::*field) -> Get {
    return [field](const EditorState& s) { return QString::fromLatin1(bool(s.*field) ? "on" : "off"); };
  };
  const auto txt = [](QString EditorState::*field) -> Get {
    return [field](const EditorState& s) { return s.*field; };
  };
  struct Case {
    std::string line;
    Get get;
    QString expected;
  };
  // The rules differ from key to key. The TRUE flags accept that word in any case, and "yes" or
  // "1" leaves them off, while engfxcorfont goes by its number, with "x" counting as 0.
  // NoFirstdrvMsg becomes 1 for 3 and 0 for -4. Negative values give the default for MaskIgnore
  // and Link, but for the box heights -1 gives the default and -2 is kept.
  const Case cases[] = {
      {"UserFile=Mine.bin", txt(&EditorState::UserFile), "Mine.bin"},
      {"UserFile=", txt(&EditorState::UserFile), "User.bin"},
      {"enableTextMode=TRUE", flag(&EditorState::EnableTextMode), "on"},
      {"enableTextMode=yes", flag(&EditorState::EnableTextMode), "off"},
      {"MaxDrvLen=20", num(&EditorState::MaxDrvLen), "20"},
      {"MaxDrvLen=-1", num(&EditorState::MaxDrvLen), "16"},
      {"NoFirstdrvMsg=3", num(&EditorState::NoFirstdrvMsg), "1"},
      {"NoFirstdrvMsg=0", num(&EditorState::NoFirstdrvMsg), "0"},
      {"NoFirstdrvMsg=-4", num(&EditorState::NoFirstdrvMsg), "0"},
      {"engfxcorfont=0", flag(&EditorState::EngFxCorFont), "off"},
      {"engfxcorfont=x", flag(&EditorState::EngFxCorFont), "off"},
      {"engfxcorfont=2", flag(&EditorState::EngFxCorFont), "on"},
      {"ArabicFontName=Arabic Transparent", txt(&EditorState::ArabicFontName), "Arabic Transparent"},
      {"RegenSideSignWithTT=True", flag(&EditorState::RegenSideSignWithTT), "on"},
      {"inhibitMVenhancedColourFeatures=TRUE", flag(&EditorState::InhibitMvEnhancedColours), "on"},
      {"Marvexdefault=true", flag(&EditorState::MarvexDefaultOn), "on"},
      {"Marvexdefault=1", flag(&EditorState::MarvexDefaultOn), "off"},
      {"MaskIgnore=7", num(&EditorState::MaskIgnore), "7"},
      {"MaskIgnore=-3", num(&EditorState::MaskIgnore), "0"},
      {"Link=0", num(&EditorState::Link), "0"},
      {"Link=-2", num(&EditorState::Link), "1"},
      {"ThreeLineTopBoxHeight_17=9", num(&EditorState::ThreeLineTopBoxHeight17), "9"},
      {"ThreeLineTopBoxHeight_19=-1", num(&EditorState::ThreeLineTopBoxHeight19), "7"},
      {"ThreeLineTopBoxHeight_24=0", num(&EditorState::ThreeLineTopBoxHeight24), "0"},
      {"ThreeLineTopBoxHeight_32=-2", num(&EditorState::ThreeLineTopBoxHeight32), "-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The section is written "[Setup]" here and "[setup]" in other tests; the load finds its keys
    // under both.
    writeIni({"[Setup]", c.line});
    // A fresh state for each row, so that a value left by an earlier row cannot pass for this
    // row's result.
    state() = EditorState();
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(c.get(state()), c.expected);
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(StartupTest, TheDataPathFolderCountsOnlyWhenItHoldsAFile) {
  const fs::path empty = root_ / "empty";
  const fs::path projects = root_ / "projects";
  fs::create_directories(empty);
  fs::create_directories(projects);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // any load looks into the folder.
  std::ofstream(projects / "bus.mdb") << "x";
  struct Case {
    std::string value;
    QString dataFolder;
  };
  // An empty value, an empty folder and a missing folder all fall back to the documents folder.
  // The folder holding bus.mdb is taken, and its name ends in exactly one slash whether or not the
  // setting had one.
  const Case cases[] = {
      {"", folders_.documents + "/"},
      {empty.string() + "/", folders_.documents + "/"},
      {(root_ / "missing").string(), folders_.documents + "/"},
      {projects.string(), q(projects) + "/"},
      {projects.string() + "/", q(projects) + "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    writeIni({"[setup]", "datapathspec=" + c.value});
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(state().DataFolder, c.dataFolder);
  }
}

// Step 13 with a language file of the test's own: [language] lang and
// [Language] langfallback reach the library. Both name one section, as
// section names match without regard to case.
TEST_F(StartupTest, TheLanguageAndItsFallbackReachTheLibrary) {
  // This folder takes the place of the shipped program folder, so the load reads the small
  // language file written below.
  const fs::path program = root_ / "program";
  fs::create_directories(program);
  std::ofstream(program / "language.ini", std::ios::binary)
      << "[44]\nk1=English one\nk2=English two\n"
         "[33]\nk1=Un\n"
         "[49]\nk2=Zwei\nk3=Drei\n";
  folders_.program = q(program);
  struct Case {
    std::vector<std::string> lines;
    int16_t code, fallback;
    QString k1, k2, k3;
  };
  // A text is looked up in the chosen language, then in the fallback, and with fallback 0 in 44.
  // With lang=33 and fallback 49, k1 is "Un", while k2, absent from 33, is "Zwei" and not the
  // English text. With fallback 0, k2 becomes "English two", and k3, which neither 33 nor 44 has,
  // comes back as its own key.
  const Case cases[] = {
      {{"[language]", "lang=33", "langfallback=49"}, 33, 49, "Un", "Zwei", "Drei"},
      {{"[language]", "lang=33"}, 33, 0, "Un", "English two", "k3"},
      {{"[language]", "lang=33", "langfallback=0"}, 33, 0, "Un", "English two", "k3"},
      {{"[language]", "lang=33", "langfallback= 49 "}, 33, 49, "Un", "Zwei", "Drei"},
      {{"[language]", "lang=33", "langfallback=abc"}, 33, 0, "Un", "English two", "k3"},
      {{"[Language]", "langfallback=49"}, 44, 49, "English one", "English two", "Drei"},
      {{}, 44, 0, "English one", "English two", "k3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.lines));
    writeIni(c.lines);
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(state().AppFolder, q(program));
    EXPECT_EQ(state().LanguageCode, c.code);
    EXPECT_EQ(state().LangFallback, c.fallback);
    EXPECT_EQ(LANGUAGE::langStrOLE("k1"), c.k1);
    EXPECT_EQ(LANGUAGE::langStrOLE("k2"), c.k2);
    EXPECT_EQ(LANGUAGE::langStrOLE("k3"), c.k3);
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST(StartupFallbackCode, IsAWholeNumberOrZero) {
  // Spaces around the number are accepted, but the rest must be a whole number: "12abc" and "2.5"
  // give 0 instead of their leading digits. 40000 also gives 0, as it does not fit in 16 bits.
  const std::pair<QString, int16_t> cases[] = {
      {"", 0}, {"49", 49}, {" 33 ", 33}, {"-7", -7}, {"abc", 0}, {"12abc", 0}, {"2.5", 0}, {"40000", 0},
  };
  for (const auto& [text, code] : cases) {
    EXPECT_EQ(startup::fallbackCode(text), code) << text.toStdString();
  }
}

TEST_F(StartupTest, TheSpecialRouteNumberWidthWarns) {
  const QString warning =
      "Warning ZPT Special Mode - Remove \"specialRNwidth\" from Tibro.Ini if this message is unexpected";
  struct Case {
    std::optional<std::string> value;
    bool on;
  };
  // Any text that is not empty switches the mode on, even "no"; an empty value counts like a
  // missing key.
  const Case cases[] = {{std::nullopt, false}, {"", false}, {"1", true}, {"no", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.value_or("(absent)"));
    // The fixture gathers boxes over the whole test, so they are cleared for each row to make the
    // count below this row's own.
    boxes_.clear();
    writeIni({"[setup]", c.value ? "specialRNwidth=" + *c.value : "x=1"});
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(bool(state().SpecialRnWidthMode), c.on);
    if (c.on) {
      // ASSERT and not EXPECT, because the next lines read element 0 and must not run on an empty
      // list.
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_EQ(boxes_[0].text, warning);
      EXPECT_EQ(boxes_[0].icon, ui::Icon::Exclamation);
      // The load goes on after it.
      EXPECT_FALSE(state().ProjectDbName.isEmpty());
    } else {
      EXPECT_TRUE(boxes_.empty());
    }
  }
}

TEST_F(StartupTest, KeyboardsAndTheAlternativeAutoFonts) {
  struct Case {
    std::vector<uint32_t> layouts;
    bool goesOn, chinese, arabic, hebrew;
    std::vector<QString> fonts;  // AltAutoFonts after the load
  };
  // Chinese and Arabic together stop the load, whereas Hebrew may stand beside Chinese. The font
  // list is taken from the key of the keyboard found and split at commas, so "Zh1,Zh2" gives two
  // entries. English or Hebrew alone leaves the list as it was, and so does the stopped load.
  const Case cases[] = {
      {{kEnglish}, true, false, false, false, {"kept"}},
      {{kEnglish, kChinese, kHebrew}, true, true, false, true, {"Zh1", "Zh2"}},
      {{kArabic}, true, false, true, false, {"Ar"}},
      {{kHebrew}, true, false, false, true, {"kept"}},
      {{kChinese, kArabic}, false, true, true, false, {"kept"}},
  };
  writeIni({"[setup]", "AltChineseAutoFonts=Zh1,Zh2", "AltArabicAutoFonts=Ar"});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.layouts));
    boxes_.clear();
    ui::setInstalledKeyboardLayouts(c.layouts);
    state() = EditorState();
    // A list with the single index 1 holding a marker. Finding "kept" after the load shows that
    // the load did not replace the list.
    state().AltAutoFonts.redim(1, 1);
    state().AltAutoFonts(1) = "kept";
    // EXPECT and not ASSERT, since false is the right answer for the last row and its checks
    // follow below.
    EXPECT_EQ(runLoad(), c.goesOn);
    const EditorState& s = state();
    EXPECT_EQ(bool(s.ChineseKeyboard), c.chinese);
    EXPECT_EQ(bool(s.ArabicKeyboard), c.arabic);
    EXPECT_EQ(bool(s.HebrewKeyboard), c.hebrew);
    std::vector<QString> fonts;
    // Goes by the list's own bounds, as the load may have given it a new size.
    for (int32_t i = s.AltAutoFonts.lbound(); i <= s.AltAutoFonts.ubound(); ++i) {
      fonts.push_back(s.AltAutoFonts(i));
    }
    EXPECT_EQ(fonts, c.fonts);
    if (c.goesOn) {
      EXPECT_TRUE(boxes_.empty());
    } else {
      // The error box, and no step after it: the program ends.
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_EQ(boxes_[0].text, LANGUAGE::langStrOLE("twokeyboards"));
      EXPECT_EQ(boxes_[0].title, "Tibro");
      EXPECT_EQ(boxes_[0].icon, ui::Icon::Critical);
      // The state was reset for this row, and the load fills in this title later on, so an empty
      // one shows that it stopped before that step.
      EXPECT_TRUE(s.ProjectDbName.isEmpty());
    }
  }
}

TEST_F(StartupTest, NoTemporaryFolderWarnsAndTheLoadGoesOn) {
  ::setenv("TMPDIR", (root_ / "missing").c_str(), 1);
  ASSERT_TRUE(runLoad());
  // An empty name stands for having no temporary folder; the load does not fall back to another
  // one.
  EXPECT_TRUE(state().TempFolder.isEmpty());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, LANGUAGE::langStrOLE("CreateError"));
  EXPECT_EQ(boxes_[0].icon, ui::Icon::Exclamation);
  // This file and the title are still produced, so the warning did not cut the load short.
  EXPECT_EQ(fs::file_size(root_ / "settings" / "REMAP.BIN"), 256u);
  EXPECT_EQ(state().ProjectDbName, LANGUAGE::langStrOLE("nolist"));
}

TEST_F(StartupTest, ThePathGetsTheProgramFolderInFront) {
  // Copied into a string before the load, because the text getenv points to may change once the
  // variable is set again.
  const std::string before = std::getenv("PATH");
  ASSERT_TRUE(runLoad());
  EXPECT_EQ(std::string(std::getenv("PATH")), bin_.string() + ":" + before);
}

// The splash wait's end, from the time of day read at the splash's showing.
TEST(StartupSplashWait, EndsTwoSecondsAfterTheRoundedStart) {
  struct Case {
    double timeOfDay;
    int64_t millisecondsLeft;
  };
  // The time of day is rounded to a whole second and two seconds are added. 10.4 becomes 10 and
  // ends at 12, which leaves 1600 ms; 10.6 becomes 11 and ends at 13, which leaves 2400 ms. The
  // wait therefore lasts between 1.5 and 2.5 seconds. 86399.7 ends at 86402, past the day's last
  // second, and still leaves 2300 ms.
  const Case cases[] = {
      {10.0, 2000}, {10.4, 1600}, {10.6, 2400},
      {10.5, 1500},     // a half to the even second
      {11.5, 2500},
      {86399.7, 2300},  // across midnight: the monotonic clock goes on
  };
  const Clock::time_point at = Clock::now();
  for (const Case& c : cases) {
    startup::SplashWait wait(c.timeOfDay, at);
    // Rounded to whole milliseconds, as times of day such as 10.4 have no exact binary form and
    // could miss the expected count by a tiny fraction.
    const auto left = std::chrono::round<std::chrono::milliseconds>(wait.end() - at);
    EXPECT_EQ(left.count(), c.millisecondsLeft) << c.timeOfDay;
    // The end itself still belongs to the wait; it is over only at a later time.
    EXPECT_FALSE(wait.over(wait.end()));
    EXPECT_TRUE(wait.over(wait.end() + std::chrono::milliseconds(1)));
  }
}

TEST(StartupSplashWait, RunsTheEventsUntilTheEnd) {
  const Clock::time_point at = Clock::now();
  struct Case {
    std::chrono::milliseconds spent;  // the time the load took before the wait
    // With 0 ms spent, the readings 0, 100, up to 2000 are not over and each runs the events once,
    // which makes 21; the reading at 2100 ends the wait. From 1500 the readings up to 2000 make 6.
    int events;
  };
  // The clock moves 100 ms at each reading; the wait ends 2 s after `at`.
  const Case cases[] = {
      {std::chrono::milliseconds(0), 21},
      {std::chrono::milliseconds(1500), 6},
      {std::chrono::milliseconds(2600), 0},  // over already: closed at once
  };
  for (const Case& c : cases) {
    startup::SplashWait wait(10.0, at);
    Clock::time_point clock = at + c.spent;
    int events = 0;
    startup::waitForSplash(
        wait, [&] { ++events; },
        [&] {
          // Returns the time before moving it on, so the first reading is exactly `at` plus the
          // time spent. No real time passes in this test.
          const Clock::time_point now = clock;
          clock += std::chrono::milliseconds(100);
          return now;
        });
    EXPECT_EQ(events, c.events) << c.spent.count();
  }
}

TEST_F(StartupTest, TheSplashShowsAfterTheRemapFileAndClosesAfterItsWait) {
  int shown = 0, unloaded = 0;
  Clock::time_point shownAt, unloadedAt;
  bool remapBeforeSplash = false;
  // Starts as a text that is not empty, so the check for an empty title passes only if the hook
  // ran and copied the title.
  QString titleAtSplash = "unset";
  // Setting this hook is what gives the load a splash window to wait for. Both hooks write to
  // locals of this test, so they must not be called after it ends; TearDown clears them.
  startup::hooks().showSplash = [&] {
    ++shown;
    shownAt = Clock::now();
    remapBeforeSplash = fs::exists(root_ / "settings" / "REMAP.BIN");
    titleAtSplash = state().ProjectDbName;  // step 20 comes after the splash
  };
  startup::hooks().unloadSplash = [&] {
    ++unloaded;
    unloadedAt = Clock::now();
  };
  ASSERT_TRUE(runLoad());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(unloaded, 1);
  EXPECT_TRUE(remapBeforeSplash);
  EXPECT_TRUE(titleAtSplash.isEmpty());
  // The load kept handling events while it waited.
  EXPECT_GT(events_, 0);
  // 1.5 to 2.5 seconds after the reading just before the show.
  EXPECT_GE(unloadedAt - shownAt, std::chrono::milliseconds(1450));
  // The upper limit lies well above the 2.5 seconds of the longest wait, which leaves room for a
  // slow machine.
  EXPECT_LE(unloadedAt - shownAt, std::chrono::milliseconds(4000));
}

// Without a splash window the load neither shows nor waits for one.
TEST_F(StartupTest, WithoutASplashWindowTheLoadDoesNotWait) {
  int unloaded = 0;
  // Only the closing hook is set. With showSplash empty there is no splash window, so this hook
  // must stay uncalled too.
  startup::hooks().unloadSplash = [&] { ++unloaded; };
  const Clock::time_point before = Clock::now();
  ASSERT_TRUE(runLoad());
  // Below 1.5 seconds, the shortest wait the rounding can give, so a load that did wait would fail
  // here.
  EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(1400));
  EXPECT_EQ(events_, 0);
  EXPECT_EQ(unloaded, 0);
}

}  // namespace
