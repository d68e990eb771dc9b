/*
 * Runs the New, Edit, Delete and Preview commands of the entry lists against a copied demo project
 * and checks what they leave behind: rows in memory, route files on disk, message boxes and menu
 * updates. A test typically opens the demo, puts callbacks into entry::windows() that play the
 * user's part in a dialog, runs one command and compares the results. Commands and callbacks talk
 * through shared state, chiefly core::state(), core::routeModel() and IDENTIFY::dialogFlags(), so
 * the fixture sets it before a test and resets its own part afterwards. Callbacks must be in place
 * before the command runs, and the project must be open before a row is selected.
 */
#include "entrycommands.h"

#include "frmDestList.h"
#include "identity.h"
#include "lists_fixture.h"
#include "menubar.h"
#include "menus.h"
#include "profile.h"
#include "progress.h"
#include "regenroute.h"
#include "routecodes.h"
#include "routecolours.h"
#include "routefile.h"
#include "routemodel.h"
#include "signconfig.h"
#include "wiring.h"

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The demo project copied and opened, the Destination list shown; the
// dialogs, the designer and the preview are fakes that note what they saw.
class EntryTest : public ListsTest {
 protected:
  // The base fixture goes first, as the values below are laid over what it sets up.
  void SetUp() override {
    ListsTest::SetUp();
    auto& s = core::state();
    s.MaxSigns = 16;
    // Sign indexes start at 0, so the last of 16 signs is 15.
    s.LastSignIndex = 15;
    s.MaxPages = 16;
    IDENTIFY::dialogFlags() = IDENTIFY::DialogFlags{};
    // The defaults go in first and single entries are replaced after them, so regenerateRoute and
    // showPreview keep their default until a test sets them.
    entry::windows() = entry::defaultWindows(nullptr);
    entry::windows().showNewId = [this] { ++newIdShown_; };
    // Answers Rejected, so an Edit in a test that sets no dialog of its own counts as cancelled.
    entry::windows().showIdentifier = [this](const QString& code) {
      identifierFor_.push_back(code);
      return int(QDialog::Rejected);
    };
    entry::windows().openDesigner = [this](int16_t sign) { designerOn_.push_back(sign); };
    project::windowHooks().UpdateMenus = [this](bool configured) { menusUpdated_.push_back(configured); };
  }
  // The window callbacks hold a pointer to this fixture, so they are replaced before it is
  // destroyed. The menu commands are reset too, because the wiring test fills them.
  void TearDown() override {
    entry::windows() = entry::defaultWindows(nullptr);
    menus::commands() = menus::Commands{};
    IDENTIFY::dialogFlags() = IDENTIFY::DialogFlags{};
    ListsTest::TearDown();
  }

  // Opens the demo and clicks the Destination list, then forgets the boxes and menu updates this
  // caused. That lets a test compare menusUpdated_ with exactly one entry for its command. The
  // dialog counters are not cleared here, so a test that opens the project more than once clears
  // those it compares.
  void open(const std::string& cpparams = std::string()) {
    openDemo(cpparams);
    destlists::opDestInfo_Click(0);
    boxes_.clear();
    menusUpdated_.clear();
  }

  fs::path routeFile(const QString& code) const { return basic::toPath(core::routeFileName(code)); }
  static std::string key(const fs::path& file, const std::string& section, const std::string& name) {
    return profile::readString(file, section, name).value_or("<none>");
  }
  // Grid rows count from 1 because row 0 is the title row, so the cells of row r are in rows[r -
  // 1]. Returns 0 for a code that is not in the list; "0000560001", the fifth demo code, gives 5.
  static int rowOf(int index, const QString& code) {
    const auto codes = column(index, 0);
    for (size_t i = 0; i < codes.size(); ++i)
      if (codes[i] == code) return int(i) + 1;
    return 0;
  }
  // An unknown code selects row 0, the title row, so the code should be in the list.
  static void select(int index, const QString& code) { project::SelectGridRow(index, rowOf(index, code)); }

  // The demo's third sign is 28 dots wide: room for a number only.
  static QString signText(int n) { return n == 2 ? QStringLiteral("42") : QStringLiteral("Harbour"); }

  // The new-destination dialog's OK as it leaves the route model: the code,
  // two driver's pages and one text line on every fitted sign's page 1.
  void fakeNewDestination(const QString& code) {
    // The code is captured by value, since the callback runs long after the reference passed in
    // may have ended.
    entry::windows().showNewId = [this, code] {
      ++newIdShown_;
      auto& s = core::state();
      auto& m = core::routeModel();
      s.CurrentId = code;
      m.DriverPages(1) = QStringLiteral("HARBOUR");
      m.DriverPages(2) = QStringLiteral("VIA PARK");
      for (int16_t n = 0; n < 4; ++n) {
        // Only the third bit is set in the mask, matching the text put into field 3. The saved
        // file shows that text under the key "@1,3".
        m.PageRecords(n, 1).FieldMask = 4;
        m.PageRecords(n, 1).Fields(3).Text = signText(n);
      }
      // This dialog callback returns nothing; New learns the outcome from these two values in the
      // shared state.
      s.DialogCancelled = basic::False;
      s.NewDestinationPending = basic::True;
    };
  }

  // The identifier dialog's own logic, left with OK (or Edit Signs) on the
  // code typed, or with Cancel after a driver's page was changed.
  enum class Way { Ok, EditSigns, Cancel };
  // Builds a real IdentifierDialog without showing it, so the code check and file handling are
  // those of the program. With nothing typed the code box keeps what load() put there, which means
  // the entry keeps its code.
  void fakeIdentifier(Way way, const QString& typed = QString()) {
    entry::windows().showIdentifier = [this, way, typed](const QString& code) {
      identifierFor_.push_back(code);
      IDENTIFY::IdentifierDialog dialog;
      const IDENTIFY::IdentifierSetup setup = dialog.load(code);
      IDENTIFY::CodeBoxes boxes{setup.routeText, typed.isEmpty() ? setup.msgIdText : typed};
      if (way == Way::Cancel) {
        // The row's text is made from the driver's pages, so a row wrongly rebuilt from the model
        // after Cancel would show this text and fail the test.
        core::routeModel().DriverPages(1) = QStringLiteral("CHANGED BUT CANCELLED");
        dialog.cancel();
        return int(QDialog::Rejected);
      }
      // Both calls tell whether the dialog would close. A refused code therefore comes back as
      // Rejected, just like Cancel.
      const bool closed = way == Way::Ok ? dialog.ok(boxes, setup.driverText) : dialog.editSigns(boxes, setup.driverText);
      return closed ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
  }

  // What the fakes saw, in the order of the calls. Tests compare the lists as a whole, so an extra
  // call fails as surely as a missing one.
  int newIdShown_ = 0;
  std::vector<QString> identifierFor_;
  std::vector<int16_t> designerOn_;
  std::vector<bool> menusUpdated_;
};

// In ascending order, as the list shows them. Characters 3 to 6 are the route code and the last
// four the destination: "0000340002" is route 0034, destination 0002.
const std::vector<QString> kDemoCodes = {"0000120001", "0000120002", "0000340001", "0000340002", "0000560001"};

// The cells are the full code, the route code, the destination and the driver's text. In route
// mode with width 4, "00R0010042" splits into "R001" and "0042". A further page with text adds
// "..." to the first, while a blank one such as " " adds nothing.
TEST_F(EntryTest, RowCellsFollowTheListAndTheDriversPages) {
  struct Case {
    int list;
    bool routeMode;
    int16_t destWidth;
    QString code, page1, page2;
    QStringList cells;
  };
  // A page of NUL characters stands for one that was never set, which is not the same as a page of
  // blanks or an empty one.
  const QString nul(32, QChar(0));
  const std::vector<Case> cases = {
      {0, false, 4, "0000000042", "  HARBOUR   ", "", {"0000000042", "", "0042", "HARBOUR"}},
      {0, false, 10, "00AB120042", "HARBOUR", "VIA PARK", {"00AB120042", "", "00AB120042", "HARBOUR..."}},
      {0, true, 4, "00R0010042", "HARBOUR", " ", {"00R0010042", "R001", "0042", "HARBOUR"}},
      // Two-digit information codes keep the whole first page, trimmed.
      {1, false, 4, "07", " PLEASE STAND CLEAR ", "OF THE DOORS", {"07", "", "07", "PLEASE STAND CLEAR..."}},
      {2, false, 4, "ST00000123", "MARKET", nul, {"ST00000123", "", "ST00000123", "MARKET"}},
      // An unset first page shows nothing; a page after it with text still counts.
      {2, false, 4, "PR00000001", nul, "NEXT", {"PR00000001", "", "PR00000001", "..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    core::state().RouteColumnShown = c.routeMode;
    core::state().DestColumnLength = c.destWidth;
    core::ResetRouteData();
    core::routeModel().DriverPages(1) = c.page1;
    // Skipped for an unset second page, so that it stays as ResetRouteData left it.
    if (c.page2 != nul) core::routeModel().DriverPages(2) = c.page2;
    EXPECT_EQ(entry::rowCells(c.list, c.code), c.cells);
  }
}

TEST_F(EntryTest, NewOkRendersAndWritesTheRouteFileAndSelectsItsSortedRow) {
  open();
  fakeNewDestination("0000000042");
  bool renderedAsNew = false;
  // Notes the state at the moment of the call, then runs the real renderer, because the dots
  // checked further down must reach the file.
  entry::windows().regenerateRoute = [&](QString& code) {
    renderedAsNew = bool(core::state().bNewRoute) && code == "0000000042";
    designer::regenerateRoute(code, true);
  };
  std::vector<QString> previewed;
  entry::windows().showPreview = [&] {
    // Checked inside the callback, as only there can the order of writing and previewing be seen;
    // afterwards the file exists either way.
    EXPECT_TRUE(exists(routeFile("0000000042"))) << "previewed before the file was written";
    previewed.push_back(core::state().CurrentId);
  };

  entry::cmdNew_Click();

  EXPECT_EQ(newIdShown_, 1);
  EXPECT_TRUE(renderedAsNew);
  EXPECT_FALSE(bool(core::state().bNewRoute));
  EXPECT_FALSE(bool(core::state().NewDestinationPending));
  // The file name is the first eight characters of the code, a dot, the last two and "r":
  // "0000000042" becomes 00000000.42r.
  const fs::path file = demo_ / "00000000.42r";
  ASSERT_TRUE(exists(file));
  EXPECT_EQ(key(file, "setup", "id"), "0000000042");
  EXPECT_EQ(key(file, "driver", "d1"), "HARBOUR");
  EXPECT_EQ(key(file, "driver", "d2"), "VIA PARK");
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    const std::string sign = "sign" + std::to_string(n);
    EXPECT_EQ(key(file, sign + "T", "@1,3"), "," + signText(n).toStdString());
    const std::string dots = key(file, sign + "G", "@1");
    // A row of nothing but 'A' counts as an empty sign, so one other character is enough to show
    // that something was drawn.
    EXPECT_NE(dots.find_first_not_of('A'), std::string::npos) << "sign " << n << " has no dots: " << dots;
  }

  // Sorted in at the top and selected; the other rows as they were.
  std::vector<QString> codes = {"0000000042"};
  codes.insert(codes.end(), kDemoCodes.begin(), kDemoCodes.end());
  EXPECT_EQ(column(0, 0), codes);
  // The "..." comes from the second driver's page, VIA PARK; the row shows the first page only.
  EXPECT_EQ(list(0).rows[0].cells, (QStringList{"0000000042", "", "0000000042", "HARBOUR..."}));
  EXPECT_EQ(cursor(0), (std::vector<int>{1, 0, 1, 3, 1}));
  EXPECT_EQ(previewed, std::vector<QString>{"0000000042"});
  EXPECT_EQ(menusUpdated_, std::vector<bool>{true});
  EXPECT_EQ(progress::progressWindow(), nullptr);
  EXPECT_FALSE(exists(demo_ / "REGENLOG.DAT")) << "a page was not laid out";
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text.toStdString();
}

// showPreview keeps its default here. New must still write the file and add the row, without an
// error box.
TEST_F(EntryTest, NewWithoutPreviewWindowEndsAfterWriting) {
  open();
  fakeNewDestination("0000000042");
  entry::cmdNew_Click();
  EXPECT_TRUE(exists(demo_ / "00000000.42r"));
  EXPECT_EQ(rowOf(0, "0000000042"), 1);
  EXPECT_TRUE(boxes_.empty());
}

// Cancel in either dialog: the new-destination dialog, or the identifier
// dialog of Route > Copy's copy mode.
TEST_F(EntryTest, NewCancelAddsNoRowAndWritesNoFile) {
  for (const bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "copy mode" : "new destination");
    open();
    select(0, "0000120002");
    // open() leaves these two alone, so the second pass would otherwise add to the counts of the
    // first.
    newIdShown_ = 0;
    identifierFor_.clear();
    IDENTIFY::dialogFlags().CopyRouteMode = copy;
    IDENTIFY::dialogFlags().CopyDriverMsg = "12 HARBOUR";
    // Both dialogs are set to cancel in both passes, and the counts then tell which of them New
    // chose.
    entry::windows().showNewId = [this] {
      ++newIdShown_;
      core::state().DialogCancelled = basic::True;
    };
    fakeIdentifier(Way::Cancel);
    // Counting the whole folder also catches a stray file under some other name, which a check for
    // one route file would miss.
    const auto filesBefore = std::distance(fs::directory_iterator(demo_), fs::directory_iterator());
    entry::cmdNew_Click();
    EXPECT_EQ(newIdShown_, copy ? 0 : 1);
    EXPECT_EQ(identifierFor_.size(), copy ? 1u : 0u);
    EXPECT_EQ(column(0, 0), kDemoCodes);
    EXPECT_EQ(std::distance(fs::directory_iterator(demo_), fs::directory_iterator()), filesBefore);
    // The flag must fall after Cancel as well, or the next plain New would run as a copy.
    EXPECT_FALSE(bool(IDENTIFY::dialogFlags().CopyRouteMode));
    EXPECT_EQ(menusUpdated_, std::vector<bool>{true});
  }
}

// The project is deliberately not opened. New has to return before it shows a dialog or touches
// the menus.
TEST_F(EntryTest, NewDoesNothingBeforeAProjectIsOpen) {
  core::state().ListsLoaded = basic::False;
  entry::cmdNew_Click();
  EXPECT_EQ(newIdShown_, 0);
  EXPECT_TRUE(menusUpdated_.empty());
}

// The route file cannot be written (a folder holds its name): the failure is
// reported and the row goes again, as no file stands behind it.
TEST_F(EntryTest, NewWhoseRouteFileCannotBeWrittenLeavesNoRow) {
  open();
  fakeNewDestination("0000000042");
  fs::create_directory(demo_ / "00000000.42r");
  entry::cmdNew_Click();
  EXPECT_EQ(column(0, 0), kDemoCodes);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_TRUE(boxes_.front().text.startsWith("UTILS/saveRouteFile : ")) << boxes_.front().text.toStdString();
  // The selection may not point past the end once the row is gone: at most 5 with the five demo
  // codes, and 0 for the title row is accepted.
  EXPECT_LE(list(0).selectedRow, int(kDemoCodes.size()));
  EXPECT_FALSE(bool(core::state().NewDestinationPending));
}

// A failure while the destination is rendered ends New: reported, the
// progress window closed, no row without its file.
TEST_F(EntryTest, NewFailingWhileRenderingClosesTheProgressWindow) {
  open();
  fakeNewDestination("0000000042");
  entry::windows().regenerateRoute = [](QString&) {
    // Proves the window was open when rendering began, without which finding it closed later would
    // say nothing. A failed ASSERT leaves only this lambda, which is why the lambda returns void.
    ASSERT_NE(progress::progressWindow(), nullptr);
    throw basic::BasicError(basic::kPathFileAccessError);
  };
  entry::cmdNew_Click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith("DESTLIST/cmdNew : ")) << boxes_[0].text.toStdString();
  EXPECT_EQ(progress::progressWindow(), nullptr);
  EXPECT_EQ(column(0, 0), kDemoCodes);
  EXPECT_FALSE(exists(demo_ / "00000000.42r"));
  EXPECT_FALSE(bool(core::state().bNewRoute));
  EXPECT_EQ(menusUpdated_, std::vector<bool>{true});
}

// Route > Copy runs New in copy mode: the identifier dialog names the copy
// of the selected entry; its check writes the new code's identity, New
// only adds and selects the row.
TEST_F(EntryTest, NewInCopyModeAddsTheCopysRowThroughTheIdentifierDialog) {
  open();
  select(0, "0000340001");
  IDENTIFY::dialogFlags().CopyRouteMode = basic::True;
  IDENTIFY::dialogFlags().CopyDriverMsg = "34 AIRPORT";
  // The typed "77" is filled up with zeros to ten characters, so the copy becomes "0000000077" and
  // its file 00000000.77r.
  fakeIdentifier(Way::Ok, "77");
  bool rendered = false;
  entry::windows().regenerateRoute = [&](QString&) { rendered = true; };
  bool previewed = false;
  entry::windows().showPreview = [&] { previewed = true; };

  entry::cmdNew_Click();

  EXPECT_EQ(newIdShown_, 0);
  // The dialog receives the code of the entry being copied, not that of the copy.
  EXPECT_EQ(identifierFor_, std::vector<QString>{"0000340001"});
  EXPECT_FALSE(rendered);
  EXPECT_FALSE(previewed);
  const fs::path file = demo_ / "00000000.77r";
  ASSERT_TRUE(exists(file));
  EXPECT_EQ(key(file, "setup", "id"), "0000000077");
  EXPECT_EQ(key(file, "driver", "d1"), "34 AIRPORT");
  EXPECT_EQ(rowOf(0, "0000000077"), 1);
  EXPECT_EQ(list(0).rows[0].cells.value(3), "34 AIRPORT");
  EXPECT_EQ(list(0).selectedRow, 1);
  EXPECT_FALSE(bool(IDENTIFY::dialogFlags().CopyRouteMode));
}

// In route-code mode a new row takes the shade of its route code's rows,
// or the button face for a route code of its own.
TEST_F(EntryTest, NewRowTakesItsRouteGroupsColour) {
  open("RB=1");
  struct Case {
    QString code;
    bool shaded;
  };
  // The demo's groups: 0012 plain, 0034 shaded, 0056 plain.
  ASSERT_FALSE(list(0).rows[size_t(rowOf(0, "0000120001") - 1)].shaded);
  ASSERT_TRUE(list(0).rows[size_t(rowOf(0, "0000340001") - 1)].shaded);
  // The cases run on one list and each leaves its row there. Route 0034 has shaded rows and 0012
  // plain ones, and the new rows follow them; 0099 has no rows yet and comes out shaded.
  for (const Case& c : {Case{"0000340003", true}, Case{"0000120003", false}, Case{"0000990001", true}}) {
    SCOPED_TRACE(c.code.toStdString());
    fakeNewDestination(c.code);
    entry::cmdNew_Click();
    // Looked up after New, as sorting decides where the row lands.
    const int row = rowOf(0, c.code);
    ASSERT_GT(row, 0);
    EXPECT_EQ(list(0).rows[size_t(row - 1)].shaded, c.shaded);
    EXPECT_EQ(list(0).rows[size_t(row - 1)].cells.value(1), c.code.mid(2, 4));
    EXPECT_EQ(list(0).selectedRow, row);
  }
}

// "0000000042" starts with 0000 like the demo's codes, so the column keeps its four characters and
// shows 0042. "00AB000001" starts differently, and the last four characters alone would no longer
// tell entries apart, so the width goes to 10.
TEST_F(EntryTest, NewWithAnotherCodeStartShowsWholeCodes) {
  open();
  core::state().DestColumnLength = 4;
  fakeNewDestination("0000000042");
  entry::cmdNew_Click();
  EXPECT_EQ(core::state().DestColumnLength, 4);
  EXPECT_EQ(list(0).rows[size_t(rowOf(0, "0000000042") - 1)].cells.value(2), "0042");
  fakeNewDestination("00AB000001");
  entry::cmdNew_Click();
  EXPECT_EQ(core::state().DestColumnLength, 10);
  EXPECT_EQ(list(0).rows[size_t(rowOf(0, "00AB000001") - 1)].cells.value(2), "00AB000001");
}

// Changing 0000340001 to 99 must move 00003400.01r to 00000000.99r, write the new code inside it
// and sort the row to the top. The row count stays at five, so neither the old row is left behind
// nor the new one doubled.
TEST_F(EntryTest, EditToAFreeCodeMovesTheRouteFileAndKeepsOneRow) {
  open();
  select(0, "0000340001");
  fakeIdentifier(Way::Ok, "99");
  entry::cmdEdit_Click();

  EXPECT_EQ(identifierFor_, std::vector<QString>{"0000340001"});
  EXPECT_FALSE(exists(demo_ / "00003400.01r"));
  const fs::path moved = demo_ / "00000000.99r";
  ASSERT_TRUE(exists(moved));
  EXPECT_EQ(key(moved, "setup", "id"), "0000000099");
  EXPECT_EQ(rowOf(0, "0000340001"), 0);
  EXPECT_EQ(rowOf(0, "0000000099"), 1);
  EXPECT_EQ(list(0).rows.size(), kDemoCodes.size());
  EXPECT_EQ(list(0).rows[0].cells.value(2), "0000000099");
  EXPECT_EQ(list(0).rows[0].cells.value(3), basic::trimBlanks(QString::fromStdString(key(moved, "driver", "d1"))));
  EXPECT_EQ(list(0).selectedRow, 1);
  EXPECT_TRUE(designerOn_.empty());
}

TEST_F(EntryTest, EditCancelPutsTheRowBackAsItWas) {
  open("RB=1");
  select(0, "0000340002");
  const int row = list(0).selectedRow;
  // A copy, not a reference, because Edit changes the list while the dialog is open.
  const project::ListRow before = list(0).rows[size_t(row - 1)];
  ASSERT_TRUE(before.shaded);
  fakeIdentifier(Way::Cancel);
  entry::cmdEdit_Click();

  ASSERT_EQ(identifierFor_.size(), 1u);
  EXPECT_EQ(column(0, 0), kDemoCodes);
  const project::ListRow& after = list(0).rows[size_t(row - 1)];
  EXPECT_EQ(after.cells, before.cells);
  EXPECT_TRUE(after.shaded);
  EXPECT_EQ(list(0).selectedRow, row);
  EXPECT_TRUE(exists(demo_ / "00003400.02r"));
  EXPECT_TRUE(designerOn_.empty());
}

// A failure while the dialog has the entry (here the dialog's window itself
// fails) is reported, and the row comes back as it was.
TEST_F(EntryTest, EditFailurePutsTheRowBack) {
  open("RB=1");
  select(0, "0000340002");
  const project::ListRow before = list(0).rows[size_t(list(0).selectedRow - 1)];
  // Throws in place of the dialog, at the point where Edit has already handed the entry over.
  entry::windows().showIdentifier = [](const QString&) -> int { throw basic::BasicError(basic::kPathFileAccessError); };
  entry::cmdEdit_Click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith("DESTLIST/cmdEdit : ")) << boxes_[0].text.toStdString();
  ASSERT_EQ(list(0).rows.size(), kDemoCodes.size());
  const int row = rowOf(0, "0000340002");
  ASSERT_GT(row, 0);
  EXPECT_EQ(list(0).rows[size_t(row - 1)].cells, before.cells);
  EXPECT_TRUE(list(0).rows[size_t(row - 1)].shaded);
  EXPECT_TRUE(designerOn_.empty());
}

TEST_F(EntryTest, EditSignsOpensTheDesignerOnTheFirstFittedSign) {
  open();
  project::SignConfigs()(0).Width = 1;  // sign 0 not fitted
  select(0, "0000120002");
  fakeIdentifier(Way::EditSigns);
  entry::cmdEdit_Click();
  // Signs count from 0; with sign 0 out, the first fitted one is 1.
  EXPECT_EQ(designerOn_, std::vector<int16_t>{1});
  EXPECT_EQ(core::state().CurrentId, "0000120002");
  EXPECT_EQ(list(0).selectedRow, rowOf(0, "0000120002"));
}

// An empty list has nothing to edit, and the outcome depends on the list: list 2 only shows a
// message, while the Destination list goes on to New.
TEST_F(EntryTest, EditOnAnEmptyListRunsNewOrTellsThereAreNoStops) {
  open();
  destlists::opDestInfo_Click(2);  // the demo has no AVL entries
  entry::cmdEdit_Click();
  EXPECT_EQ(newIdShown_, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "No stops have been defined.");
  EXPECT_TRUE(identifierFor_.empty());

  destlists::opDestInfo_Click(0);
  // Empties the rows in memory only; the route files stay on disk.
  list(0).rows.clear();
  entry::cmdEdit_Click();
  EXPECT_EQ(newIdShown_, 1);
  EXPECT_TRUE(identifierFor_.empty());
}

TEST_F(EntryTest, EditOfAnEntryWithoutRouteFileStartsFromAnEmptyRoute) {
  open();
  select(0, "0000560001");
  fs::remove(demo_ / "00005600.01r");
  // This start value tells a dialog that was never shown from one shown with an empty driver's
  // text.
  QString shownDriver = "<not shown>";
  entry::windows().showIdentifier = [&](const QString& code) {
    IDENTIFY::IdentifierDialog dialog;
    // load() must give an empty text for the missing file and not the pages of a route that was in
    // the model before.
    shownDriver = dialog.load(code).driverText;
    dialog.cancel();
    return int(QDialog::Rejected);
  };
  entry::cmdEdit_Click();
  EXPECT_EQ(shownDriver, "");
  EXPECT_EQ(rowOf(0, "0000560001"), 5);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(EntryTest, DeleteAsksAndRemovesRowAndFileOnlyOnYes) {
  // No comes first because it leaves the entry in place; the project is then opened afresh for
  // Yes.
  for (const ui::Result answer : {ui::Result::No, ui::Result::Yes}) {
    SCOPED_TRACE(answer == ui::Result::Yes ? "Yes" : "No");
    open();
    // Cleared so that the True checked below can only come from DelCode, which marks the project
    // as modified after No as well.
    core::state().Modified = basic::False;
    select(0, "0000340001");
    std::vector<QString> asked;
    ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest& r) {
      asked.push_back(r.text);
      return answer;
    });
    // 0 means deleted and 1 declined; callers rely on this to decide whether to go on.
    const int16_t result = entry::DelCode(0);
    EXPECT_EQ(asked, std::vector<QString>{"Are you sure you want to delete this entry?"});
    EXPECT_TRUE(bool(core::state().Modified));
    EXPECT_EQ(key(demo_ / "demo.cor", "System", "Modified"), "True");
    if (answer == ui::Result::Yes) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(rowOf(0, "0000340001"), 0);
      EXPECT_EQ(list(0).rows.size(), kDemoCodes.size() - 1);
      EXPECT_FALSE(exists(demo_ / "00003400.01r"));
      EXPECT_TRUE(exists(demo_ / "00003400.02r"));
      // The current code still names the deleted entry after Yes.
      EXPECT_EQ(core::state().CurrentId, "0000340001");
      EXPECT_EQ(menusUpdated_, std::vector<bool>{true});
    } else {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(column(0, 0), kDemoCodes);
      EXPECT_TRUE(exists(demo_ / "00003400.01r"));
    }
  }
}

// The code goes into no file pattern: deleting a row whose code holds a
// wildcard takes no other entry's file with it.
TEST_F(EntryTest, DeleteRemovesExactlyTheEntrysFile) {
  open();
  ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest&) { return ui::Result::Yes; });
  // As a pattern this code would give 00003400.0?r, which matches both 00003400.01r and
  // 00003400.02r. The row goes straight into the list, as no such file exists.
  list(0).rows.push_back({{"000034000?", "", "000034000?", "WILD"}, false});
  project::SelectGridRow(0, int(list(0).rows.size()));
  EXPECT_EQ(entry::DelCode(0), 0);
  EXPECT_EQ(column(0, 0), kDemoCodes);
  EXPECT_TRUE(exists(demo_ / "00003400.01r"));
  EXPECT_TRUE(exists(demo_ / "00003400.02r"));
}

// A failure inside Delete is reported and counts as declined (1), so that
// Delete Code, which stops on 1, renumbers nothing after it.
TEST_F(EntryTest, DelCodeCountsAFailureAsDeclined) {
  open();
  select(0, "0000340001");
  std::vector<QString> shown;
  ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest& r) -> ui::Result {
    // The error report passes through this same callback, so only the Yes/No question throws;
    // otherwise the report could not be shown either.
    if (r.buttons == ui::Buttons::YesNo) throw basic::BasicError(basic::kPathFileAccessError);
    shown.push_back(r.text);
    return ui::Result::Ok;
  });
  EXPECT_EQ(entry::DelCode(1), 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].startsWith("DESTLIST/cmdDelete : ")) << shown[0].toStdString();
  EXPECT_EQ(column(0, 0), kDemoCodes);
  EXPECT_TRUE(exists(demo_ / "00003400.01r"));
}

TEST_F(EntryTest, DeleteCodeAsksItsOwnQuestionAndDeletingTheLastEntryLeavesTheTitleRow) {
  open();
  destlists::opDestInfo_Click(1);
  std::vector<QString> asked;
  ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest& r) {
    asked.push_back(r.text);
    return ui::Result::Yes;
  });
  while (!list(1).rows.empty()) ASSERT_EQ(entry::DelCode(1), 0);
  // One question for each of the three information entries. The ASSERT in the loop ends the test
  // on a declined delete, which would otherwise repeat without end.
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked.back(), "Are you sure? The codes that follow this entry will be renumbered.");
  EXPECT_FALSE(exists(demo_ / "01.inf"));
  EXPECT_EQ(list(1).selectedRow, 0);
  // The other lists' files stay.
  EXPECT_TRUE(exists(demo_ / "00001200.01r"));
}

TEST_F(EntryTest, PreviewShowsTheSelectedEntryUnlessItsCodeIsZeroOrItsFileMissing) {
  open();
  std::vector<QString> previewed;
  entry::setPreviewWindow([&] {
    previewed.push_back(core::state().CurrentId);
    // Checked while the preview opens: the entry's route must already be in the model by then.
    EXPECT_EQ(core::routeModel().PagesPerSign(0), 1);
  });
  select(0, "0000120002");
  entry::cmdPreview_Click();
  EXPECT_EQ(previewed, std::vector<QString>{"0000120002"});
  EXPECT_EQ(key(demo_ / "00001200.02r", "driver", "d1"),
            basic::trimBlanks(core::routeModel().DriverPages(1).text()).toStdString());

  // A code of zeros, even with a route file behind it, and a missing file.
  fs::copy_file(demo_ / "00001200.01r", demo_ / "00000000.00r");
  list(0).rows.push_back({{"0000000000", "", "0000000000", "ZERO"}, false});
  project::SelectGridRow(0, int(list(0).rows.size()));
  entry::cmdPreview_Click();
  select(0, "0000560001");
  fs::remove(demo_ / "00005600.01r");
  entry::cmdPreview_Click();
  // Still the one preview from the first call; both refusals are silent, with no message box.
  EXPECT_EQ(previewed.size(), 1u);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(EntryTest, SetRowCodeWritesTheCodeIntoTheGivenRow) {
  struct Case {
    int list;
    bool routeMode;
    QString code;
    QStringList cells;
  };
  const std::vector<Case> cases = {
      {0, true, "00R0020007", {"00R0020007", "R002", "0007", "TEXT"}},
      {0, false, "00R0020007", {"00R0020007", "", "00R0020007", "TEXT"}},
      {1, false, "12", {"12", "", "12", "TEXT"}},
      {2, false, "ST00000009", {"ST00000009", "", "ST00000009", "TEXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    auto& s = core::state();
    s.CurrentList = int16_t(c.list);
    // Information codes in list 1 have two characters, those of the other lists ten.
    s.IdLength = c.list == 1 ? 2 : 10;
    s.RouteColumnShown = c.routeMode;
    s.DestColumnLength = 4;
    makeList(c.list, {{"A", "TEXT"}, {"B", "TEXT"}});
    list(c.list).rows[1].cells[1].clear();
    // Shade set beforehand, to show that writing a code changes the cells and leaves the row's
    // colour alone.
    list(c.list).rows[1].shaded = true;
    // Row 1 is selected but row 2 is written, so the test fails if the selection is used instead
    // of the row argument.
    project::SelectGridRow(c.list, 1);
    EXPECT_TRUE(entry::SetRowCode(2, c.code));
    EXPECT_EQ(list(c.list).rows[1].cells, c.cells);
    EXPECT_TRUE(list(c.list).rows[1].shaded);
    EXPECT_EQ(list(c.list).rows[0].cells.value(0), "A");
  }
}

TEST_F(EntryTest, GetSelectedCodeRefusesOnlyWithoutASelectedEntry) {
  auto& s = core::state();
  s.CurrentList = 0;
  s.IdLength = 10;
  // The blank after the first code must not come back with it: the result is the ten characters
  // alone.
  makeList(0, {{"0000120001 ", "A"}, {"0000120002", "B"}});
  // Nothing is selected yet, so the result is empty and a message tells the user to select an
  // entry.
  EXPECT_EQ(entry::GetSelectedCode(), "");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Select an entry in the list first.");
  project::SelectGridRow(0, 1);
  EXPECT_EQ(entry::GetSelectedCode(), "0000120001");
  project::SelectGridRow(0, 2);
  EXPECT_EQ(entry::GetSelectedCode(), "0000120002");
  EXPECT_EQ(boxes_.size(), 1u);
}

// The main window's buttons run the commands once wired; Preview stays off
// until a preview window is set.
TEST_F(EntryTest, WiredButtonsAreEnabledAndRunTheCommands) {
  frmDestList window;
  // Wiring comes before the fake dialog, so that the fake is what Edit finds in entry::windows().
  wiring::wireEntryCommands(&window);
  fakeIdentifier(Way::Cancel);
  open();
  // Replaces the fixture's note-taking hook, so that menu updates caused by commands reach this
  // window's buttons.
  project::windowHooks().UpdateMenus = [&](bool c) { window.menuBarUi()->UpdateMenus(c); };
  window.menuBarUi()->UpdateMenus(true);
  menus::MainMenusUi& ui = *window.menuBarUi();
  EXPECT_TRUE(ui.button(menus::cmdNew)->isEnabled());
  EXPECT_TRUE(ui.button(menus::cmdEdit)->isEnabled());
  EXPECT_TRUE(ui.button(menus::cmdDelete)->isEnabled());
  EXPECT_FALSE(ui.button(menus::cmdPreview)->isEnabled());

  std::vector<QString> asked;
  ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest& r) {
    asked.push_back(r.text);
    return ui::Result::No;
  });
  ui.button(menus::cmdDelete)->click();
  EXPECT_EQ(asked.size(), 1u);
  // The Delete key and a double click lead to the same commands as the buttons, which the growing
  // counts show.
  EXPECT_TRUE(destlists::fgData_KeyDown(0, destlists::kDeleteKey, 0));
  EXPECT_EQ(asked.size(), 2u);
  // Edit's identifier dialog is the fake set after the wiring.
  ui.button(menus::cmdEdit)->click();
  EXPECT_EQ(identifierFor_.size(), 1u);
  EXPECT_TRUE(destlists::fgData_DblClick(0));
  EXPECT_EQ(identifierFor_.size(), 2u);

  bool previewed = false;
  entry::setPreviewWindow([&] { previewed = true; });
  // Setting the preview window does not enable the button by itself; the state is worked out again
  // in UpdateMenus.
  window.menuBarUi()->UpdateMenus(true);
  ASSERT_TRUE(ui.button(menus::cmdPreview)->isEnabled());
  ui.button(menus::cmdPreview)->click();
  EXPECT_TRUE(previewed);
  // The callback refers to a local variable of this test, so it is taken out before that variable
  // goes.
  entry::setPreviewWindow({});
  window.menuBarUi()->UpdateMenus(true);
  EXPECT_FALSE(ui.button(menus::cmdPreview)->isEnabled());
}

}  // namespace

// In the operator mode New and Delete (also after No) read the route-number
// colours of every route of the Destination list again, from the first
// row's file of each route, and leave the route model being edited alone.
// With the mode off the list is not touched.
TEST_F(EntryTest, OperatorModeNewAndDeleteRebuildTheRouteColourList) {
  open("RB=1");
  // Route 0034's first entry: colours on the front sign's route panel and a
  // starred route field (field 1 on the demo's front sign, 112 dots wide).
  project::SignConfigs()(0).ColourPanelWidth = 32;
  // The route is loaded, changed and saved again because the colour list is read from the files; a
  // change in the model alone would not show up.
  ASSERT_TRUE(content::loadRouteFile(basic::kTrue, QStringLiteral("0000340001")));
  core::PageRecord& page = core::routeModel().PageRecords(0, 1);
  page.RnColoursSet = basic::kTrue;
  // The colour values all differ, so two fields mixed up on the way through the file would be
  // noticed.
  page.RnForeColour = 255;
  page.RnBackColour = 65280;
  page.RnInsetColour = 9;
  page.RnOutlineColour = 7;
  page.RnOutlineType = 2;
  page.Fields(1).Text = QStringLiteral("*");
  ASSERT_TRUE(content::saveRouteFile(QStringLiteral("0000340001")));
  const auto routes = [] {
    std::vector<QString> out;
    for (const oska::RouteColours& c : oska::RouteColourList()) out.push_back(c.Route);
    return out;
  };
  ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest&) { return ui::Result::No; });
  select(0, "0000120001");

  // Emptied first, so that any entry found afterwards was put there by the command.
  oska::RouteColourList().clear();
  entry::cmdDelete_Click();
  EXPECT_TRUE(oska::RouteColourList().empty()) << "mode off";

  core::state().OskaMode = basic::True;
  // Leaves the model with content that matches no file. If reading the colours used this model,
  // the text set next would be lost.
  core::ResetRouteData();
  core::routeModel().DriverPages(1) = QStringLiteral("BEING EDITED");
  core::state().CurrentId = QStringLiteral("0000120001");
  entry::cmdDelete_Click();
  EXPECT_EQ(routes(), (std::vector<QString>{"0012", "0034", "0056"}));
  EXPECT_EQ(core::routeModel().DriverPages(1).text().trimmed(), "BEING EDITED");
  EXPECT_EQ(core::state().CurrentId, "0000120001");
  // This reference and the next point into the list and are used up before New rebuilds it below.
  const oska::RouteColours& plain = oska::RouteColourList().at(0);
  EXPECT_EQ(plain.Star, 0);
  EXPECT_TRUE(plain.FC.isEmpty() && plain.BC.isEmpty() && plain.OC.isEmpty() && plain.OT.isEmpty());
  const oska::RouteColours& set = oska::RouteColourList().at(1);
  EXPECT_EQ(set.Star, basic::kTrue);
  EXPECT_EQ((QStringList{set.FC, set.BC, set.OC, set.OT, set.IC}),
            (QStringList{"255", "65280", "7", "2", "9"}));

  // Route 0078 is new, so the rebuilt list must grow from three routes to four.
  fakeNewDestination(QStringLiteral("0000780001"));
  entry::cmdNew_Click();
  core::state().OskaMode = basic::False;
  EXPECT_EQ(routes(), (std::vector<QString>{"0012", "0034", "0056", "0078"}));
  // The list is not part of the fixture, so it is emptied here to keep these routes out of later
  // tests.
  oska::RouteColourList().clear();
}
