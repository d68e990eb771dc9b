// kvsim as a user runs it, with the library's exports as the host.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kelvarin.h"

namespace {

namespace fs = std::filesystem;

// Guards states, since the callback may run on a thread of the library while the test polls.
std::mutex statesMutex;
std::vector<kv_state> states;

// Repeats of the latest state are dropped, so progress reports within one state count once and the
// tails the tests wait for stay short.
void recordState(kv_state s, intptr_t) {
  std::lock_guard lock(statesMutex);
  if (states.empty() || states.back() != s) states.push_back(s);
}

// Looks at the latest states only; whatever came earlier is ignored. The size test comes first
// because stepping back further than the list is long would be undefined.
bool seen(std::initializer_list<kv_state> tail) {
  std::lock_guard lock(statesMutex);
  return states.size() >= tail.size() && std::equal(tail.begin(), tail.end(), states.end() - tail.size());
}

// Polls every 5 ms, so the tail has to be still the latest when a poll happens. Wait for a state
// in which the library rests, such as ssReady or ssIdle, and not for one it passes through.
bool waitFor(std::initializer_list<kv_state> tail, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (seen(tail)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// kvsim started with `options`; the host's port 1 is its terminal. Null
// when it does not start or prints no path.
FILE* startKvsim(const std::string& options) {
  // TIBRO_BIN_DIR must be set, as a string cannot be built from null. The options are left
  // unquoted so that the shell splits them into words.
  const std::string command = "'" + std::string(std::getenv("TIBRO_BIN_DIR")) + "/kvsim' " + options;
  FILE* sim = popen(command.c_str(), "r");
  if (!sim) return nullptr;
  char line[512] = {};
  // Blocks until kvsim has printed its path, by which time the terminal exists and can be opened.
  if (!std::fgets(line, sizeof line, sim)) {
    pclose(sim);
    return nullptr;
  }
  std::string path(line);
  // With nothing but line ends in the text, npos + 1 is 0 and the whole string goes.
  path.erase(path.find_last_not_of('\n') + 1);
  setenv("CORVANE_COM_PORTS", ("1=" + path).c_str(), 1);
  return sim;
}

TEST(Kvsim, ADownloadThroughTheExportsReachesTheSimulator) {
  const fs::path dir = fs::temp_directory_path() / ("kvsim-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path input = dir / "UTAK.BIN";
  {
    // The inner scope closes the file, so all bytes are on disk before the library reads them.
    // Steps of 3 run through all 256 byte values, including the control bytes a terminal might
    // alter.
    std::ofstream f(input, std::ios::binary);
    for (int i = 0; i < 2000; ++i) f.put(static_cast<char>(i * 3 + 1));
  }
  FILE* sim = startKvsim("--timeout 30000");
  ASSERT_NE(sim, nullptr);

  // The file is a byte pattern and not a database image, so verification is turned off before it
  // is added.
  ASSERT_EQ(KV_SetVerify(0), KV_NOERROR);
  ASSERT_EQ(KV_AddInput(input.c_str(), ftPlain, "BUS7"), KV_NOERROR);
  ASSERT_EQ(KV_AddInputProfile(0, 0), KV_NOERROR);
  ASSERT_EQ(KV_SetCommPort(1), KV_NOERROR);
  KV_SetProgressCallback(&recordState, 0);
  ASSERT_EQ(KV_OpenPort(), KV_NOERROR) << KV_GetLastErrorMessage();
  ASSERT_TRUE(waitFor({ssDetails, ssReady}, 20));
  EXPECT_STREQ(KV_GetRemoteModel(), "UTAK+ 3.12");
  ASSERT_EQ(KV_Transfer(), KV_NOERROR);
  EXPECT_TRUE(waitFor({ssComplete, ssIdle}, 20));  // the library pauses 5 s before it reports completion
  // 2000 data bytes, 13 bytes of record framing and the 5-byte header, "BUS7" with its zero byte.
  EXPECT_EQ(KV_GetTotalTransferCount(), 2018);
  EXPECT_FLOAT_EQ(KV_GetProgressPercent(), 100.0f);
  EXPECT_EQ(KV_ClosePort(), KV_NOERROR);
  EXPECT_EQ(KV_IsPortOpen(), 0);

  // Reading to the end of the pipe waits for kvsim to finish its report; closing earlier could
  // make its writes fail.
  std::string report;
  char line[512];
  while (std::fgets(line, sizeof line, sim)) report += line;
  const int rc = pclose(sim);
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << report;
  EXPECT_NE(report.find("received 2018 bytes"), std::string::npos) << report;
  EXPECT_NE(report.find("wrap record type 1, 2000 data bytes"), std::string::npos) << report;
  unsetenv("CORVANE_COM_PORTS");
  // The library's settings are shared by the whole process, so inputs and port must not reach the
  // next test.
  KV_Reset();
  fs::remove_all(dir);
}

TEST(Kvsim, AReceiveOnlyControllerTakesThePushedImageAndReportsItsSum) {
  const fs::path dir = fs::temp_directory_path() / ("kvsim-push-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path input = dir / "UTAK.BIN";
  uint32_t sum = 0;
  {
    std::ofstream f(input, std::ios::binary);
    for (int i = 0; i < 1500; ++i) {
      // The cast wraps at 256: i = 36 gives 255 and i = 37 gives 6. The sum adds the wrapped byte,
      // the one that is written to the file.
      const auto b = static_cast<unsigned char>(i * 7 + 3);
      f.put(static_cast<char>(b));
      sum += b;
    }
  }
  FILE* sim = startKvsim("--receive-only --timeout 30000");
  ASSERT_NE(sim, nullptr);

  KV_Reset();
  ASSERT_EQ(KV_SetVerify(0), KV_NOERROR);
  ASSERT_EQ(KV_AddInput(input.c_str(), ftPlain, "BUS7"), KV_NOERROR);
  ASSERT_EQ(KV_AddInputProfile(0, 0), KV_NOERROR);
  ASSERT_EQ(KV_SetCommPort(1), KV_NOERROR);
  {
    std::lock_guard lock(statesMutex);
    // The list is shared by both tests, and recordState would otherwise compare the first new
    // state with one left from the previous session.
    states.clear();
  }
  KV_SetProgressCallback(&recordState, 0);
  ASSERT_EQ(KV_OpenPort(), KV_NOERROR) << KV_GetLastErrorMessage();
  // Nobody answers: the port is ready at once and the image goes bare.
  ASSERT_TRUE(waitFor({ssReady}, 10));
  ASSERT_EQ(KV_Transfer(), KV_NOERROR) << KV_GetLastErrorMessage();
  EXPECT_TRUE(waitFor({ssChecksum, ssComplete, ssIdle}, 20));
  // The library's checksum and, further down, the simulator's are each compared with the sum of
  // the file, so an error common to both ends would show.
  EXPECT_EQ(KV_GetChecksum(), sum);
  EXPECT_EQ(KV_ClosePort(), KV_NOERROR);

  std::string report;
  char line[512];
  while (std::fgets(line, sizeof line, sim)) report += line;
  const int rc = pclose(sim);
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << report;
  // 1500 and not 1518: no header and no framing are sent.
  EXPECT_NE(report.find("received 1500 bytes"), std::string::npos) << report;
  char expected[32];
  // The largest possible sum, 1500 * 255 = 0x5D624, fits the six digits.
  std::snprintf(expected, sizeof expected, "byte sum %06X", static_cast<unsigned>(sum));
  EXPECT_NE(report.find(expected), std::string::npos) << report;
  KV_SetProgressCallback(nullptr, 0);
  unsetenv("CORVANE_COM_PORTS");
  KV_Reset();
  fs::remove_all(dir);
}

}  // namespace
