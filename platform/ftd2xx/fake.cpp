/*
 * Simulates serial devices in memory: the host works through a FakeLink while a test holds the
 * same FakeDevice and feeds, inspects or breaks it. Both sides meet in the device's two byte
 * queues, its State and its failure settings, all guarded by the device's mutex. FakeDriver has a
 * separate mutex for the device list and releases it before taking a device's, so the two are not
 * held together.
 */
#include "fake.h"

#include <algorithm>
#include <utility>

namespace ftd2xx {

namespace {

char parityLetter(serial::Parity p) {
  switch (p) {
    case serial::Parity::None: return 'N';
    case serial::Parity::Odd: return 'O';
    case serial::Parity::Even: return 'E';
    case serial::Parity::Mark: return 'M';
    case serial::Parity::Space: return 'S';
  }
  return '?';
}

const char* stopText(serial::StopBits s) {
  return s == serial::StopBits::One ? "1" : s == serial::StopBits::OnePointFive ? "1.5" : "2";
}

}  // namespace

FakeDevice::FakeDevice(std::string description, std::string serialNumber)
    : info_{std::move(description), std::move(serialNumber)} {}

void FakeDevice::feed(std::string_view bytes) {
  std::lock_guard lock(mutex_);
  toHost_.append(bytes);
}

std::string FakeDevice::takeWritten() {
  std::lock_guard lock(mutex_);
  // Taking and emptying happen under one lock, so bytes written meanwhile show up in the next call
  // instead of getting lost.
  return std::exchange(fromHost_, {});
}

void FakeDevice::setOnWrite(std::function<void(FakeDevice&, std::string_view)> handler) {
  std::lock_guard lock(mutex_);
  onWrite_ = std::move(handler);
}

void FakeDevice::setRefuseOpen(bool refuse) {
  std::lock_guard lock(mutex_);
  refuseOpen_ = refuse;
}

// Device takes only negative link results as failures, so the code should be below zero; a
// positive one would pass for a byte count. Opening and closing do not look at it.
void FakeDevice::setFailure(int code) {
  std::lock_guard lock(mutex_);
  failure_ = code;
}

FakeDevice::State FakeDevice::state() const {
  // Returns a copy, so a test can examine it without the lock while the host goes on.
  std::lock_guard lock(mutex_);
  return state_;
}

class FakeLink final : public Link {
 public:
  explicit FakeLink(std::shared_ptr<FakeDevice> device) : d_(std::move(device)) {}
  // Clearing the open flag lets the next open succeed. The settings, the call log and both byte
  // queues stay as they were, so a test can still check them after the host has closed.
  ~FakeLink() override {
    std::lock_guard lock(d_->mutex_);
    d_->state_.open = false;
    d_->state_.calls.push_back("close");
  }

  int setBaudRate(uint32_t baud) override {
    return apply("baud " + std::to_string(baud), [&](FakeDevice::State& s) { s.baud = baud; });
  }
  int setLineProperty(uint8_t dataBits, serial::StopBits stop, serial::Parity parity, bool breakOn) override {
    std::string call = "line " + std::to_string(dataBits) + " " + parityLetter(parity) + " " + stopText(stop);
    if (breakOn) call += " break";
    return apply(call, [&](FakeDevice::State& s) {
      s.dataBits = dataBits;
      s.stopBits = stop;
      s.parity = parity;
      s.breakOn = breakOn;
    });
  }
  int setFlowControl(serial::Flow flow, uint8_t xon, uint8_t xoff) override {
    const char* name = flow == serial::Flow::None ? "none" : flow == serial::Flow::RtsCts ? "rtscts" : "xonxoff";
    return apply(std::string("flow ") + name, [&](FakeDevice::State& s) {
      s.flow = flow;
      // The characters count only under XON/XOFF; for other modes zeros are recorded, whatever the
      // caller passed.
      s.xonChar = flow == serial::Flow::XonXoff ? xon : 0;
      s.xoffChar = flow == serial::Flow::XonXoff ? xoff : 0;
    });
  }
  int setDtr(bool on) override {
    return apply(std::string("dtr ") + (on ? "1" : "0"), [&](FakeDevice::State& s) { s.dtr = on; });
  }
  int setRts(bool on) override {
    return apply(std::string("rts ") + (on ? "1" : "0"), [&](FakeDevice::State& s) { s.rts = on; });
  }
  int setLatencyTimer(uint8_t ms) override {
    return apply("latency " + std::to_string(ms), [&](FakeDevice::State& s) { s.latencyMs = ms; });
  }
  int setWriteTimeout(uint32_t ms) override {
    return apply("timeout " + std::to_string(ms), [&](FakeDevice::State& s) { s.writeTimeoutMs = ms; });
  }

  int readAvailable(uint8_t* buffer, std::size_t count) override {
    std::lock_guard lock(d_->mutex_);
    if (d_->failure_) return d_->failure_;
    // Hands over what is there without waiting: with 3 bytes queued and room for 512 it returns 3,
    // and the next call returns 0. Device::pullInput takes such a short result as the end of the
    // input.
    const std::size_t n = std::min(count, d_->toHost_.size());
    std::copy_n(d_->toHost_.begin(), n, buffer);
    d_->toHost_.erase(0, n);
    return static_cast<int>(n);
  }

  int write(const uint8_t* buffer, std::size_t count) override {
    std::function<void(FakeDevice&, std::string_view)> handler;
    const std::string bytes(reinterpret_cast<const char*>(buffer), count);
    {
      std::lock_guard lock(d_->mutex_);
      if (d_->failure_) return d_->failure_;
      d_->fromHost_ += bytes;
      handler = d_->onWrite_;
    }
    // Called on a copy of the handler after the lock is released: a handler that answers through
    // feed() locks the same mutex, which is not recursive, and would deadlock inside the block
    // above. On a played failure nothing is stored and the handler is not called.
    if (handler) handler(*d_, bytes);
    return static_cast<int>(count);
  }

  int purge(bool input, bool output) override {
    std::lock_guard lock(d_->mutex_);
    if (d_->failure_) return d_->failure_;
    if (input) {
      d_->toHost_.clear();
      d_->state_.calls.push_back("purge in");
    }
    // An output purge is only logged; fromHost_ keeps its bytes, so takeWritten still returns what
    // the host had sent.
    if (output) d_->state_.calls.push_back("purge out");
    return 0;
  }

  std::string errorText(int code) override { return "fake failure " + std::to_string(code); }

 private:
  // Shared path of the setters. A played failure returns before the change, so State and the call
  // log show only settings that took effect.
  template <typename Fn>
  int apply(const std::string& call, Fn change) {
    std::lock_guard lock(d_->mutex_);
    if (d_->failure_) return d_->failure_;
    change(d_->state_);
    d_->state_.calls.push_back(call);
    return 0;
  }

  std::shared_ptr<FakeDevice> d_;
};

std::shared_ptr<FakeDevice> FakeDriver::add(std::string description, std::string serialNumber) {
  std::lock_guard lock(mutex_);
  devices_.push_back(std::make_shared<FakeDevice>(std::move(description), std::move(serialNumber)));
  return devices_.back();
}

void FakeDriver::setListFails(bool fails) {
  std::lock_guard lock(mutex_);
  listFails_ = fails;
}

std::optional<std::vector<DeviceInfo>> FakeDriver::listDevices() {
  std::lock_guard lock(mutex_);
  if (listFails_) return std::nullopt;
  std::vector<DeviceInfo> list;
  // info_ is const, so it can be read without the device's own lock.
  for (const auto& d : devices_) list.push_back(d->info());
  return list;
}

std::unique_ptr<Link> FakeDriver::open(std::size_t index, Status& status) {
  std::shared_ptr<FakeDevice> device;
  {
    std::lock_guard lock(mutex_);
    if (listFails_) {
      status = Status::IoError;
      return nullptr;
    }
    if (index >= devices_.size()) {
      status = Status::DeviceNotFound;
      return nullptr;
    }
    // The shared pointer keeps the device alive once the list lock is gone.
    device = devices_[index];
  }
  std::lock_guard lock(device->mutex_);
  // A device is claimed by one opener at a time, as on the bus.
  if (device->refuseOpen_ || device->state_.open) {
    status = Status::DeviceNotOpened;
    return nullptr;
  }
  // State is not reset for a new session: opens and calls accumulate, and settings from an earlier
  // link remain until the host sets them again.
  device->state_.open = true;
  ++device->state_.opens;
  device->state_.calls.push_back("open");
  status = Status::Ok;
  return std::make_unique<FakeLink>(device);
}

}  // namespace ftd2xx
