#include "ports.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

namespace {

using namespace serial;
namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "serial-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p).put('\0');
}

TEST(ParsePortMap, ReadsEntries) {
  auto map = parsePortMap(" 1=/dev/ttyUSB0, 2 = /tmp/pty ,256=/dev/rfcomm0");
  ASSERT_TRUE(map);
  EXPECT_EQ(*map, (PortMap{{1, "/dev/ttyUSB0"}, {2, "/tmp/pty"}, {256, "/dev/rfcomm0"}}));
  EXPECT_EQ(parsePortMap(""), PortMap{});
}

TEST(ParsePortMap, RefusesMalformedEntries) {
  for (const char* text : {"1", "0=/dev/a", "257=/dev/a", "x=/dev/a", "1=", "1=/dev/a,1=/dev/b",
                           "1=/dev/a,", "=/dev/a", "-1=/dev/a", "1x=/dev/a"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parsePortMap(text));
  }
}

TEST(ListDevicePorts, NumbersFamiliesInAStableOrder) {
  TempDir dev, sys;
  for (const char* name : {"rfcomm0", "ttyACM0", "ttyUSB10", "ttyUSB2", "ttyS1", "ttyS0", "ttySX", "tty0",
                           "ttyUSB", "console"})
    touch(dev.path() / name);
  fs::create_directories(dev.path() / "ttyUSB3");  // a folder is no device
  const std::string d = dev.path().string() + "/";
  EXPECT_EQ(listDevicePorts(dev.path(), sys.path()),
            (PortMap{{1, d + "ttyS0"}, {2, d + "ttyS1"}, {3, d + "ttyUSB2"}, {4, d + "ttyUSB10"},
                     {5, d + "ttyACM0"}, {6, d + "rfcomm0"}}));
}

TEST(ListDevicePorts, LeavesOutPlaceholderUarts) {
  TempDir dev, sys;
  for (const char* name : {"ttyS0", "ttyS1", "ttyS2", "ttyUSB0"}) touch(dev.path() / name);
  const fs::path tty = sys.path() / "class" / "tty";
  // ttyS0 is a real UART, ttyS1 the platform driver's placeholder, ttyS2 has no device.
  const fs::path uart = sys.path() / "devices" / "pnp0" / "00:01";
  const fs::path placeholder = sys.path() / "devices" / "platform" / "serial8250";
  for (const char* name : {"ttyS0", "ttyS1", "ttyS2"}) fs::create_directories(tty / name);
  fs::create_directories(uart);
  fs::create_directories(placeholder);
  fs::create_directory_symlink(sys.path() / "bus" / "pnp", uart / "subsystem");
  fs::create_directory_symlink(sys.path() / "bus" / "platform", placeholder / "subsystem");
  fs::create_directory_symlink(uart, tty / "ttyS0" / "device");
  fs::create_directory_symlink(placeholder, tty / "ttyS1" / "device");
  const std::string d = dev.path().string() + "/";
  EXPECT_EQ(listDevicePorts(dev.path(), sys.path()), (PortMap{{1, d + "ttyS0"}, {2, d + "ttyUSB0"}}));
}

TEST(ListDevicePorts, MissingFolderListsNothing) {
  EXPECT_TRUE(listDevicePorts("/nonexistent-dev-root", "/nonexistent").empty());
}

// Restores the variable and the map set in code after each test.
class PortMapSource : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv(kPortMapVariable)) saved_ = old;
    clearPortMap();
  }
  void TearDown() override {
    if (saved_)
      ::setenv(kPortMapVariable, saved_->c_str(), 1);
    else
      ::unsetenv(kPortMapVariable);
    clearPortMap();
  }
  std::optional<std::string> saved_;
};

TEST_F(PortMapSource, EnvironmentNamesTheMap) {
  ::setenv(kPortMapVariable, "3=/tmp/a,1=/tmp/b", 1);
  EXPECT_EQ(devicePath(3), "/tmp/a");
  EXPECT_EQ(devicePath(1), "/tmp/b");
  EXPECT_EQ(devicePath(2), std::nullopt);
  EXPECT_EQ(listPorts(), (std::vector<int>{1, 3}));
}

TEST_F(PortMapSource, MalformedEnvironmentMapsNoPort) {
  ::setenv(kPortMapVariable, "1=/tmp/a,2", 1);
  EXPECT_TRUE(currentPortMap().empty());
  EXPECT_EQ(devicePath(1), std::nullopt);
}

TEST_F(PortMapSource, MapSetInCodeWinsUntilCleared) {
  ::setenv(kPortMapVariable, "1=/tmp/env", 1);
  setPortMap({{1, "/tmp/code"}, {7, "/tmp/seven"}});
  EXPECT_EQ(devicePath(1), "/tmp/code");
  EXPECT_EQ(listPorts(), (std::vector<int>{1, 7}));
  clearPortMap();
  EXPECT_EQ(devicePath(1), "/tmp/env");
}

}  // namespace
