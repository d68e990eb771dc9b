#pragma once
// The bridge between the database layer and the editor's traps: an engine
// failure becomes the editor's trapped failure, field values are narrowed to
// the editor's widths, and a trapped step reports what it throws.
#include "basic.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace jet {
class JetError;
class Value;
}  // namespace jet

namespace core {

// A trapped failure of a database or of a reading step: reported with the
// place text. Returns false when fn failed.
bool trapped(const QString& place, const std::function<void()>& fn);
// An engine failure as the editor's trapped failure.
basic::BasicError toBasicError(const jet::JetError& error);

// Field values in the editor's widths; Null is failure 94, a number out of
// range failure 6.
int16_t int16Of(const jet::Value& value);
int32_t int32Of(const jet::Value& value);

}  // namespace core
