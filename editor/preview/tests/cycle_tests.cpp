// One tick of the page cycle: page advance and counters, the driver's
// message, captions, drawn pages, the emulated pages through recording
// objects, and the failures.
#include "preview_fixture.h"

#include "client.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using preview::PreviewCycle;

// Holds a cycle that is built only at the first call of cycle(), so a test can set up its signs,
// pages and settings files before load() runs. Resetting cycle_ makes the next call build and load
// a new one. As a member of the derived fixture, cycle_ is destroyed before the inherited view_ it
// was given.
class CycleTest : public PreviewTest {
 protected:
  PreviewCycle& cycle() {
    if (!cycle_) {
      cycle_ = std::make_unique<PreviewCycle>(view_, recordingFactory());
      cycle_->load();
    }
    return *cycle_;
  }
  std::vector<int16_t> shown() { return cycle().state().ShownPage; }
  // Copies the recorded calls from index from onwards. A test takes emulators_.calls.size() before
  // a tick and passes it here to see that tick's calls alone; from must not exceed the current
  // size.
  std::vector<std::string> calls(size_t from = 0) {
    return {emulators_.calls.begin() + long(from), emulators_.calls.end()};
  }
  std::unique_ptr<PreviewCycle> cycle_;
};

TEST_F(CycleTest, SignsWrapTheirPagesIndependentlyAndCountersNameTheShownPage) {
  sign(0, project::ExternalLED, 20, 8);
  sign(1, project::ExternalLED, 20, 8);
  sign(2, project::ExternalLED, 20, 8);
  pages(0, 3);
  pages(1, 2);
  pages(2, 0);
  ASSERT_EQ(cycle().state().LastSign, 2);
  struct Step {
    std::vector<int16_t> before;
    const char* c0;
    const char* c1;
  };
  for (const Step& k : {Step{{1, 1, 1}, "1 \\ 3", "1 \\ 2"}, Step{{2, 2, 1}, "2 \\ 3", "2 \\ 2"},
                        Step{{3, 1, 1}, "3 \\ 3", "1 \\ 2"}, Step{{1, 2, 1}, "1 \\ 3", "2 \\ 2"}}) {
    EXPECT_EQ(shown(), k.before);
    cycle().tick();
    EXPECT_EQ(view_.counters[0], QString::fromLatin1(k.c0));
    EXPECT_EQ(view_.counters[1], QString::fromLatin1(k.c1));
    EXPECT_EQ(view_.counters[2], QStringLiteral("0 \\ 0"));
  }
  EXPECT_TRUE(view_.scrollBars);
  EXPECT_EQ(view_.interval, 100);
  EXPECT_TRUE(view_.reports.empty());
}

TEST_F(CycleTest, AProjectOfOneSignCyclesItsPages) {
  core::state().MaxSigns = 1;
  project::newSignConfigs();
  core::ResetRouteData();
  core::routeModel().PagesPerSign.redim(0, 0);
  sign(0, project::ExternalLED, 20, 8);
  pages(0, 2);
  cycle().tick();
  cycle().tick();
  EXPECT_TRUE(view_.reports.empty());
  EXPECT_EQ(view_.counters[0], QStringLiteral("2 \\ 2"));
}

// Page texts are trimmed and put in capitals, so "  page 1 " shows as PAGE 1. With dm=1 the first
// page stays on the upper line and the others take turns below it, so three pages give a cycle of
// two pictures. Without filled pages the driver's box stays empty.
TEST_F(CycleTest, DriverPagesInTurn) {
  sign(0, project::ExternalLED, 20, 8);
  struct Case {
    const char* cpparams;
    int pagesFilled;
    std::vector<const char*> shown;
  };
  const std::vector<Case> cases = {
      {"", 3, {"PAGE 1", "PAGE 2", "PAGE 3", "PAGE 1"}},
      {"XX=0,dm=1", 3, {"PAGE 1\r\nPAGE 2", "PAGE 1\r\nPAGE 3", "PAGE 1\r\nPAGE 2", "PAGE 1\r\nPAGE 3"}},
      {"", 0, {"", ""}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.cpparams);
    writeFile(dataPath() / "project.cor", std::string("[console]\r\ncpparams=") + k.cpparams + "\r\n");
    core::state().ProjectCorName = QStringLiteral("project.cor");
    auto& driver = core::routeModel().DriverPages;
    // All 16 entries are written in each case, so the pages filled by the case before do not
    // linger; the last case depends on this to find none.
    for (int p = 1; p <= 16; ++p) driver(p) = p <= k.pagesFilled ? QStringLiteral("  page %1 ").arg(p) : QString();
    // A new cycle is needed for each case, so that it starts again at the first page with the
    // case's own cpparams.
    cycle_.reset();
    for (const char* text : k.shown) {
      cycle().tick();
      EXPECT_EQ(view_.driver, QString::fromLatin1(text));
    }
  }
}

// The setting turns off only the capitals: the leading blank is still trimmed.
TEST_F(CycleTest, DriverCaseKeptWhenSetToOne) {
  sign(0, project::ExternalLED, 20, 8);
  writeTibroIni("[setup]\r\ndriverLowerCase=1\r\n");
  core::routeModel().DriverPages(1) = QStringLiteral(" Gare du Nord");
  cycle().tick();
  EXPECT_EQ(view_.driver, QStringLiteral("Gare du Nord"));
}

// The first tick shows captions on both signs, with sign 0's 200 characters cut to 128. The second
// shows sign 0's page 2, which has a lit dot and is therefore drawn. A caption leaves the picture
// marked in SignDirty, and drawing over it clears the picture first and takes the mark away.
TEST_F(CycleTest, CaptionsArePrintedAndTheNextDrawnPageStartsCleared) {
  sign(0, project::ExternalLED, 8, 4);
  sign(1, project::ExternalLED, 8, 4);
  pages(0, 2);
  pages(1, 1);
  textPage(0, 1, QString(200, QLatin1Char('x')));
  core::routeModel().PageBitmaps(1, 0, 2, 0) = 1;
  // Layout 11 with every field empty still has its separators.
  page(1, 1).TextMode = 1;
  page(1, 1).FieldMask = 11;
  cycle().tick();
  EXPECT_EQ(view_.captions[0], QString(128, QLatin1Char('x')));
  EXPECT_EQ(view_.captions[1], QStringLiteral("<<"));
  EXPECT_TRUE(cycle().state().SignDirty[0]);

  cycle().tick();
  EXPECT_EQ(view_.shown[0], QStringLiteral("drawn"));
  EXPECT_FALSE(cycle().state().SignDirty[0]);
  // The page's 32 x 16 pixels are drawn; the rest of the picture was cleared.
  EXPECT_EQ(view_.image(0).pixel(40, 40), qRgb(1, 2, 3));
  // A dot is 4 pixels wide after a border of 1, so x = 1 lies in the lit first column and x = 5 in
  // the dark second one. The pixel at 40, 40 lies beyond the 8 x 4 sign altogether.
  EXPECT_EQ(view_.image(0).pixel(1, 1), qRgb(255, 128, 0));
  EXPECT_EQ(view_.image(0).pixel(5, 1), qRgb(0, 0, 0));
}

// Emulation needs both MvPage and markup. Sign 0 has only the first and sign 1 only the second, so
// both are drawn and no object is created.
TEST_F(CycleTest, AControllerPageWithoutMarkupAndAGraphicPageWithMarkupAreDrawn) {
  sign(0, project::ExternalLED, 8, 4);
  sign(1, project::ExternalLED, 8, 4);
  page(0, 1).MvPage = -1;
  page(1, 1).ExtText = QStringLiteral("{\\f1 A}");
  cycle().tick();
  EXPECT_EQ(view_.shown[0], QStringLiteral("drawn"));
  EXPECT_EQ(view_.shown[1], QStringLiteral("drawn"));
  EXPECT_EQ(emulators_.created, 0);
}

// Signs are handled in ascending order and the first failure leaves the tick. Signs 0 and 1 are
// therefore already drawn when sign 2 fails, and sign 3 is not reached. Error 6 is the overflow of
// 0x10000, which does not fit in 16 bits.
TEST_F(CycleTest, AFailureEndsTheTickAndTheSamePagesComeAgain) {
  for (int16_t s = 0; s < 4; ++s) {
    sign(s, project::colourRN, 40, 8, 32);
    pages(s, 2);
  }
  page(2, 1).RnInsetType = 0x10000;  // the panel set-up overflows
  cycle().tick();
  EXPECT_EQ(view_.reports, QStringList{QStringLiteral("PREVIEW/tmrScroll : 6")});
  EXPECT_EQ(view_.shown.count(0), 1u);
  EXPECT_EQ(view_.shown.count(1), 1u);
  EXPECT_EQ(view_.shown.count(2), 0u);
  EXPECT_EQ(view_.shown.count(3), 0u);
  // Counters, page advance and scroll bars come after the last sign, so a failed tick leaves them
  // untouched and the next one starts from the same pages.
  EXPECT_TRUE(view_.counters.empty());
  EXPECT_EQ(shown(), (std::vector<int16_t>{1, 1, 1, 1}));
  EXPECT_FALSE(view_.scrollBars);
  // The same failure again is logged, not shown.
  cycle().tick();
  EXPECT_EQ(view_.reports.size(), 1);
  EXPECT_NE(readFile(settingsPath() / "ERRLOG.DAT").find("PREVIEW/tmrScroll : 6"), std::string::npos);
}

// The first tick on a controller-format page creates, sizes and starts the
// object, then gives it the page's markup.
TEST_F(CycleTest, FirstEmulatedTickCreatesStartsAndRestartsWithTheMarkup) {
  sign(0, project::ExternalLED, 96, 16);
  pages(0, 1);
  controllerPage(0, 1, QStringLiteral("{\\f1 ONE}"));
  cycle().tick();
  // The window handle and size go in before the first start. The panel properties follow, and the
  // object's SignMsg is read back to compare it with the page's markup. Because they differ, the
  // object is stopped, given the markup and started again, in that order.
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "#0 put hwnd=1000", "#0 put SignHeight=16", "#0 put SignWidth=96", "#0 start",
                         "#0 put ColorLeft=0", "#0 put ColorRight=0", "#0 put ColourPanelWidth=0",
                         "#0 get SignMsg", "#0 stop", "#0 put SignMsg={\\f1 ONE}", "#0 start"}));
  // This is not the 386 x 66 pixels that the layout's formula gives a 96 x 16 sign: a picture
  // holding an emulator takes another size.
  EXPECT_EQ(view_.sizes[0], QSize(300, 40));
  EXPECT_TRUE(cycle().slotHeld(0));
  // Same markup: no restart.
  const size_t before = emulators_.calls.size();
  cycle().tick();
  // The panel properties are written at each tick, but the markup read back now matches, so there
  // is no stop or start to disturb the running display.
  EXPECT_EQ(calls(before), (std::vector<std::string>{"#0 put ColorLeft=0", "#0 put ColorRight=0",
                                                     "#0 put ColourPanelWidth=0", "#0 get SignMsg"}));
  EXPECT_EQ(emulators_.created, 1);
}

// Pages 1 and 2 carry different markup and page 3 is a drawn page. The object is kept from page 1
// to page 2 and only restarted, but it has to let go of the picture before page 3 is drawn there.
TEST_F(CycleTest, TwoMarkupsRestartAtEveryPageChangeAndADrawnPageReleasesFirst) {
  sign(0, project::ExternalLED, 96, 16);
  pages(0, 3);
  controllerPage(0, 1, QStringLiteral("{\\f1 ONE}"));
  controllerPage(0, 2, QStringLiteral("{\\f1 TWO}"));
  core::routeModel().PageBitmaps(1, 0, 3, 0) = 1;
  cycle().tick();
  size_t before = emulators_.calls.size();
  cycle().tick();
  const std::vector<std::string> second = calls(before);
  ASSERT_GE(second.size(), 3u);
  // Only the last three calls are compared, because the panel properties and the reading of
  // SignMsg come before them.
  EXPECT_EQ((std::vector<std::string>(second.end() - 3, second.end())),
            (std::vector<std::string>{"#0 stop", "#0 put SignMsg={\\f1 TWO}", "#0 start"}));
  before = emulators_.calls.size();
  view_.events.clear();
  cycle().tick();
  EXPECT_EQ(calls(before), std::vector<std::string>{"#0 stop"});
  // Sign 1 (LastSign is at least 1) is drawn after it.
  EXPECT_EQ(view_.events, (std::vector<std::string>{"released 0", "drawn 0", "drawn 1"}));
  EXPECT_FALSE(cycle().slotHeld(0));
  cycle().tick();  // page 1 again: a new object
  EXPECT_EQ(emulators_.created, 2);
}

// On a sign 128 wide with a colour panel of 32, justification 1 puts the panel at the right,
// columns 97 to 128, and 0 puts it at the left, columns 1 to 32. A full-colour sign is coloured
// across all 128 columns. When the page sets no colours, the three panel values are 0 and
// Justification is not written.
TEST_F(CycleTest, PanelPropertiesOfTheEmulatedSign) {
  struct Case {
    int32_t technology;
    int32_t justify;
    bool active;
    std::vector<std::string> puts;
  };
  const std::vector<Case> cases = {
      {project::colourRN, 1, true,
       {"put ColorLeft=97", "put ColorRight=128", "put ColourPanelWidth=32", "put Justification=1"}},
      {project::colourRN, 0, true,
       {"put ColorLeft=1", "put ColorRight=32", "put ColourPanelWidth=32", "put Justification=0"}},
      {project::FullColour, 0, true,
       {"put ColorLeft=1", "put ColorRight=128", "put ColourPanelWidth=32", "put Justification=0"}},
      {project::colourRN, 1, false, {"put ColorLeft=0", "put ColorRight=0", "put ColourPanelWidth=0"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.technology << " " << k.justify << " " << k.active);
    sign(0, k.technology, 128, 16, 32, k.justify);
    pages(0, 1);
    // The record is emptied before controllerPage fills it; otherwise the pens set by an earlier
    // case would make the last, inactive one active.
    page(0, 1) = core::PageRecord{};
    controllerPage(0, 1, QStringLiteral("{\\f1 A}"));
    if (k.active) page(0, 1).RnForeColour = page(0, 1).RnPens(0) = 0xFF;
    cycle_.reset();
    // Cleared after the reset, so that calls recorded while the old cycle goes away are not
    // counted with this case.
    emulators_.calls.clear();
    cycle().tick();
    std::vector<std::string> puts;
    // The search for "Col" catches both spellings, ColorLeft and ColourPanelWidth. Cutting three
    // characters drops the "#0 " in front of each call.
    for (const std::string& c : calls())
      if (c.find("Col") != std::string::npos || c.find("Justification") != std::string::npos)
        puts.push_back(c.substr(3));
    EXPECT_EQ(puts, k.puts);
  }
}

TEST_F(CycleTest, AFailedCreationIsReportedAndTriedAgainNextTick) {
  sign(0, project::ExternalLED, 96, 16);
  pages(0, 1);
  controllerPage(0, 1, QStringLiteral("{\\f1 ONE}"));
  emulators_.fail = [](const std::string& call) {
    if (call == "create") throw com::Error(com::kClassNotRegistered, "", "Class not registered");
  };
  cycle().tick();
  EXPECT_EQ(view_.reports, QStringList{QStringLiteral("PREVIEW/tmrScroll : %1").arg(int32_t(com::kClassNotRegistered))});
  EXPECT_FALSE(cycle().slotHeld(0));
  emulators_.fail = nullptr;
  cycle().tick();
  EXPECT_TRUE(cycle().slotHeld(0));
  EXPECT_EQ(view_.counters[0], QStringLiteral("1 \\ 1"));
}

// The first tick already contains a stop, made before the markup is handed over, and the failures
// strike there. After nine of them the tenth attempt succeeds and the counter is written. A tenth
// failure ends the tick without a report or a counter. In both cases StopRetries is back at 0 for
// the next tick.
TEST_F(CycleTest, StopFailuresAreRetriedUpToTen) {
  sign(0, project::ExternalLED, 96, 16);
  pages(0, 1);
  controllerPage(0, 1, QStringLiteral("{\\f1 ONE}"));
  for (int failures : {9, 10}) {
    SCOPED_TRACE(failures);
    cycle_.reset();
    int left = failures;
    emulators_.fail = [&left](const std::string& call) {
      if (call.ends_with(" stop") && left > 0) {
        --left;
        throw com::Error(preview::kStopFailure, "Vistrel.ELED", "Failed to Stop Display Thread");
      }
    };
    view_.counters.clear();
    cycle().tick();
    EXPECT_EQ(cycle().state().StopRetries, 0);
    EXPECT_TRUE(view_.reports.empty());
    // Nine failures and then the stop: the tick goes on; ten end it silently.
    EXPECT_EQ(view_.counters.count(0), failures == 9 ? 1u : 0u);
  }
}

// Four ticks show pages 1, 2, 1, 2 and each start answers that the font is missing. Two warnings
// result, one for each markup, and none when the pages come round again.
TEST_F(CycleTest, MissingFontIsToldOncePerSignAndMarkup) {
  sign(0, project::ExternalLED, 96, 16);
  pages(0, 2);
  controllerPage(0, 1, QStringLiteral("{\\f9 ONE}"));
  controllerPage(0, 2, QStringLiteral("{\\f9 TWO}"));
  emulators_.startResult = preview::kMissingFont;
  for (int i = 0; i < 4; ++i) cycle().tick();
  EXPECT_EQ(view_.warnings, (QStringList{QStringLiteral("Police choisie introuvable"),
                                         QStringLiteral("Police choisie introuvable")}));
}

TEST_F(CycleTest, UnloadReleasesEverySlotAndLogsAFailingStop) {
  sign(0, project::ExternalLED, 96, 16);
  sign(1, project::ExternalLED, 96, 16);
  pages(0, 1);
  pages(1, 1);
  controllerPage(0, 1, QStringLiteral("{\\f1 ONE}"));
  controllerPage(1, 1, QStringLiteral("{\\f1 TWO}"));
  cycle().tick();
  // Set only after the tick, so that the stops inside the tick succeed and releaseAll is the one
  // to meet the failure. Slot 1 must still be released after slot 0's stop has thrown.
  emulators_.fail = [](const std::string& call) {
    if (call == "#0 stop") throw com::Error(preview::kStopFailure, "Vistrel.ELED", "Failed to Stop Display Thread");
  };
  cycle().releaseAll();
  EXPECT_FALSE(cycle().slotHeld(0));
  EXPECT_FALSE(cycle().slotHeld(1));
  EXPECT_TRUE(view_.reports.empty());
  EXPECT_NE(readFile(settingsPath() / "ERRLOG.DAT").find("Failed to Stop Display Thread"), std::string::npos);
}

}  // namespace
