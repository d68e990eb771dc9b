// The output build from real input files, with the system's zlib.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kv_build.h"
#include "kv_inputs.h"
#include "kv_ports.h"
#include "kv_wrap.h"
#include "test_support.h"

namespace {

namespace kv = kelvarin;
using kv::testing::Bytes;
using kv::testing::bytes;
using kv::testing::databaseImage;

uint32_t be(const Bytes& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | b[at + i];
  return v;
}

struct Record {
  uint8_t type;
  Bytes header, data;
};

// Splits a wrap record and checks its lengths and CRC.
Record parse(const Bytes& r) {
  EXPECT_GE(r.size(), 13u);
  if (r.size() < 13) return {};
  EXPECT_EQ(r[0], 'w');
  EXPECT_EQ(r[1], 'f');
  const size_t h = be(r, 3, 2);
  const size_t n = be(r, 5 + h, 4);
  EXPECT_EQ(r.size(), h + n + 13);
  EXPECT_EQ(kv::crcRegister(0xFFFFFFFFu, r.data(), r.size()), 0u);
  return {r[2], Bytes(r.begin() + 5, r.begin() + 5 + h), Bytes(r.begin() + 9 + h, r.begin() + 9 + h + n)};
}

class Build : public kv::testing::LibraryTest {
 public:
  Bytes output() {
    const int32_t size = kv::getOutputSize(*lib);
    Bytes out(size);
    if (size) {
      EXPECT_EQ(kv::getOutput(*lib, out.data()), out.data());
    }
    return out;
  }
  // What `gzip -dc` makes of the bytes.
  Bytes gunzip(const Bytes& member) {
    const std::string gz = write("member.gz", member);
    const std::string out = (dir / "member.out").string();
    const int rc = std::system(("gzip -dc '" + gz + "' > '" + out + "'").c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0);
    return read(out);
  }
  std::string add(const std::string& name, const Bytes& content) {
    const std::string path = write(name, content);
    EXPECT_EQ(kv::addInputFile(*lib, path.c_str()), KV_NOERROR);
    return path;
  }
};

Bytes image() {
  std::string body;
  for (int i = 0; i < 300; ++i) body += "00001234Depot " + std::to_string(i % 9) + "\x19";
  return databaseImage("", 4, "0000", "ID=BUS7,X=1:ID=COACH", body);
}

TEST_F(Build, PlainImageGivenAsPlainIsOneWrapRecordWithItsIdHeader) {
  const Bytes img = image();
  add("UTAK.BIN", img);
  kv::setInputType(*lib, 0, ftPlain);
  const Bytes out = output();
  const Record r = parse(out);
  EXPECT_EQ(r.type, ftPlain);
  EXPECT_EQ(r.header, bytes(std::string("BUS7\0", 5)));
  EXPECT_EQ(r.data, img);
  EXPECT_STREQ(kv::getInputHeader(*lib, 0), "BUS7");
  EXPECT_EQ(kv::getInputType(*lib, 0), ftPlain);
}

TEST_F(Build, ImageWithoutTypeIsCompressedIntoAGzipMemberThatGzipUnpacks) {
  const Bytes img = image();
  add("UTAK.BIN", img);
  kv::addInputProfile(*lib, 0, 1);  // profile 1: the header comes from the second section
  const Record r = parse(output());
  EXPECT_EQ(kv::getInputType(*lib, 0), ftGzip);
  EXPECT_EQ(r.type, ftGzip);
  EXPECT_EQ(r.header, bytes(std::string("COACH\0", 6)));
  ASSERT_GE(r.data.size(), 18u);
  EXPECT_EQ(Bytes(r.data.begin(), r.data.begin() + 10), (Bytes{0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 3}));
  EXPECT_LT(r.data.size(), img.size() / 4);
  EXPECT_EQ(gunzip(r.data), img);
  EXPECT_EQ(s().rawData, img);
  uint32_t sum = 0;
  for (uint8_t b : img) sum += b;
  EXPECT_EQ(s().inputChecksum, sum);
}

TEST_F(Build, StampedImageCarriesItsStampAsTheGzipComment) {
  Bytes img = databaseImage("AL24:12:26:10:30", 4, "0000", "ID=7");
  add("UTAK.BIN", img);
  const Record r = parse(output());
  ASSERT_GE(r.data.size(), 27u);
  EXPECT_EQ(r.data[3], 0x10);
  EXPECT_EQ(Bytes(r.data.begin() + 10, r.data.begin() + 27), bytes(std::string("AL24:12:26:10:30\0", 17)));
  EXPECT_EQ(gunzip(r.data), img);
}

TEST_F(Build, InputErrors) {
  struct Case {
    const char* what;
    Bytes content;
    int32_t type;
    bool verify;
    kv_error error;
    std::string text;  // with %s for the path
  } cases[] = {
      {"stamp that is not a date", databaseImage("AL31:02:26:10:30", 4, "0000", "ID=7"), 0, true, KVERR_VERIFYERROR,
       "The input file %s failed verification."},
      {"gzip file without type", Bytes{0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 3, 3, 0}, 0, true, KVERR_VERIFYERROR,
       "The input file %s failed verification."},
      {"gzip file given as gzip", Bytes{0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 3, 3, 0}, ftGzip, true, KVERR_VERIFYERROR,
       "The input file %s failed verification."},
      {"no type and no verification", image(), 0, false, KVERR_WRAPERROR, "Cannot wrap the input file %s (error -1)."},
      {"short test firmware", Bytes(40, 0), ftUtest, false, KVERR_WRAPERROR,
       "Cannot wrap the input file %s (error -5)."},
  };
  for (const Case& c : cases) {
    kv::clearInputs(*lib);
    kv::setVerify(*lib, c.verify);
    const std::string path = add("in.bin", c.content);
    if (c.type) kv::setInputType(*lib, 0, c.type);
    kv::addInputProfile(*lib, 0, 0);
    EXPECT_EQ(kv::kv_build_output(*lib), c.error) << c.what;
    std::string text = c.text;
    text.replace(text.find("%s"), 2, path);
    EXPECT_EQ(lastText(), text) << c.what;
    EXPECT_EQ(kv::getOutputSize(*lib), 0) << c.what;
  }
  for (const std::filesystem::path& p : {dir / "missing.bin", dir}) {
    kv::clearInputs(*lib);
    kv::addInputFile(*lib, p.c_str());
    EXPECT_EQ(kv::kv_build_output(*lib), KVERR_FILENOTFOUND) << p;
  }
  kv::clearInputs(*lib);
  EXPECT_EQ(kv::kv_build_output(*lib), KVERR_NOFILES);
}

TEST_F(Build, UntypedInputsWithoutVerificationNeedTypesAndProfilesOnceAnyTypeIsSet) {
  kv::setVerify(*lib, 0);
  const std::string a = add("a.bin", image());
  add("b.bin", image());
  kv::setInputType(*lib, 1, ftPlain);
  EXPECT_EQ(kv::kv_build_output(*lib), KVERR_INPUTFILENOTYPE);
  EXPECT_EQ(lastText(), "The input file " + a + " has no file type.");
  kv::setInputType(*lib, 0, ftPlain);
  EXPECT_EQ(kv::kv_build_output(*lib), KVERR_INPUTFILENOPROFILE);
  kv::addInputProfile(*lib, 0, 0);
  kv::addInputProfile(*lib, 1, 1);
  EXPECT_EQ(kv::kv_build_output(*lib), KV_NOERROR);
}

TEST_F(Build, ContainerOfTwoInputsGivesOutTheMissingProfile) {
  const Bytes first = image(), second = databaseImage("", 4, "0000", "ID=9");
  add("a.bin", first);
  add("b.bin", second);
  kv::setInputType(*lib, 0, ftPlain);
  kv::setInputType(*lib, 1, ftPlain);
  kv::addInputProfile(*lib, 1, 0);
  kv::setContainerHeader(*lib, "Msg");
  const Bytes c = output();
  ASSERT_GT(c.size(), 30u);
  EXPECT_EQ(kv::getInputProfile(*lib, 0, 0), 1);
  EXPECT_EQ(Bytes(c.begin(), c.begin() + 9), (Bytes{'w', 'f', 16, 0, 4, 'M', 's', 'g', 0}));
  EXPECT_EQ(be(c, 9, 4), c.size() - 4);
  EXPECT_EQ(c[13], 2);
  EXPECT_EQ(c[14], 1);
  EXPECT_EQ(c[15], 1);
  const Bytes& r0 = s().inputs[0].wrapRecord;
  ASSERT_EQ(Bytes(c.begin() + 16, c.begin() + 16 + r0.size()), r0);
  const size_t at = 16 + r0.size();
  EXPECT_EQ(c[at], 1);
  EXPECT_EQ(c[at + 1], 0);
  EXPECT_EQ(Bytes(c.begin() + at + 2, c.end() - 4), s().inputs[1].wrapRecord);
  EXPECT_EQ(parse(r0).data, first);
  EXPECT_EQ(kv::crcRegister(0xFFFFFFFFu, c.data(), c.size()), 0u);
  // The raw fallback is input 0's file, not the last one read.
  EXPECT_EQ(s().rawData, first);
  EXPECT_TRUE(s().severalInputs);
}

TEST_F(Build, ContainerCarriesTheGzipRecordsOfCompressedInputs) {
  add("a.bin", image());
  add("b.bin", image());
  kv::addInputProfile(*lib, 0, 0);
  kv::addInputProfile(*lib, 1, 1);
  kv::setContainerFile(*lib, 1);
  const Bytes c = output();
  ASSERT_TRUE(s().inputs[0].gzipRecord);
  const Bytes& g = *s().inputs[0].gzipRecord;
  EXPECT_EQ(Bytes(c.begin() + 13, c.begin() + 13 + g.size()), g);  // H = 1: an empty header text
}

TEST_F(Build, OutputChoiceAndSaving) {
  const std::string out = (dir / "UTAK.WZF").string();
  add("a.bin", image());
  kv::setContainerFile(*lib, 1);
  const Bytes one = output();
  EXPECT_EQ(one, *s().inputs[0].gzipRecord);  // one input: its own record, not the container
  EXPECT_TRUE(s().containerRecord);
  ASSERT_EQ(kv::saveOutput(*lib, out.c_str()), KV_NOERROR);
  EXPECT_EQ(read(out), one);

  add("b.bin", image());
  kv::setContainerFile(*lib, 0);
  EXPECT_EQ(kv::getOutputSize(*lib), 0);
  std::filesystem::remove(out);
  EXPECT_EQ(kv::saveOutput(*lib, out.c_str()), KVERR_TOOMANYFILES);
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(kv::saveOutput(*lib, (dir / "no/such/folder/x").c_str()), KVERR_TOOMANYFILES);
  kv::setContainerFile(*lib, 1);
  EXPECT_EQ(kv::saveOutput(*lib, (dir / "no/such/folder/x").c_str()), KVERR_FILEERROR);
  EXPECT_EQ(kv::saveOutput(*lib, ""), KVERR_INVALIDARGUMENT);
  kv::clearInputs(*lib);
  EXPECT_EQ(kv::saveOutput(*lib, out.c_str()), KVERR_NOFILES);
}

TEST_F(Build, FailedProfileAssignmentIsNeverSavedAsSuccess) {
  add("a.bin", image());
  add("b.bin", image());
  add("c.bin", image());
  for (int p = 0; p < 255; ++p) ASSERT_EQ(kv::addInputProfile(*lib, 0, p), KV_NOERROR);
  kv::setContainerFile(*lib, 1);
  EXPECT_EQ(kv::kv_build_output(*lib), KV_NOERROR);
  EXPECT_EQ(lastError(), KVERR_INVALIDPROFILE);
  const std::string out = (dir / "UTAK.WZF").string();
  EXPECT_EQ(kv::saveOutput(*lib, out.c_str()), KVERR_INVALIDPROFILE);
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(Build, HeaderFileBytesKeepTheirOwnLength) {
  const std::string h = write("head.bin", bytes(std::string("AB\0CD", 5)));
  add("a.bin", image());
  kv::setInputType(*lib, 0, ftPlain);
  kv::setInputHeaderFile(*lib, 0, h.c_str());
  const Record r = parse(output());
  EXPECT_EQ(r.header, bytes(std::string("AB\0CD", 5)));
  EXPECT_EQ(kv::getInputHeader(*lib, 0), nullptr);
  // The next build reads the file again and finds it the same.
  EXPECT_EQ(parse(output()).header, r.header);

  write("head.bin", Bytes(65536, 'h'));
  EXPECT_EQ(kv::kv_build_output(*lib), KVERR_WRAPERROR);
  EXPECT_EQ(lastText(), "Cannot wrap the input file " + s().inputs[0].path + " (error -6).");
  kv::setInputHeaderFile(*lib, 0, (dir / "gone.bin").c_str());
  EXPECT_EQ(kv::kv_build_output(*lib), KVERR_FILENOTFOUND);
}

TEST_F(Build, HostHeaderTextIsWrappedWithItsZero) {
  add("a.bin", image());
  kv::setInputType(*lib, 0, ftPlain);
  kv::setInputHeader(*lib, 0, "HOST");
  EXPECT_EQ(parse(output()).header, bytes(std::string("HOST\0", 5)));
}

TEST_F(Build, HexMode) {
  struct Case {
    const char* what;
    Bytes content;
    bool verify;
    kv_error error;
    size_t length;  // of the text, when built
  } cases[] = {
      {"17 bytes", Bytes(17, 1), true, KV_NOERROR, 73},
      {"64 KiB", Bytes(65536, 0), true, KV_NOERROR, 4096 * 45 + 17 + 13},
      {"bad first bytes after the stamp", bytes(std::string("AL24:12:26:10:30\0\1\3\0", 20)), true,
       KVERR_INVALIDDATABASE, 0},
      {"same without verification", bytes(std::string("AL24:12:26:10:30\0\1\3\0", 20)), false, KV_NOERROR, 45 + 21 + 13},
      {"Intel-HEX already", bytes(":0100000001FE\r\n:00000001FF\r\n"), true, KV_NOERROR, 28},
      {"Intel-HEX converted again", bytes(":0100000001FE\r\n:00000001FF\r\n"), false, KV_NOERROR, 45 + 37 + 13},
      {"two bytes", Bytes{2, 9}, true, KVERR_INVALIDDATABASE, 0},
      {"one byte", Bytes{9}, true, KV_NOERROR, 13 + 2 + 13},
  };
  for (const Case& c : cases) {
    kv::clearInputs(*lib);
    kv::setHex(*lib, 0);
    kv::setVerify(*lib, c.verify);
    add("in.bin", c.content);
    ASSERT_EQ(kv::setHex(*lib, 1), KV_NOERROR);
    const std::string out = (dir / "out.hex").string();
    EXPECT_EQ(kv::saveOutput(*lib, out.c_str()), c.error) << c.what;
    if (c.error) continue;
    const Bytes text = read(out);
    EXPECT_EQ(text.size(), c.length) << c.what;
    EXPECT_EQ(Bytes(text.end() - 13, text.end()), bytes(":00000001FF\r\n")) << c.what;
    EXPECT_EQ(kv::getOutputSize(*lib), 0) << c.what;  // the host copies no Intel-HEX text
  }
}

TEST_F(Build, NoInputsModeIsDecidedAtEveryBuild) {
  kv::setSiemensSendTimerOnly(*lib, 1);
  EXPECT_EQ(kv::kv_build_output(*lib), KV_NOERROR);
  EXPECT_TRUE(s().noInputs);
  kv::setSiemensSendTimerOnly(*lib, 0);
  add("a.bin", image());
  EXPECT_EQ(kv::kv_build_output(*lib), KV_NOERROR);
  EXPECT_FALSE(s().noInputs);
}

TEST_F(Build, GetOutputCopiesNoMoreThanTheSizeLastReported) {
  const std::string path = add("a.bin", image());
  kv::setInputType(*lib, 0, ftPlain);
  const int32_t size = kv::getOutputSize(*lib);
  write("a.bin", databaseImage("", 4, "0000", "ID=BUS7", std::string(5000, 'x')));
  Bytes buffer(size + 64, 0xEE);
  ASSERT_EQ(kv::getOutput(*lib, buffer.data()), buffer.data());
  EXPECT_EQ(Bytes(buffer.begin() + size, buffer.end()), Bytes(64, 0xEE));
  uint8_t* owned = kv::getOutput(*lib, nullptr);
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(Bytes(owned, owned + s().inputs[0].wrapRecord.size()), s().inputs[0].wrapRecord);
  std::free(owned);
}

}  // namespace
