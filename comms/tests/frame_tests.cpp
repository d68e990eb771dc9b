#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "corvanelang.h"
#include "fake_loader.h"
#include "kv_library.h"
#include "kv_texts.h"

namespace fs = std::filesystem;
using kelvarin::ErrorArgs;
using kelvarin::ZlibVersionFn;
using kelvarin::Library;
using kelvarin::testing::FakeLoader;
using kelvarin::testing::FakeModule;

namespace kelvarin::testing {
int fakeCompress2(unsigned char*, unsigned long*, const unsigned char*, unsigned long, int) { return 0; }
unsigned long fakeCrc32(unsigned long, const unsigned char*, unsigned int) { return 0; }
}  // namespace kelvarin::testing

namespace {

ZlibVersionFn version(const char* text) {
  // One function per text: a module's version symbol takes no context.
  static std::map<std::string, ZlibVersionFn> fns = {
      {"1.2.13", [] { return "1.2.13"; }}, {"1.2.1", [] { return "1.2.1"; }},
      {"1.2.0", [] { return "1.2.0"; }},   {"1.1.4", [] { return "1.1.4"; }},
      {"1.1.3", [] { return "1.1.3"; }},   {"2.0.0", [] { return "2.0.0"; }},
      {"1.3", [] { return "1.3"; }},       {"garbage", [] { return "garbage"; }},
  };
  return fns.at(text);
}

std::vector<std::pair<kv_error, std::string>> seen;
void recordCallback(kv_error code, const char* text) { seen.emplace_back(code, text); }

// The copy in the program folder; the build names the folder too, for runs
// whose environment lacks it.
std::string shippedLanguageFile() {
  const char* bin = std::getenv("TIBRO_BIN_DIR");
  return std::string(bin ? bin : KELVARIN_TEST_BIN_DIR) + "/language.ini";
}

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    seen.clear();
    setLangCaseSens(1);
    setLanguageFilename(shippedLanguageFile().c_str());
    loader.modules["libz.so.1"] = FakeModule{version("1.2.13")};
  }

  FakeLoader loader;
};

// At least one code of each argument shape; every code has its key.
TEST_F(Frame, EveryCodeHasItsKeyAndEnglishText) {
  struct Case {
    kv_error code;
    const char* key;
    ErrorArgs args;
    const char* text;
  } cases[] = {
      {KV_NOERROR, "kvNoError", {}, "No error."},
      {KVERR_UNSUPPORTED, "kvUnsupported", {}, "This operation is not supported."},
      {KVERR_INVALIDARGUMENT, "kvInvalidArg", {}, "Invalid argument."},
      {KVERR_OUTOFMEM, "kvOutOfMem", {}, "Out of memory."},
      {KVERR_NOFILES, "kvNoFiles", {}, "There are no input files."},
      {KVERR_TOOMANYFILES, "kvTooManyFiles", {}, "Too many input files."},
      {KVERR_INVALIDPORT, "kvInvalidPort", {}, "Invalid port."},
      {KVERR_DLLLOADFAILED, "kvDllLoadFailed", "libz.so.1", "Cannot load the library libz.so.1."},
      {KVERR_DLLVERUNKNOWN, "kvDllVerUnknown", {"libz.so.1", 1, 2, 1},
       "The version of libz.so.1 cannot be read; version 1.2.1 or later is needed."},
      {KVERR_DLLVERINCORRECT, "kvDllVerIncorrect", {"libz.so", 1, 1, 4},
       "libz.so has the wrong version; version 1.1.4 or later is needed."},
      {KVERR_DLLMISSINGFUNC, "kvDllMissingFunc", "crc32", "The library lacks the function crc32."},
      {KVERR_INVALIDFILETYPE, "kvInvalidFileType", 'q', "Invalid file type 'q'."},
      {KVERR_FILENOTFOUND, "kvFileNotFound", "/data/UTAK.BIN", "File not found: /data/UTAK.BIN"},
      {KVERR_FILEERROR, "kvFileError", "a.bin", "Cannot read or write the file a.bin."},
      {KVERR_INVALIDPROFILE, "kvInvalidProfile", {}, "Invalid profile number."},
      {KVERR_INPUTFILENONAME, "kvInputFileNoName", {}, "An input file has no name."},
      {KVERR_INPUTFILENOTYPE, "kvInputFileNoType", "x.bin", "The input file x.bin has no file type."},
      {KVERR_INPUTFILENOPROFILE, "kvInputFileNoProfile", "x.bin", "The input file x.bin has no profile."},
      {KVERR_INPUTFILENOHEADER, "kvInputFileNoHeader", {}, "An input file has no header."},
      {KVERR_INVALIDINPUTINDEX, "kvInvalidInputIndex", -3, "Invalid input index -3."},
      {KVERR_INVALIDDECTID, "kvInvalidDectId", "123456789", "Invalid DECT id: 123456789"},
      {KVERR_HEADERANDHEADERFILE, "kvHeaderAndHeaderFile", "h.bin",
       "The input file h.bin has both a header text and a header file."},
      {KVERR_INVALIDTIMERLOW, "kvInvalidTimerLow", {}, "The low timer must lie between 0 and 999."},
      {KVERR_INVALIDTIMERHIGH, "kvInvalidTimerHigh", {}, "The high timer must lie between 0 and 99."},
      {KVERR_VERIFYERROR, "kvVerifyError", "v.bin", "The input file v.bin failed verification."},
      {KVERR_WRAPERROR, "kvWrapError", {"w.bin", -5}, "Cannot wrap the input file w.bin (error -5)."},
      {KVERR_COMPRESSERROR, "kvCompressError", {-2, "c.bin"},
       "Compression failed with zlib error -2 for the input file c.bin."},
      {KVERR_WRAPCONTAINERERROR, "kvWrapContainerError", {}, "Cannot build the container file."},
      {KVERR_INVALIDFLAGS, "kvInvalidFlags", {}, "The build options do not allow this."},
      {KVERR_INVALIDDATABASE, "kvInvalidDatabase", {}, "The database image is not valid."},
      {KVERR_INTELHEXERROR, "kvIntelHexError", {}, "Cannot build the Intel-HEX text."},
      {KVERR_WRAPSPECFORMAT, "kvWrapSpecFormat", "/d/utak.wsp",
       "The wrap list /d/utak.wsp is not in the expected format."},
      {KVERR_PORTOPENERROR, "kvPortOpenError", {}, "Cannot open the port."},
      {KVERR_PORTNOTOPEN, "kvPortNotOpen", {}, "The port is not open."},
      {KVERR_PORTALREADYOPEN, "kvPortAlreadyOpen", {}, "The port is already open."},
      {KVERR_COMMSERROR, "kvCommsError", {}, "Communication with the controller failed."},
      {KVERR_INSUFFICIENTDBMEM, "kvInsufficientDbMemory", {},
       "The controller has too little memory for the database."},
      {KVERR_PROFILENOTFOUND, "kvProfileNotFound", 7, "Profile 7 was not found."},
      {KVERR_PROFILEINUSE, "kvProfileInUse", 255, "Profile 255 is already in use."},
      {KVERR_UNSUPPORTEDFILETYPE, "kvUnsupportedFiletype", {},
       "The controller does not support this file type."},
      {KVERR_CANNOTTRANSFER, "kvCannotTransfer", {}, "The transfer cannot be started."},
      {KVERR_INVALIDCOMMANDLINE, "kvInvalidCommandLine", {}, "Invalid command line."},
  };
  ASSERT_EQ(std::size(cases), 42u);
  Library lib(loader);
  for (const Case& c : cases) {
    ASSERT_NE(kelvarin::errorEntry(c.code), nullptr) << c.code;
    EXPECT_STREQ(kelvarin::errorEntry(c.code)->key, c.key) << c.code;
    EXPECT_EQ(lib.kv_set_error(c.code, c.args), c.code);
    EXPECT_EQ(lib.state().lastError, c.code);
    EXPECT_STREQ(lib.state().lastErrorText, c.text) << c.key;
  }
}

// Three codes are also recorded where there is nothing to name.
TEST_F(Frame, CodesRecordedWithoutTheirArgumentGetTheirShortText) {
  Library lib(loader);
  struct Case {
    kv_error code;
    const char* text;
  } cases[] = {
      {KVERR_INVALIDFILETYPE, "Invalid file type."},
      {KVERR_INPUTFILENOPROFILE, "The input file has no profile."},
      {KVERR_INVALIDINPUTINDEX, "Invalid input index."},
  };
  for (const Case& c : cases) {
    lib.kv_set_error(c.code);
    EXPECT_STREQ(lib.state().lastErrorText, c.text);
  }
}

// A shipped text whose conversions differ from the built-in one would never
// be shown; the shipped English is the built-in English.
TEST_F(Frame, ShippedFileHasEveryKeyAndItsEnglishIsTheBuiltInText) {
  ASSERT_GT(initLang(44), 0) << shippedLanguageFile();
  for (kv_error code = 0; code <= KVERR_INVALIDCOMMANDLINE; ++code) {
    const kelvarin::ErrorEntry* e = kelvarin::errorEntry(code);
    EXPECT_STREQ(langStr(e->key), e->format) << e->key;
  }
  std::vector<const char*> keys = {kelvarin::kInvalidErrorKey};
  for (kv_state s = ssIdle; s <= ssRadioError; ++s) keys.push_back(kelvarin::stateKey(s));
  for (int32_t t = 0; t <= 17; ++t)
    if (t < 13 || t > 15) keys.push_back(kelvarin::fileTypeKey(t));
  for (const char* editorKey :
       {"systemerror", "reporttocor", "tibrodl", "nolist", "twokeyboards", "cancel", "seldata"})
    keys.push_back(editorKey);
  for (const char* key : keys) {
    ASSERT_NE(key, nullptr);
    EXPECT_STRNE(langStr(key), key) << key << " has no text";
  }
  EXPECT_EQ(kelvarin::stateKey(14), nullptr);
  EXPECT_EQ(kelvarin::fileTypeKey(13), nullptr);
  EXPECT_EQ(kelvarin::fileTypeKey(18), nullptr);
}

TEST_F(Frame, CodesOutsideTheTableGetTheInvalidErrorTextUnformatted) {
  Library lib(loader);
  lib.state().errorCallback = recordCallback;
  for (kv_error code : {42, -1, 1000, INT_MIN}) {
    EXPECT_EQ(lib.kv_set_error(code, "ignored"), code);
    EXPECT_EQ(lib.state().lastError, code);
    EXPECT_STREQ(lib.state().lastErrorText, "Unknown error.");
  }
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], std::make_pair(kv_error{42}, std::string("Unknown error.")));
}

class FrameWithOwnTexts : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    path_ = fs::temp_directory_path() / ("kelvarin-texts-" + std::to_string(getpid()) + ".ini");
    std::ofstream(path_) << "[33]\n"
                            "kvFileNotFound=Fichier introuvable : %s\n"
                            "kvDllVerIncorrect=Version de %s incorrecte : %s\n"
                            "kvProfileInUse=Profil %n\n"
                            "kvNoError=Pas d'erreur\n"
                            "kvInvalidError=Erreur %s inconnue\n"
                            "kvSsIdle=Inactif\n";
    setLanguageFilename(path_.c_str());
  }
  void TearDown() override { fs::remove(path_); }
  fs::path path_;
};

TEST_F(FrameWithOwnTexts, LanguageTextsThatDoNotFitFallBackToTheBuiltInText) {
  initLang(33);
  Library lib(loader);  // loading chooses English, which this file lacks
  EXPECT_STREQ(lib.state().lastErrorText, "No error.");
  initLang(33);
  struct Case {
    kv_error code;
    ErrorArgs args;
    const char* text;
  } cases[] = {
      {KVERR_FILENOTFOUND, "a.bin", "Fichier introuvable : a.bin"},
      {KVERR_DLLVERINCORRECT, {"libz.so", 1, 1, 4}, "libz.so has the wrong version; version 1.1.4 or later is needed."},
      {KVERR_PROFILEINUSE, 3, "Profile 3 is already in use."},
      {KVERR_NOFILES, {}, "There are no input files."},
      {42, {}, "Erreur %s inconnue"},
  };
  for (const Case& c : cases) {
    lib.kv_set_error(c.code, c.args);
    EXPECT_STREQ(lib.state().lastErrorText, c.text) << c.code;
  }
  lib.state().hex = true;
  EXPECT_EQ(lib.reset(), KV_NOERROR);
  EXPECT_STREQ(lib.state().stateText, "Inactif");
  EXPECT_STREQ(lib.state().lastErrorText, "Pas d'erreur");
  initLang(44);
}

TEST_F(Frame, TextsAreCutAt1023Characters) {
  Library lib(loader);
  std::string path(2000, 'p');
  lib.kv_set_error(KVERR_FILENOTFOUND, path);
  std::string text = lib.state().lastErrorText;
  EXPECT_EQ(text.size(), 1023u);
  EXPECT_EQ(text, ("File not found: " + path).substr(0, 1023));
  lib.kv_set_comms_error(KVERR_FILEERROR, path);
  EXPECT_EQ(std::string(lib.state().lastCommsErrorText).size(), 1023u);
}

TEST_F(Frame, CallbackGetsEachRecordedErrorOnceAndNoCommsErrorOrClearing) {
  Library lib(loader);
  lib.state().errorCallback = recordCallback;
  lib.kv_set_error(KVERR_FILENOTFOUND, "a.bin");
  lib.kv_set_comms_error(KVERR_COMMSERROR);
  lib.clearLastError();
  lib.kv_set_error(KVERR_NOFILES);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(kv_error{KVERR_FILENOTFOUND}, std::string("File not found: a.bin")));
  EXPECT_EQ(seen[1], std::make_pair(kv_error{KVERR_NOFILES}, std::string("There are no input files.")));
  EXPECT_EQ(lib.state().lastCommsError, KVERR_COMMSERROR);
  EXPECT_STREQ(lib.state().lastCommsErrorText, "Communication with the controller failed.");
  EXPECT_EQ(lib.state().lastError, KVERR_NOFILES);
}

TEST_F(Frame, LoadingSetsDefaultsAndLeavesZlibUnbound) {
  Library lib(loader);
  const kelvarin::State& s = lib.state();
  EXPECT_TRUE(loader.opened.empty());
  EXPECT_FALSE(s.initDone);
  EXPECT_EQ(s.lastError, KV_NOERROR);
  EXPECT_STREQ(s.lastErrorText, "No error.");
  EXPECT_STREQ(s.lastCommsErrorText, "No error.");
  EXPECT_EQ(s.commsState, ssIdle);
  EXPECT_STREQ(s.stateText, "Idle");
  EXPECT_STREQ(s.remoteModel, "Unknown");
  EXPECT_EQ(s.selected.portNumber, 1);
  EXPECT_EQ(s.selected.baud, 19200);
  EXPECT_TRUE(s.verify);
}

// The zlib modules on offer, and what the binding makes of them.
TEST_F(Frame, BindingChoosesTheFirstAcceptableZlib) {
  struct Case {
    const char* what;
    std::map<std::string, FakeModule> modules;
    kv_error error;
    int variant;  // when bound
    const char* text;
  } cases[] = {
      {"current", {{"libz.so.1", {version("1.2.13")}}}, KV_NOERROR, 2, "No error."},
      {"lowest for libz.so.1", {{"libz.so.1", {version("1.2.1")}}}, KV_NOERROR, 2, "No error."},
      {"two numbers", {{"libz.so.1", {version("1.3")}}}, KV_NOERROR, 2, "No error."},
      {"old first, older second",
       {{"libz.so.1", {version("1.2.0")}}, {"libz.so", {version("1.1.4")}}}, KV_NOERROR, 1, "No error."},
      {"only the second", {{"libz.so", {version("1.2.13")}}}, KV_NOERROR, 1, "No error."},
      {"too new, no second", {{"libz.so.1", {version("2.0.0")}}}, KVERR_DLLLOADFAILED, 0,
       "Cannot load the library libz.so."},
      {"unreadable, no second", {{"libz.so.1", {version("garbage")}}}, KVERR_DLLLOADFAILED, 0,
       "Cannot load the library libz.so."},
      {"no version, second too old", {{"libz.so.1", {nullptr}}, {"libz.so", {version("1.1.3")}}},
       KVERR_DLLVERINCORRECT, 0, "libz.so has the wrong version; version 1.1.4 or later is needed."},
      {"second unreadable", {{"libz.so", {version("garbage")}}}, KVERR_DLLVERUNKNOWN, 0,
       "The version of libz.so cannot be read; version 1.1.4 or later is needed."},
      {"no crc32", {{"libz.so.1", {version("1.2.13"), true, false}}}, KVERR_DLLMISSINGFUNC, 0,
       "The library lacks the function crc32."},
      {"no compress2", {{"libz.so.1", {version("1.2.13"), false, false}}}, KVERR_DLLMISSINGFUNC, 0,
       "The library lacks the function compress2."},
      {"none at all", {}, KVERR_DLLLOADFAILED, 0, "Cannot load the library libz.so."},
  };
  for (const Case& c : cases) {
    FakeLoader fake;
    fake.modules = c.modules;
    Library lib(fake);
    EXPECT_EQ(lib.enterCall(), c.error) << c.what;
    const kelvarin::State& s = lib.state();
    EXPECT_EQ(s.lastError, c.error) << c.what;
    EXPECT_STREQ(s.lastErrorText, c.text) << c.what;
    EXPECT_EQ(s.initDone, c.error == KV_NOERROR) << c.what;
    if (c.error == KV_NOERROR) {
      EXPECT_EQ(s.zlibVariant, c.variant) << c.what;
      EXPECT_EQ(s.compress2, &kelvarin::testing::fakeCompress2) << c.what;
      EXPECT_EQ(s.crc32, &kelvarin::testing::fakeCrc32) << c.what;
    } else {
      EXPECT_EQ(s.zlibModule, nullptr) << c.what;
      EXPECT_EQ(s.compress2, nullptr) << c.what;
    }
  }
}

TEST_F(Frame, ModuleMissingAFunctionIsUnloaded) {
  loader.modules["libz.so.1"].hasCrc32 = false;
  Library lib(loader);
  lib.kv_ensure_init();
  EXPECT_EQ(loader.closed, std::vector<std::string>{"libz.so.1"});
}

TEST_F(Frame, FailedBindingIsRetriedByEveryGuardedCallUntilItSucceeds) {
  loader.modules.clear();
  Library lib(loader);
  lib.state().errorCallback = recordCallback;
  EXPECT_EQ(lib.reset(), KVERR_DLLLOADFAILED);
  EXPECT_EQ(lib.enterCall(), KVERR_DLLLOADFAILED);
  // Each attempt records both files' failures.
  EXPECT_EQ(loader.opened.size(), 4u);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2], std::make_pair(kv_error{KVERR_DLLLOADFAILED}, std::string("Cannot load the library libz.so.1.")));

  loader.modules["libz.so.1"] = FakeModule{version("1.2.13")};
  EXPECT_EQ(lib.reset(), KV_NOERROR);
  EXPECT_EQ(lib.state().lastError, KV_NOERROR);
  EXPECT_STREQ(lib.state().lastErrorText, "No error.");
  EXPECT_EQ(lib.enterCall(), KV_NOERROR);
  EXPECT_EQ(loader.opened.size(), 5u);  // bound once, not again
}

TEST_F(Frame, GuardedCallClearsAnEarlierError) {
  Library lib(loader);
  lib.kv_set_error(KVERR_FILENOTFOUND, "x");
  EXPECT_EQ(lib.enterCall(), KV_NOERROR);
  EXPECT_EQ(lib.state().lastError, KV_NOERROR);
  lib.kv_set_error(KVERR_FILENOTFOUND, "x");
  EXPECT_EQ(lib.reset(), KV_NOERROR);
  EXPECT_EQ(lib.state().lastError, KV_NOERROR);
}

void progress(kv_state, intptr_t) {}

TEST_F(Frame, ResetRestoresDefaultsKeepsTheErrorCallbackAndDropsTheProgressCallback) {
  Library lib(loader);
  kelvarin::State& s = lib.state();
  s.errorCallback = recordCallback;
  s.progressCallback = progress;
  s.progressParam = 99;
  s.selected = {5, 9600, 7, 'E', 2};
  s.portContext = {5, 9600, 7, 'E', 2};
  s.usbSerial = "FT1234";
  s.portOptionBits = 3;
  s.dectId = "1234";
  s.dectIdInUse = true;
  std::memcpy(s.timerDigits, "12345", 5);
  s.verify = false;
  s.hex = s.container = s.sendTimerOnly = s.severalInputs = s.noInputs = s.polling = s.waitMode = true;
  s.extendedStage = 2;
  s.openFlag = 3;
  s.portHandle = 7;
  s.commsState = ssError;
  std::strcpy(s.remoteModel, "UT 3.1");
  std::strcpy(s.transferInfo, "UTAK.BIN");
  lib.kv_set_comms_error(KVERR_COMMSERROR);

  EXPECT_EQ(lib.reset(), KV_NOERROR);
  EXPECT_EQ(s.errorCallback, &recordCallback);
  EXPECT_EQ(s.progressCallback, nullptr);
  EXPECT_EQ(s.progressParam, 0);
  for (const kelvarin::PortSettings* p : {&s.selected, &s.portContext}) {
    EXPECT_EQ(p->portNumber, 1);
    EXPECT_EQ(p->baud, 19200);
    EXPECT_EQ(p->dataBits, 8);
    EXPECT_EQ(p->parity, 'N');
    EXPECT_EQ(p->stopBits, 1);
  }
  EXPECT_FALSE(s.usbSerial);
  EXPECT_EQ(s.portOptionBits, 0u);
  EXPECT_FALSE(s.dectId);
  EXPECT_FALSE(s.dectIdInUse);
  EXPECT_EQ(std::string(s.timerDigits, 5), "00000");
  EXPECT_TRUE(s.verify);
  EXPECT_FALSE(s.hex || s.container || s.sendTimerOnly || s.severalInputs || s.noInputs || s.polling ||
               s.waitMode);
  EXPECT_EQ(s.extendedStage, 0);
  EXPECT_EQ(s.openFlag, 0);
  EXPECT_EQ(s.portHandle, 0);
  EXPECT_EQ(s.commsState, ssIdle);
  EXPECT_STREQ(s.stateText, "Idle");
  EXPECT_STREQ(s.remoteModel, "Unknown");
  EXPECT_STREQ(s.transferInfo, "");
  EXPECT_EQ(s.lastCommsError, KV_NOERROR);
  EXPECT_STREQ(s.lastCommsErrorText, "No error.");
  EXPECT_TRUE(seen.empty());
}

TEST(OleStrings, ConvertTheAnsiTextAndKeepNullAsNull) {
  EXPECT_EQ(kelvarin::kv_to_bstr(nullptr), nullptr);
  char16_t* text = kelvarin::kv_to_bstr("Caf\xE9 \x80");
  EXPECT_EQ(std::u16string(text), u"Caf\u00E9 \u20AC");
  kelvarin::kv_free_bstr(text);
  kelvarin::kv_free_bstr(nullptr);
}

}  // namespace
