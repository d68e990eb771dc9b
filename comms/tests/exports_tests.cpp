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

// Each string getter's OLE twin gives the same text, or null for null.
TEST(KelvarinExports, OleTwinsOfTheGetters) {
  ASSERT_EQ(KV_Reset(), KV_NOERROR);
  ASSERT_EQ(KV_AddInput("/data/UTAK.BIN", ftPlain, "Caf\xE9"), KV_NOERROR);
  KV_SetInputHeaderFile(0, nullptr);
  KV_SetContainerHeader("Msg");
  KV_SetDectID("42");
  EXPECT_EQ(take(KV_GetInputFileOLE(0)), u"/data/UTAK.BIN");
  EXPECT_EQ(take(KV_GetInputHeaderOLE(0)), u"Caf\u00E9");
  EXPECT_EQ(take(KV_GetInputHeaderFileOLE(0)), u"(null)");
  EXPECT_EQ(take(KV_GetContainerHeaderOLE()), u"Msg");
  EXPECT_EQ(take(KV_GetDectIDOLE()), u"42");
  EXPECT_EQ(take(KV_GetCommPortNameOLE(2049)), u"PAVIX1");
  EXPECT_EQ(take(KV_GetTypeNameOLE(ftPlain)), u"Database image");
  EXPECT_EQ(take(KV_ConvertTypeToTypeCharOLE(ftGzip)), u"g");
  EXPECT_EQ(take(KV_GetLoadedWspOLE()), u"(null)");
  EXPECT_EQ(take(KV_GetUsageTextOLE("KVgui")).substr(0, 13), u"Usage: KVgui ");
  EXPECT_EQ(KV_ConvertTypeCharToTypeOLE("x"), ftVtest);
  EXPECT_EQ(KV_SetCommParametersOLE(9600, 8, "E", 1), KV_NOERROR);
  EXPECT_EQ(KV_Reset(), KV_NOERROR);
  EXPECT_EQ(KV_GetInputCount(), 0);
  EXPECT_EQ(take(KV_GetDectIDOLE()), u"(null)");
}

TEST(KelvarinExports, CommandLineAndOutputThroughTheLibrary) {
  ASSERT_EQ(KV_Reset(), KV_NOERROR);
  // -w lacks its value; what came before it stays set.
  EXPECT_EQ(KV_ProcessCmdLine("KVgui -u tibro -y 2 -w"), KVERR_INVALIDCOMMANDLINE);
  EXPECT_EQ(KV_IsTibroMode(), -1);
  EXPECT_EQ(KV_GetCommPort(), 2);
  EXPECT_EQ(KV_ProcessCmdLine("KVgui -y 5"), KV_NOERROR);
  EXPECT_EQ(KV_IsTibroMode(), 0);
  EXPECT_EQ(KV_GetCommPort(), 5);
  EXPECT_EQ(KV_GetOutputSize(), 0);
  EXPECT_EQ(KV_GetLastError(), KVERR_NOFILES);
  EXPECT_EQ(KV_GetOutput(nullptr), nullptr);
  EXPECT_EQ(KV_SaveOutput("/nonexistent/UTAK.WZF"), KVERR_NOFILES);
  KV_Reset();
}

}  // namespace
