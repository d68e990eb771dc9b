#pragma once
// The emulator's classes. ELED plays a sign message through Nevrall and
// has the display library draw it into the client's window; its two
// interfaces, _ELED and _Emulator, share one set of properties. Emulator
// only gives _Emulator a class of its own and does nothing; FlipDot has no
// members.
#include <memory>
#include <optional>
#include <string>

#include "StripeTables.h"
#include "dispatch.h"
#include "libraries.h"
#include "records.h"

namespace vistrel {

struct ELEDProperties {
  int32_t hWnd = 0;
  int32_t DotSizeX = 3, DotSizeY = 3;
  int32_t DotSpacingX = 1, DotSpacingY = 1;
  int32_t DotRoundNessX = 3, DotRoundNessY = 3;
  int32_t DotOnColor = 0x0080FF;
  int32_t DotOffColor = 0x202020;
  int32_t DotBackColor = 0;
  int32_t SignTop = 0, SignLeft = 0;
  int32_t SignWidth = 128, SignHeight = 17;
  std::string SignMsg = "{\\mode3\\rw32\\rh 123 \\fs Corvane Voraduvo \\fs\\sl Marvex Sign Emulator}";
  int32_t ColorLeft = 0, ColorRight = 0;
  int32_t ColourPanelWidth = 0;
  int32_t Justification = 0;
  int32_t StripeType = 0;
};

class ELED : public com::DispatchObject {
 public:
  ELED(std::shared_ptr<NevrallApi> nevrall, std::shared_ptr<DisplayApi> display);
  ~ELED() override;

  // The stored properties; a put only stores.
  ELEDProperties& properties() { return p_; }
  const ELEDProperties& properties() const { return p_; }

  // _Emulator
  int32_t DisplayWidth() const;
  int32_t DisplayHeight() const;
  // Stores the text; while bound, a text that is not empty replaces the
  // playing message at once.
  void setSignMessage(const std::string& markup);
  // Empty, or Nevrall's error code as an I4 when the message did not compile.
  com::Variant StartEmulator();
  com::Variant StopEmulator();

  bool running() const { return running_; }
  const EmulationRecords& records() const { return rec_; }
  const std::optional<StripeTables::StripeBitmapTable>& stripeTable() const { return stripes_; }

  // The dispatch of both interfaces.
  com::Variant get(com::DispId id) override;
  void put(com::DispId id, const com::Variant& value) override;
  com::Variant invoke(com::DispId id, std::span<const com::Variant> args) override;
  void release() override;

 private:
  int16_t FindSignType(int32_t width, int32_t height);
  void stopPlayer();
  // Compiles SignMsg and plays it: Empty, or the error code of a failed compile.
  com::Variant compileAndPlay();
  int32_t* i4Property(com::DispId id);

  std::shared_ptr<NevrallApi> nevrall_;
  std::shared_ptr<DisplayApi> display_;
  ELEDProperties p_;
  EmulationRecords rec_;
  bool running_ = false;
  std::optional<StripeTables::StripeBitmapTable> stripes_;
  StripeTables::StripeBitmap working_;
};

class Emulator : public com::DispatchObject {
 public:
  com::Variant get(com::DispId id) override;
  void put(com::DispId, const com::Variant&) override {}
  com::Variant invoke(com::DispId, std::span<const com::Variant>) override { return {}; }
};

class FlipDot : public com::DispatchObject {
 public:
  com::Variant get(com::DispId) override { throw com::Error(com::kMemberNotFound); }
  void put(com::DispId, const com::Variant&) override { throw com::Error(com::kMemberNotFound); }
  com::Variant invoke(com::DispId, std::span<const com::Variant>) override { throw com::Error(com::kMemberNotFound); }
};

// PATH with `folder` in front, joined by ':'; an absent or empty PATH is
// unchanged (nullopt).
std::optional<std::string> pathWithFolder(const std::string& folder, const char* path);

}  // namespace vistrel
