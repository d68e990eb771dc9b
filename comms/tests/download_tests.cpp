// Whole downloads: the library as the host, kvsim's controller on the far
// side of a pseudo-terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "controller.h"
#include "fast_clock.h"
#include "kv_build.h"
#include "kv_comms.h"
#include "kv_inputs.h"
#include "kv_ports.h"
#include "pty_support.h"
#include "state_log.h"
#include "test_support.h"

namespace {

namespace kv = kelvarin;
using kv::testing::Bytes;

using kv::testing::StateLog;

Bytes image(size_t size, uint8_t seed) {
  Bytes b(size);
  for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(i * 7 + seed + (i >> 8));
  return b;
}

class Download : public kv::testing::LibraryTest {
 protected:
  void SetUp() override {
    kv::testing::LibraryTest::SetUp();
    ASSERT_TRUE(pty.open());
    kv::setVerify(*lib, 0);
    kv::setCommPort(*lib, 1);
    comms().setProgressCallback(&StateLog::record, reinterpret_cast<intptr_t>(&log));
  }
  void TearDown() override {
    stopSim = true;
    if (sim.joinable()) sim.join();
    kv::testing::LibraryTest::TearDown();  // unloading joins the download
  }

  kv::Comms& comms() { return lib->comms(); }

  void startSim(kvsim::Script script) {
    if (sim.joinable()) sim.join();
    stopSim = false;
    sim = std::thread([this, script] { transcript = kvsim::Controller(pty.master, script).run(stopSim); });
  }
  kvsim::Transcript finishSim() {
    sim.join();
    return transcript;
  }

  // Polls the comms state until `done` holds; bounded.
  bool waitUntil(const std::function<bool()>& done, int ms = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  bool negotiated() {
    return waitUntil([&] { return log.endsWith({ssDetails, ssReady}) || log.endsWith({ssDetails, ssReadyExtended}); });
  }
  bool completed() {
    return waitUntil([&] { return log.endsWith({ssComplete, ssIdle}); });
  }

  void addPlain(const std::string& name, const Bytes& content, std::vector<int32_t> profiles = {0}) {
    const std::string path = write(name, content);
    ASSERT_EQ(kv::addInput(*lib, path.c_str(), ftPlain, "BUS7"), KV_NOERROR);
    const int32_t index = kv::getInputCount(*lib) - 1;
    for (int32_t p : profiles) ASSERT_EQ(kv::addInputProfile(*lib, index, p), KV_NOERROR);
  }
  Bytes savedOutput() {
    const std::string out = (dir / "saved.wzf").string();
    EXPECT_EQ(kv::saveOutput(*lib, out.c_str()), KV_NOERROR);
    return read(out);
  }

  // A full direct download of what the inputs give; returns what kvsim got.
  kvsim::Transcript download(const kvsim::Script& script) {
    startSim(script);
    EXPECT_EQ(comms().openPort(), KV_NOERROR) << s().lastErrorText;
    EXPECT_TRUE(negotiated());
    EXPECT_EQ(comms().transfer(), KV_NOERROR) << s().lastErrorText;
    EXPECT_TRUE(completed());
    kvsim::Transcript t = finishSim();
    EXPECT_TRUE(t.ok) << t.error;
    EXPECT_EQ(comms().closePort(), KV_NOERROR);
    return t;
  }

  kv::testing::FastClock clock;
  kv::testing::ScopedClock useClock{&clock};
  kv::testing::PtyPair pty;
  StateLog log;
  std::atomic<bool> stopSim{false};
  std::thread sim;
  kvsim::Transcript transcript;
};

std::vector<kv_state> withoutRepeats(std::vector<kv_state> v) {
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

TEST_F(Download, WrapRecordGoesAsKvSaveOutputWritesIt) {
  addPlain("UTAK.BIN", image(3000, 1));
  kvsim::Script script;
  script.speedMask = 0x3FBF;
  const kvsim::Transcript t = download(script);
  EXPECT_EQ(t.data, savedOutput());
  ASSERT_TRUE(t.wrappedValid) << t.wrappedWhy;
  EXPECT_EQ(t.wrapped.record.type, ftPlain);
  EXPECT_EQ(t.wrapped.record.data, image(3000, 1));
  EXPECT_EQ(t.hostSpeedMask, 0x301F);
  EXPECT_EQ(t.speedBit, 13);
  // F5 sync, a controller that is not extended: the plain load command.
  ASSERT_EQ(t.loadRequests.size(), 1u);
  const uint32_t size = static_cast<uint32_t>(t.data.size());
  EXPECT_EQ(t.loadRequests[0], (std::vector<uint8_t>{0xA5, 0x9E, 0x3F, 0x00, uint8_t(size >> 24), uint8_t(size >> 16),
                                                     uint8_t(size >> 8), uint8_t(size), 0, 0, 0, 1}));
  EXPECT_EQ(withoutRepeats(log.get()), (std::vector<kv_state>{ssReady, ssDetect, ssDetails, ssReady, ssSendStart,
                                                              ssSending, ssComplete, ssIdle}));
  EXPECT_STREQ(comms().remoteModel(), "UTAK+ 3.12");
  EXPECT_EQ(std::string(comms().transferFileInfo()), std::to_string(size) + " (p)");
  EXPECT_EQ(comms().isPortOpen(), 0);
}

TEST_F(Download, RawImageWhenOnlyItFitsEndsWithTheChecksumState) {
  const Bytes img = image(2000, 3);
  addPlain("UTAK.BIN", img);
  kvsim::Script script;
  script.sync = 0xE3;
  script.freeSize = 2005;  // the wrap record is 2018 bytes
  const kvsim::Transcript t = download(script);
  EXPECT_EQ(t.data, img);
  EXPECT_EQ(t.loadRequests.at(0)[1], 0x00);  // E3 sync: load command 0
  EXPECT_EQ(withoutRepeats(log.get()), (std::vector<kv_state>{ssReady, ssDetect, ssDetails, ssReady, ssSendStart,
                                                              ssSending, ssChecksum, ssComplete, ssIdle}));
  EXPECT_STREQ(comms().transferFileInfo(), "2000 ( )");
  uint32_t sum = 0;
  for (uint8_t b : img) sum += b;
  EXPECT_EQ(comms().checksum(), sum);
}

TEST_F(Download, ExtendedControllerTakesTheContainerItAsksFor) {
  addPlain("a.bin", image(1500, 5), {1});
  addPlain("b.bin", image(1200, 9), {2});
  kv::setContainerFile(*lib, 1);
  kvsim::Script script;
  script.extended = true;
  script.wantContainer = true;
  const kvsim::Transcript t = download(script);
  EXPECT_EQ(t.data, savedOutput());
  ASSERT_TRUE(t.wrappedValid) << t.wrappedWhy;
  ASSERT_TRUE(t.wrapped.container);
  ASSERT_EQ(t.wrapped.items.size(), 2u);
  EXPECT_EQ(t.wrapped.items[1].profiles, Bytes{2});
  EXPECT_EQ(t.wrapped.items[1].record.data, image(1200, 9));
  ASSERT_EQ(t.loadRequests.size(), 2u);
  EXPECT_EQ(Bytes(t.loadRequests[0].begin(), t.loadRequests[0].begin() + 4), (Bytes{0xA5, 0x9E, 0x3F, 0x00}));
  EXPECT_EQ(Bytes(t.loadRequests[1].begin(), t.loadRequests[1].begin() + 4), (Bytes{0xA5, 0x02, 0x00, 0x00}));
  EXPECT_EQ(t.closing, (std::vector<uint8_t>{0xA5, 0, 0, 0x03, 0, 0, 0, 0, 0, 0, 0, 0}));
  const auto states = withoutRepeats(log.get());
  EXPECT_EQ(std::count(states.begin(), states.end(), ssReadyExtended), 1);
  EXPECT_EQ(std::count(states.begin(), states.end(), ssDetails), 1);
}

TEST_F(Download, ExtendedControllerTakesTheRecordOfItsProfile) {
  addPlain("a.bin", image(1500, 5), {1});
  addPlain("b.bin", image(1200, 9), {2});
  kvsim::Script script;
  script.extended = true;
  script.profile = 2;
  const kvsim::Transcript t = download(script);
  ASSERT_TRUE(t.wrappedValid) << t.wrappedWhy;
  EXPECT_FALSE(t.wrapped.container);
  EXPECT_EQ(t.wrapped.record.data, image(1200, 9));
  EXPECT_EQ(t.data, s().inputs[1].wrapRecord);
  EXPECT_EQ(std::string(comms().transferFileInfo()), std::to_string(t.data.size()) + " (p) PF=2");
}

TEST_F(Download, GarbageAndAnUnknownPacketBeforeTheHelloAreSkipped) {
  addPlain("UTAK.BIN", image(800, 2));
  kvsim::Script script;
  script.fault = kvsim::Fault::GarbageBeforeHello;
  const kvsim::Transcript t = download(script);
  EXPECT_EQ(t.data, savedOutput());
}

TEST_F(Download, BlockingTransferSendsOnTheCallersThreadAndCloses) {
  addPlain("UTAK.BIN", image(900, 4));
  startSim({});
  ASSERT_EQ(comms().openPort(), KV_NOERROR);
  ASSERT_TRUE(negotiated());
  EXPECT_EQ(comms().transferBlocking(), KV_NOERROR);
  const kvsim::Transcript t = finishSim();
  ASSERT_TRUE(t.ok) << t.error;
  EXPECT_EQ(t.data, savedOutput());
  EXPECT_TRUE(log.endsWith({ssSending, ssComplete, ssIdle}));
  EXPECT_EQ(comms().isPortOpen(), 0);
  EXPECT_EQ(comms().closePort(), KVERR_PORTNOTOPEN);
}

TEST_F(Download, FailuresEndInErrorWithThePortClosedAndTheNextDownloadWorks) {
  struct Case {
    const char* what;
    uint32_t freeSize;
    uint16_t typeBits;
    kvsim::Fault fault;
    kv_error error;
  } cases[] = {
      {"too little free space", 100, 0x003E, kvsim::Fault::None, KVERR_INSUFFICIENTDBMEM},
      {"type refused", 1u << 20, 0x0004, kvsim::Fault::None, KVERR_UNSUPPORTEDFILETYPE},
      {"silent before its hello", 1u << 20, 0x003E, kvsim::Fault::SilentAfterSync, KVERR_COMMSERROR},
      {"wrong status", 1u << 20, 0x003E, kvsim::Fault::WrongStatus, KVERR_COMMSERROR},
  };
  addPlain("UTAK.BIN", image(1000, 6));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    kvsim::Script script;
    script.freeSize = c.freeSize;
    script.typeBits = c.typeBits;
    script.fault = c.fault;
    script.timeoutMs = 10000;
    clock.readMs = c.fault == kvsim::Fault::SilentAfterSync ? 0 : 2;
    startSim(script);
    ASSERT_EQ(comms().openPort(), KV_NOERROR);
    EXPECT_TRUE(waitUntil([&] { return comms().commsState() == ssError; }));
    EXPECT_EQ(comms().lastCommsError(), c.error);
    EXPECT_EQ(comms().isPortOpen(), 0);
    EXPECT_EQ(comms().transfer(), KVERR_COMMSERROR);
    stopSim = true;
    finishSim();
  }
  // Closed means closed: the next download opens the port again.
  clock.readMs = 2;
  const kvsim::Transcript t = download({});
  EXPECT_EQ(t.data, savedOutput());
  EXPECT_EQ(comms().lastCommsError(), KV_NOERROR);
}

TEST_F(Download, AbortInEveryWaitLeavesAPortThatClosesAndReopens) {
  struct Case {
    const char* what;
    kvsim::Fault fault;
    kv_state reached;  // the host is waiting past this state
  } cases[] = {
      {"waiting for the poll answer", kvsim::Fault::Silent, ssReady},
      {"waiting for the hello", kvsim::Fault::SilentAfterSync, ssDetect},
      {"waiting for the status", kvsim::Fault::WrongStatus, ssDetails},
  };
  addPlain("UTAK.BIN", image(700, 8));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    kvsim::Script script;
    script.fault = c.fault;
    startSim(script);
    ASSERT_EQ(comms().openPort(), KV_NOERROR);
    ASSERT_TRUE(waitUntil([&] {
      auto v = log.get();
      return std::find(v.begin(), v.end(), c.reached) != v.end();
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_EQ(comms().abortTransfer(), KV_NOERROR);
    EXPECT_EQ(comms().commsState(), ssAborted);
    EXPECT_EQ(comms().closePort(), KV_NOERROR);
    EXPECT_EQ(comms().isPortOpen(), 0);
    stopSim = true;
    finishSim();
  }
  log.clear();
  const kvsim::Transcript t = download({});
  EXPECT_EQ(t.data, savedOutput());
}

TEST_F(Download, HostChecksBeforeSending) {
  addPlain("UTAK.BIN", image(500, 1));
  EXPECT_EQ(comms().transfer(), KVERR_PORTNOTOPEN);
  kvsim::Script script;
  script.fault = kvsim::Fault::Silent;
  startSim(script);
  ASSERT_EQ(comms().openPort(), KV_NOERROR);
  EXPECT_EQ(comms().openPort(), KVERR_PORTALREADYOPEN);
  ASSERT_TRUE(waitUntil([&] { return comms().commsState() == ssReady; }));
  comms().closePort();
  EXPECT_EQ(comms().closePort(), KVERR_PORTNOTOPEN);
  EXPECT_EQ(comms().abortTransfer(), KVERR_PORTNOTOPEN);
}

TEST_F(Download, WaitModeShowsEveryStateInOrder) {
  addPlain("UTAK.BIN", image(600, 2));
  comms().setCommsEventWait(-1);
  startSim({});
  ASSERT_EQ(comms().openPort(), KV_NOERROR);
  std::vector<kv_state> seen;
  bool transferred = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < end) {
    if (!comms().waitCommsEvent(5)) continue;
    const kv_state st = comms().commsState();
    if (seen.empty() || seen.back() != st) seen.push_back(st);
    comms().resetCommsEvent();
    if (st == ssReady && seen.size() > 1 && !transferred) {
      transferred = true;
      ASSERT_EQ(comms().transfer(), KV_NOERROR);
    }
    if (st == ssIdle && transferred) break;
  }
  EXPECT_EQ(seen, (std::vector<kv_state>{ssReady, ssDetect, ssDetails, ssReady, ssSendStart, ssSending, ssComplete,
                                         ssIdle}));
  EXPECT_TRUE(finishSim().ok);
}

}  // namespace

namespace {

TEST_F(Download, SiemensModemSetUpTransferAndTermination) {
  addPlain("UTAK.BIN", image(1100, 7));
  kv::setCommPort(*lib, 1);
  ASSERT_EQ(kv::setCommPortType(*lib, ptSiemens), KV_NOERROR);
  ASSERT_EQ(kv::setSiemensTimer(*lib, 120, 5), KV_NOERROR);
  kvsim::Script script;
  script.link = kvsim::Link::Siemens;
  startSim(script);
  ASSERT_EQ(comms().openPort(), KV_NOERROR) << s().lastErrorText;
  ASSERT_TRUE(negotiated());
  ASSERT_EQ(comms().transfer(), KV_NOERROR);
  ASSERT_TRUE(waitUntil([&] { return log.endsWith({ssIdle, ssRadioConnecting, ssRadioConnected}); }));
  const kvsim::Transcript t = finishSim();
  ASSERT_TRUE(t.ok) << t.error;
  EXPECT_EQ(t.radioSetup, "+++ATS191=0\rAT^SENB6093,0\rATS189=0\rATO\r");
  EXPECT_EQ(t.radioTermination, "+++AT^STAC0\r");
  EXPECT_EQ(t.data, savedOutput());
  EXPECT_EQ(Bytes(t.loadRequests.at(0).begin(), t.loadRequests.at(0).begin() + 4), (Bytes{0xA5, 0x9E, 0x3F, 0x00}));
  EXPECT_EQ(t.closing, (Bytes{0xA5, 0x30, 0x35, 0x03, 0x31, 0x32, 0x30, 0x10, 0, 0, 0, 0}));
  EXPECT_EQ(withoutRepeats(log.get()),
            (std::vector<kv_state>{ssReady, ssRadioConnecting, ssRadioConnected, ssDetails, ssReady, ssSendStart,
                                   ssSending, ssComplete, ssIdle, ssRadioConnecting, ssRadioConnected}));
  EXPECT_EQ(comms().closePort(), KV_NOERROR);
}

TEST_F(Download, SiemensModemThatRefusesEndsInRadioError) {
  addPlain("UTAK.BIN", image(300, 7));
  kv::setCommPortType(*lib, ptSiemens);
  kvsim::Script script;
  script.link = kvsim::Link::Siemens;
  script.modemRefuses = true;
  startSim(script);
  ASSERT_EQ(comms().openPort(), KV_NOERROR);
  EXPECT_TRUE(waitUntil([&] { return comms().commsState() == ssRadioError; }));
  EXPECT_FALSE(finishSim().ok);
  EXPECT_EQ(comms().closePort(), KV_NOERROR);
}

TEST_F(Download, DectBaseStationIsConfiguredWithTheIdThenEchoes) {
  addPlain("UTAK.BIN", image(1000, 3));
  ASSERT_EQ(kv::setCommPortType(*lib, ptHoeftWessel), KV_NOERROR);
  EXPECT_EQ(comms().openPort(), KVERR_INVALIDDECTID);  // the type first, then the id
  EXPECT_EQ(comms().isPortOpen(), 0);
  ASSERT_EQ(kv::setDectID(*lib, "SIGN42"), KV_NOERROR);
  kvsim::Script script;
  script.link = kvsim::Link::Dect;
  script.dectId = "SIGN42";
  const kvsim::Transcript t = download(script);
  EXPECT_EQ(t.radioSetup, "GOK\n+-+GOK\nSPDSI 322,SIGN42\rEXIT\ndect");
  EXPECT_EQ(t.data, savedOutput());
  EXPECT_EQ(t.closing, (Bytes{0xA5, 0, 0, 0x03, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Download, DectOctopusSkipsTheConfiguration) {
  addPlain("UTAK.BIN", image(400, 3));
  kv::setCommPortType(*lib, ptHoeftWessel);
  ASSERT_EQ(kv::setDectID(*lib, "octopus"), KV_NOERROR);
  kvsim::Script script;
  script.link = kvsim::Link::Dect;
  const kvsim::Transcript t = download(script);
  EXPECT_EQ(t.radioSetup, "dect");
  const auto states = withoutRepeats(log.get());
  EXPECT_EQ(std::count(states.begin(), states.end(), ssRadioConnected), 0);
  EXPECT_EQ(std::count(states.begin(), states.end(), ssRadioConnecting), 1);
}

}  // namespace

namespace {

TEST_F(Download, IntelHexTextGoesAtItsOwnSpeedWithItsDataSum) {
  const Bytes img = image(300, 2);
  ASSERT_EQ(kv::addInputFile(*lib, write("UTAK.BIN", img).c_str()), KV_NOERROR);  // hex takes untyped inputs
  ASSERT_EQ(kv::setHex(*lib, 1), KV_NOERROR);
  const kvsim::Transcript t = download({});
  ASSERT_TRUE(s().hexText);
  EXPECT_EQ(std::string(t.data.begin(), t.data.end()), *s().hexText);
  EXPECT_TRUE(log.endsWith({ssSending, ssChecksum, ssComplete, ssIdle}));
  EXPECT_EQ(std::string(comms().transferFileInfo()), std::to_string(s().hexText->size()) + " Intel-HEX");
  uint32_t sum = 0;
  for (uint8_t b : img) sum += b;
  EXPECT_EQ(comms().checksum(), sum);
}

}  // namespace

namespace {

TEST_F(Download, AbortWhileSendingStopsTheDataAndTheNextDownloadWorks) {
  addPlain("UTAK.BIN", image(60000, 4));
  kvsim::Script script;
  script.timeoutMs = 8000;
  startSim(script);
  ASSERT_EQ(comms().openPort(), KV_NOERROR);
  ASSERT_TRUE(negotiated());
  ASSERT_EQ(comms().transfer(), KV_NOERROR);
  ASSERT_TRUE(waitUntil([&] { return log.endsWith({ssSending}); }));
  ASSERT_EQ(comms().abortTransfer(), KV_NOERROR);
  const int32_t sent = comms().transferCount();
  EXPECT_LT(sent, 60000);
  EXPECT_TRUE(log.endsWith({ssSending, ssAborted}));
  EXPECT_EQ(comms().closePort(), KV_NOERROR);
  stopSim = true;
  EXPECT_FALSE(finishSim().ok);

  kv::clearInputs(*lib);
  addPlain("UTAK.BIN", image(900, 5));
  log.clear();
  const kvsim::Transcript t = download({});
  EXPECT_EQ(t.data, savedOutput());
}

}  // namespace

namespace {

// A host that starts the transfer from its progress callback, on the
// library's own thread, as soon as the meeting is over.
struct CallbackHost {
  kv::Comms* comms = nullptr;
  StateLog log;
  std::atomic<int> transferResult{-1};
  bool detailsSeen = false;

  static void onState(kv_state s, intptr_t param) {
    auto* host = reinterpret_cast<CallbackHost*>(param);
    StateLog::record(s, reinterpret_cast<intptr_t>(&host->log));
    if (s == ssDetails) host->detailsSeen = true;
    if (s == ssReady && host->detailsSeen && host->transferResult < 0) host->transferResult = host->comms->transfer();
  }
};

TEST_F(Download, TransferStartedFromTheProgressCallbackRuns) {
  addPlain("UTAK.BIN", image(1200, 6));
  CallbackHost host;
  host.comms = &comms();
  comms().setProgressCallback(&CallbackHost::onState, reinterpret_cast<intptr_t>(&host));
  startSim({});
  ASSERT_EQ(comms().openPort(), KV_NOERROR);
  ASSERT_TRUE(waitUntil([&] { return host.log.endsWith({ssComplete, ssIdle}); }));
  EXPECT_EQ(host.transferResult, KV_NOERROR);
  const kvsim::Transcript t = finishSim();
  ASSERT_TRUE(t.ok) << t.error;
  EXPECT_EQ(t.data, savedOutput());
  EXPECT_EQ(comms().closePort(), KV_NOERROR);
}

}  // namespace
