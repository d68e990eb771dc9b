// File > Regenerate over a folder of route and information files, with a
// recording regenerateRoute in place of the designer's.
#include "regenrun.h"

#include "codelists.h"
#include "errorreport.h"
#include "regen_fixture.h"
#include "windowhooks.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <chrono>
#include <map>

namespace {

// Runs the whole of File > Regenerate with the options window, the designer's work and the errors
// window replaced by recorders. Loading, choosing and saving the files stay real, so the tests
// judge a run by the calls it made and the files it rewrote.
class RegenRunTest : public RegenTest {
 protected:
  void SetUp() override {
    RegenTest::SetUp();
    // Five route files, two of them in 0000000200..0000000300; two
    // information files (one of each with its extension in capitals); names
    // the patterns must leave out.
    for (const char* code : {"0000000100", "0000000200", "0000000400"}) {
      const std::string c = code;
      // A ten-character code is split 8.2 in its file name: "0000000200" becomes "00000002.00r".
      writeRoute(c.substr(0, 8) + "." + c.substr(8) + "r", c);
    }
    writeRoute("00000003.00R", "0000000300");
    // A valid route file name, but letters sort after digits, so its code lies above the stop of
    // 0000000300 and only a clean-up reaches it.
    writeRoute("ABCDEFGH.12r", "ABCDEFGH12");
    // One character short before the dot, as 123.inf below is one too long: neither is a name the
    // run may pick up.
    writeRoute("0000005.00r", "000000500");
    writeRoute("01.inf", "01");
    writeRoute("02.INF", "02");
    writeRoute("123.inf", "123");
    // Comes after the last file is written; a file made later would carry a fresh date and count
    // as saved by the run.
    ageFiles();

    regen::RunHooks& h = regen::runHooks();
    // Stands in for the user's OK: sign 0 chosen, two options on. The range is read from start_
    // and stop_ when the window would open, so a test can still change them after SetUp.
    h.showOptions = [this] {
      ++optionWindows_;
      content::RegenOptions& o = content::regenOptions();
      o.RegenRangeStart = start_;
      o.RegenRangeStop = stop_;
      o.RegenSignCount = 1;
      o.RegenSigns(0) = 0;
      o.RegenNoSourceSign = basic::True;
      o.RegenMarvex = basic::True;
    };
    // Marks the model, so that the saved file shows it was saved after.
    h.regenerateRoute = [this](QString& code) {
      // The code and the mode are copied at the call, since both change with the next file.
      calls_.push_back(code);
      modesSeen_.push_back(core::state().IdMode);
      // Saved as the line "d1=NEW", which carriesNew looks for. A file saved before this call, or
      // from another model, would lack it.
      core::routeModel().DriverPages(1) = QStringLiteral("NEW");
      // Tells the run that something was made again; with remake_ off no completion message may
      // follow.
      if (remake_) designer::RegenerationDone() = basic::True;
      // Last, so that a test's own step can override what the recorder has just set, or break the
      // model before the save.
      if (onCall_) onCall_(code);
    };
    h.setRegenErrorsEnabled = [this](bool on) { errorsEnabled_.push_back(on); };
    project::windowHooks().showRegenErrors = [this] { ++errorWindows_; };
  }

  // Every file of the data folder dated long ago, so that a save shows.
  void ageFiles() {
    // The contents are kept next to the old date, so a test can also show that a file still has
    // its former bytes.
    for (const auto& e : std::filesystem::directory_iterator(dataPath())) {
      std::filesystem::last_write_time(e.path(), kLongAgo);
      before_[e.path().filename().string()] = readFile(e.path());
    }
  }
  // The files written since, by name.
  std::vector<std::string> rewritten() const {
    // Only files known to ageFiles count, so a log the run creates is not listed. Directory order
    // is unspecified, hence the sort before the names are compared.
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dataPath())) {
      if (before_.count(e.path().filename().string()) && std::filesystem::last_write_time(e.path()) != kLongAgo)
        out.push_back(e.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static inline const std::filesystem::file_time_type kLongAgo =
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  bool carriesNew(const std::string& name) const { return data(name).find("d1=NEW\r\n") != std::string::npos; }

  QString start_ = QStringLiteral("0000000200");
  QString stop_ = QStringLiteral("0000000300");
  bool remake_ = true;
  std::function<void(const QString&)> onCall_;
  std::map<std::string, std::string> before_;
  std::vector<QString> calls_;
  std::vector<int16_t> modesSeen_;
  std::vector<bool> errorsEnabled_;
  int optionWindows_ = 0;
  int errorWindows_ = 0;
};

const QString kComplete = QStringLiteral("Regeneration complete.");

// Both ends of the range belong to it: 0000000200 and 0000000300 are remade, 0000000100 and
// 0000000400 are not. Information files are not measured against the range, and an extension in
// capitals is matched but kept as it is when saving.
TEST_F(RegenRunTest, RoutesInRangeAndEveryInformationFileAreRemadeInNameOrderAndSaved) {
  core::state().CurrentList = 2;
  regen::mnuFileRegen_Click();

  EXPECT_EQ(optionWindows_, 1);
  EXPECT_EQ(calls_, (std::vector<QString>{"0000000200", "0000000300", "01", "02"}));
  // Routes are worked on in mode 0 and information files in mode 1, so the mode has to change in
  // the middle of the run.
  EXPECT_EQ(modesSeen_, (std::vector<int16_t>{0, 0, 1, 1}));
  EXPECT_EQ(rewritten(), (std::vector<std::string>{"00000002.00r", "00000003.00R", "01.inf", "02.INF"}));
  for (const char* name : {"00000002.00r", "00000003.00R", "01.inf", "02.INF"}) EXPECT_TRUE(carriesNew(name)) << name;
  EXPECT_EQ(texts(), std::vector<QString>{kComplete});

  // What the end resets, and what it leaves.
  const core::EditorState& s = core::state();
  const content::RegenOptions& o = content::regenOptions();
  EXPECT_EQ(s.IdMode, 2) << "the list mode of the shown list again";
  // The current code is not put back: it stays at the last file worked on.
  EXPECT_EQ(s.CurrentId, QStringLiteral("02"));
  EXPECT_EQ(o.RegenSignCount, 0);
  EXPECT_FALSE(bool(o.RegenNoSourceSign));
  EXPECT_FALSE(bool(o.RegenMarvex));
  EXPECT_FALSE(bool(s.ProgressDoEvents));
  EXPECT_FALSE(bool(s.CleanUpMode));
  // The range outlives the run, unlike the sign count and the two options checked above.
  EXPECT_EQ(o.RegenRangeStart, start_);
  EXPECT_EQ(progress::progressWindow(), nullptr);
  EXPECT_EQ(errorsEnabled_, std::vector<bool>{false});
  EXPECT_EQ(errorWindows_, 0);
}

TEST_F(RegenRunTest, AStartAboveTheStopRemakesOnlyTheInformationFiles) {
  // From 0000000300 to 0000000200 no code can satisfy both ends; the run is not refused but goes
  // on to the information files.
  std::swap(start_, stop_);
  regen::mnuFileRegen_Click();
  EXPECT_EQ(calls_, (std::vector<QString>{"01", "02"}));
  EXPECT_EQ(rewritten(), (std::vector<std::string>{"01.inf", "02.INF"}));
}

TEST_F(RegenRunTest, TheCancelQuestionEndsTheRunOnYesAndGoesOnOnNo) {
  struct Case {
    ui::Result answer;
    std::vector<QString> calls;
    bool complete;
  };
  const Case cases[] = {
      {ui::Result::Yes, {"0000000200"}, false},
      {ui::Result::No, {"0000000200", "0000000300", "01", "02"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.answer));
    calls_.clear();
    std::vector<ui::MessageBoxRequest> asked;
    // Only the Yes/No question gets the answer under test. The completion message is answered with
    // Ok, so it cannot be mistaken for a second question.
    ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest& r) {
      asked.push_back(r);
      return r.buttons == ui::Buttons::YesNo ? c.answer : ui::Result::Ok;
    });
    // Esc in the progress window while the first file is worked on.
    onCall_ = [&](const QString& code) {
      // The flag is raised while the first file is in work. That file is still finished, and the
      // question comes before the second one.
      if (code == QStringLiteral("0000000200")) core::state().CancelRequested = basic::True;
    };
    regen::mnuFileRegen_Click();

    EXPECT_EQ(calls_, c.calls);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].text, QStringLiteral("Do you want to stop the regeneration?"));
    EXPECT_EQ(asked[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(asked[0].icon, ui::Icon::Question);
    // On No there are two boxes, the question and the completion. A third would mean that the flag
    // was not cleared and the question came again for a later file.
    EXPECT_EQ(asked.size(), c.complete ? 2u : 1u);
    if (c.complete) {
      EXPECT_EQ(asked[1].text, kComplete);
    }
    EXPECT_FALSE(bool(core::state().CancelRequested));
    EXPECT_FALSE(bool(core::state().ProgressDoEvents)) << "a cancelled pass must not leave events running";
  }
}

TEST_F(RegenRunTest, ATotalOfNoneOrBelowTheFilesDoneIsNoError) {
  // No list row lies in the range: the total is 0.
  int busy = 0;
  onCall_ = [&](const QString&) {
    const progress::frmProgress* w = progress::progressWindow();
    ASSERT_NE(w, nullptr);
    // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator instead of a
    // percentage.
    busy += w->gaProgress->maximum() == 0 ? 1 : 0;
  };
  regen::mnuFileRegen_Click();
  EXPECT_EQ(busy, 4) << "a total of 0 shows a busy bar";
  EXPECT_FALSE(reported()) << texts().front().toStdString();

  // One row in range, four files worked on: the bar stops at its end.
  boxes_.clear();
  // The total becomes 1 while four files are worked on. The label shows the files done before the
  // current one: 0 of 1 is 0%, 1 of 1 is 100%, and the 200% and 300% that would follow are held at
  // 100%.
  project::codeLists().lists[0].rows.push_back({{"0000000200", "", "", ""}, false});
  std::vector<QString> labels;
  onCall_ = [&](const QString&) { labels.push_back(progress::progressWindow()->lblProgress->text()); };
  regen::mnuFileRegen_Click();
  EXPECT_EQ(labels, (std::vector<QString>{"0%", "100%", "100%", "100%"}));
  EXPECT_FALSE(reported());
}

TEST_F(RegenRunTest, TheOldLogGoesFirstAndRegenErrorsFollowsTheNewOne) {
  // Left by an earlier run. Had it survived, Regen. Errors would be enabled for faults this run
  // did not have.
  writeFile(dataPath() / "REGENLOG.DAT", " 0000000100  0    1\r\n");
  regen::mnuFileRegen_Click();
  EXPECT_FALSE(exists(dataPath() / "REGENLOG.DAT"));
  EXPECT_EQ(errorsEnabled_, std::vector<bool>{false});
  EXPECT_EQ(errorWindows_, 0);

  // The second run logs one page. It does so in mode 1, which gives the line its "I-" although
  // only the code is passed.
  onCall_ = [](const QString& code) {
    if (code == QStringLiteral("01")) core::logRegenError(designer::regenLogLine(code, 0, 2));
  };
  regen::mnuFileRegen_Click();
  EXPECT_EQ(data("REGENLOG.DAT"), " I-01        0    2\r\n");
  // The recorder is not cleared between the runs, so this holds the first run's false and then the
  // second one's true.
  EXPECT_EQ(errorsEnabled_, (std::vector<bool>{false, true}));
  EXPECT_EQ(errorWindows_, 1);
}

TEST_F(RegenRunTest, NoCompletionWhenNoSignWasRemade) {
  // Every chosen file is still loaded and passed on, but none reports a sign as made again.
  remake_ = false;
  regen::mnuFileRegen_Click();
  EXPECT_EQ(calls_.size(), 4u);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(RegenRunTest, ACancelledOptionsWindowRunsNothingAndResetsNothing) {
  regen::runHooks().showOptions = [] {
    content::regenOptions().RegenMarvex = basic::True;
    content::regenOptions().RegenCancelled = basic::True;
  };
  regen::mnuFileRegen_Click();
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(rewritten().empty());
  // Still on, because a cancelled run returns before the resetting at its end; Regen. Errors is
  // not switched either.
  EXPECT_TRUE(bool(content::regenOptions().RegenMarvex));
  EXPECT_TRUE(errorsEnabled_.empty());
}

TEST_F(RegenRunTest, AFileThatDoesNotLoadIsCountedAndLeftAlone) {
  // A page number past the project's pages damages the reading.
  writeRoute("00000002.00r", "0000000200", "[sign0T]\r\nrl99=-1\r\n");
  // Needed again, since writing the damaged file gave it a new date and it would otherwise count
  // as saved.
  ageFiles();
  regen::mnuFileRegen_Click();
  // The designer never sees the damaged file, yet the run goes on with the next one.
  EXPECT_EQ(calls_, (std::vector<QString>{"0000000300", "01", "02"}));
  EXPECT_EQ(rewritten(), (std::vector<std::string>{"00000003.00R", "01.inf", "02.INF"}));
}

TEST_F(RegenRunTest, AFailedSaveEndsTheRunKeepsTheOldFileAndReportsNoCompletion) {
  // A sign too wide for the route file: the save refuses it.
  onCall_ = [](const QString&) { project::SignConfigs()(0).Width = 300; };
  // List 1 gives mode 1, while the file that fails is a route worked on in mode 0. Finding 1
  // afterwards shows that the mode is put back on the failing path too.
  core::state().CurrentList = 1;
  regen::mnuFileRegen_Click();

  EXPECT_EQ(calls_, std::vector<QString>{"0000000200"});
  EXPECT_TRUE(rewritten().empty());
  // The same bytes as before, so a refused save has not left a half-written file behind.
  EXPECT_EQ(data("00000002.00r"), before_.at("00000002.00r"));
  ASSERT_EQ(boxes_.size(), 1u) << "one report, and no completion";
  EXPECT_EQ(boxes_[0].title, QStringLiteral("System error"));
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("UTILS/saveRouteFile : "))) << boxes_[0].text.toStdString();
  const core::EditorState& s = core::state();
  EXPECT_FALSE(bool(s.ProgressDoEvents));
  EXPECT_EQ(s.IdMode, 1);
  EXPECT_EQ(progress::progressWindow(), nullptr);
  EXPECT_EQ(errorsEnabled_, std::vector<bool>{false});
}

TEST_F(RegenRunTest, CleanUpSavesEveryFileWithoutTheRemovedSignAndRendersNothing) {
  // Sign 1 was removed: its slot is no longer configured.
  const std::string removed = "[sign1T]\r\nrl1=-1\r\n[sign1G]\r\n";
  writeRoute("00000001.00r", "0000000100", removed);
  writeRoute("ABCDEFGH.12r", "ABCDEFGH12", removed);
  writeRoute("01.inf", "01", removed);
  ageFiles();
  // Configured signs are set up by the fixture; this width turns slot 1 back into an unused one,
  // which is what makes its sections fall away on saving.
  project::SignConfigs()(1).Width = 1;
  project::codeLists().lists[0].rows.push_back({{"0000000100", "", "", ""}, false});
  // These reach the options only through the showOptions hook, and the check below shows that a
  // clean-up does not open that window.
  start_ = stop_ = QStringLiteral("ZZZZZZZZZZ");
  core::state().CleanUpMode = basic::True;

  regen::mnuFileRegen_Click();

  EXPECT_EQ(optionWindows_, 0);
  EXPECT_TRUE(calls_.empty());
  for (const char* name : {"00000001.00r", "00000002.00r", "00000003.00R", "00000004.00r", "ABCDEFGH.12r",
                           "01.inf", "02.INF"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(data(name).find("[sign1"), std::string::npos);
    // The rest of the file must survive: an emptied file would pass the check for sign 1 as well.
    EXPECT_NE(data(name).find("[setup]"), std::string::npos);
  }
  EXPECT_EQ(rewritten(), (std::vector<std::string>{"00000001.00r", "00000002.00r", "00000003.00R", "00000004.00r",
                                                   "01.inf", "02.INF", "ABCDEFGH.12r"}))
      << "every file, whatever the range";
  EXPECT_TRUE(boxes_.empty()) << "nothing was made again";
  EXPECT_FALSE(bool(core::state().CleanUpMode));
}

// Calls progressTotal on its own, so the range is put into the options by hand. Counted are
// 0000000250 from the title, 0000000200 from the long row and 0000000300 from the second list;
// 0000000301 and ABCDEFGH12 lie above the stop.
TEST_F(RegenRunTest, TheProgressTotalCountsListRowsInTheRange) {
  project::CodeLists& lists = project::codeLists();
  lists.lists[0].titles = QStringList{"0000000250"};
  lists.lists[0].rows = {{{"0000000200 long", ""}, false}, {{"0000000301", ""}, false}};
  lists.lists[1].rows = {{{"0000000300", ""}, false}};
  lists.lists[2].rows = {{{"ABCDEFGH12", ""}, false}};
  content::regenOptions().RegenRangeStart = start_;
  content::regenOptions().RegenRangeStop = stop_;
  EXPECT_EQ(regen::progressTotal(), 3) << "the title row, a code cut to 10 and the stop itself";
  core::state().CleanUpMode = basic::True;
  // The two rows of the first list, without its title and without regard to the range: 0000000301
  // counts here.
  EXPECT_EQ(regen::progressTotal(), 2) << "a clean-up counts the Destination entries";
}

}  // namespace
