// Declared in markupcompile.h, which this file cannot include: Qt's
// qVersion() and Nevrall's clash as C functions in one translation unit.
#include "nevrall.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace markuptest {

// Tries type numbers from 0 until qEnumSigns returns 0 and gives the first whose width and height
// both match, so of two types with the same size the lower number wins; -1 means none.
int32_t builtInSignType(int width, int height) {
  int16_t size[2];
  for (int32_t type = 0; qEnumSigns(size, type); ++type) {
    if (size[0] == width && size[1] == height) return type;
  }
  return -1;
}

::testing::AssertionResult compilesWithNevrall(int width, int height, const std::string& markup) {
  const int32_t type = builtInSignType(width, height);
  if (type < 0) {
    return ::testing::AssertionFailure() << "no built-in sign type of " << width << " x " << height;
  }
  // The order matters: qProgRoute runs only once qInit has returned 1.
  if (qInit(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, type) != 1 || qProgRoute("12") != 1) {
    return ::testing::AssertionFailure() << "Nevrall did not take sign type " << type;
  }
  std::vector<uint8_t> out(2000, 0);
  // Only a positive result counts as compiled; zero or less goes on to the error text.
  if (qParse(out.data(), int16_t(out.size()), markup.c_str()) > 0) return ::testing::AssertionSuccess();
  // One byte is held back from qErrorText, so the zeroed buffer keeps a final NUL.
  char text[128] = {};
  const int32_t n = qErrorText(text, int16_t(sizeof text - 1));
  return ::testing::AssertionFailure() << "error " << qErrorCode() << " (" << std::string(text, std::size_t(n))
                                       << ") compiling " << markup << " for " << width << " x " << height;
}

}  // namespace markuptest
