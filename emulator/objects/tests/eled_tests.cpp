// ELED over recording stand-ins for Nevrall and the display library: the
// properties and both interfaces, and what every start, stop and message
// change hands the libraries, in which order.
#include <gtest/gtest.h>

#include "ELED.h"
#include "errors.h"
#include "fakes.h"
#include "object_factory.h"
#include "typelib.h"

namespace vistrel::test {
namespace {

namespace d = dispid;
using Calls = std::vector<std::string>;

// The same text as the default SignMsg in ELEDProperties; the two have to change together.
const std::string kSample = "{\\mode3\\rw32\\rh 123 \\fs Corvane Voraduvo \\fs\\sl Marvex Sign Emulator}";

// The member order matters: the log is built before the fakes that write to it, and the fakes
// before the object that uses them. Both fakes share one log, so the order of calls across the two
// libraries can be checked.
struct Rig {
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<FakeNevrall> nevrall = std::make_shared<FakeNevrall>(log);
  std::shared_ptr<FakeDisplay> display = std::make_shared<FakeDisplay>(log);
  ELED eled{nevrall, display};

  // Returns the calls since the last take and clears the log, so each step of a test sees only its
  // own calls. A run of the same call appears as one entry, such as "qEnumSigns x35".
  Calls take() {
    Calls c = log->folded();
    log->calls.clear();
    return c;
  }
  void putI4(com::DispId id, int32_t v) { eled.put(id, com::Variant(v)); }
  int32_t getI4(com::DispId id) { return eled.get(id).toI4(); }
};

// GoogleTest builds a new fixture for each test, so every test starts with an unstarted object and
// an empty log.
struct ELEDObject : ::testing::Test, Rig {};

// Gives 0 when nothing was thrown. An exception other than com::Error passes through and fails the
// test.
uint32_t errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const com::Error& e) {
    return e.number();
  }
  return 0;
}

// The display sizes follow from the other defaults: (3 + 1) * 128 + 1 is 513 and (3 + 1) * 17 + 1
// is 69.
TEST_F(ELEDObject, ANewObjectHoldsTheDefaults) {
  const struct {
    com::DispId id;
    com::Variant value;
  } cases[] = {
      {d::hWnd, 0},           {d::DotSizeX, 3},       {d::DotSizeY, 3},         {d::DotSpacingX, 1},
      {d::DotSpacingY, 1},    {d::DotRoundNessX, 3},  {d::DotRoundNessY, 3},    {d::DotOnColor, 0x0080FF},
      {d::DotOffColor, 0x202020}, {d::DotBackColor, 0}, {d::SignTop, 0},        {d::SignLeft, 0},
      {d::SignWidth, 128},    {d::SignHeight, 17},    {d::SignMsg, kSample},    {d::ColorLeft, 0},
      {d::ColorRight, 0},     {d::ColourPanelWidth, 0}, {d::Justification, 0},  {d::StripeType, 0},
      {d::EmuSignMessage, kSample}, {d::EmuDisplayWidth, 513}, {d::EmuDisplayHeight, 69},
  };
  for (const auto& c : cases) EXPECT_EQ(eled.get(c.id), c.value) << std::hex << c.id;
  EXPECT_FALSE(eled.running());
  EXPECT_TRUE(log->calls.empty());
}

TEST_F(ELEDObject, TheDisplaySizeFollowsDotsSpacingAndSignAndOverflowIsError6) {
  // With no columns only the closing spacing is left, so the width is 1, and 0 once the spacing is
  // 0 too.
  putI4(d::SignWidth, 0);
  EXPECT_EQ(getI4(d::EmuDisplayWidth), 1);
  putI4(d::DotSpacingX, 0);
  EXPECT_EQ(getI4(d::EmuDisplayWidth), 0);
  putI4(d::DotSizeY, 5);
  putI4(d::DotSpacingY, 2);
  putI4(d::SignHeight, 19);
  EXPECT_EQ(getI4(d::EmuDisplayHeight), 7 * 19 + 2);

  putI4(d::SignWidth, 128);
  putI4(d::DotSpacingX, 1);
  // Here the first sum already overflows: 2147483647 + 1.
  putI4(d::DotSizeX, 2147483647);
  EXPECT_EQ(errorOf([&] { eled.get(d::EmuDisplayWidth); }), 6u);
  putI4(d::DotSizeX, 20000000);  // the product leaves the range
  EXPECT_EQ(errorOf([&] { eled.get(d::EmuDisplayWidth); }), 6u);
  // The sum can also leave the range at the lower end: -2147483647 - 2.
  putI4(d::DotSizeY, -2147483647);
  putI4(d::DotSpacingY, -2);
  EXPECT_EQ(errorOf([&] { eled.get(d::EmuDisplayHeight); }), 6u);
}

// Writes through one id and reads through the other. Where a pair is tried both ways the second
// value differs from the first, so a put that stored nothing would be noticed. Negative sizes are
// accepted here, since ranges are checked only by a start.
TEST_F(ELEDObject, BothInterfacesShareOneStorageAndPutsOnlyStore) {
  const struct {
    com::DispId put, get;
    com::Variant value;
  } cases[] = {
      {d::SignTop, d::EmuTop, 7},          {d::EmuTop, d::SignTop, -3},
      {d::SignLeft, d::EmuLeft, 11},       {d::EmuLeft, d::SignLeft, 4},
      {d::EmuSignWidth, d::SignWidth, 96}, {d::SignWidth, d::EmuSignWidth, 160},
      {d::SignHeight, d::EmuSignHeight, 19}, {d::EmuSignHeight, d::SignHeight, 8},
      {d::hWnd, d::EmuhWnd, 42},           {d::EmuhWnd, d::hWnd, 0},
      {d::SignMsg, d::EmuSignMessage, "{a}"}, {d::EmuSignMessage, d::SignMsg, "{b}"},
      {d::StripeType, d::StripeType, 5},   {d::DotSizeX, d::DotSizeX, -9},
  };
  for (const auto& c : cases) {
    eled.put(c.put, c.value);
    EXPECT_EQ(eled.get(c.get), c.value) << std::hex << c.put;
  }
  // An I2 from the client is stored as a 32-bit value.
  eled.put(d::ColorRight, com::Variant::i2(-5));
  EXPECT_EQ(eled.get(d::ColorRight), com::Variant(-5));
  EXPECT_TRUE(log->calls.empty()) << "a put calls no library";
}

// The default 128 x 17 is found at index 34, so the search takes 35 calls, counting from 0. The
// player is idle, which is why a single qState and no qStop comes before StopDisplay.
TEST_F(ELEDObject, TheDefaultStartFillsTheRecordsAndPlaysTheSample) {
  EXPECT_TRUE(eled.StartEmulator().isEmpty());
  EXPECT_EQ(take(), (Calls{"qState", "StopDisplay", "qInitExt", "InitNewExt", "InitDisplay", "StartDisplay",
                           "qEnumSigns x35", "qInit", "qParse", "qRun"}));
  // The 18 values of DisplayConfig in the order of its fields, with the reserved one first.
  EXPECT_EQ(display->config, (std::vector<int32_t>{0, 0, 0, 0x0080FF, 0x202020, 0, 1, 1, 3, 3, 3, 3, 128, 17, 0, 0,
                                                   0, 0}));
  EXPECT_EQ(display->sync, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(display->hWnd, 0);
  EXPECT_TRUE(display->stripes.empty());
  EXPECT_EQ(nevrall->initTypes, (std::vector<int32_t>{34}));
  // qInit gets the buffers the display handed out, in their order.
  EXPECT_EQ(nevrall->initBuffers,
            (std::vector<uint8_t*>{display->pairs[0], display->pairs[1], display->pairs[2], display->pairs[3]}));
  EXPECT_EQ(nevrall->markups, (std::vector<std::string>{kSample}));
  EXPECT_EQ(nevrall->parseSizes, (std::vector<int>{2000}));
  // qRun is given the length that qParse returned, not the size of the buffer.
  EXPECT_EQ(nevrall->runLengths, (std::vector<int>{57}));
  // Nevrall and the display are bound to the same extension records.
  EXPECT_EQ(nevrall->extHeader, &eled.records().ext.header);
  ASSERT_NE(nevrall->extRegions, nullptr);
  // Nevrall holds the address of the reference to the region array, so the regions are reached
  // through two steps.
  EXPECT_EQ((*nevrall->extRegions)->data, eled.records().regions);
  EXPECT_EQ((*nevrall->extRegions)->bounds[0].elements, 4u);
  EXPECT_EQ(sizeof(eled.records().compiled), 2001u);
  EXPECT_TRUE(eled.running());
}

// The ids stand in the order of the config fields. values[0] is the reserved field, which has no
// property, hence the offset of one in the loop.
TEST_F(ELEDObject, TheStartHandsTheRecordsOverFromThePropertiesAsTheyStand) {
  const int32_t values[] = {0, 5, 6, 0x00FF00, 0x111111, 0x222222, 2, 0, 4, 5, 1, 2, 160, 19, 1, 36, 36, 1};
  const com::DispId ids[] = {d::SignTop,      d::SignLeft,    d::DotOnColor,   d::DotOffColor,   d::DotBackColor,
                             d::DotSpacingX,  d::DotSpacingY, d::DotSizeX,     d::DotSizeY,      d::DotRoundNessX,
                             d::DotRoundNessY, d::SignWidth,  d::SignHeight,   d::ColorLeft,     d::ColorRight,
                             d::ColourPanelWidth, d::Justification};
  for (size_t i = 0; i < std::size(ids); ++i) putI4(ids[i], values[i + 1]);
  putI4(d::hWnd, 77);
  eled.StartEmulator();
  EXPECT_EQ(display->config, std::vector<int32_t>(std::begin(values), std::end(values)));
  EXPECT_EQ(display->hWnd, 77);
  EXPECT_EQ(nevrall->initTypes, (std::vector<int32_t>{46}));
  // 36 x 19 has a stripe table: sixteen bitmaps of 96 bytes, index 0 first.
  ASSERT_EQ(display->stripes.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(display->stripes[size_t(i)].index, i);
    EXPECT_EQ(display->stripes[size_t(i)].bytes.size(), 96u);
  }
}

// Only the panel width and the sign height choose the table; the sign width stays at 128. A row of
// 26 columns takes 4 bytes, so each bitmap has 4 * 19 + 1 = 77.
TEST_F(ELEDObject, AStripeTableIsHandedOverAfterTheBindingAndBeforeTheDisplay) {
  putI4(d::ColourPanelWidth, 26);
  putI4(d::SignHeight, 19);
  eled.StartEmulator();
  const Calls calls = take();
  EXPECT_EQ(Calls(calls.begin(), calls.begin() + 6),
            (Calls{"qState", "StopDisplay", "qInitExt", "InitStripeData x16", "InitNewExt", "InitDisplay"}));
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(display->stripes[size_t(i)].index, i);
    EXPECT_EQ(display->stripes[size_t(i)].bytes.size(), 77u);
  }
  const auto first = display->stripes;
  display->stripes.clear();
  // A second start builds the table again and has to hand over the same bytes.
  eled.StartEmulator();
  ASSERT_EQ(display->stripes.size(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(display->stripes[size_t(i)].bytes, first[size_t(i)].bytes) << i;

  // A size without a table hands nothing over and keeps the object's last table.
  putI4(d::SignHeight, 17);
  display->stripes.clear();
  eled.StartEmulator();
  EXPECT_TRUE(display->stripes.empty());
  ASSERT_TRUE(eled.stripeTable().has_value());
  EXPECT_EQ((*eled.stripeTable())[1], first[1].bytes);
}

// No sign is 100 wide, so the search runs to the end of the list: 64 sizes, and a 65th call that
// returns 0. The object does not count as running, and a new message is then stored without any
// library call.
TEST_F(ELEDObject, WithoutASignTypeTheDisplayRunsWithoutAMessage) {
  putI4(d::SignWidth, 100);
  EXPECT_TRUE(eled.StartEmulator().isEmpty());
  EXPECT_EQ(take(), (Calls{"qState", "StopDisplay", "qInitExt", "InitNewExt", "InitDisplay", "StartDisplay",
                           "qEnumSigns x65"}));
  EXPECT_FALSE(eled.running());
  eled.put(d::EmuSignMessage, com::Variant("{new}"));
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(eled.get(d::SignMsg), com::Variant("{new}"));
}

// An empty text skips the compile but not the binding, so the object is running with an idle
// player. The later message therefore needs one qState and no qStop.
TEST_F(ELEDObject, AnEmptyMessageBindsAndALaterMessagePlaysAtOnce) {
  eled.put(d::SignMsg, com::Variant(""));
  eled.StartEmulator();
  EXPECT_EQ(take().back(), "qInit");
  EXPECT_TRUE(eled.running());
  eled.put(d::EmuSignMessage, com::Variant("{later}"));
  EXPECT_EQ(take(), (Calls{"qState", "qParse", "qRun"}));
  EXPECT_EQ(nevrall->markups.back(), "{later}");
}

TEST_F(ELEDObject, AMessagePutWhilePlayingStopsThePlayerFirst) {
  eled.StartEmulator();
  take();
  eled.put(d::EmuSignMessage, com::Variant("{second}"));
  // The first qState finds the player busy and the second finds it idle; only then is the buffer
  // compiled into again.
  EXPECT_EQ(take(), (Calls{"qState", "qStop", "qState", "qParse", "qRun"}));
  EXPECT_TRUE(nevrall->playing);
  // An empty text only stores: the message goes on playing.
  eled.put(d::EmuSignMessage, com::Variant(""));
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(nevrall->playing);
  EXPECT_EQ(eled.get(d::EmuSignMessage), com::Variant(""));
  // Through _ELED a put never plays.
  eled.put(d::SignMsg, com::Variant("{third}"));
  EXPECT_TRUE(take().empty());
}

TEST_F(ELEDObject, TheMarkupReachesNevrallInTheAnsiCodePage) {
  // The literal is split after \x9F because a hex escape takes every hex digit that follows, and
  // the "e" would become part of it. The expected text below is split for the same reason.
  eled.put(d::SignMsg, com::Variant("{Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC}"));  // UTF-8 from the client
  eled.StartEmulator();
  // The two-byte letters become FC and DF, and the three-byte euro sign becomes 80.
  EXPECT_EQ(nevrall->markups.back(), "{Gr\xFC\xDF" "e \x80}");
}

// A stop before any start is no error, and StopDisplay is called all the same. release() makes the
// same calls.
TEST_F(ELEDObject, StoppingANewObjectStopsOnlyTheDisplay) {
  EXPECT_TRUE(eled.StopEmulator().isEmpty());
  EXPECT_EQ(take(), (Calls{"qState", "StopDisplay"}));
  eled.release();
  EXPECT_EQ(take(), (Calls{"qState", "StopDisplay"}));
}

TEST_F(ELEDObject, TwoStartsInARowStopEverythingAndHandItAllOverAgain) {
  eled.StartEmulator();
  const Calls first = take();
  eled.StartEmulator();
  Calls second = take();
  ASSERT_GE(second.size(), 3u);
  EXPECT_EQ(Calls(second.begin(), second.begin() + 4), (Calls{"qState", "qStop", "qState", "StopDisplay"}));
  // Takes out the qStop and the second qState, which are there only because the player was busy.
  // What is left has to equal the first start call for call.
  second.erase(second.begin() + 1, second.begin() + 3);
  EXPECT_EQ(second, first);
}

// The player is stopped before the display, and running_ is cleared before both, so the failure of
// the last step leaves the first two done.
TEST_F(ELEDObject, ADisplayThatDoesNotStopFailsTheStopWithThePlayerStopped) {
  eled.StartEmulator();
  take();
  display->stopResult = 0;
  try {
    eled.StopEmulator();
    FAIL() << "the stop did not fail";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.hresult(), 0x800403E9u);
    EXPECT_EQ(e.number(), 0x800403E9u);
    EXPECT_EQ(e.source(), "Vistrel.ELED");
    EXPECT_EQ(e.description(), "Failed to Stop Display Thread");
  }
  EXPECT_FALSE(eled.running());
  EXPECT_FALSE(nevrall->playing);
  // Within a start the failure ends it before anything is bound again.
  take();
  // The player is idle by now, so the start gets as far as StopDisplay and throws there; qInitExt
  // is never reached.
  EXPECT_EQ(errorOf([&] { eled.StartEmulator(); }), 0x800403E9u);
  EXPECT_EQ(take(), (Calls{"qState", "StopDisplay"}));
}

TEST_F(ELEDObject, APlayerThatDoesNotStopFailsTheStopAfterTwoSeconds) {
  eled.StartEmulator();
  // The player keeps reporting busy after qStop, so the stop polls until its limit.
  nevrall->stopHangs = true;
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(errorOf([&] { eled.StopEmulator(); }), 0x800403E9u);
  const auto waited = std::chrono::steady_clock::now() - begin;
  // The clock is read before the stop sets its own deadline, so the time measured cannot be under
  // 2000 ms. The upper bound leaves room for a slow machine.
  EXPECT_GE(waited, std::chrono::milliseconds(2000));
  EXPECT_LT(waited, std::chrono::milliseconds(4000));
  EXPECT_FALSE(eled.running());
}

// A length of 0 counts as a failed compile, and the start returns the code 11 as a value instead
// of throwing. The object is running all the same, so the next message is compiled at once; it
// fails again and is not run.
TEST_F(ELEDObject, AFailedCompileIsNotPlayedAndTheStartGivesNevrallsError) {
  nevrall->parseLength = 0;
  nevrall->errorCode = 11;
  EXPECT_EQ(eled.StartEmulator(), com::Variant(11));
  const Calls calls = take();
  EXPECT_EQ(calls.back(), "qParse");
  EXPECT_TRUE(eled.running());
  eled.put(d::EmuSignMessage, com::Variant("{again}"));
  EXPECT_EQ(take(), (Calls{"qState", "qParse"}));
}

// The values lie just outside the accepted ranges: 1 to 255 for the sign, 1 to 64 for a dot, and 0
// to 64 for the spacing.
TEST_F(ELEDObject, AStartRefusesSizesTheDisplayCannotDrawAndChangesNothing) {
  const struct {
    com::DispId id;
    int32_t value;
  } cases[] = {
      {d::SignWidth, 0},   {d::SignWidth, 256},    {d::SignHeight, 0},   {d::SignHeight, -1},
      {d::SignHeight, 256}, {d::DotSizeX, 0},      {d::DotSizeX, 65},    {d::DotSizeY, 0},
      {d::DotSizeY, 65},   {d::DotSpacingX, -1},   {d::DotSpacingX, 65}, {d::DotSpacingY, -1},
      {d::DotSpacingY, 65},
  };
  eled.StartEmulator();
  take();
  for (const auto& c : cases) {
    // A new object for each case, so that a bad value left from an earlier case cannot be what
    // causes the refusal.
    Rig f;
    f.eled.put(c.id, com::Variant(c.value));
    try {
      f.eled.invoke(d::StartEmulator, {});
      ADD_FAILURE() << std::hex << c.id << " " << std::dec << c.value << " was not refused";
    } catch (const com::Error& e) {
      // The HRESULT carries the error number in its low 16 bits, here 5.
      EXPECT_EQ(e.hresult(), 0x800A0005u);
      EXPECT_EQ(e.number(), 5u);
    }
    EXPECT_TRUE(f.log->calls.empty());
  }
  // A refused start leaves a running emulation running.
  putI4(d::SignWidth, 0);
  EXPECT_EQ(errorOf([&] { eled.StartEmulator(); }), 5u);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(eled.running());
  // The edges are accepted.
  putI4(d::SignWidth, 255);
  putI4(d::DotSizeX, 64);
  putI4(d::DotSpacingY, 0);
  EXPECT_EQ(errorOf([&] { eled.StartEmulator(); }), 0u);
}

TEST_F(ELEDObject, TheClassesDispatchByTheTypeLibrarysIds) {
  EXPECT_EQ(eled.invoke(d::StopEmulator, {}), com::Variant());
  EXPECT_EQ(errorOf([&] { eled.get(0x12345); }), com::kMemberNotFound);
  // The Emulator class accepts a put and drops it, so Top still reads 0 afterwards, and its start
  // returns Empty without doing anything.
  Emulator emulator;
  EXPECT_EQ(emulator.get(d::EmuSignMessage), com::Variant(""));
  EXPECT_EQ(emulator.get(d::EmuDisplayWidth), com::Variant(0));
  emulator.put(d::EmuTop, com::Variant(5));
  EXPECT_EQ(emulator.get(d::EmuTop), com::Variant(0));
  EXPECT_TRUE(emulator.invoke(d::StartEmulator, {}).isEmpty());
}

TEST(AddToPath, TheFolderGoesInFrontOfTheWholePath) {
  // Lengths on both sides of 255 show that a long path is not cut.
  for (size_t n : {30u, 254u, 255u, 300u}) {
    const std::string old(n, 'p');
    EXPECT_EQ(pathWithFolder("/opt/corvane", old.c_str()), "/opt/corvane:" + old) << n;
  }
  EXPECT_EQ(pathWithFolder("/opt/corvane", nullptr), std::nullopt);
  EXPECT_EQ(pathWithFolder("/opt/corvane", ""), std::nullopt);

  const char* saved = std::getenv("PATH");
  // Copied into a string, because the pointer from getenv may no longer be valid once setenv has
  // changed the variable.
  const std::string keep = saved ? saved : "";
  setenv("PATH", "/usr/bin:/bin", 1);
  AddToPath("/opt/x");
  EXPECT_STREQ(std::getenv("PATH"), "/opt/x:/usr/bin:/bin");
  // An unset PATH stays unset and an empty one stays empty; the folder is added only to a path
  // with some text in it.
  unsetenv("PATH");
  AddToPath("/opt/x");
  EXPECT_EQ(std::getenv("PATH"), nullptr);
  setenv("PATH", "", 1);
  AddToPath("/opt/x");
  EXPECT_STREQ(std::getenv("PATH"), "");
  setenv("PATH", keep.c_str(), 1);
}

}  // namespace
}  // namespace vistrel::test

#include <dlfcn.h>
#include <filesystem>
#include <unistd.h>

namespace vistrel::test {
namespace {

// Uses the real library from NEVRALL_DIR. Index 34 has to be 128 x 17, the same index the default
// start expects from the fake.
TEST(NevrallLoading, AtFirstNeedFromTheFolderAndMissingPiecesAreErrors53And453) {
  auto real = loadNevrall(NEVRALL_DIR);
  int16_t wh[2] = {};
  EXPECT_EQ(real->qEnumSigns(wh, 34), 1);
  EXPECT_EQ(wh[0], 128);
  EXPECT_EQ(wh[1], 17);
  EXPECT_EQ(real->qState(), 0);

  // The process id in the name keeps test runs at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("nevrall-load-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto missing = loadNevrall(dir);  // nothing loads until a call needs it
  try {
    missing->qState();
    ADD_FAILURE() << "no error for a missing library";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), 53u);
    EXPECT_EQ(e.source(), "Vistrel.ELED");
  }
  // A library of that name without Nevrall's entry points.
  Dl_info info{};
  // dladdr names the file that contains dlopen, a library sure to be present. Linked under
  // Nevrall's file name it loads without trouble, but the lookup of qInitExt fails.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&dlopen), &info), 0);
  std::filesystem::create_symlink(info.dli_fname, dir / kNevrallFile);
  auto foreign = loadNevrall(dir);
  try {
    // The null arguments are never used, since the lookup throws before any function is called.
    foreign->qInitExt(nullptr, nullptr);
    ADD_FAILURE() << "no error for a missing entry point";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), 453u);
    EXPECT_NE(e.description().find("qInitExt"), std::string::npos) << e.description();
  }
  // Removes the link itself and not the library it points to.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vistrel::test
