#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "fake.h"
#include "ftd2xx.h"
#include "libftdi_driver.h"

namespace {

using namespace ftd2xx;
using Clock = std::chrono::steady_clock;

// A fake driver with two base stations and another FTDI device, installed
// for one test.
class FakeDevices : public testing::Test {
 protected:
  void SetUp() override {
    driver_ = std::make_shared<FakeDriver>();
    first_ = driver_->add("Pavix Base Station", "PX0001");
    other_ = driver_->add("FT232R USB UART", "A9XYZ");
    second_ = driver_->add("Pavix Base Station", "PX0002");
    installDriver(driver_);
  }
  void TearDown() override { removeDriver(); }

  std::unique_ptr<Device> open(std::size_t index) {
    Status status = Status::IoError;
    auto device = Device::openByIndex(index, status);
    EXPECT_EQ(status, Status::Ok);
    return device;
  }

  std::shared_ptr<FakeDriver> driver_;
  std::shared_ptr<FakeDevice> first_, other_, second_;
};

std::string readAll(Device& device, std::size_t count) {
  std::string out(count, '\0');
  std::size_t got = 0;
  EXPECT_EQ(device.read(reinterpret_cast<uint8_t*>(out.data()), count, got), Status::Ok);
  out.resize(got);
  return out;
}

Status writeAll(Device& device, std::string_view bytes) {
  std::size_t written = 0;
  Status s = device.write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), written);
  if (s == Status::Ok) {
    EXPECT_EQ(written, bytes.size());
  }
  return s;
}

TEST_F(FakeDevices, ListsDevicesInIndexOrder) {
  auto list = listDevices();
  ASSERT_TRUE(list);
  EXPECT_EQ(*list, (std::vector<DeviceInfo>{{"Pavix Base Station", "PX0001"},
                                            {"FT232R USB UART", "A9XYZ"},
                                            {"Pavix Base Station", "PX0002"}}));
  driver_->setListFails(true);
  EXPECT_EQ(listDevices(), std::nullopt);
}

TEST_F(FakeDevices, OpensTheDeviceAtTheIndexGiven) {
  // The second base station, not the first device of that description.
  auto device = open(2);
  ASSERT_TRUE(device);
  EXPECT_TRUE(second_->state().open);
  EXPECT_FALSE(first_->state().open);

  Status status = Status::Ok;
  EXPECT_FALSE(Device::openByIndex(3, status));
  EXPECT_EQ(status, Status::DeviceNotFound);
  // A device is open once at a time.
  EXPECT_FALSE(Device::openByIndex(2, status));
  EXPECT_EQ(status, Status::DeviceNotOpened);
  device->close();
  EXPECT_FALSE(second_->state().open);
  EXPECT_TRUE(open(2));
  EXPECT_EQ(second_->state().opens, 2);
}

TEST_F(FakeDevices, OpensBySerialNumber) {
  Status status = Status::IoError;
  auto device = Device::openBySerialNumber("PX0002", status);
  EXPECT_EQ(status, Status::Ok);
  ASSERT_TRUE(device);
  EXPECT_TRUE(second_->state().open);
  for (const char* serial : {"PX0003", ""}) {
    EXPECT_FALSE(Device::openBySerialNumber(serial, status));
    EXPECT_EQ(status, Status::DeviceNotFound);
  }
  first_->setRefuseOpen(true);
  EXPECT_FALSE(Device::openBySerialNumber("PX0001", status));
  EXPECT_EQ(status, Status::DeviceNotOpened);
}

TEST_F(FakeDevices, FullLineSettingsReachTheDeviceAtEveryOpen) {
  serial::LineSettings first;
  first.baud = 19200;
  first.dataBits = 7;
  first.parity = serial::Parity::Even;
  first.stopBits = serial::StopBits::Two;
  first.flow = serial::Flow::XonXoff;
  {
    auto device = open(0);
    ASSERT_EQ(device->setLine(first), Status::Ok);
  }
  serial::LineSettings second;
  second.baud = 312500;
  {
    auto device = open(0);
    ASSERT_EQ(device->setLine(second), Status::Ok);
    EXPECT_EQ(device->line(), second);
  }
  auto s = first_->state();
  EXPECT_EQ(s.baud, 312500u);
  EXPECT_EQ(s.dataBits, 8);
  EXPECT_EQ(s.parity, serial::Parity::None);
  EXPECT_EQ(s.stopBits, serial::StopBits::One);
  EXPECT_EQ(s.flow, serial::Flow::None);
  EXPECT_EQ(s.calls, (std::vector<std::string>{"open", "baud 19200", "line 7 E 2", "flow xonxoff", "close", "open",
                                               "baud 312500", "line 8 N 1", "flow none", "close"}));
}

TEST_F(FakeDevices, RefusesSettingsTheChipCannotMake) {
  auto device = open(0);
  serial::LineSettings line;
  for (uint8_t bits : {5, 6, 9}) {
    line.dataBits = bits;
    EXPECT_EQ(device->setLine(line), Status::InvalidParameter);
  }
  EXPECT_EQ(device->setBaudRate(0), Status::InvalidParameter);
  EXPECT_EQ(device->setLatencyTimer(0), Status::InvalidParameter);
  EXPECT_EQ(first_->state().calls, std::vector<std::string>{"open"});
}

TEST_F(FakeDevices, BreakKeepsTheLineSettings) {
  auto device = open(0);
  serial::LineSettings line;
  line.dataBits = 7;
  line.parity = serial::Parity::Odd;
  ASSERT_EQ(device->setLine(line), Status::Ok);
  ASSERT_EQ(device->setBreak(true), Status::Ok);
  EXPECT_TRUE(first_->state().breakOn);
  ASSERT_EQ(device->setBreak(false), Status::Ok);
  auto calls = first_->state().calls;
  EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
            (std::vector<std::string>{"line 7 O 1 break", "line 7 O 1"}));
}

TEST_F(FakeDevices, ModemLinesAndLatency) {
  auto device = open(0);
  EXPECT_EQ(device->setLatencyTimer(1), Status::Ok);
  EXPECT_EQ(device->setRts(true), Status::Ok);
  EXPECT_EQ(device->setDtr(true), Status::Ok);
  auto s = first_->state();
  EXPECT_EQ(s.latencyMs, 1);
  EXPECT_TRUE(s.rts);
  EXPECT_TRUE(s.dtr);
}

TEST_F(FakeDevices, ReadWaitsUpToItsTimeout) {
  auto device = open(0);
  ASSERT_EQ(device->setTimeouts(30, 0), Status::Ok);
  const auto start = Clock::now();
  EXPECT_EQ(readAll(*device, 4), "");
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(30));
  first_->feed("ab");
  EXPECT_EQ(readAll(*device, 4), "ab");

  ASSERT_EQ(device->setTimeouts(0, 0), Status::Ok);
  first_->feed("c");
  EXPECT_EQ(readAll(*device, 4), "c");
  EXPECT_EQ(readAll(*device, 4), "");
}

TEST_F(FakeDevices, ReadGathersBytesArrivingDuringTheWait) {
  auto device = open(0);
  ASSERT_EQ(device->setTimeouts(2000, 0), Status::Ok);
  std::thread far([&] {
    for (const char* piece : {"0123", "4567", "89AB"}) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      first_->feed(piece);
    }
  });
  EXPECT_EQ(readAll(*device, 12), "0123456789AB");
  far.join();
}

TEST_F(FakeDevices, FarEndAnswersWrites) {
  first_->setOnWrite([](FakeDevice& d, std::string_view bytes) {
    if (bytes == "\xB6") d.feed("\xD4");
  });
  auto device = open(0);
  ASSERT_EQ(device->setTimeouts(100, 0), Status::Ok);
  ASSERT_EQ(writeAll(*device, "\xB6"), Status::Ok);
  EXPECT_EQ(readAll(*device, 1), "\xD4");
  EXPECT_EQ(first_->takeWritten(), "\xB6");
  EXPECT_EQ(first_->takeWritten(), "");
}

TEST_F(FakeDevices, QueueStatusCountsUnreadBytesAndPurgeDropsThem) {
  auto device = open(0);
  first_->feed("hello");
  std::size_t queued = 0;
  ASSERT_EQ(device->queueStatus(queued), Status::Ok);
  EXPECT_EQ(queued, 5u);
  EXPECT_EQ(readAll(*device, 2), "he");  // counted bytes are still read
  ASSERT_EQ(device->queueStatus(queued), Status::Ok);
  EXPECT_EQ(queued, 3u);
  first_->feed("!");
  ASSERT_EQ(device->purge(Purge::Both), Status::Ok);
  ASSERT_EQ(device->queueStatus(queued), Status::Ok);
  EXPECT_EQ(queued, 0u);
  auto calls = first_->state().calls;
  EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
            (std::vector<std::string>{"purge in", "purge out"}));
}

TEST_F(FakeDevices, DriverFailuresCarryTheirCode) {
  auto device = open(0);
  first_->setFailure(-7);
  EXPECT_EQ(writeAll(*device, "x"), Status::IoError);
  EXPECT_EQ(device->lastError(), -7);
  EXPECT_EQ(device->lastErrorText(), "fake failure -7");
  std::size_t got = 1;
  uint8_t byte = 0;
  EXPECT_EQ(device->read(&byte, 1, got), Status::IoError);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(device->setLine(serial::LineSettings{}), Status::IoError);
  EXPECT_EQ(first_->takeWritten(), "");
}

TEST_F(FakeDevices, ClosedDeviceRefusesEverything) {
  auto device = open(0);
  device->close();
  device->close();
  EXPECT_FALSE(device->isOpen());
  std::size_t n = 0;
  uint8_t byte = 0;
  EXPECT_EQ(device->read(&byte, 1, n), Status::InvalidHandle);
  EXPECT_EQ(device->write(&byte, 1, n), Status::InvalidHandle);
  EXPECT_EQ(device->setLine(serial::LineSettings{}), Status::InvalidHandle);
  EXPECT_EQ(device->queueStatus(n), Status::InvalidHandle);
}

TEST(MissingLibrary, NoDevicesAndNoMessage) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(makeLibftdiDriver("libftdi1-absent.so.9"), nullptr);
  installDriver(nullptr);
  EXPECT_EQ(listDevices(), std::nullopt);
  Status status = Status::Ok;
  EXPECT_FALSE(Device::openByIndex(0, status));
  EXPECT_EQ(status, Status::LibraryMissing);
  EXPECT_FALSE(Device::openBySerialNumber("PX0001", status));
  EXPECT_EQ(status, Status::LibraryMissing);
  removeDriver();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Libftdi, BindsEveryFunctionOfTheInstalledLibrary) {
  void* lib = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!lib) GTEST_SKIP() << kLibraryName << " is not installed";
  ::dlclose(lib);
  EXPECT_NE(makeLibftdiDriver(kLibraryName), nullptr);
}

}  // namespace
