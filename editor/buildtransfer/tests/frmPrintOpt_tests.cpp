// The options window offscreen: the rules between its options, what OK,
// Cancel and the close box hand on, and the listing each choice runs.
#include "frmPrintOpt.h"
#include "print_fixture.h"

#include "printcommands.h"
#include "printerqt.h"
#include "printlistings.h"
#include "printrecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Drives the print options window through its real widgets and reads the outcome from
// printing::choices(), which the window fills and mnuFilePrinter_Click reads. The first tests
// build the window directly, click, leave it, and compare the stored choice. The listing tests
// pass mnuFilePrinter_Click a callback in place of the window and a surface factory, so the
// listing that ran shows as recorded draw calls or as a text file in dataPath(). Where a modal
// window really opens, a timer queued before the blocking call answers it.
class PrintOptionsWindow : public PrintTest {};

// The two states that the rules between the options change: whether All is chosen, and whether
// Current can be chosen at all.
struct Shown {
  bool allPages, currentEnabled;
};
Shown shown(const frmPrintOpt& w) { return {w.optAllPages->isChecked(), w.optCurrent->isEnabled()}; }

TEST_F(PrintOptionsWindow, OpensAtTheDefaultsWithItsCaptions) {
  // The second round looks for leftovers: the first ends with OK on All Signs, Page Group and
  // Print to File, so a window that started from the stored choice would fail the default checks
  // at use 1.
  for (int use = 0; use < 2; ++use) {
    frmPrintOpt w;
    EXPECT_EQ(w.windowTitle(), "Print Options");
    EXPECT_TRUE(w.optFront->isChecked());
    EXPECT_TRUE(w.optAllPages->isChecked());
    EXPECT_TRUE(w.optCurrent->isEnabled());
    EXPECT_TRUE(w.optSignGroup->isChecked());
    EXPECT_FALSE(w.chkPrinttoFile->isChecked());
    EXPECT_TRUE(w.cmdOK->isDefault());
    const std::pair<QAbstractButton*, const char*> captions[] = {
        {w.optFront, "Front Sign"},     {w.optDrivers, "Drivers Messages"}, {w.optAllSigns, "All Signs"},
        {w.optAllPages, "All"},         {w.optCurrent, "Current"},          {w.optSignGroup, "Sign Group"},
        {w.optPageGroup, "Page Group"}, {w.chkPrinttoFile, "Print to File"}, {w.cmdOK, "OK"},
        {w.cmdCancel, "Cancel"}};
    for (const auto& [button, text] : captions) EXPECT_EQ(button->text(), text);
    EXPECT_EQ(w.fraText->title(), "Text");
    EXPECT_EQ(w.fraPages->title(), "Pages");
    EXPECT_EQ(w.fraGroup->title(), "Grouping");
    // A choice made now is gone at the next use.
    w.optAllSigns->click();
    w.optPageGroup->click();
    w.chkPrinttoFile->click();
    w.cmdOK->click();
  }
}

TEST_F(PrintOptionsWindow, CurrentIsOnlyForPrintedFrontAndDriversListings) {
  // `after` is compared while the window still waits for OK, `kind` and `allPages` with what OK
  // has stored.
  struct Case {
    const char* name;
    std::function<void(frmPrintOpt&)> clicks;
    Shown after;
    const char* kind;
    bool allPages;
  };
  // Losing Current also moves the choice back to All, and regaining it does not move it again:
  // Current, then Print to File ticked and cleared, ends at {true, true}, not with Current chosen.
  // Two conditions hold Current off, so clearing Print to File under All Signs must leave it
  // disabled. A ticked Print to File adds the F to the kind, as in "front" and "frontF".
  const Case cases[] = {
      {"Current, then All Signs",
       [](frmPrintOpt& w) { w.optCurrent->click(); w.optAllSigns->click(); }, {true, false}, "allsigns", true},
      {"Current, then Print to File",
       [](frmPrintOpt& w) { w.optCurrent->click(); w.chkPrinttoFile->click(); }, {true, false}, "frontF", true},
      {"Print to File ticked and cleared",
       [](frmPrintOpt& w) { w.optCurrent->click(); w.chkPrinttoFile->click(); w.chkPrinttoFile->click(); },
       {true, true}, "front", true},
      {"All Signs with Print to File cleared",
       [](frmPrintOpt& w) { w.optAllSigns->click(); w.chkPrinttoFile->click(); w.chkPrinttoFile->click(); },
       {true, false}, "allsigns", true},
      {"Print to File, then Drivers",
       [](frmPrintOpt& w) { w.chkPrinttoFile->click(); w.optDrivers->click(); }, {true, false}, "driversF", true},
      {"All Signs, then Drivers and Current",
       [](frmPrintOpt& w) { w.optAllSigns->click(); w.optDrivers->click(); w.optCurrent->click(); },
       {false, true}, "drivers", false},
      {"A disabled Current stays off",
       [](frmPrintOpt& w) { w.optAllSigns->click(); w.optCurrent->click(); }, {true, false}, "allsigns", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh window for each case, so clicks of one case cannot reach the next.
    frmPrintOpt w;
    c.clicks(w);
    EXPECT_EQ(shown(w).allPages, c.after.allPages);
    EXPECT_EQ(shown(w).currentEnabled, c.after.currentEnabled);
    w.cmdOK->click();
    EXPECT_EQ(printing::choices().PrintKind, c.kind);
    EXPECT_EQ(bool(printing::choices().PrintAllPages), c.allPages);
    EXPECT_FALSE(bool(printing::choices().PrintCancelled));
  }
}

TEST_F(PrintOptionsWindow, GroupingIsHandedOnWithEveryListing) {
  frmPrintOpt w;
  w.optPageGroup->click();
  w.cmdOK->click();
  EXPECT_FALSE(bool(printing::choices().PrintSignGroup));
  // This window is left at its default, yet its OK must turn the stored false back to true: the
  // grouping is written at every OK, not just when Page Group was clicked.
  frmPrintOpt again;
  again.cmdOK->click();
  EXPECT_TRUE(bool(printing::choices().PrintSignGroup));
}

TEST_F(PrintOptionsWindow, CancelEscAndTheCloseBoxKeepTheLastChoice) {
  const std::pair<const char*, std::function<void(frmPrintOpt&)>> ways[] = {
      {"Cancel", [](frmPrintOpt& w) { w.cmdCancel->click(); }},
      {"Esc", [](frmPrintOpt& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"close box", [](frmPrintOpt& w) { w.close(); }},
  };
  for (const auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    // The stored choice differs from what the clicks below would give: storing them would turn
    // "driversF" into "allsigns" and PrintAllPages into true. PrintCancelled starts false, so a
    // true at the end comes from leaving the window.
    printing::choices() = printing::PrintChoices{QStringLiteral("driversF"), false, false, false};
    frmPrintOpt w;
    w.show();
    // The window has to be up first, or the check that leaving hides it would pass on a window
    // that never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.optAllSigns->click();
    w.optPageGroup->click();
    leave(w);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(bool(printing::choices().PrintCancelled));
    EXPECT_EQ(printing::choices().PrintKind, "driversF");
    EXPECT_FALSE(bool(printing::choices().PrintAllPages));
    EXPECT_FALSE(bool(printing::choices().PrintSignGroup));
  }
}

// Every choice of the window runs its own listing, and only that one.
TEST_F(PrintOptionsWindow, EachChoiceRunsItsListing) {
  showList(project::DestinationList, {"0000120001"});
  // The route has both a [driver] and a [sign0T] section, so one set of data serves the driver and
  // the sign listings.
  writeRoute("0000120001", "[driver]\r\nd1=HARBOUR\r\n[sign0T]\r\n@1,2=x,HARBOUR\r\n");
  // Each case sets either `file` or `listingName` and leaves the other null, which tells the
  // checks below where to look for the output.
  struct Case {
    std::function<void(frmPrintOpt&)> choose;
    const char* kind;
    const char* file;          // a text-file listing
    const char* listingName;   // a printed one: the end of its title
  };
  const Case cases[] = {
      {[](frmPrintOpt&) {}, "front", nullptr, "Front Sign Texts"},
      {[](frmPrintOpt& w) { w.chkPrinttoFile->click(); }, "frontF", "Front.TXT", nullptr},
      {[](frmPrintOpt& w) { w.optDrivers->click(); }, "drivers", nullptr, "Driver's message"},
      {[](frmPrintOpt& w) { w.optDrivers->click(); w.chkPrinttoFile->click(); }, "driversF", "Drivers.TXT", nullptr},
      {[](frmPrintOpt& w) { w.optAllSigns->click(); }, "allsigns", nullptr, "All Signs Texts"},
      {[](frmPrintOpt& w) { w.optAllSigns->click(); w.chkPrinttoFile->click(); }, "allsignsF", "PrintAll.Txt", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Output of an earlier case would break the check for absent files: Front.TXT from "frontF"
    // would still be there when "drivers" runs. Removing a file that does not exist is no error.
    for (const char* f : {"Front.TXT", "Drivers.TXT", "PrintAll.Txt"}) std::filesystem::remove(dataPath() / f);
    // Shares ownership of the draw calls, so they can be read after the surface has been handed
    // over and destroyed. It stays null if no surface is asked for, which is what the text-file
    // cases expect.
    std::shared_ptr<const std::vector<printing::DrawCall>> record;
    printing::SurfaceFactory printer = [&] {
      auto s = std::make_unique<printing::RecordingSurface>();
      record = s->record();
      return s;
    };
    // The callback clicks OK on a window that is never shown, so no modal loop starts and the call
    // returns by itself.
    printing::mnuFilePrinter_Click(
        [&] {
          frmPrintOpt w;
          c.choose(w);
          w.cmdOK->click();
        },
        printer);
    EXPECT_EQ(printing::choices().PrintKind, c.kind);
    // Checks absence as well as presence: "frontF" may leave Front.TXT alone, and "front", whose
    // `file` is null, none of the three.
    for (const char* f : {"Front.TXT", "Drivers.TXT", "PrintAll.Txt"})
      EXPECT_EQ(exists(dataPath() / f), c.file && std::string(c.file) == f) << f;
    if (c.listingName) {
      ASSERT_TRUE(record);
      // The title is the first text of the document.
      const auto title = std::find_if(record->begin(), record->end(),
                                      [](const printing::DrawCall& d) { return d.kind == printing::DrawCall::Text; });
      // Stops here if no text was drawn, since the next line reads through the iterator.
      ASSERT_NE(title, record->end());
      EXPECT_TRUE(title->text.endsWith(c.listingName)) << title->text.toStdString();
    } else {
      EXPECT_FALSE(record);
    }
  }
}

// The kind is compared exactly: any other text runs no listing.
TEST_F(PrintOptionsWindow, AnUnknownKindRunsNothing) {
  showList(project::DestinationList, {"0000120001"});
  int started = 0;
  // Near misses of real kinds: "Front", "FRONTF" and "allsignsf" differ in case, "drivers " has a
  // trailing blank, and the last is empty.
  for (const char* kind : {"Front", "FRONTF", "drivers ", "allsignsf", ""}) {
    SCOPED_TRACE(kind);
    printing::mnuFilePrinter_Click([&] { printing::choices().PrintKind = kind; },
                                   [&] {
                                     ++started;
                                     return std::make_unique<printing::RecordingSurface>();
                                   });
  }
  EXPECT_EQ(started, 0);
  for (const char* f : {"Front.TXT", "Drivers.TXT", "PrintAll.Txt"}) EXPECT_FALSE(exists(dataPath() / f)) << f;
  EXPECT_TRUE(boxes_.empty());
}

// The Print command as the menu runs it: the window shown modally.
TEST_F(PrintOptionsWindow, TheMenuCommandShowsTheWindowModally) {
  showList(project::DestinationList, {"0000120001"});
  struct Case {
    bool ok;
    bool written;
  } cases[] = {{false, false}, {true, true}};
  // Cancel has to come first: Drivers.TXT is not removed between the cases, so after an OK run the
  // file would already be there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ok);
    // Queued before the command because the command blocks in the modal loop; the timer fires
    // inside that loop, when the window is the active modal widget.
    QTimer::singleShot(0, [&] {
      auto* w = qobject_cast<frmPrintOpt*>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      w->optDrivers->click();
      // With Print to File the run writes a file that can be looked for and asks for no print
      // surface.
      w->chkPrinttoFile->click();
      (c.ok ? w->cmdOK : w->cmdCancel)->click();
    });
    printing::mnuFilePrinter_Click(nullptr);
    EXPECT_EQ(exists(dataPath() / "Drivers.TXT"), c.written);
  }
}

TEST_F(PrintOptionsWindow, PrintSetupCancelledChangesNothing) {
  QPrinter& printer = printing::editorPrinter();
  // Copies taken before the dialog opens, as `printer` refers to the object the command itself
  // works on.
  const QString name = printer.printerName();
  const auto orientation = printer.pageLayout().orientation();
  const auto format = printer.outputFormat();
  // Shows that the dialog really opened; without it the comparisons at the end would also pass if
  // nothing had happened.
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    seen = true;
    EXPECT_FALSE(d->testOption(QAbstractPrintDialog::PrintSelection));
    EXPECT_FALSE(d->testOption(QAbstractPrintDialog::PrintPageRange));
    d->reject();
  });
  printing::mnuPrintSetup_Click(nullptr);
  EXPECT_TRUE(seen);
  EXPECT_EQ(printer.printerName(), name);
  EXPECT_EQ(printer.pageLayout().orientation(), orientation);
  EXPECT_EQ(printer.outputFormat(), format);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
