/*
 * Puts timeouts, buffering and status codes on top of a driver's raw Link. A Device is opened
 * through the driver in use at that moment and keeps it; its calls go to the link, and check()
 * turns negative results into IoError and remembers their code and text. Incoming bytes first
 * collect in pending_, from which read() serves the caller and queueStatus() counts.
 */
#include "ftd2xx.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "libftdi_driver.h"

namespace ftd2xx {

namespace {

std::mutex driverMutex;
// Two levels of absence: no value means use libftdi, while a value holding a null pointer means an
// installed "no library" driver.
std::optional<std::shared_ptr<Driver>> installed;

}  // namespace

std::shared_ptr<Driver> driver() {
  {
    std::lock_guard lock(driverMutex);
    if (installed) return *installed;
  }
  // Reached with the lock released, so the library load on first use does not hold up
  // installDriver or removeDriver.
  return libftdiDriver();
}

void installDriver(std::shared_ptr<Driver> d) {
  std::lock_guard lock(driverMutex);
  installed = std::move(d);
}

void removeDriver() {
  std::lock_guard lock(driverMutex);
  installed.reset();
}

std::optional<std::vector<DeviceInfo>> listDevices() {
  auto d = driver();
  if (!d) return std::nullopt;
  return d->listDevices();
}

std::unique_ptr<Device> Device::openByIndex(std::size_t index, Status& status) {
  auto d = driver();
  if (!d) {
    status = Status::LibraryMissing;
    return nullptr;
  }
  // Needed before the call: LibftdiDriver::open writes status only on failure and tests it at the
  // end, so an old error left here would make a good open fail.
  status = Status::Ok;
  auto link = d->open(index, status);
  if (!link) {
    if (status == Status::Ok) status = Status::DeviceNotOpened;
    return nullptr;
  }
  return std::unique_ptr<Device>(new Device(std::move(d), std::move(link)));
}

std::unique_ptr<Device> Device::openBySerialNumber(std::string_view serialNumber, Status& status) {
  auto d = driver();
  if (!d) {
    status = Status::LibraryMissing;
    return nullptr;
  }
  auto devices = d->listDevices();
  if (!devices) {
    status = Status::IoError;
    return nullptr;
  }
  auto it = std::find_if(devices->begin(), devices->end(),
                         [&](const DeviceInfo& info) { return info.serialNumber == serialNumber; });
  // An empty serial number is refused because devices that could not be queried are listed with
  // empty names and would match it.
  if (serialNumber.empty() || it == devices->end()) {
    status = Status::DeviceNotFound;
    return nullptr;
  }
  return openByIndex(static_cast<std::size_t>(it - devices->begin()), status);
}

Device::Device(std::shared_ptr<Driver> driver, std::unique_ptr<Link> link)
    : driver_(std::move(driver)), link_(std::move(link)) {}

// The link must go before the driver, since a LibftdiLink refers to the function table inside its
// driver. close() ensures this, and driver_ is also declared before link_.
Device::~Device() { close(); }

void Device::close() {
  link_.reset();
  pending_.clear();
}

// Needs an open link. The text is fetched at once because libftdi describes the latest error of
// its context, not a given code. Success leaves the earlier error in place.
Status Device::check(int result) {
  if (result >= 0) return Status::Ok;
  lastError_ = result;
  lastErrorText_ = link_->errorText(result);
  return Status::IoError;
}

Status Device::setLine(const serial::LineSettings& line) {
  if (!link_) return Status::InvalidHandle;
  // The chip makes 7 or 8 data bits only.
  if (line.baud == 0 || line.dataBits < 7 || line.dataBits > 8) return Status::InvalidParameter;
  if (Status s = check(link_->setBaudRate(line.baud)); s != Status::Ok) return s;
  // breakOn_ is passed along so that changing the line does not end a break in progress.
  if (Status s = check(link_->setLineProperty(line.dataBits, line.stopBits, line.parity, breakOn_)); s != Status::Ok)
    return s;
  if (Status s = check(link_->setFlowControl(line.flow, line.xonChar, line.xoffChar)); s != Status::Ok) return s;
  // Stored only after all three steps succeeded; steps done before a failure are not rolled back
  // on the chip.
  line_ = line;
  return Status::Ok;
}

Status Device::setBaudRate(uint32_t baud) {
  if (!link_) return Status::InvalidHandle;
  if (baud == 0) return Status::InvalidParameter;
  if (Status s = check(link_->setBaudRate(baud)); s != Status::Ok) return s;
  line_.baud = baud;
  return Status::Ok;
}

Status Device::setTimeouts(uint32_t readMs, uint32_t writeMs) {
  if (!link_) return Status::InvalidHandle;
  if (Status s = check(link_->setWriteTimeout(writeMs)); s != Status::Ok) return s;
  // The read timeout stays here, as read() does the waiting itself; only the write timeout goes to
  // the link.
  readTimeoutMs_ = readMs;
  return Status::Ok;
}

Status Device::setLatencyTimer(uint8_t ms) {
  if (!link_) return Status::InvalidHandle;
  if (ms == 0) return Status::InvalidParameter;
  return check(link_->setLatencyTimer(ms));
}

Status Device::setDtr(bool on) { return link_ ? check(link_->setDtr(on)) : Status::InvalidHandle; }

Status Device::setRts(bool on) { return link_ ? check(link_->setRts(on)) : Status::InvalidHandle; }

Status Device::setBreak(bool on) {
  if (!link_) return Status::InvalidHandle;
  // Break shares one call with the word format, so the stored format is sent again with it.
  if (Status s = check(link_->setLineProperty(line_.dataBits, line_.stopBits, line_.parity, on)); s != Status::Ok)
    return s;
  breakOn_ = on;
  return Status::Ok;
}

// Reads until a chunk comes back short: 1200 waiting bytes arrive as 512, 512 and 176. Chunks
// received before a failure stay in pending_.
Status Device::pullInput() {
  uint8_t chunk[512];
  while (true) {
    int r = link_->readAvailable(chunk, sizeof chunk);
    if (r < 0) return check(r);
    pending_.insert(pending_.end(), chunk, chunk + r);
    if (static_cast<std::size_t>(r) < sizeof chunk) return Status::Ok;
  }
}

Status Device::read(uint8_t* buffer, std::size_t count, std::size_t& got) {
  got = 0;
  if (!link_) return Status::InvalidHandle;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(readTimeoutMs_);
  while (true) {
    if (pending_.size() < count) {
      if (Status s = pullInput(); s != Status::Ok) return s;
    }
    // The clock is checked after pulling, so a timeout of 0 still makes one attempt. Running out
    // of time is not an error: asking for 10 bytes when 4 arrive gives Ok with got = 4.
    if (pending_.size() >= count || std::chrono::steady_clock::now() >= deadline) break;
    // Keeps the loop from spinning when the link answers at once with nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  got = std::min(count, pending_.size());
  std::copy_n(pending_.begin(), got, buffer);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(got));
  return Status::Ok;
}

Status Device::write(const uint8_t* buffer, std::size_t count, std::size_t& written) {
  written = 0;
  if (!link_) return Status::InvalidHandle;
  int r = link_->write(buffer, count);
  if (r < 0) return check(r);
  written = static_cast<std::size_t>(r);
  return Status::Ok;
}

Status Device::queueStatus(std::size_t& inputBytes) {
  inputBytes = 0;
  if (!link_) return Status::InvalidHandle;
  // Moves the chip's bytes into pending_ so they can be counted; they stay there for the next
  // read.
  if (Status s = pullInput(); s != Status::Ok) return s;
  inputBytes = pending_.size();
  return Status::Ok;
}

Status Device::purge(Purge which) {
  if (!link_) return Status::InvalidHandle;
  const bool input = which != Purge::Output, output = which != Purge::Input;
  // Bytes already pulled count as input too; left here, they would reach the caller after the
  // purge.
  if (input) pending_.clear();
  return check(link_->purge(input, output));
}

}  // namespace ftd2xx
