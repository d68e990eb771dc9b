/*
 * Drives ColourCorrectionModel without a window and checks what the model shows, what
 * ColourCorrectionTable holds and what reaches the file or the serial line. The model edits that
 * global table in place, so a test fills the table first, then calls Form_Load, and only then
 * clicks or types. Cancel can put the opened state back, while Save writes the file. Message boxes
 * are answered by a callback that records them in boxes_, and the sign's end of the port is played
 * by a PtyFarEnd.
 */
#include "colourcorrectionmodel.h"

#include "colourcorrectionfile.h"
#include "farend.h"
#include "language.h"
#include "ports.h"
#include "test_support.h"

namespace ct = colourtools;
using content::ColourCorrectionEntry;
using Model = ct::ColourCorrectionModel;

namespace {

class ColourCorrection : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    core::state().OskaMode = basic::True;
    content::OskaProjectFolder() = QString::fromStdString(dataPath().string());
    file_ = dataPath() / "Données partagées" / "Couleurs" / "ColourCorrection.Dat";
    fill({{"Rouge", 0xE30613, 0xFF0000}, {"Vert", 0x00A651, 0x00FF00}});
  }
  // The table, the project folder and the port map are global, so they are emptied here; otherwise
  // one test's entries or ports would reach the next.
  void TearDown() override {
    content::ColourCorrectionTable().erase();
    content::OskaProjectFolder().clear();
    serial::clearPortMap();
    CoreTest::TearDown();
  }
  // Entries go to slots 1 to n and slot 0 stays unused, matching the grid, whose row 1 shows table
  // entry 1. An empty list leaves the table erased, which is why names() asks dimensioned() before
  // ubound().
  static void fill(const std::vector<ColourCorrectionEntry>& list) {
    auto& t = content::ColourCorrectionTable();
    t.erase();
    if (list.empty()) return;
    t.redim(0, int32_t(list.size()));
    for (size_t i = 0; i < list.size(); ++i) t(int32_t(i) + 1) = list[i];
  }
  static std::vector<QString> names() {
    std::vector<QString> out;
    const auto& t = content::ColourCorrectionTable();
    if (t.dimensioned())
      for (int32_t i = 1; i <= t.ubound(); ++i) out.push_back(t(i).Name);
    return out;
  }
  // Ports 5 (a serial port), 2049 (a radio base station) and 300.
  ct::PortSource ports() {
    return {[] { return 3; }, [](int32_t i) { return std::array{5, 2049, 300}[size_t(i)]; },
            [](int32_t p) { return QStringLiteral("COM%1").arg(p); }};
  }
  // Replaces the answer for the boxes that follow, so a test may call it again between two clicks.
  // The requests are kept in boxes_.
  void answer(ui::Result r) {
    ui::setMessageBoxAnswerer([this, r](const ui::MessageBoxRequest& q) {
      boxes_.push_back(q);
      return r;
    });
  }
  std::filesystem::path file_;
};

TEST_F(ColourCorrection, TheGridShowsTheTable) {
  Model m(ports());
  m.Form_Load();
  ASSERT_EQ(m.rows(), 2);
  EXPECT_EQ(m.currentRow(), 1);
  EXPECT_EQ(m.cellText(1, 0), QStringLiteral("Rouge"));
  EXPECT_EQ(m.cellText(1, 3), QStringLiteral("(227,6,19)"));
  EXPECT_EQ(m.cellText(1, 4), QStringLiteral("(255,0,0)"));
  // Table colours are 0xRRGGBB, cell colours have red in the lowest byte: 0xE30613 becomes
  // 0x1306E3, and pure red 0xFF0000 becomes 255.
  EXPECT_EQ(m.cellColour(1, 1), 0x001306E3);
  EXPECT_EQ(m.cellColour(1, 2), 255);
  EXPECT_EQ(m.txtName, QStringLiteral("Rouge"));
  EXPECT_EQ(m.txtColourR[0], QStringLiteral("227"));
  // Positions in the list of channel levels, not channel values: 255 is level 7 and 0 is level 0.
  EXPECT_EQ(m.udColour, (std::array<int, 3>{7, 0, 0}));
  EXPECT_EQ(m.txtColour(0), QStringLiteral("255"));
  EXPECT_EQ(m.pctColour(), 255);
  // Only serial ports 1 to 255.
  ASSERT_EQ(m.ports().size(), 1u);
  EXPECT_EQ(m.ports()[0].port, 5);
  EXPECT_EQ(m.ports()[0].name, QStringLiteral("COM5"));
  EXPECT_TRUE(m.sendEnabled());

  fill({});
  Model empty(ct::PortSource{});
  empty.Form_Load();
  EXPECT_EQ(empty.rows(), 0);
  EXPECT_EQ(empty.currentRow(), 0);
  EXPECT_FALSE(empty.sendEnabled());
  EXPECT_TRUE(empty.cmdAdd_Click());
  EXPECT_EQ(empty.rows(), 1);
  EXPECT_EQ(empty.currentRow(), 1);
}

TEST_F(ColourCorrection, AddStopsAtThirtyTwoEntries) {
  Model m(ports());
  m.Form_Load();
  // The table opens with two entries, so i is the row count after each add; the 31st add would
  // make 33 rows and is refused.
  for (int i = 3; i <= 32; ++i) ASSERT_TRUE(m.cmdAdd_Click()) << i;
  EXPECT_FALSE(m.cmdAdd_Click());
  EXPECT_EQ(m.rows(), 32);
}

TEST_F(ColourCorrection, SelectingShowsAndTheUpDownsStore) {
  fill({{"Gris", 0x646464, 0x646464}});  // channels that are no level
  Model m(ports());
  m.Form_Load();
  EXPECT_EQ(m.udColour, (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(content::ColourCorrectionTable()(1).SignRGB, 0x646464);  // only shown
  // Position 0 was already shown for red, yet the call stores it, and it rebuilds all three
  // channels from the positions shown: 0x646464 becomes 0, not 0x006464.
  m.udColour_Change(0, 0);
  EXPECT_EQ(content::ColourCorrectionTable()(1).SignRGB, 0);
  // Black is shown and sent as 65793, and reads (0,0,0).
  EXPECT_EQ(m.pctColour(), 65793);
  EXPECT_EQ(m.cellColour(1, 2), 65793);
  EXPECT_EQ(m.cellText(1, 4), QStringLiteral("(0,0,0)"));
  m.udColour_Change(1, 2);
  EXPECT_EQ(m.txtColour(1), QStringLiteral("155"));
  EXPECT_EQ(content::ColourCorrectionTable()(1).SignRGB, 155 << 8);
}

TEST_F(ColourCorrection, TheEditBoxesRefuseWhatTheFileCannotHold) {
  Model m(ports());
  m.Form_Load();
  for (const char* bad : {"256", "-1", "abc", ""}) {
    EXPECT_FALSE(m.txtColourR_Validate(1, QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(m.channelPink[1]);
    EXPECT_EQ(content::ColourCorrectionTable()(1).OperatorRGB, 0xE30613);
  }
  // Halves round to the even neighbour: 2.5 is stored as 2 and 3.5 as 4. Only the green byte of
  // 0xE30613 changes.
  EXPECT_TRUE(m.txtColourR_Validate(1, QStringLiteral("2.5")));
  EXPECT_FALSE(m.channelPink[1]);
  EXPECT_EQ(content::ColourCorrectionTable()(1).OperatorRGB, 0xE30213);
  EXPECT_TRUE(m.txtColourR_Validate(1, QStringLiteral("3.5")));
  EXPECT_EQ(content::ColourCorrectionTable()(1).OperatorRGB, 0xE30413);
  EXPECT_EQ(m.cellText(1, 3), QStringLiteral("(227,4,19)"));

  // A saved line reads name,#RRGGBB,#RRGGBB, so a comma or a line break inside a name would shift
  // or split the entry.
  for (const char* bad : {"", "Rouge,vif", "Rouge \"vif\"", "Rouge\nvif", " Rouge"}) {
    EXPECT_FALSE(m.txtName_Validate(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(m.namePink);
    EXPECT_EQ(content::ColourCorrectionTable()(1).Name, QStringLiteral("Rouge"));  // never stored
  }
  EXPECT_TRUE(m.txtName_Validate(QStringLiteral("Rouge vif")));
  EXPECT_FALSE(m.namePink);
  EXPECT_EQ(m.cellText(1, 0), QStringLiteral("Rouge vif"));
}

TEST_F(ColourCorrection, DeleteThenCancelOrSave) {
  answer(ui::Result::Ok);
  {
    Model m(ports());
    m.Form_Load();
    // Deleting blanks the entry in place, so row numbers hold until Save drops the nameless entry.
    m.cmdDelete_Click();
    EXPECT_EQ(boxes_.back().text, QStringLiteral("Are you sure you want to delete this entry?"));
    EXPECT_EQ(m.cellText(1, 0), QString());
    EXPECT_EQ(m.cellText(1, 3), QString());
    EXPECT_EQ(m.cellColour(1, 1), 0xFFFFFF);
    EXPECT_EQ(m.rows(), 2);  // until Save
    EXPECT_TRUE(m.cmdAdd_Click());
    answer(ui::Result::No);
    EXPECT_TRUE(m.cmdCancel_Click());
    EXPECT_EQ(boxes_.back().text,
              QStringLiteral("The colour table has been changed. Do you want to save it before you leave?"));
    EXPECT_EQ(names(), (std::vector<QString>{"Rouge", "Vert"}));  // as opened, the added entry gone
    EXPECT_EQ(content::ColourCorrectionTable()(1).SignRGB, 0xFF0000);
    EXPECT_FALSE(exists(file_));
  }
  answer(ui::Result::Ok);
  Model m(ports());
  m.Form_Load();
  m.cmdDelete_Click();
  EXPECT_TRUE(m.cmdSave_Click());
  EXPECT_EQ(names(), (std::vector<QString>{"Vert"}));
  EXPECT_EQ(readFile(file_), "Vert,#00A651,#00FF00\r\n");
}

TEST_F(ColourCorrection, CancelsAnswers) {
  {
    Model m(ports());
    m.Form_Load();
    EXPECT_TRUE(m.cmdCancel_Click());  // nothing changed: no question
    EXPECT_TRUE(boxes_.empty());
  }
  answer(ui::Result::Cancel);
  Model m(ports());
  m.Form_Load();
  // Level 7 in blue turns the sign colour #FF0000 into #FF00FF, which the file shows after Yes.
  m.udColour_Change(2, 7);
  EXPECT_FALSE(m.cmdCancel_Click());  // stays open
  answer(ui::Result::Yes);
  EXPECT_TRUE(m.cmdCancel_Click());
  EXPECT_EQ(readFile(file_), "Rouge,#E30613,#FF00FF\r\nVert,#00A651,#00FF00\r\n");
}

TEST_F(ColourCorrection, AFailedSaveIsToldAndLosesNothing) {
  // A file where the folder should be.
  content::OskaProjectFolder() = QString::fromStdString((dataPath() / "blocked").string());
  writeFile(dataPath() / "blocked", "x");
  Model m(ports());
  m.Form_Load();
  answer(ui::Result::Ok);
  m.cmdDelete_Click();
  EXPECT_FALSE(m.cmdSave_Click());
  ASSERT_FALSE(boxes_.empty());
  EXPECT_TRUE(boxes_.back().text.startsWith(QStringLiteral("The colour table could not be saved to ")));
  EXPECT_EQ(m.rows(), 2);  // the deleted entry is still there to save again
  // The blank name is still in the table: a failed save does not drop deleted entries.
  EXPECT_EQ(names(), (std::vector<QString>{"", "Vert"}));
  EXPECT_EQ(readFile(dataPath() / "blocked"), "x");
}

TEST_F(ColourCorrection, SendPutsTheShownColourOnTheSignAndClosesThePort) {
  serialtest::PtyFarEnd far;
  ASSERT_FALSE(far.path().empty());
  serial::setPortMap({{5, far.path()}});
  Model m(ports());
  m.Form_Load();
  m.cmdSend_Click();
  // The literal is split after \x02 and \x03 because a hex escape takes every hex digit that
  // follows, and 0, A and D are such digits. bc255 is the first entry's sign colour, red.
  const std::string frame = "\x02" "00{{\\*\\mrn\\fc0\\bc255\\it0\\ic0\\oc0\\ot0}\\mode0}\x03" "AD";
  EXPECT_EQ(far.receive(frame.size()), frame);
  EXPECT_FALSE(m.portSign().PortOpen());
  EXPECT_TRUE(boxes_.empty());

  // A black sign colour goes out as 65793.
  m.selectRow(2);
  for (int k = 0; k < 3; ++k) m.udColour_Change(k, 0);
  m.cmdSend_Click();
  const std::string black = "\x02" "00{{\\*\\mrn\\fc0\\bc65793\\it0\\ic0\\oc0\\ot0}\\mode0}\x03";
  // Two more characters follow the \x03, as AD does above; they are read but left out of the
  // comparison.
  EXPECT_EQ(far.receive(black.size() + 2).substr(0, black.size()), black);

  // A port that is not there is told and nothing is sent.
  serial::setPortMap({});
  m.cmdSend_Click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("Comms port 5 is not available."));
}

}  // namespace
