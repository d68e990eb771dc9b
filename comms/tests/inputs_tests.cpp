// The input list, the build options, the file types and the wrap list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kv_inputs.h"
#include "test_support.h"

namespace {

namespace kv = kelvarin;
using namespace std::string_literals;
using kv::testing::Bytes;
using kv::testing::bytes;

class Inputs : public kv::testing::LibraryTest {
 protected:
  std::vector<int32_t> profiles(int32_t input) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < kv::getInputProfileCount(*lib, input); ++i) out.push_back(kv::getInputProfile(*lib, input, i));
    return out;
  }
  std::string wsp(const std::string& content, const std::string& name = "utak.wsp") {
    return write(name, bytes(content));
  }
};

TEST_F(Inputs, AddingMakesFullPathsWithDefaults) {
  ASSERT_EQ(kv::addInputFile(*lib, "/data/x/../UTAK.BIN"), KV_NOERROR);
  ASSERT_EQ(kv::addInputFile(*lib, "rel.bin"), KV_NOERROR);
  EXPECT_STREQ(kv::getInputFile(*lib, 0), "/data/UTAK.BIN");
  EXPECT_EQ(kv::getInputFile(*lib, 1), (std::filesystem::current_path() / "rel.bin").string());
  EXPECT_EQ(kv::getInputType(*lib, 0), 0);
  EXPECT_EQ(kv::getInputHeader(*lib, 0), nullptr);
  EXPECT_EQ(kv::getInputProfileCount(*lib, 0), 0);
  EXPECT_EQ(kv::addInputFile(*lib, ""), KVERR_INVALIDARGUMENT);
  EXPECT_EQ(kv::addInputFile(*lib, nullptr), KVERR_INVALIDARGUMENT);
  EXPECT_EQ(kv::getInputFile(*lib, 2), nullptr);
  EXPECT_EQ(lastError(), KVERR_INVALIDINPUTINDEX);
  EXPECT_EQ(lastText(), "Invalid input index 2.");
}

TEST_F(Inputs, The256thInputIsRefused) {
  for (int i = 0; i < 255; ++i) ASSERT_EQ(kv::addInputFile(*lib, ("/f" + std::to_string(i)).c_str()), KV_NOERROR);
  EXPECT_EQ(kv::addInputFile(*lib, "/one-more"), KVERR_TOOMANYFILES);
  EXPECT_EQ(kv::getInputCount(*lib), 255);
}

TEST_F(Inputs, RemovingInputs) {
  EXPECT_EQ(kv::removeInputFile(*lib, 0), KVERR_NOFILES);
  EXPECT_EQ(kv::removeLastInputFile(*lib), KVERR_NOFILES);
  for (const char* f : {"/a", "/b", "/c"}) kv::addInputFile(*lib, f);
  EXPECT_EQ(kv::removeInputFile(*lib, 3), KVERR_INVALIDINPUTINDEX);
  EXPECT_EQ(lastText(), "Invalid input index.");
  EXPECT_EQ(kv::removeInputFile(*lib, 1), KV_NOERROR);
  EXPECT_STREQ(kv::getInputFile(*lib, 1), "/c");
  kv::setContainerHeader(*lib, "Msg");
  EXPECT_EQ(kv::removeLastInputFile(*lib), KV_NOERROR);
  EXPECT_STREQ(kv::getContainerHeader(*lib), "Msg");  // the last one by RemoveLast keeps it
  EXPECT_EQ(kv::removeInputFile(*lib, 0), KV_NOERROR);
  EXPECT_EQ(kv::getInputCount(*lib), 0);
  EXPECT_EQ(kv::getContainerHeader(*lib), nullptr);  // the only one by index clears all
  EXPECT_EQ(kv::getContainerFile(*lib), -1);         // but the option itself stays
}

TEST_F(Inputs, AddInputRollsBackOnAFailedTypeOrHeader) {
  kv::addInputFile(*lib, "/first");
  EXPECT_EQ(kv::addInput(*lib, "/second", 112, nullptr), KVERR_INVALIDFILETYPE);  // 'p' is no type number
  EXPECT_EQ(kv::getInputCount(*lib), 1);
  EXPECT_EQ(kv::addInput(*lib, "/second", 2, "HDR"), KV_NOERROR);
  EXPECT_EQ(kv::getInputType(*lib, 1), 2);
  EXPECT_STREQ(kv::getInputHeader(*lib, 1), "HDR");
  EXPECT_EQ(kv::addInput(*lib, "/third", 0, nullptr), KV_NOERROR);
  EXPECT_EQ(kv::getInputType(*lib, 2), 0);
}

TEST_F(Inputs, HeaderTextAndHeaderFileExcludeEachOther) {
  kv::addInputFile(*lib, "/img");
  EXPECT_EQ(kv::setInputHeader(*lib, 0, "ABC"), KV_NOERROR);
  EXPECT_EQ(kv::setInputHeaderFile(*lib, 0, "/h.bin"), KVERR_HEADERANDHEADERFILE);
  EXPECT_EQ(lastText(), "The input file /img has both a header text and a header file.");
  EXPECT_EQ(kv::setInputHeader(*lib, 0, ""), KV_NOERROR);
  EXPECT_EQ(kv::getInputHeader(*lib, 0), nullptr);
  EXPECT_EQ(kv::setInputHeaderFile(*lib, 0, "/h.bin"), KV_NOERROR);
  EXPECT_STREQ(kv::getInputHeaderFile(*lib, 0), "/h.bin");
  EXPECT_EQ(kv::setInputHeader(*lib, 0, "X"), KVERR_HEADERANDHEADERFILE);
  EXPECT_EQ(kv::setInputHeader(*lib, 0, nullptr), KV_NOERROR);  // removing needs no check
  EXPECT_EQ(kv::setInputHeader(*lib, 5, "X"), KVERR_INVALIDINPUTINDEX);
}

TEST_F(Inputs, Profiles) {
  kv::addInputFile(*lib, "/a");
  kv::addInputFile(*lib, "/b");
  EXPECT_EQ(kv::addInputProfile(*lib, 1, 255), KVERR_PROFILEINUSE);  // the unassigned slots hold 0xFF
  EXPECT_EQ(lastText(), "Profile 255 is already in use.");
  EXPECT_EQ(kv::addInputProfile(*lib, 0, 256), KVERR_INVALIDPROFILE);
  EXPECT_EQ(kv::addInputProfile(*lib, 0, -1), KVERR_INVALIDPROFILE);
  EXPECT_EQ(kv::addInputProfile(*lib, 0, 3), KV_NOERROR);
  EXPECT_EQ(kv::addInputProfile(*lib, 0, 3), KVERR_PROFILEINUSE);
  EXPECT_EQ(kv::addInputProfile(*lib, 1, 3), KVERR_PROFILEINUSE);
  EXPECT_EQ(kv::addInputProfile(*lib, 0, 1), KV_NOERROR);
  EXPECT_EQ(kv::addInputProfile(*lib, 0, 7), KV_NOERROR);
  EXPECT_EQ(profiles(0), (std::vector<int32_t>{3, 1, 7}));
  EXPECT_EQ(kv::getInputProfile(*lib, 0, 3), 0);
  EXPECT_EQ(lastError(), KVERR_INVALIDPROFILE);
  EXPECT_EQ(kv::getInputProfile(*lib, 1, 0), 0);  // unassigned
  EXPECT_EQ(lastError(), KVERR_INVALIDPROFILE);

  EXPECT_EQ(kv::removeInputProfile(*lib, 0, 1), KV_NOERROR);
  EXPECT_EQ(profiles(0), (std::vector<int32_t>{3, 7}));
  EXPECT_EQ(kv::removeInputProfile(*lib, 0, 2), KVERR_INPUTFILENOPROFILE);
  EXPECT_EQ(kv::removeLastInputProfile(*lib, 0), KV_NOERROR);
  EXPECT_EQ(kv::removeLastInputProfile(*lib, 0), KV_NOERROR);
  EXPECT_EQ(kv::getInputProfileCount(*lib, 0), 0);
  EXPECT_EQ(kv::removeLastInputProfile(*lib, 0), KVERR_INPUTFILENOPROFILE);
  EXPECT_EQ(lastText(), "The input file has no profile.");
  EXPECT_EQ(kv::removeInputProfile(*lib, 1, 0), KVERR_INPUTFILENOPROFILE);
  EXPECT_EQ(kv::getInputProfileCount(*lib, 9), 0);
  EXPECT_EQ(lastError(), KVERR_INVALIDINPUTINDEX);
}

TEST_F(Inputs, BuildOptions) {
  EXPECT_EQ(kv::getVerify(*lib), -1);
  kv::setVerify(*lib, 0);
  EXPECT_EQ(kv::getVerify(*lib), 0);

  EXPECT_EQ(kv::setContainerFile(*lib, 1), KV_NOERROR);
  EXPECT_STREQ(kv::getContainerHeader(*lib), "");
  EXPECT_EQ(kv::getContainerFile(*lib), -1);
  EXPECT_EQ(kv::setHex(*lib, 1), KVERR_INVALIDFLAGS);
  kv::setContainerHeader(*lib, "Msg");
  EXPECT_STREQ(kv::getContainerHeader(*lib), "Msg");
  EXPECT_EQ(kv::setContainerFile(*lib, 1), KV_NOERROR);
  EXPECT_STREQ(kv::getContainerHeader(*lib), "Msg");
  EXPECT_EQ(kv::setContainerFile(*lib, 0), KV_NOERROR);
  EXPECT_EQ(kv::getContainerHeader(*lib), nullptr);
  EXPECT_EQ(kv::getContainerFile(*lib), 0);

  kv::addInputFile(*lib, "/a");
  EXPECT_EQ(kv::setHex(*lib, 1), KV_NOERROR);
  EXPECT_EQ(kv::getHex(*lib), -1);
  EXPECT_EQ(kv::addInputFile(*lib, "/b"), KVERR_TOOMANYFILES);
  EXPECT_EQ(kv::setContainerHeader(*lib, "x"), KVERR_INVALIDFLAGS);
  EXPECT_EQ(kv::setInputType(*lib, 0, 1), KVERR_INVALIDFLAGS);
  kv::setHex(*lib, 0);
  kv::addInputFile(*lib, "/b");
  EXPECT_EQ(kv::setHex(*lib, 1), KVERR_TOOMANYFILES);
  kv::removeLastInputFile(*lib);
  kv::setInputType(*lib, 0, 0);  // a type set, even 0, bars hex mode
  EXPECT_EQ(kv::setHex(*lib, 1), KVERR_INVALIDFLAGS);
  kv::clearInputs(*lib);
  EXPECT_EQ(kv::setHex(*lib, 1), KV_NOERROR);
}

TEST_F(Inputs, TypeConversions) {
  const std::string chars = " pged5678yxfz";
  for (int32_t t = 0; t <= 12; ++t) EXPECT_EQ(kv::typeToTypeChar(*lib, t), chars[t]) << t;
  EXPECT_EQ(kv::typeToTypeChar(*lib, 16), 'c');
  EXPECT_EQ(kv::typeToTypeChar(*lib, 17), 0);
  EXPECT_EQ(lastError(), KV_NOERROR);
  for (int32_t bad : {13, 15, 18, -1}) {
    EXPECT_EQ(kv::typeToTypeChar(*lib, bad), 0);
    EXPECT_EQ(lastError(), KVERR_INVALIDFILETYPE);
  }
  // The command line's table: x is type 10, y type 9.
  const std::pair<char, int32_t> table[] = {{'p', 1}, {'g', 2}, {'e', 3}, {'d', 4},  {'5', 5},  {'8', 8},
                                            {'y', 9}, {'x', 10}, {'f', 11}, {'z', 12}, {'c', -1}, {'P', -1}};
  for (auto [c, t] : table) EXPECT_EQ(kv::typeCharToType(*lib, c), t) << c;
  EXPECT_EQ(lastText(), "Invalid file type 'P'.");
  EXPECT_EQ(kv::typeCharToTypeOLE(*lib, "gzip"), 2);
  // Every type with a character comes back from it as itself (0, 16 and 17
  // have none that the command line takes).
  for (int32_t t = 1; t <= 12; ++t) EXPECT_EQ(kv::typeCharToType(*lib, kv::typeToTypeChar(*lib, t)), t) << t;
  for (const char* none : {static_cast<const char*>(nullptr), ""}) {
    EXPECT_EQ(kv::typeCharToTypeOLE(*lib, none), -1);
    EXPECT_EQ(lastText(), "Invalid file type ' '.");
  }
  EXPECT_STREQ(kv::typeName(*lib, 2), "Database image (compressed)");
  EXPECT_EQ(kv::typeName(*lib, 14), nullptr);
  EXPECT_EQ(lastText(), "Invalid file type.");
}

TEST_F(Inputs, WrapListLinesAsTheGeneratorWritesThem) {
  const std::string path = wsp("/data/UTAK.BIN\0" "1:3\0\0\0\n"s + "sub\\UTAK1.BIN\0" "0\0\x02\0" "ABC\0\n"s);
  ASSERT_EQ(kv::loadWrapSpecFile(*lib, path.c_str()), KV_NOERROR) << lastText();
  ASSERT_EQ(kv::getInputCount(*lib), 2);
  EXPECT_STREQ(kv::getInputFile(*lib, 0), "/data/UTAK.BIN");
  EXPECT_EQ(kv::getInputType(*lib, 0), 0);
  EXPECT_EQ(profiles(0), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(kv::getInputHeader(*lib, 0), nullptr);
  // Relative names lie beside the wrap list, also with Windows separators.
  EXPECT_EQ(kv::getInputFile(*lib, 1), (dir / "sub/UTAK1.BIN").string());
  EXPECT_EQ(kv::getInputType(*lib, 1), 2);
  EXPECT_STREQ(kv::getInputHeader(*lib, 1), "ABC");
  EXPECT_EQ(profiles(1), (std::vector<int32_t>{0}));
  EXPECT_EQ(kv::getLoadedWsp(*lib), path);
  EXPECT_NE(std::filesystem::current_path(), dir);
  // Any change of the list forgets it.
  kv::addInputProfile(*lib, 1, 9);
  EXPECT_EQ(kv::getLoadedWsp(*lib), nullptr);
}

TEST_F(Inputs, WrapListFailures) {
  struct Case {
    const char* what;
    std::string content;
    kv_error error;
    int32_t inputsLeft;
  } cases[] = {
      {"no second zero", "/a\0" "0\0\0\0\n/b\0" "0\n"s, KVERR_WRAPSPECFORMAT, 1},
      {"no zero after the name", "/a\0" "0\0\0\0\n/b\n"s, KVERR_WRAPSPECFORMAT, 1},
      {"type byte not followed by zero", "/a\0" "1\0\x02X\n"s, KVERR_WRAPSPECFORMAT, 0},
      {"bad type", "/a\0" "1\0\x0E\0\0\n"s, KVERR_INVALIDFILETYPE, 0},
      {"profile in use", "/a\0" "1\0\0\0\n/b\0" "2:1\0\0\0\n"s, KVERR_PROFILEINUSE, 1},
      {"empty name", "\0" "0\0\0\0\n"s, KVERR_INVALIDARGUMENT, 0},
      {"no line feed at all", "/a\0" "0\0\0\0"s, KV_NOERROR, 0},
  };
  for (const Case& c : cases) {
    kv::clearInputs(*lib);
    const std::string path = wsp(c.content);
    EXPECT_EQ(kv::loadWrapSpecFile(*lib, path.c_str()), c.error) << c.what;
    EXPECT_EQ(kv::getInputCount(*lib), c.inputsLeft) << c.what;
  }
  kv::clearInputs(*lib);
  const std::string bad = wsp("/a\0" "0\n"s);
  kv::loadWrapSpecFile(*lib, bad.c_str());
  EXPECT_EQ(lastText(), "The wrap list " + bad + " is not in the expected format.");
  EXPECT_EQ(kv::loadWrapSpecFile(*lib, (dir / "missing.wsp").c_str()), KVERR_FILENOTFOUND);
  EXPECT_EQ(kv::loadWrapSpecFile(*lib, ""), KVERR_INVALIDARGUMENT);
}

TEST_F(Inputs, WrapListWithoutLinesDropsALoadedPath) {
  const std::string full = wsp("/a\0" "0\0\0\0\n"s);
  const std::string empty = wsp("no line end", "empty.wsp");
  ASSERT_EQ(kv::loadWrapSpecFile(*lib, full.c_str()), KV_NOERROR);
  EXPECT_EQ(kv::getLoadedWsp(*lib), full);
  EXPECT_EQ(kv::loadWrapSpecFile(*lib, empty.c_str()), KV_NOERROR);
  EXPECT_EQ(kv::getLoadedWsp(*lib), nullptr);
  EXPECT_EQ(kv::getInputCount(*lib), 1);
  EXPECT_EQ(kv::loadWrapSpecFile(*lib, empty.c_str()), KV_NOERROR);
  EXPECT_EQ(kv::getLoadedWsp(*lib), empty);
}

}  // namespace
