#pragma once
// Typed references to an emulator object: ELED is the class's default
// interface _ELED, Emulator its _Emulator. Calls go early bound, by dispatch
// id; both are counted references to the one object in its server process,
// and the object ends when the last reference to it goes.
#include <string>

#include "client.h"

// _ELED's 32-bit integer properties, every one a get and a put.
#define VISTREL_ELED_I4_PROPERTIES(X)                                                      \
  X(hWnd) X(DotSizeX) X(DotSizeY) X(DotSpacingX) X(DotSpacingY) X(DotRoundNessX)          \
  X(DotRoundNessY) X(DotOnColor) X(DotOffColor) X(DotBackColor) X(SignTop) X(SignLeft)     \
  X(SignWidth) X(SignHeight) X(ColorLeft) X(ColorRight) X(ColourPanelWidth) X(Justification) \
  X(StripeType)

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

#define VISTREL_ELED_I4(name) \
  int32_t name() const;         \
  void set##name(int32_t v) const;
  VISTREL_ELED_I4_PROPERTIES(VISTREL_ELED_I4)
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
