#pragma once
// The two libraries an ELED object drives, each behind an interface that
// tests replace with a recording fake. The real ones: Nevrall, loaded from
// the program folder at first need, and the display library linked in.
#include <filesystem>
#include <memory>
#include <string>

#include "records.h"

namespace vistrel {

class NevrallApi {
 public:
  virtual ~NevrallApi() = default;
  virtual int32_t qInitExt(ExtHeader* header, ExtRegionArray** regions) = 0;
  virtual int16_t qEnumSigns(int16_t* widthHeight, int32_t index) = 0;
  virtual int32_t qInit(uint8_t* frameA, uint8_t* colourA, uint8_t* frameB, uint8_t* colourB, intptr_t value5,
                        intptr_t value6, DisplaySync* sync, int32_t signType) = 0;
  virtual int32_t qParse(uint8_t* out, int16_t size, const char* markup) = 0;
  virtual int16_t qErrorCode() = 0;
  virtual int32_t qRun(const uint8_t* message, int16_t length) = 0;
  virtual void qStop() = 0;
  virtual int32_t qState() = 0;
};

class DisplayApi {
 public:
  virtual ~DisplayApi() = default;
  virtual int32_t InitStripeData(const uint8_t* bitmap, int16_t length, int16_t index) = 0;
  virtual int32_t InitNewExt(ExtHeader* header, ExtRegionArray** regions) = 0;
  virtual int32_t InitDisplay(int32_t hWnd, DisplayBuffers* buffers, DisplayConfig* config, DisplaySync* sync,
                              DisplayExtBlock* ext) = 0;
  virtual int32_t StartDisplay() = 0;
  virtual int16_t StopDisplay() = 0;
};

// The file name of Nevrall in a folder.
inline constexpr const char* kNevrallFile = "libNevrall.so";

// Nevrall from `folder`, loaded when a call first needs it. A library that
// does not load fails that call with error 53, a missing entry point with
// error 453 (source "Vistrel.ELED").
std::shared_ptr<NevrallApi> loadNevrall(const std::filesystem::path& folder);
// The display library of this process.
std::shared_ptr<DisplayApi> linkedDisplay();

}  // namespace vistrel
