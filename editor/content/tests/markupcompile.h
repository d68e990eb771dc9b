#pragma once
// Page markup checked the way the sign's controller reads it: compiled with
// Nevrall for its built-in sign type of the page's size.
#include "basic.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace markuptest {

// The built-in sign type of that size, or -1 when Nevrall has none.
int32_t builtInSignType(int width, int height);

// Success when the markup bytes compile for the built-in type of the size,
// with the route text "12" for \prn; else the reason (no such type, or the
// compile's error number and text).
::testing::AssertionResult compilesWithNevrall(int width, int height, const std::string& markup);
inline ::testing::AssertionResult compilesWithNevrall(int width, int height, const QString& markup) {
  return compilesWithNevrall(width, height, basic::toAnsi(markup));
}

}  // namespace markuptest
