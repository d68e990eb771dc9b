/*
 * Each getter, setter or method here becomes one get, put or call on obj_ with a fixed dispatch
 * id, and getters convert the result to its C++ type. ELED::create makes the object and emulator()
 * asks that same object for its second interface, so what one wrapper stores the other can read.
 * Nothing is cached, and the setters are const because they change the object behind obj_ and not
 * the wrapper.
 */
#include "eled_client.h"

#include "typelib.h"

namespace vistrel::client {

namespace d = dispid;

ELED ELED::create() {
  ELED e;
  e.obj_ = com::Object::create(kClsidELED);
  return e;
}

// Expands to a getter and a setter for each listed name, such as SignTop() and setSignTop(v). A
// name added to the list needs a dispid constant of the same spelling, or this does not compile.
#define VISTREL_ELED_I4(name)                                                   \
  int32_t ELED::name() const { return obj_.get(d::name).toI4(); }               \
  void ELED::set##name(int32_t v) const { obj_.put(d::name, v); }
VISTREL_ELED_I4_PROPERTIES(VISTREL_ELED_I4)
#undef VISTREL_ELED_I4

std::string ELED::SignMsg() const { return obj_.get(d::SignMsg).toString(); }
void ELED::setSignMsg(const std::string& markup) const { obj_.put(d::SignMsg, markup); }

Emulator ELED::emulator() const { return Emulator(obj_.queryInterface("_Emulator")); }

std::string Emulator::SignMessage() const { return obj_.get(d::EmuSignMessage).toString(); }
void Emulator::setSignMessage(const std::string& m) const { obj_.put(d::EmuSignMessage, m); }
int32_t Emulator::Top() const { return obj_.get(d::EmuTop).toI4(); }
void Emulator::setTop(int32_t v) const { obj_.put(d::EmuTop, v); }
int32_t Emulator::Left() const { return obj_.get(d::EmuLeft).toI4(); }
void Emulator::setLeft(int32_t v) const { obj_.put(d::EmuLeft, v); }
int32_t Emulator::SignWidth() const { return obj_.get(d::EmuSignWidth).toI4(); }
void Emulator::setSignWidth(int32_t v) const { obj_.put(d::EmuSignWidth, v); }
int32_t Emulator::SignHeight() const { return obj_.get(d::EmuSignHeight).toI4(); }
void Emulator::setSignHeight(int32_t v) const { obj_.put(d::EmuSignHeight, v); }
int32_t Emulator::DisplayHeight() const { return obj_.get(d::EmuDisplayHeight).toI4(); }
int32_t Emulator::DisplayWidth() const { return obj_.get(d::EmuDisplayWidth).toI4(); }
int32_t Emulator::hWnd() const { return obj_.get(d::EmuhWnd).toI4(); }
void Emulator::sethWnd(int32_t v) const { obj_.put(d::EmuhWnd, v); }
com::Variant Emulator::StartEmulator() const { return obj_.call(d::StartEmulator); }
com::Variant Emulator::StopEmulator() const { return obj_.call(d::StopEmulator); }

}  // namespace vistrel::client
