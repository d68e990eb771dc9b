// The review's sending state on a pseudo-terminal: the port probe, the
// frames the far end reads and the pauses between them (a test clock in
// place of the window's timer), Stop, and the failures.
#include "advert_fixture.h"

#include "farend.h"
#include "port.h"
#include "ports.h"
#include "review.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using adverts::ReviewModel;

// Records what the model asks of its timer and never fires. The tests call tmrComms_Timer
// themselves, so pauses of seconds cost no time.
class TestClock : public adverts::ReviewTimer {
 public:
  void setInterval(int ms) override { interval = ms; }
  void setEnabled(bool on) override { enabled = on; }
  int interval = 0;
  bool enabled = false;
};

using FarEnd = serialtest::PtyFarEnd;

// The checksum is two hex digits that bring the sum of the body and the 0x03 to a multiple of 256;
// the 0x02 is left out. For "50A": 0x35 + 0x30 + 0x41 + 0x03 = 0xA9, and 0x100 - 0xA9 = 0x57.
std::string frame(const std::string& body, const char* checksum) { return "\x02" + body + "\x03" + checksum; }

class Review : public AdvertTest {
 protected:
  void SetUp() override {
    AdvertTest::SetUp();
    ASSERT_FALSE(far_.path().empty());
    // COM1 names no device; COM2 is the pseudo-terminal.
    serial::setPortMap({{2, far_.path()}});
    setMessage(1, QStringLiteral("A\nB\n"));
  }
  void TearDown() override {
    serial::clearPortMap();
    AdvertTest::TearDown();
  }
  // Fills all 99 codes, as no conversion has run to do it, then sets one message. Messages set
  // earlier stay, so calls add up.
  static void setMessage(int i, const QString& text) {
    adverts::AdvertState& a = adverts::advertState();
    for (int k = 1; k <= 99; ++k) a.AdvertCodes(k) = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
    a.AdvertMessages(i) = text;
  }
  FarEnd far_;
  TestClock clock_;
};

// An entry is the code, two blanks and at most 44 characters of the message, line feeds included.
// Message 3 holds only blanks and gets no entry.
TEST_F(Review, ListHoldsOneEntryPerMessageInCodeOrder) {
  setMessage(12, QStringLiteral("SECOND MESSAGE THAT IS LONGER THAN FORTY-FOUR CHARACTERS"));
  setMessage(3, QStringLiteral("   "));
  ReviewModel m(clock_);
  m.Form_Load();
  ASSERT_EQ(m.lstResults.size(), 2);
  EXPECT_EQ(m.lstResults[0], QStringLiteral("01  A\nB\n"));
  EXPECT_EQ(m.lstResults[1], QStringLiteral("12  SECOND MESSAGE THAT IS LONGER THAN FORTY-FOU"));
  EXPECT_FALSE(m.cmdStopEnabled);
}

// The arrays are indexed by port number. COM1 is tried first and has no device, so the choice
// falls on 2 and is kept in the shared state.
TEST_F(Review, FirstOpeningSelectsTheFirstPortThatOpens) {
  ReviewModel m(clock_);
  m.Form_Load();
  EXPECT_FALSE(m.optComEnabled[1]);
  EXPECT_TRUE(m.optComEnabled[2]);
  EXPECT_FALSE(m.optComEnabled[3]);
  EXPECT_FALSE(m.optComEnabled[4]);
  EXPECT_EQ(m.optComSelected, 2);
  EXPECT_EQ(adverts::advertState().ReviewPort, 2);
  EXPECT_FALSE(m.portSign().PortOpen());  // the probe leaves every port closed
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(Review, SendsTheLinesOverAndOverAndStops) {
  ReviewModel m(clock_);
  m.Form_Load();
  m.startMessage(m.lstResults[0]);
  EXPECT_TRUE(m.cmdStopEnabled);
  EXPECT_TRUE(clock_.enabled);
  // The short first interval sends the first line almost at once; the long pauses follow each line
  // sent.
  EXPECT_EQ(clock_.interval, 10);
  EXPECT_EQ(adverts::advertState().ReviewLineCount, 2);

  const std::string a = frame("50A", "57");
  const std::string b = frame("50B", "56");
  // The third frame is the first line again: after the last of the two lines the count wraps.
  for (const std::string& expected : {a, b, a}) {
    m.tmrComms_Timer();
    EXPECT_EQ(far_.receive(expected.size()), expected);
    // One character: 7000 + 250 * 1.
    EXPECT_EQ(clock_.interval, 7250);
  }
  m.cmdStop_Click();
  // Stop sends a frame of its own to the sign before the timer is left off.
  EXPECT_EQ(far_.receive(6), frame("C0", "8A"));
  EXPECT_FALSE(clock_.enabled);
  EXPECT_FALSE(m.cmdStopEnabled);

  m.Form_Unload();
  EXPECT_FALSE(m.portSign().PortOpen());
}

// The pause is 7000 plus 250 for each character. 234 characters give 65500; 235 would give 65750
// and are held at 65535, the largest 16-bit value.
TEST_F(Review, PausesGrowWithTheLineUpToTheCap) {
  EXPECT_EQ(adverts::reviewInterval(0), 7000);
  EXPECT_EQ(adverts::reviewInterval(2), 7500);
  EXPECT_EQ(adverts::reviewInterval(234), 65500);
  EXPECT_EQ(adverts::reviewInterval(235), 65535);
  EXPECT_EQ(adverts::reviewInterval(300), 65535);
}

// The two digits at the start of the entry pick the message, so "02  " is enough. The one line is
// empty, which leaves "50" alone as the body.
TEST_F(Review, ALoneLineFeedSendsOneEmptyLine) {
  setMessage(2, QStringLiteral("\n"));
  ReviewModel m(clock_);
  m.Form_Load();
  m.startMessage(QStringLiteral("02  "));
  EXPECT_EQ(adverts::advertState().ReviewLineCount, 1);
  m.tmrComms_Timer();
  EXPECT_EQ(far_.receive(6), frame("50", "98"));
  m.tmrComms_Timer();
  EXPECT_EQ(far_.receive(6), frame("50", "98"));
}

// 13 is the Enter key, and an empty text stands for no selection in the list.
TEST_F(Review, EnterWithoutASelectionDoesNothing) {
  ReviewModel m(clock_);
  m.Form_Load();
  m.lstResults_KeyPress(13, QString());
  EXPECT_FALSE(clock_.enabled);
  EXPECT_FALSE(m.portSign().PortOpen());
  m.lstResults_KeyPress(13, m.lstResults[0]);
  EXPECT_TRUE(clock_.enabled);
}

// The holder keeps the device open, so the probe cannot open it. With port 0, meaning none, a
// start does nothing.
TEST_F(Review, ABusyDeviceIsDisabledAndNothingIsSelected) {
  serial::Port holder;
  ASSERT_TRUE(holder.open(far_.path()));
  ReviewModel m(clock_);
  m.Form_Load();
  EXPECT_FALSE(m.optComEnabled[2]);
  EXPECT_EQ(m.optComSelected, 0);
  m.startMessage(QStringLiteral("01  A"));
  EXPECT_FALSE(clock_.enabled);
}

// The port is free during the probe and taken only afterwards, so the option stays selected and
// the failure shows at the start. The later timer tick and Stop must then add no second box.
TEST_F(Review, AStartOnAPortThatDoesNotOpenStaysIdle) {
  ReviewModel m(clock_);
  m.Form_Load();
  serial::Port holder;
  ASSERT_TRUE(holder.open(far_.path()));
  m.startMessage(m.lstResults[0]);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("Comms port 2 is not available."));
  EXPECT_FALSE(clock_.enabled);
  EXPECT_FALSE(m.cmdStopEnabled);
  m.tmrComms_Timer();
  m.cmdStop_Click();
  EXPECT_EQ(boxes_.size(), 1u);  // nothing was written to the closed port
}

TEST_F(Review, AWriteFailureStopsTheTimerWithItsMessage) {
  ReviewModel m(clock_);
  m.Form_Load();
  m.startMessage(m.lstResults[0]);
  ASSERT_TRUE(clock_.enabled);
  // The port opened well, so the failure comes from the write itself.
  far_.hangUp();
  m.tmrComms_Timer();
  EXPECT_FALSE(clock_.enabled);
  EXPECT_FALSE(m.cmdStopEnabled);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("Error opening the comms port: 57 "))) << boxes_[0].text.toStdString();
}

// Choosing an option changes only the stored port; the open one goes on sending until a start
// opens the other. The last check makes sure COM2 gets nothing more.
TEST_F(Review, ANewPortOptionTakesEffectAtTheNextStart) {
  FarEnd com3;
  ASSERT_FALSE(com3.path().empty());
  serial::setPortMap({{2, far_.path()}, {3, com3.path()}});
  ReviewModel m(clock_);
  m.Form_Load();
  ASSERT_EQ(m.optComSelected, 2);
  ASSERT_TRUE(m.optComEnabled[3]);
  m.startMessage(m.lstResults[0]);
  m.optCom_Click(3);
  EXPECT_EQ(adverts::advertState().ReviewPort, 3);
  const std::string a = frame("50A", "57");
  m.tmrComms_Timer();
  EXPECT_EQ(far_.receive(a.size()), a);  // still the open port
  m.startMessage(m.lstResults[0]);
  EXPECT_EQ(m.portSign().CommPort(), 3);
  m.tmrComms_Timer();
  EXPECT_EQ(com3.receive(a.size()), a);
  EXPECT_EQ(far_.receive(1, 100), "");
}

// Lines are counted from 1, and a new start goes back to the first. XY has no line feed and still
// makes one line.
TEST_F(Review, AnotherEntryWhileSendingRestartsWithItsLines) {
  setMessage(2, QStringLiteral("XY"));
  ReviewModel m(clock_);
  m.Form_Load();
  m.startMessage(m.lstResults[0]);
  m.tmrComms_Timer();
  const std::string a = frame("50A", "57");
  EXPECT_EQ(far_.receive(a.size()), a);
  m.startMessage(m.lstResults[1]);
  EXPECT_EQ(m.nextLine(), 1);
  m.tmrComms_Timer();
  const std::string xy = frame("50XY", "E7");
  // Asks for one byte more than the frame, so a leftover from the first message would show.
  EXPECT_EQ(far_.receive(xy.size() + 1, 300), xy);
}

}  // namespace
