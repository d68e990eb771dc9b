/*
 * Puts the two libraries behind their interfaces. Nevrall is opened by the first call made through
 * it, and its functions are then looked up by name; the display calls go straight to the linked
 * functions.
 */
#include "libraries.h"

#include <dlfcn.h>

#include "errors.h"

namespace vistrel {

namespace {

class NevrallLibrary : public NevrallApi {
 public:
  explicit NevrallLibrary(std::filesystem::path file) : file_(std::move(file)) {}
  ~NevrallLibrary() override {
    // Left loaded: the player thread may still run code of it.
  }

  // The function type comes from the declaration in nevrall.h through decltype, which does not
  // evaluate its operand, so nothing here has to link against Nevrall. The name in the string must
  // match the one in decltype, since the compiler cannot check it.
  int32_t qInitExt(ExtHeader* h, ExtRegionArray** r) override { return entry<decltype(&::qInitExt)>("qInitExt")(h, r); }
  int16_t qEnumSigns(int16_t* wh, int32_t i) override { return entry<decltype(&::qEnumSigns)>("qEnumSigns")(wh, i); }
  int32_t qInit(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d, intptr_t v5, intptr_t v6, DisplaySync* s,
                int32_t t) override {
    return entry<decltype(&::qInit)>("qInit")(a, b, c, d, v5, v6, s, t);
  }
  int32_t qParse(uint8_t* out, int16_t size, const char* m) override {
    return entry<decltype(&::qParse)>("qParse")(out, size, m);
  }
  int16_t qErrorCode() override { return entry<decltype(&::qErrorCode)>("qErrorCode")(); }
  int32_t qRun(const uint8_t* m, int16_t n) override { return entry<decltype(&::qRun)>("qRun")(m, n); }
  void qStop() override { entry<decltype(&::qStop)>("qStop")(); }
  int32_t qState() override { return entry<decltype(&::qState)>("qState")(); }

 private:
  // The handle is kept once the library has loaded, while the symbol is looked up on every call.
  // After a failed load handle_ stays null, so the next call tries again.
  template <class Fn>
  Fn entry(const char* name) {
    if (!handle_) {
      // RTLD_NOW resolves the library's own undefined symbols at once, so a missing one shows up
      // here as error 53 and not in the middle of a later call.
      handle_ = dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle_) throw com::Error::numbered(53, kErrorSource, "File not found: Nevrall");
    }
    void* fn = dlsym(handle_, name);
    if (!fn)
      throw com::Error::numbered(453, kErrorSource, std::string("Can't find DLL entry point ") + name + " in Nevrall");
    return reinterpret_cast<Fn>(fn);
  }

  std::filesystem::path file_;
  void* handle_ = nullptr;
};

// Has no state of its own: every instance drives the same display functions of the process.
class LinkedDisplay : public DisplayApi {
 public:
  int32_t InitStripeData(const uint8_t* b, int16_t n, int16_t i) override { return qdisplay::InitStripeData(b, n, i); }
  int32_t InitNewExt(ExtHeader* h, ExtRegionArray** r) override { return qdisplay::InitNewExt(h, r); }
  int32_t InitDisplay(int32_t w, DisplayBuffers* b, DisplayConfig* c, DisplaySync* s, DisplayExtBlock* e) override {
    return qdisplay::InitDisplay(w, b, c, s, e);
  }
  int32_t StartDisplay() override { return qdisplay::StartDisplay(); }
  int16_t StopDisplay() override { return qdisplay::StopDisplay(); }
};

}  // namespace

std::shared_ptr<NevrallApi> loadNevrall(const std::filesystem::path& folder) {
  return std::make_shared<NevrallLibrary>(folder / kNevrallFile);
}

std::shared_ptr<DisplayApi> linkedDisplay() { return std::make_shared<LinkedDisplay>(); }

}  // namespace vistrel
