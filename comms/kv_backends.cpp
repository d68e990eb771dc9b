// The two backends of the tty layer: COM ports through platform/serial and
// FTDI USB base stations through platform/ftd2xx. Both build the line from
// the layer's UART codes at every open and keep the moment each write will
// have left the line, so that the drain wait can sleep until then.
#include <cerrno>
#include <cstdio>
#include <memory>

#include "ftd2xx.h"
#include "kv_clock.h"
#include "kv_tty.h"
#include "line.h"
#include "port.h"

namespace kelvarin {

namespace {

void failed(const char* what, unsigned long code) { std::printf("*** %s: %lu\n", what, code); }
int notImplemented(int code) {
  std::printf("*** ioctl %d not implemented\n", code);
  return -1;
}
int controlFailed(int code, unsigned long error) {
  std::printf("*** ioctl %d failed %lu\n", code, error);
  return -1;
}

std::optional<serial::LineSettings> lineOf(const TtySlot& slot) {
  return serial::lineFromUartCodes(slot.baud, slot.wordCode, slot.stopCode, slot.parityCode, slot.handshake);
}

void swapMarkSpace(serial::LineSettings& line) {
  if (line.parity == serial::Parity::Mark)
    line.parity = serial::Parity::Space;
  else if (line.parity == serial::Parity::Space)
    line.parity = serial::Parity::Mark;
}

class ComBackend final : public PortBackend {
 public:
  int open(int index, const char*, const TtySlot& slot) override {
    if (index < 0 || index >= kBackendSlots || ports_[index].isOpen()) return -1;
    serial::Port& port = ports_[index];
    if (!port.openCom(index + 1)) {
      failed("CreateFile", static_cast<unsigned long>(port.lastError()));
      return -1;
    }
    std::optional<serial::LineSettings> line = lineOf(slot);
    if (!line || !port.setLine(*line)) {
      failed("SetCommState", static_cast<unsigned long>(line ? port.lastError() : EINVAL));
      port.close();
      return -1;
    }
    clocks_[index].setLine(*line);
    return index;
  }
  int close(int index) override {
    if (!valid(index)) return -1;
    ports_[index].close();
    return index;
  }
  int read(int index, uint8_t* buffer, std::size_t count) override {
    if (!valid(index)) return -1;
    int n = ports_[index].read(buffer, count, engineClock().readTimeoutMs(count));
    if (n < 0) failed("ReadFile", static_cast<unsigned long>(ports_[index].lastError()));
    return n;
  }
  int write(int index, const uint8_t* buffer, std::size_t count) override {
    if (!valid(index)) return -1;
    clocks_[index].noteWrite(count);
    // One millisecond a byte, as the line's write timeout.
    int n = ports_[index].write(buffer, count, static_cast<int>(count) + 1);
    if (n < 0) failed("WriteFile", static_cast<unsigned long>(ports_[index].lastError()));
    return n;
  }
  int control(int index, int code) override {
    if (!valid(index)) return -1;
    serial::Port& port = ports_[index];
    auto result = [&](bool ok) { return ok ? 0 : controlFailed(code, static_cast<unsigned long>(port.lastError())); };
    switch (code) {
      case kDrain: clocks_[index].waitDone(); return 0;
      case kDtrOn: return result(port.setDtr(true));
      case kDtrOff: return result(port.setDtr(false));
      case kRtsOn: return result(port.setRts(true));
      case kRtsOff: return result(port.setRts(false));
      case kBreakOn: return result(port.setBreak(true));
      case kBreakOff: return result(port.setBreak(false));
      // Only what came in is thrown away: a port just opened has nothing of its
      // own left to send (closing a UART drains it), while on a pseudo-terminal
      // an output flush discards what the far end has not read yet, such as the
      // speed answer written just before the reopen at the new speed.
      case kPurgeAll: return result(port.purge(serial::Purge::Input));
      case kPurgeReads:
      case kPurgeWrites: return 0;  // nothing is pending: every transfer here is synchronous
      case kInputQueue: {
        int n = port.inputQueued();
        return n < 0 ? controlFailed(code, static_cast<unsigned long>(port.lastError())) : n;
      }
      case kOutputQueue: {
        int n = port.outputQueued();
        return n < 0 ? controlFailed(code, static_cast<unsigned long>(port.lastError())) : n;
      }
      case kSwapMarkSpace: {
        serial::LineSettings line = port.line();
        if (line.parity != serial::Parity::Mark && line.parity != serial::Parity::Space) return 0;
        swapMarkSpace(line);
        return result(port.setLine(line));
      }
      default: return notImplemented(code);
    }
  }

 private:
  bool valid(int index) const { return index >= 0 && index < kBackendSlots && ports_[index].isOpen(); }
  serial::Port ports_[kBackendSlots];
  serial::TransmitClock clocks_[kBackendSlots];
};

class FtdiBackend final : public PortBackend {
 public:
  int open(int index, const char* deviceText, const TtySlot& slot) override {
    if (index < 0 || index >= kBackendSlots || devices_[index]) return -1;
    ftd2xx::Status status = ftd2xx::Status::Ok;
    std::unique_ptr<ftd2xx::Device> device = deviceText
                                                 ? ftd2xx::Device::openBySerialNumber(deviceText, status)
                                                 : ftd2xx::Device::openByIndex(static_cast<size_t>(index), status);
    if (!device) return -1;
    if (device->setLatencyTimer(1) != ftd2xx::Status::Ok) return -1;
    std::optional<serial::LineSettings> line = lineOf(slot);
    if (!line || line->flow == serial::Flow::RtsCts) return -1;  // the base stations have no RTS/CTS
    // The whole line at every open, so a reopen at a new speed keeps no
    // stale word length or parity.
    if (device->setLine(*line) != ftd2xx::Status::Ok) {
      failed("SetCommState", static_cast<unsigned long>(device->lastError()));
      return -1;
    }
    if (device->setTimeouts(100, 0) != ftd2xx::Status::Ok) {
      failed("SetCommTimeouts", static_cast<unsigned long>(device->lastError()));
      return -1;
    }
    device->setRts(true);
    device->setDtr(true);
    clocks_[index].setLine(*line);
    devices_[index] = std::move(device);
    return index;
  }
  int close(int index) override {
    if (!valid(index)) return -1;
    devices_[index].reset();
    engineClock().sleepMs(1000);  // the base station needs the pause before it can be opened again
    return index;
  }
  int read(int index, uint8_t* buffer, std::size_t count) override {
    if (!valid(index)) return -1;
    std::size_t got = 0;
    if (devices_[index]->read(buffer, count, got) != ftd2xx::Status::Ok) {
      failed("ReadFile", static_cast<unsigned long>(devices_[index]->lastError()));
      return -1;
    }
    return static_cast<int>(got);
  }
  int write(int index, const uint8_t* buffer, std::size_t count) override {
    if (!valid(index)) return -1;
    clocks_[index].noteWrite(count);
    std::size_t written = 0;
    if (devices_[index]->write(buffer, count, written) != ftd2xx::Status::Ok && written == 0) {
      failed("WriteFile", static_cast<unsigned long>(devices_[index]->lastError()));
      return -1;
    }
    return static_cast<int>(written);
  }
  int control(int index, int code) override {
    if (!valid(index)) return -1;
    ftd2xx::Device& d = *devices_[index];
    auto result = [&](ftd2xx::Status s) {
      return s == ftd2xx::Status::Ok ? 0 : controlFailed(code, static_cast<unsigned long>(d.lastError()));
    };
    switch (code) {
      case kDrain: clocks_[index].waitDone(); return 0;
      case kBreakOn: return result(d.setBreak(true));
      case kBreakOff: return result(d.setBreak(false));
      case kPurgeAll: return result(d.purge(ftd2xx::Purge::Both));
      case kPurgeReads:
      case kPurgeWrites: return 0;
      case kInputQueue: {
        std::size_t n = 0;
        if (d.queueStatus(n) != ftd2xx::Status::Ok) return controlFailed(code, static_cast<unsigned long>(d.lastError()));
        return static_cast<int>(n);
      }
      case kOutputQueue: return 0;  // the chip sends what it is given at once
      case kSwapMarkSpace: {
        serial::LineSettings line = d.line();
        if (line.parity != serial::Parity::Mark && line.parity != serial::Parity::Space) return 0;
        swapMarkSpace(line);
        return result(d.setLine(line));
      }
      default: return notImplemented(code);
    }
  }

 private:
  bool valid(int index) const { return index >= 0 && index < kBackendSlots && devices_[index]; }
  std::unique_ptr<ftd2xx::Device> devices_[kBackendSlots];
  serial::TransmitClock clocks_[kBackendSlots];
};

}  // namespace

std::unique_ptr<PortBackend> makeComBackend() { return std::make_unique<ComBackend>(); }
std::unique_ptr<PortBackend> makeFtdiBackend() { return std::make_unique<FtdiBackend>(); }

}  // namespace kelvarin
