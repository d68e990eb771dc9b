// The converter dialog's state without widgets: the load's choices, the
// graphics sign's walk, the Review button's rules, Edit with a fake text
// editor, and the state text.
#include "advert_fixture.h"

#include "edled.h"
#include "settings.h"

#include <gtest/gtest.h>

namespace {

using adverts::EdledModel;

// Drives EdledModel directly, with hooks in place of the windows it would open. The hooks are
// shared by the whole process, so each test starts from empty ones and sets those it needs.
class Edled : public AdvertTest {
 protected:
  void SetUp() override {
    AdvertTest::SetUp();
    adverts::edledHooks() = adverts::EdledHooks{};
    // Only counts the calls, so a test can tell whether the review would have been shown.
    adverts::edledHooks().showReview = [this] { ++reviews_; };
  }
  void TearDown() override {
    // The showReview hook holds a pointer to this fixture, so it has to go before the fixture
    // does.
    adverts::edledHooks() = adverts::EdledHooks{};
    AdvertTest::TearDown();
  }
  // Signs 0 to 5, those named wide enough for a graphic.
  void configure(std::initializer_list<int> wide) {
    // The configurations are made anew after the limits change, so sizes from an earlier call do
    // not linger. Signs not named keep the size newSignConfigs gives them and do not count as
    // configured for graphics.
    core::state().MaxSigns = 6;
    core::state().LastSignIndex = 5;
    project::newSignConfigs();
    for (int j : wide) setSign(j, 8, 8);
  }
  int reviews_ = 0;
};

// The source exists here, so it is the missing ledsigntype that keeps Review disabled. The load
// also writes the path it shows into AdvertPath, where the conversion looks for it.
TEST_F(Edled, WithoutLedSignTypeItOpensUpperCaseWithReviewDisabled) {
  writeSource("A\\*");
  EdledModel m;
  m.Form_Load();
  EXPECT_EQ(m.optSignType, 2);
  EXPECT_EQ(m.signType(), 2);
  EXPECT_FALSE(m.cmdReviewEnabled);
  EXPECT_EQ(m.optDBType, 0);
  EXPECT_EQ(m.optCodeChars, 0);
  EXPECT_EQ(m.optCodeType, 0);
  EXPECT_EQ(m.txtFile, core::state().DataFolder + QStringLiteral("ADVERT.TXT"));
  EXPECT_EQ(core::state().AdvertPath, m.txtFile);
  EXPECT_FALSE(m.fraDestCodeVisible);
  EXPECT_TRUE(m.fraSignTypeVisible);
}

// Review needs both a stored type from 0 to 2 and the source file: the third row has the type
// without the file. The values 3 and -1 are out of range and count as no stored type, which gives
// type 2 with Review disabled. A utakidlen of 10 selects code length option 1.
TEST_F(Edled, LoadTakesTheStoredSignTypeAndCodeLength) {
  struct Case {
    const char* ini;
    bool source;
    int type;
    int codeChars;
    bool review;
  } cases[] = {
      {"[setup]\r\nledsigntype=1\r\n", true, 1, 0, true},
      {"[setup]\r\nledsigntype=0\r\nutakidlen=10\r\n", true, 0, 1, true},
      {"[setup]\r\nledsigntype=0\r\n", false, 0, 0, false},
      {"[setup]\r\nledsigntype=3\r\n", true, 2, 0, false},
      {"[setup]\r\nledsigntype=-1\r\n", true, 2, 0, false},
  };
  for (const Case& c : cases) {
    writeTibroIni(c.ini);
    // The row before may have left a source. Removing a file that is not there is no error, so the
    // first row passes here as well.
    std::filesystem::remove(dataPath() / "ADVERT.TXT");
    if (c.source) writeSource("A");
    EdledModel m;
    m.Form_Load();
    EXPECT_EQ(m.signType(), c.type) << c.ini;
    EXPECT_EQ(m.optCodeChars, c.codeChars) << c.ini;
    EXPECT_EQ(m.cmdReviewEnabled, c.review) << c.ini;
  }
}

TEST_F(Edled, ChoosingASignTypeWritesIt) {
  EdledModel m;
  m.Form_Load();
  m.optSignType_Click(1);
  EXPECT_EQ(m.signType(), 1);
  EXPECT_EQ(core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("ledsigntype")), QStringLiteral("1"));
}

// Sign 0 wins whenever it can hold a graphic, as with 0 and 3; otherwise the highest one that can
// is taken, 4 out of 2 and 4. With none at all the label still shows 1.
TEST_F(Edled, GraphicsSignStartsAtZeroOrTheHighestConfiguredOne) {
  struct Case {
    std::initializer_list<int> wide;
    const char* start;
  } cases[] = {{{0, 3}, "0"}, {{2, 4}, "4"}, {{1}, "1"}, {{}, "1"}};
  for (const Case& c : cases) {
    configure(c.wide);
    EdledModel m;
    m.Form_Load();
    EXPECT_EQ(m.lblSignAddr, QString::fromLatin1(c.start));
    // While the dialog is open the conversion follows its label. The model ends with each pass of
    // the loop, so the check after the loop runs without one.
    EXPECT_EQ(adverts::advertGraphicsSign(), m.lblSignAddr.toShort());
  }
  // Without a dialog the conversion takes the sign the load would choose.
  configure({2, 4});
  EXPECT_EQ(adverts::advertGraphicsSign(), 4);
}

// Signs 0, 2 and 5 are passed over. From 4 the clicks give 1 and 3 upwards, then 1 and 4
// downwards, so the walk wraps at both ends.
TEST_F(Edled, UpAndDownWalkTheConfiguredSignsWithWrapAround) {
  configure({1, 3, 4});
  EdledModel m;
  m.Form_Load();
  ASSERT_EQ(m.lblSignAddr, QStringLiteral("4"));
  m.spnSignAddr_UpClick();
  EXPECT_EQ(m.lblSignAddr, QStringLiteral("1"));  // from the highest to the lowest
  m.spnSignAddr_UpClick();
  EXPECT_EQ(m.lblSignAddr, QStringLiteral("3"));
  m.spnSignAddr_DownClick();
  m.spnSignAddr_DownClick();
  EXPECT_EQ(m.lblSignAddr, QStringLiteral("4"));
  // The first argument is the sign to start from and the second the direction; the walk itself
  // needs no dialog.
  EXPECT_EQ(adverts::stepGraphicsSign(1, 1), 3);
  configure({2});
  EXPECT_EQ(adverts::stepGraphicsSign(2, 1), 2);  // the only one comes back
}

// Two rules meet here. A click on the arrows can only take Review away, while a code option
// compares the current state text with the one remembered at the last conversion. That is why
// going back to sign 0 is not enough by itself and the option click that follows is.
TEST_F(Edled, AfterAReviewTheUpClickDisablesReviewAndTheDownClickDoesNotRestoreIt) {
  configure({0, 2});
  writeTibroIni("[setup]\r\nledsigntype=1\r\n");
  writeSource("HELLO\\*");
  EdledModel m;
  m.Form_Load();
  ASSERT_TRUE(m.cmdReviewEnabled);
  m.cmdReview_Click();
  EXPECT_EQ(reviews_, 1);
  // The remembered text is what later clicks are compared with, so it must be the state at the
  // time of this conversion.
  EXPECT_EQ(m.rememberedState(), m.convertState());
  EXPECT_EQ(output(), std::string("HELLO\x19", 6) + '\0');
  ASSERT_EQ(boxes_.size(), 1u);  // the conversion tells its success

  m.spnSignAddr_UpClick();
  EXPECT_EQ(m.lblSignAddr, QStringLiteral("2"));
  EXPECT_FALSE(m.cmdReviewEnabled);
  m.spnSignAddr_DownClick();
  EXPECT_EQ(m.lblSignAddr, QStringLiteral("0"));
  EXPECT_FALSE(m.cmdReviewEnabled);
  // The code options compare the state text again: back at the reviewed one.
  m.optCodeType_Click(0);
  EXPECT_TRUE(m.cmdReviewEnabled);
  m.spnSignAddr_UpClick();
  m.optSignType_Click(1);  // a sign type enables it while the source exists
  EXPECT_TRUE(m.cmdReviewEnabled);
}

TEST_F(Edled, AFailedConversionStillShowsTheReviewAndForgetsTheState) {
  writeSource("\\g1g");
  EdledModel m;
  m.Form_Load();
  // Without this the load's type 2 would apply, which upper-cases the text before the escapes are
  // read, so the broken graphic would not fail.
  m.optSignType_Click(1);
  m.cmdReview_Click();
  EXPECT_EQ(reviews_, 1);
  EXPECT_TRUE(m.rememberedState().isEmpty());
}

// The conversion itself shows a box for a missing source, so the absence of one means the click
// checks for the file before it converts.
TEST_F(Edled, ReviewWithoutTheSourceDoesNothing) {
  EdledModel m;
  m.Form_Load();
  m.cmdReview_Click();
  EXPECT_EQ(reviews_, 0);
  EXPECT_TRUE(boxes_.empty());
}

// The parts are joined without separators. The two changes show in two places: the sign type turns
// the 2 into 0, and the code length turns the last True into False.
TEST_F(Edled, ConvertStateRunsTheChoicesTogether) {
  EdledModel m;
  m.Form_Load();
  EXPECT_EQ(m.convertState(), QStringLiteral("True20TrueTrue") + m.txtFile);
  m.optCodeChars = 1;
  m.optSignType_Click(0);
  EXPECT_EQ(m.convertState(), QStringLiteral("True00TrueFalse") + m.txtFile);
}

// The hook leaves the file alone, so it still holds the blank and line end that Edit made for a
// missing source. That is 3 bytes, under the limit of 4, and nothing counts as changed.
TEST_F(Edled, EditLeavingUnderFourBytesDeletesTheFileAndDisablesReview) {
  QString edited;
  adverts::edledHooks().editText = [&](const QString& file) { edited = file; };
  bool transferDisabled = false;
  adverts::edledHooks().disableTransferFile = [&] { transferDisabled = true; };
  EdledModel m;
  m.Form_Load();
  m.cmdEdit_Click();
  EXPECT_EQ(edited, QString::fromStdString((dataPath() / "ADVERT.TXT").string()));
  EXPECT_FALSE(exists(dataPath() / "ADVERT.TXT"));
  EXPECT_FALSE(m.cmdReviewEnabled);
  EXPECT_FALSE(transferDisabled);
  EXPECT_FALSE(core::state().Modified);
}

TEST_F(Edled, EditThatLeavesTextMarksTheProjectAndDisablesTransferFile) {
  // Modified starts as False in the file, so the True read at the end can only come from the edit.
  writeFile(dataPath() / "project.cor", "[System]\r\nModified=False\r\n");
  core::OpenCorSettings(QStringLiteral("project.mdb"));
  std::string seen;
  adverts::edledHooks().editText = [&](const QString& file) {
    // Read inside the hook, because the new text overwrites what Edit had prepared.
    seen = readFile(basic::toPath(file));
    writeFile(basic::toPath(file), "NEW TEXT\\*\r\n");
  };
  bool transferDisabled = false;
  adverts::edledHooks().disableTransferFile = [&] { transferDisabled = true; };
  EdledModel m;
  m.Form_Load();
  ASSERT_FALSE(m.cmdReviewEnabled);
  m.cmdEdit_Click();
  EXPECT_EQ(seen, " \r\n");  // a missing file is made with one blank line
  EXPECT_TRUE(m.cmdReviewEnabled);
  EXPECT_TRUE(transferDisabled);
  EXPECT_TRUE(core::state().Modified);
  EXPECT_EQ(core::ReadCorSetting(QStringLiteral("System"), QStringLiteral("Modified")), QStringLiteral("True"));
}

// The file is read right after the click, so Edit has to wait for the editor to end. The 3 bytes
// Edit made and the 13 from the script come to 16, enough for the file to be kept.
TEST_F(Edled, EditRunsTheTextEditorFromVisualOnTheFile) {
  // A stand-in editor: a script that appends a line to the file it is given.
  const std::filesystem::path script = tempPath() / "fake-editor";
  writeFile(script, "#!/bin/sh\nprintf 'FROM EDITOR\\r\\n' >> \"$1\"\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  qputenv("VISUAL", script.string().c_str());
  EdledModel m;
  m.Form_Load();
  m.cmdEdit_Click();
  // The environment belongs to the whole process, so the variable must not reach the next test.
  qunsetenv("VISUAL");
  EXPECT_EQ(readFile(dataPath() / "ADVERT.TXT"), " \r\nFROM EDITOR\r\n");
  EXPECT_TRUE(m.cmdReviewEnabled);
}

TEST_F(Edled, WithoutATextEditorEditSaysSoAndLeavesNoFile) {
  const QByteArray path = qgetenv("PATH");
  const std::filesystem::path empty = tempPath() / "empty-bin";
  std::filesystem::create_directories(empty);
  qunsetenv("VISUAL");
  qputenv("PATH", QByteArray::fromStdString(empty.string()));
  EdledModel m;
  m.Form_Load();
  m.cmdEdit_Click();
  // Put back before the checks: a failing ASSERT leaves the test at once and would keep the empty
  // PATH for the tests after it.
  qputenv("PATH", path);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("No text editor was found to open "))) << boxes_[0].text.toStdString();
  EXPECT_FALSE(exists(dataPath() / "ADVERT.TXT"));
  EXPECT_FALSE(m.cmdReviewEnabled);
}

// An empty optional stands for Cancel. The second path is not created here, yet it is taken with
// its case unchanged and Review is enabled, so Locate does not ask for the file to exist.
TEST_F(Edled, LocateTakesTheChosenPathAsItIsAndACancelChangesNothing) {
  EdledModel m;
  m.Form_Load();
  const QString before = m.txtFile;
  ui::FileDialogRequest asked;
  ui::setFileDialogAnswerer([&](const ui::FileDialogRequest& r) -> std::optional<QString> {
    asked = r;
    return std::nullopt;
  });
  m.cmdLocate_Click();
  EXPECT_EQ(asked.title, QStringLiteral("Locate Source Text File"));
  EXPECT_EQ(m.txtFile, before);
  EXPECT_EQ(core::state().AdvertPath, before);

  ui::setFileDialogAnswerer([](const ui::FileDialogRequest&) -> std::optional<QString> {
    return QStringLiteral("/Somewhere/Stops.TXT");
  });
  m.cmdLocate_Click();
  // The answerer outlives the test, so it is cleared before any check that follows.
  ui::setFileDialogAnswerer({});
  EXPECT_EQ(m.txtFile, QStringLiteral("/Somewhere/Stops.TXT"));
  EXPECT_EQ(core::state().AdvertPath, QStringLiteral("/Somewhere/Stops.TXT"));
  EXPECT_TRUE(m.cmdReviewEnabled);
}

// The type also switches the source: the path moves from ADVERT.TXT to NSLIST.TXT in the same data
// folder.
TEST_F(Edled, TheStopListTypeShowsTheCodeFrames) {
  EdledModel m;
  m.Form_Load();
  m.optDBType_Click(1);
  EXPECT_TRUE(m.fraDestCodeVisible);
  EXPECT_TRUE(m.fraCodeTypeVisible);
  EXPECT_FALSE(m.fraSignTypeVisible);
  EXPECT_EQ(m.txtFile, core::state().DataFolder + QStringLiteral("NSLIST.TXT"));
}

}  // namespace
