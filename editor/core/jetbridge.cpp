#include "jetbridge.h"

#include "errorreport.h"
#include "jet.h"

namespace core {

basic::BasicError toBasicError(const jet::JetError& error) {
  return basic::BasicError(error.number(), QString::fromStdString(error.description()));
}

bool trapped(const QString& place, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const basic::BasicError& e) {
    reportError(place, e);
  } catch (const jet::JetError& e) {
    reportError(place, toBasicError(e));
  }
  return false;
}

int16_t int16Of(const jet::Value& value) { return basic::narrow<int16_t>(value.asInteger()); }
int32_t int32Of(const jet::Value& value) { return basic::narrow<int32_t>(value.asInteger()); }

}  // namespace core
