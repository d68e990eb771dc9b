#pragma once
// Typed references to an emulator object: ELED is the class's default
// interface _ELED, Emulator its _Emulator. Calls go early bound, by dispatch
// id; both are counted references to the one object in its server process,
// and the object ends when the last reference to it goes.
#include <string>

#include "client.h"

namespace vistrel::client {

class Emulator;

// _ELED
class ELED {
 public:
  ELED() = default;
  // A new ELED object, created by class id.
  static ELED create();

  explicit operator bool() const { return bool(obj_); }
  void reset() { obj_.reset(); }

#define VISTREL_ELED_I4(name)     \
  int32_t name() const;           \
  void set##name(int32_t v) const;
  VISTREL_ELED_I4(hWnd)
  VISTREL_ELED_I4(DotSizeX)
  VISTREL_ELED_I4(DotSizeY)
  VISTREL_ELED_I4(DotSpacingX)
  VISTREL_ELED_I4(DotSpacingY)
  VISTREL_ELED_I4(DotRoundNessX)
  VISTREL_ELED_I4(DotRoundNessY)
  VISTREL_ELED_I4(DotOnColor)
  VISTREL_ELED_I4(DotOffColor)
  VISTREL_ELED_I4(DotBackColor)
  VISTREL_ELED_I4(SignTop)
  VISTREL_ELED_I4(SignLeft)
  VISTREL_ELED_I4(SignWidth)
  VISTREL_ELED_I4(SignHeight)
  VISTREL_ELED_I4(ColorLeft)
  VISTREL_ELED_I4(ColorRight)
  VISTREL_ELED_I4(ColourPanelWidth)
  VISTREL_ELED_I4(Justification)
  VISTREL_ELED_I4(StripeType)
#undef VISTREL_ELED_I4
  std::string SignMsg() const;
  void setSignMsg(const std::string& markup) const;

  // The same object through _Emulator.
  Emulator emulator() const;
  const com::Object& object() const { return obj_; }

 private:
  com::Object obj_;
};

// _Emulator
class Emulator {
 public:
  Emulator() = default;
  explicit Emulator(com::Object obj) : obj_(std::move(obj)) {}

  explicit operator bool() const { return bool(obj_); }
  void reset() { obj_.reset(); }

  std::string SignMessage() const;
  void setSignMessage(const std::string& markup) const;
  int32_t Top() const;
  void setTop(int32_t v) const;
  int32_t Left() const;
  void setLeft(int32_t v) const;
  int32_t SignWidth() const;
  void setSignWidth(int32_t v) const;
  int32_t SignHeight() const;
  void setSignHeight(int32_t v) const;
  int32_t DisplayHeight() const;
  int32_t DisplayWidth() const;
  int32_t hWnd() const;
  void sethWnd(int32_t v) const;
  com::Variant StartEmulator() const;
  com::Variant StopEmulator() const;

  const com::Object& object() const { return obj_; }

 private:
  com::Object obj_;
};

}  // namespace vistrel::client
