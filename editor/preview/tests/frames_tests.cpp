// The live frames of the shown pages, byte for byte, and what the far end
// of a pseudo-terminal reads of one tick.
#include "preview_fixture.h"

#include "farend.h"
#include "ports.h"
#include "previewframes.h"

#include <gtest/gtest.h>

namespace {

using preview::signFrame;

// Builds the string from numbers because a frame may contain zero bytes, at which a string made
// from a plain literal would end.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += char(v);
  return out;
}
// Puts the start byte 0x02 and the end byte 0x03 around the body. The checksum is two hex digits
// that bring the sum of the body and end byte to a multiple of 256: "01A" and 0x03 add up to 0xA5,
// which gives 5B.
std::string textFrame(const std::string& body, const char* checksum) { return "\x02" + body + "\x03" + checksum; }

class FramesTest : public PreviewTest {};

// A text body is 0, then the sign number plus one in hex, then the caption, so sign 0 sends 1 and
// sign 15 sends 10. In the binary form sign s has mask bit s + 1. Sign 0's mask is 0x0002, and its
// byte 0x02 would read as a frame start, so it goes out as 0x1B 0x82. The checksum counts the
// bytes as sent.
TEST_F(FramesTest, TextFrames) {
  core::state().MaxSigns = 16;
  project::newSignConfigs();
  core::ResetRouteData();
  sign(0, project::ExternalLED, 40, 8);
  sign(15, project::ExternalLED, 40, 8);
  textPage(0, 1, QStringLiteral("A"));
  textPage(15, 1, QStringLiteral("A"));
  textPage(0, 2, QStringLiteral("A\x02" "B\x03" "C"));
  EXPECT_EQ(signFrame(0, 1, false), bytes({0x02, 0x30, 0x31, 0x41, 0x03, 0x35, 0x42}));
  EXPECT_EQ(signFrame(15, 1, false), textFrame("010A", "2B"));
  // Start and end bytes inside the text go out as blanks.
  EXPECT_EQ(signFrame(0, 2, false), textFrame("01A B C", "96"));
  EXPECT_EQ(signFrame(0, 1, true), bytes({0x02, 0x45, 0x30, 0x00, 0x1B, 0x82, 0x00, 0x41, 0x03, 0x41, 0x41}));
  // Sign 14's mask is the top bit; sign 15 has none.
  sign(14, project::ExternalLED, 40, 8);
  textPage(14, 1, QStringLiteral("A"));
  EXPECT_EQ(signFrame(14, 1, true), bytes({0x02, 0x45, 0x30, 0x80, 0x00, 0x00, 0x41, 0x03, 'C', '7'}));
  EXPECT_EQ(signFrame(15, 1, true), std::nullopt);
}

// A graphic body is 1, the sign number plus one, the count of data bytes in hex and then the data,
// two hex digits a byte.
TEST_F(FramesTest, GraphicFrames) {
  auto& bits = core::routeModel().PageBitmaps;
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::string frame;
  };
  const std::vector<Case> cases = {
      {"14 dots high: two bytes a column, the word doubled",
       [&] {
         // Row mode 2 shifts the word up by one, 0x81 to 0x102, and its low byte is sent first: 02
         // 01.
         sign(0, project::ExternalLED, 1, 14);
         bits(1, 0, 1, 0) = 0x81;
       },
       textFrame("11020201", "76")},
      {"internal LED up to its last lit column",
       [&] {
         // The sign is 2 columns wide but column 4 is lit, so four columns are sent: 01 00 00 08.
         sign(0, project::InternalLED, 2, 8);
         bits(1, 0, 1, 0) = 0x01;
         bits(4, 0, 1, 0) = 0x08;
       },
       textFrame("110401000008", "AE")},
      {"route text of 3 characters as 14 hex digits",
       [&] {
         // The text adds 7 bytes in front of the column: 2A, the length 03 as two characters, ABC
         // and 2A again. With the column byte 81 the count is 08.
         sign(0, project::ExternalLED, 1, 8);
         bits(1, 0, 1, 0) = 0x81;
         core::routeModel().RouteColourTexts(0, 1) = QStringLiteral("ABC");
       },
       textFrame("11082A30334142432A81", "E9")},
      {"full colour: both planes, all columns of the first first",
       [&] {
         // Colour 3 lights both planes. The first plane is 01 + 04 = 05, then 00; the second is
         // 04, then 02.
         sign(0, project::FullColour, 2, 8);
         bits(1, 0, 1, 1) = 0x01;  // colour 1
         bits(2, 0, 1, 2) = 0x02;  // colour 2
         bits(1, 0, 1, 3) = 0x04;  // colour 3
       },
       textFrame("110405000402", "AC")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    core::ResetRouteData();
    k.setUp();
    EXPECT_EQ(signFrame(0, 1, false), k.frame);
  }
}

class RecordingLine : public preview::FrameLine {
 public:
  bool busy() override { return queued; }
  void write(const std::string& b) override { writes.push_back(b); }
  bool queued = false;
  std::vector<std::string> writes;
};

// Sign 1 has no pages and gets no frame, so the second write belongs to sign 2. The lamp goes on
// and off once for the tick, not once for each sign. While the line still reports queued bytes, a
// tick writes nothing.
TEST_F(FramesTest, OneFramePerSignWithPagesAndNoneWhileTheLineIsBusy) {
  sign(0, project::ExternalLED, 8, 8);
  sign(1, project::ExternalLED, 8, 8);
  sign(2, project::ExternalLED, 8, 8);
  pages(0, 1);
  pages(2, 1);
  textPage(0, 1, QStringLiteral("A"));
  textPage(2, 1, QStringLiteral("C"));
  preview::PreviewCycle cycle(view_, recordingFactory());
  cycle.load();
  RecordingLine line;
  cycle.setFrameLine(&line);
  view_.ticked = true;
  cycle.tick();
  ASSERT_EQ(line.writes.size(), 2u);
  EXPECT_EQ(line.writes[0], *signFrame(0, 1, false));
  EXPECT_EQ(line.writes[1], *signFrame(2, 1, false));
  EXPECT_EQ(view_.lamp, (std::vector<bool>{true, false}));
  line.queued = true;
  cycle.tick();
  EXPECT_EQ(line.writes.size(), 2u);
}

// signFrame gives nullopt for sign 15 here. The cycle warns about it at the first tick only and
// goes on serving sign 0, without treating it as a failure of the tick.
TEST_F(FramesTest, SignFifteenInBinaryIsToldOnceAndGetsNoFrame) {
  core::state().MaxSigns = 16;
  project::newSignConfigs();
  core::ResetRouteData();
  core::routeModel().PagesPerSign.redim(0, 15);
  for (int16_t s : {0, 15}) {
    sign(s, project::ExternalLED, 8, 8);
    pages(s, 1);
    textPage(s, 1, QStringLiteral("A"));
  }
  writeTibroIni("[Setup]\r\nMsgBinary=TRUE\r\n");
  preview::PreviewCycle cycle(view_, recordingFactory());
  cycle.load();
  ASSERT_TRUE(cycle.state().BinaryFrames);
  RecordingLine line;
  cycle.setFrameLine(&line);
  view_.ticked = true;
  cycle.tick();
  cycle.tick();
  EXPECT_EQ(line.writes.size(), 2u);  // sign 0, twice
  EXPECT_EQ(view_.warnings.size(), 1);
  EXPECT_TRUE(view_.reports.empty());
}

// Maps port 3 to a pseudo-terminal whose other end the test reads. The map is set up for each test
// and cleared again, so that it does not carry over to others.
class PtyFramesTest : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    ASSERT_FALSE(far_.path().empty());
    serial::setPortMap({{3, far_.path()}});
  }
  void TearDown() override {
    serial::clearPortMap();
    PreviewTest::TearDown();
  }
  serialtest::PtyFarEnd far_;
};

TEST_F(PtyFramesTest, TickingMessagesOpensThePortAndTheFarEndReadsOneTicksFrames) {
  writeTibroIni("[setup]\r\nuploadport=3\r\nMsgSpeed=9600\r\n");
  sign(0, project::ExternalLED, 2, 8);
  sign(1, project::ExternalLED, 8, 8);
  pages(0, 1);
  pages(1, 1);
  core::routeModel().PageBitmaps(1, 0, 1, 0) = 0x81;
  textPage(1, 1, QStringLiteral("HELLO"));
  preview::SerialFrameLine line;
  const preview::PortClick click = preview::clickMessages(true, line);
  ASSERT_EQ(click.outcome, preview::PortClick::Opened) << click.number << " " << click.description.toStdString();
  EXPECT_EQ(line.port().Settings(), "9600,N,8,1");
  EXPECT_EQ(line.port().CommPort(), 3);
  EXPECT_EQ(line.port().OutBufferSize(), 4096);
  EXPECT_TRUE(line.port().DTREnable());
  EXPECT_TRUE(line.port().RTSEnable());

  preview::PreviewCycle cycle(view_, recordingFactory());
  cycle.load();
  cycle.setFrameLine(&line);
  view_.ticked = true;
  cycle.tick();
  // Sign 0 sends a graphic frame and sign 1 a text frame, joined in sign order. One byte more than
  // expected is asked for, so that anything sent after the two frames would show up in the
  // comparison.
  const std::string expected = *signFrame(0, 1, false) + *signFrame(1, 1, false);
  EXPECT_EQ(far_.receive(expected.size() + 1, 1000), expected);
  EXPECT_EQ(preview::clickMessages(false, line).outcome, preview::PortClick::Closed);
  EXPECT_FALSE(line.isOpen());
}

// Only port 3 is mapped, so opening port 5 fails. It has to come back as OpenFailed with its
// number, not as Failed, and leave the line closed.
TEST_F(PtyFramesTest, APortThatCannotOpenIsAnOpenFailure) {
  writeTibroIni("[setup]\r\nuploadport=5\r\n");
  preview::SerialFrameLine line;
  const preview::PortClick click = preview::clickMessages(true, line);
  EXPECT_EQ(click.outcome, preview::PortClick::OpenFailed);
  EXPECT_EQ(click.number, 8002);
  EXPECT_FALSE(line.isOpen());
}

}  // namespace
