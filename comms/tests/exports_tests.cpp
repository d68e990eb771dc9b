// The exports of the shared library as a host sees them, with the system's zlib.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kelvarin.h"

namespace {

std::vector<kv_error> calls;
void onError(kv_error code, const char*) { calls.push_back(code); }

std::u16string take(char16_t* text) {
  std::u16string out = text ? std::u16string(text) : u"(null)";
  KV_FreeOLEString(text);
  return out;
}

TEST(KelvarinExports, ResetAndErrorGettersWorkThroughTheLibrary) {
  KV_SetErrorCallback(onError);
  EXPECT_EQ(KV_Reset(), KV_NOERROR);
  EXPECT_EQ(KV_GetLastError(), KV_NOERROR);
  EXPECT_STREQ(KV_GetLastErrorMessage(), "No error.");
  EXPECT_EQ(take(KV_GetLastErrorMessageOLE()), u"No error.");
  EXPECT_EQ(KV_GetLastCommsError(), KV_NOERROR);
  EXPECT_STREQ(KV_GetLastCommsErrorMessage(), "No error.");
  EXPECT_EQ(take(KV_GetLastCommsErrorMessageOLE()), u"No error.");
  EXPECT_TRUE(calls.empty());
  KV_FreeOLEString(nullptr);
  KV_SetErrorCallback(nullptr);
}

}  // namespace
