/*
 * Drives real FTDI devices through libftdi1, loaded at run time. makeLibftdiDriver fills a table
 * of function pointers, and the driver built from it serves listing and opening, each with a fresh
 * library context. A listing frees its context before returning; a successful open hands it to a
 * LibftdiLink, which uses it for every transfer and setting and frees it at the end. Links refer
 * to the driver's table, so the driver must outlive them.
 */
#include "libftdi_driver.h"

#include <dlfcn.h>
// The library's own header, for its types and constants only: nothing is
// linked, every function comes through dlsym.
#include <ftdi.h>

#include <mutex>

namespace ftd2xx {

namespace {

// Taking the types from the header's declarations keeps the signatures in step with it. Code using
// the table does not test for null, because a driver is built only after loadApi has bound every
// entry.
struct Api {
  decltype(&::ftdi_new) newContext = nullptr;
  decltype(&::ftdi_free) freeContext = nullptr;
  decltype(&::ftdi_usb_find_all) findAll = nullptr;
  decltype(&::ftdi_list_free) listFree = nullptr;
  decltype(&::ftdi_usb_get_strings) getStrings = nullptr;
  decltype(&::ftdi_usb_open_dev) openDev = nullptr;
  decltype(&::ftdi_usb_close) closeDev = nullptr;
  decltype(&::ftdi_set_baudrate) setBaudrate = nullptr;
  decltype(&::ftdi_set_line_property2) setLineProperty = nullptr;
  decltype(&::ftdi_setflowctrl) setFlowCtrl = nullptr;
  decltype(&::ftdi_setflowctrl_xonxoff) setFlowCtrlXonXoff = nullptr;
  decltype(&::ftdi_setdtr) setDtr = nullptr;
  decltype(&::ftdi_setrts) setRts = nullptr;
  decltype(&::ftdi_set_latency_timer) setLatency = nullptr;
  decltype(&::ftdi_read_data) readData = nullptr;
  decltype(&::ftdi_write_data) writeData = nullptr;
  decltype(&::ftdi_tciflush) purgeInput = nullptr;
  decltype(&::ftdi_tcoflush) purgeOutput = nullptr;
  decltype(&::ftdi_get_error_string) errorString = nullptr;
};

// The cast drops all type checking, so the name must belong to the member it is paired with; a
// mix-up would compile and fail only when called.
template <typename Fn>
bool bind(void* lib, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(::dlsym(lib, name));
  return fn != nullptr;
}

// Binds every function or none. The library is never freed: a device may
// still be open when the process ends.
bool loadApi(const char* libraryName, Api& a) {
  // RTLD_NOW resolves the library's own symbols here, so an unusable library fails at load instead
  // of in the middle of a call. RTLD_LOCAL keeps its names out of later symbol lookups.
  void* lib = ::dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
  if (!lib) return false;
  // Stops at the first missing function, which can leave the table partly filled;
  // makeLibftdiDriver then discards it.
  return bind(lib, "ftdi_new", a.newContext) && bind(lib, "ftdi_free", a.freeContext) &&
         bind(lib, "ftdi_usb_find_all", a.findAll) && bind(lib, "ftdi_list_free", a.listFree) &&
         bind(lib, "ftdi_usb_get_strings", a.getStrings) && bind(lib, "ftdi_usb_open_dev", a.openDev) &&
         bind(lib, "ftdi_usb_close", a.closeDev) && bind(lib, "ftdi_set_baudrate", a.setBaudrate) &&
         bind(lib, "ftdi_set_line_property2", a.setLineProperty) && bind(lib, "ftdi_setflowctrl", a.setFlowCtrl) &&
         bind(lib, "ftdi_setflowctrl_xonxoff", a.setFlowCtrlXonXoff) && bind(lib, "ftdi_setdtr", a.setDtr) &&
         bind(lib, "ftdi_setrts", a.setRts) && bind(lib, "ftdi_set_latency_timer", a.setLatency) &&
         bind(lib, "ftdi_read_data", a.readData) && bind(lib, "ftdi_write_data", a.writeData) &&
         bind(lib, "ftdi_tciflush", a.purgeInput) && bind(lib, "ftdi_tcoflush", a.purgeOutput) &&
         bind(lib, "ftdi_get_error_string", a.errorString);
}

// Each read hands back what the chip has within this bound; the chip itself
// answers within its latency time.
constexpr int kUsbReadTimeoutMs = 100;
// libusb takes 0 as "no limit": a write timeout of 0 keeps the library's own.
constexpr int kDefaultWriteTimeoutMs = 5000;

// Owns a context whose device is already open. The destructor closes the USB device first, because
// that call still needs the context that is freed after it.
class LibftdiLink final : public Link {
 public:
  LibftdiLink(const Api& api, ftdi_context* ctx) : api_(api), ctx_(ctx) {
    ctx_->usb_read_timeout = kUsbReadTimeoutMs;
  }
  ~LibftdiLink() override {
    api_.closeDev(ctx_);
    api_.freeContext(ctx_);
  }

  int setBaudRate(uint32_t baud) override { return api_.setBaudrate(ctx_, static_cast<int>(baud)); }

  int setLineProperty(uint8_t dataBits, serial::StopBits stop, serial::Parity parity, bool breakOn) override {
    // Anything but 7 becomes 8 bits; Device::setLine refuses other lengths before they get here.
    const ftdi_bits_type bits = dataBits == 7 ? BITS_7 : BITS_8;
    const ftdi_stopbits_type sbit = stop == serial::StopBits::One            ? STOP_BIT_1
                                    : stop == serial::StopBits::OnePointFive ? STOP_BIT_15
                                                                             : STOP_BIT_2;
    ftdi_parity_type p = NONE;
    switch (parity) {
      case serial::Parity::None: p = NONE; break;
      case serial::Parity::Odd: p = ODD; break;
      case serial::Parity::Even: p = EVEN; break;
      case serial::Parity::Mark: p = MARK; break;
      case serial::Parity::Space: p = SPACE; break;
    }
    return api_.setLineProperty(ctx_, bits, sbit, p, breakOn ? BREAK_ON : BREAK_OFF);
  }

  int setFlowControl(serial::Flow flow, uint8_t xon, uint8_t xoff) override {
    switch (flow) {
      case serial::Flow::RtsCts: return api_.setFlowCtrl(ctx_, SIO_RTS_CTS_HS);
      case serial::Flow::XonXoff: return api_.setFlowCtrlXonXoff(ctx_, xon, xoff);
      // Leaves the switch for the call below, which turns off any handshake set earlier.
      case serial::Flow::None: break;
    }
    return api_.setFlowCtrl(ctx_, SIO_DISABLE_FLOW_CTRL);
  }

  int setDtr(bool on) override { return api_.setDtr(ctx_, on ? 1 : 0); }
  int setRts(bool on) override { return api_.setRts(ctx_, on ? 1 : 0); }
  int setLatencyTimer(uint8_t ms) override { return api_.setLatency(ctx_, ms); }

  int setWriteTimeout(uint32_t ms) override {
    // The context keeps the timeout as an int, so large values are capped: 250 stays 250, 0
    // becomes 5000, and 0xFFFFFFFF becomes INT32_MAX instead of turning negative. Nothing is sent
    // to the chip, so this cannot fail.
    ctx_->usb_write_timeout = ms == 0 ? kDefaultWriteTimeoutMs : static_cast<int>(std::min<uint32_t>(ms, INT32_MAX));
    return 0;
  }

  int readAvailable(uint8_t* buffer, std::size_t count) override {
    // The library takes and returns int counts, hence the cap. No data within the timeout gives 0,
    // not an error.
    return api_.readData(ctx_, buffer, static_cast<int>(std::min<std::size_t>(count, INT32_MAX)));
  }

  int write(const uint8_t* buffer, std::size_t count) override {
    return api_.writeData(ctx_, buffer, static_cast<int>(std::min<std::size_t>(count, INT32_MAX)));
  }

  int purge(bool input, bool output) override {
    int r = 0;
    if (input) r = api_.purgeInput(ctx_);
    // Skipped when the input purge failed, so that its error code is the one returned and the
    // library's text still belongs to it.
    if (r >= 0 && output) r = api_.purgeOutput(ctx_);
    return r;
  }

  // The code is ignored: the library keeps one text per context, for its latest error, so this has
  // to be asked before another call on the same context.
  std::string errorText(int) override {
    const char* text = api_.errorString(ctx_);
    return text ? text : "";
  }

 private:
  const Api& api_;
  ftdi_context* ctx_;
};

// Keeps its own copy of the table, as the one filled in makeLibftdiDriver is a local that ends
// with that function.
class LibftdiDriver final : public Driver {
 public:
  explicit LibftdiDriver(const Api& api) : api_(api) {}
  // Links keep a reference to the functions: a Device holds its driver.

  std::optional<std::vector<DeviceInfo>> listDevices() override {
    ftdi_context* ctx = api_.newContext();
    if (!ctx) return std::nullopt;
    // Stays null if the search fails before building a list, so the loop and the release below
    // have nothing to do.
    ftdi_device_list* list = nullptr;
    // Vendor and product 0: every FTDI default identity.
    int n = api_.findAll(ctx, &list, 0, 0);
    std::optional<std::vector<DeviceInfo>> result;
    if (n >= 0) {
      // Created even when no device was found: an empty list means none attached, while nullopt
      // means the search failed.
      result.emplace();
      for (ftdi_device_list* d = list; d; d = d->next) {
        char description[128] = {}, serialNumber[128] = {};
        // A device that cannot be asked (in use, no access) is still listed, without names.
        if (api_.getStrings(ctx, d->dev, nullptr, 0, description, sizeof description, serialNumber,
                            sizeof serialNumber) < 0) {
          // A failed query may already have filled one of the buffers, so both are cleared.
          description[0] = serialNumber[0] = '\0';
        }
        // Unnamed devices keep their place too, since open() counts through the same kind of list
        // by index.
        result->push_back({description, serialNumber});
      }
    }
    // The list goes before the context, whose USB session its devices belong to.
    if (list) api_.listFree(&list);
    api_.freeContext(ctx);
    return result;
  }

  // Expects status to be Ok on entry, as Device::openByIndex sets it; the check near the end
  // relies on that.
  std::unique_ptr<Link> open(std::size_t index, Status& status) override {
    ftdi_context* ctx = api_.newContext();
    if (!ctx) {
      status = Status::DeviceNotOpened;
      return nullptr;
    }
    ftdi_device_list* list = nullptr;
    int n = api_.findAll(ctx, &list, 0, 0);
    ftdi_device_list* d = list;
    // Ends at null when the index is past the end: with two devices, index 2 steps twice and gives
    // DeviceNotFound.
    for (std::size_t i = 0; d && i < index; ++i) d = d->next;
    int r = -1;
    if (n < 0) {
      status = Status::IoError;
    } else if (!d) {
      status = Status::DeviceNotFound;
    } else if ((r = api_.openDev(ctx, d->dev)) < 0) {
      status = Status::DeviceNotOpened;
    }
    // Only now, because openDev needed the device entry from the list.
    if (list) api_.listFree(&list);
    if (status != Status::Ok || r < 0) {
      if (status == Status::Ok) status = Status::DeviceNotOpened;
      api_.freeContext(ctx);
      return nullptr;
    }
    // From here the link owns the context; the failure paths above free it themselves.
    return std::make_unique<LibftdiLink>(api_, ctx);
  }

 private:
  const Api api_;
};

}  // namespace

std::shared_ptr<Driver> makeLibftdiDriver(const char* libraryName) {
  Api api;
  if (!loadApi(libraryName, api)) return nullptr;
  return std::make_shared<LibftdiDriver>(api);
}

std::shared_ptr<Driver> libftdiDriver() {
  // Initialised once, even with several threads calling. A failed load is kept as well: the result
  // stays null for the rest of the process and is not tried again.
  static const std::shared_ptr<Driver> driver = makeLibftdiDriver(kLibraryName);
  return driver;
}

}  // namespace ftd2xx
