// The transfer command line and its usage text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kv_build.h"
#include "kv_cmdline.h"
#include "kv_inputs.h"
#include "test_support.h"

namespace {

namespace kv = kelvarin;
using kv::testing::bytes;
using namespace std::string_literals;

class CmdLine : public kv::testing::LibraryTest {
 public:
  kv_error run(std::vector<std::string> words) {
    words.insert(words.begin(), "KVgui");
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    return kv::processCmdLineArgs(*lib, static_cast<int32_t>(argv.size()), argv.data());
  }
  std::vector<int32_t> profiles(int32_t input) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < kv::getInputProfileCount(*lib, input); ++i) out.push_back(kv::getInputProfile(*lib, input, i));
    return out;
  }
};

TEST_F(CmdLine, LinesTheEditorBuildsAndTheirEdgeCases) {
  const std::string wsp = write("utak.wsp", bytes("/data/UTAK.BIN\0" "0\0\0\0\n"s));
  struct Case {
    std::vector<std::string> words;
    kv_error error;
    std::function<void(CmdLine&)> check;
  } cases[] = {
      {{"-c", ""}, KV_NOERROR, [](CmdLine& t) {
         EXPECT_EQ(t.s().container, true);
         EXPECT_EQ(t.s().containerHeader, "");
       }},
      {{"-c", "Msg"}, KV_NOERROR, [](CmdLine& t) { EXPECT_EQ(t.s().containerHeader, "Msg"); }},
      {{"-n", "/a"}, KVERR_UNSUPPORTED, [](CmdLine& t) { EXPECT_TRUE(t.s().inputs.empty()); }},
      {{"-l"}, KV_NOERROR, [](CmdLine& t) { EXPECT_TRUE(t.s().polling); }},
      {{"-f", "57600"}, KVERR_TOOMANYFILES, [](CmdLine& t) {
         EXPECT_TRUE(t.s().sendTimerOnly);
         EXPECT_TRUE(t.s().inputs.empty());
       }},
      {{"-y", "3"}, KV_NOERROR, [](CmdLine& t) {
         EXPECT_EQ(t.s().selected.portNumber, 3);
         EXPECT_EQ(t.s().selected.baud, 19200);
         EXPECT_EQ(t.s().selected.parity, 'N');
       }},
      {{"-y", "3,9600,8,E,1"}, KV_NOERROR, [](CmdLine& t) {
         const kv::PortSettings& p = t.s().selected;
         EXPECT_EQ(p.portNumber, 3);
         EXPECT_EQ(p.baud, 9600);
         EXPECT_EQ(p.dataBits, 8);
         EXPECT_EQ(p.parity, 'E');
         EXPECT_EQ(p.stopBits, 1);
       }},
      {{"-y", "259,9600"}, KV_NOERROR, [](CmdLine& t) {
         EXPECT_EQ(t.s().selected.portNumber, 259);
         EXPECT_EQ(t.s().selected.baud, 19200);  // speed alone is not enough
       }},
      {{"-u", "tibro"}, KV_NOERROR, [](CmdLine& t) { EXPECT_EQ(kv::isTibroMode(*t.lib), -1); }},
      {{"-u", "other"}, KV_NOERROR, [](CmdLine& t) { EXPECT_EQ(kv::isTibroMode(*t.lib), 0); }},
      {{"-w", wsp, "-t", "p"}, KV_NOERROR, [](CmdLine& t) {
         ASSERT_EQ(t.s().inputs.size(), 1u);
         EXPECT_EQ(t.s().inputs[0].type, ftPlain);
       }},
      {{"-en"}, KV_NOERROR, nullptr},
      {{"-pt", "/img"}, KV_NOERROR, [](CmdLine& t) {
         ASSERT_EQ(t.s().inputs.size(), 1u);
         EXPECT_EQ(kv::getInputProfileCount(*t.lib, 0), 0);
       }},
      {{"--hex"}, KVERR_INVALIDCOMMANDLINE, nullptr},
      {{"-xx"}, KVERR_INVALIDCOMMANDLINE, nullptr},
      {{"-"}, KVERR_INVALIDCOMMANDLINE, nullptr},
      {{"--"}, KVERR_INVALIDCOMMANDLINE, nullptr},
      {{"-q"}, KVERR_INVALIDCOMMANDLINE, nullptr},
      {{"-c", "-n"}, KVERR_INVALIDCOMMANDLINE, nullptr},
      {{"-w"}, KVERR_INVALIDCOMMANDLINE, nullptr},
      {{"/a", "-t", "pg"}, KVERR_INVALIDFILETYPE, [](CmdLine& t) {
         EXPECT_EQ(t.lastText(), "Invalid file type 'p'.");
       }},
      {{"/a", "-t", "c"}, KVERR_INVALIDFILETYPE, [](CmdLine& t) { EXPECT_EQ(t.s().inputs[0].type, 0); }},
      {{"/a", "/b", "--type", "e,,x"}, KV_NOERROR, [](CmdLine& t) {
         EXPECT_EQ(t.s().inputs[0].type, ftUtak);
         EXPECT_EQ(t.s().inputs[1].type, ftVtest);
       }},
      {{"/a", "/b", "-p", "1:2,3"}, KV_NOERROR, [](CmdLine& t) {
         EXPECT_EQ(t.profiles(0), (std::vector<int32_t>{1, 2}));
         EXPECT_EQ(t.profiles(1), (std::vector<int32_t>{3}));
       }},
      {{"/a", "/b", "-p", ",5"}, KV_NOERROR, [](CmdLine& t) {
         EXPECT_EQ(t.profiles(0), std::vector<int32_t>{});
         EXPECT_EQ(t.profiles(1), (std::vector<int32_t>{5}));
       }},
      {{"/a", "-h", "H1,H2"}, KVERR_INVALIDINPUTINDEX, [](CmdLine& t) {
         EXPECT_EQ(t.s().inputs[0].headerText, "H1");
       }},
      {{"/a", "-g", "/h.bin"}, KV_NOERROR, [](CmdLine& t) { EXPECT_EQ(t.s().inputs[0].headerFile, "/h.bin"); }},
      {{"-m", "5,7"}, KV_NOERROR, [](CmdLine& t) {
         EXPECT_EQ(t.s().timerLow, 5);
         EXPECT_EQ(t.s().timerHigh, 7);
       }},
      {{"-m", "5"}, KVERR_INVALIDCOMMANDLINE, [](CmdLine& t) { EXPECT_FALSE(t.s().timersSet); }},
      {{"-m", "1000,7"}, KVERR_INVALIDTIMERLOW, nullptr},
      {{"-d", "1234"}, KV_NOERROR, [](CmdLine& t) { EXPECT_EQ(t.s().dectId, "1234"); }},
      {{"-v", "/a"}, KV_NOERROR, [](CmdLine& t) { EXPECT_FALSE(t.s().verify); }},
      // Processing stops at a refused option; what came before stays, pass 2 never runs.
      {{"-l", "/a", "-t", "p", "-o", "out", "/b"}, KVERR_UNSUPPORTED, [](CmdLine& t) {
         EXPECT_TRUE(t.s().polling);
         ASSERT_EQ(t.s().inputs.size(), 1u);
         EXPECT_EQ(t.s().inputs[0].type, 0);
       }},
  };
  for (Case& c : cases) {
    lib = std::make_unique<kv::Library>(loader);
    std::string line;
    for (const std::string& w : c.words) line += " [" + w + "]";
    EXPECT_EQ(run(c.words), c.error) << line;
    EXPECT_EQ(lastError(), c.error) << line;
    if (c.check) c.check(*this);
  }
}

TEST_F(CmdLine, TheLineIsSplitAsOnWindows) {
  EXPECT_EQ(kv::processCmdLine(*lib, "\"C:\\Program Files\\KVgui.exe\" \"/data/my file.bin\" -c \"\" -y 3,9600,8,N,1"),
            KV_NOERROR);
  ASSERT_EQ(s().inputs.size(), 1u);
  EXPECT_EQ(s().inputs[0].path, "/data/my file.bin");
  EXPECT_EQ(s().containerHeader, "");
  EXPECT_EQ(s().selected.baud, 9600);
  EXPECT_EQ(kv::processCmdLine(*lib, "KVgui -w"), KVERR_INVALIDCOMMANDLINE);
  EXPECT_EQ(kv::processCmdLine(*lib, ""), KVERR_INVALIDARGUMENT);
  EXPECT_EQ(kv::processCmdLine(*lib, nullptr), KVERR_INVALIDARGUMENT);
}

// The whole line of the editor's transfer, and the file it saves from it.
TEST_F(CmdLine, TheEditorsTransferLineToAFile) {
  std::string img("\0\1\0\0" "0000ID=BUS7\x19" "00011234Depot\x19\0", 31);
  for (int i = 1; i < 10; ++i) img += std::string("0000\x19\0", 6);
  const std::string imagePath = write("project folder/UTAK.BIN", bytes(img));
  write("project folder/utak.wsp", bytes(imagePath + "\0" "0\0\0\0\n"s));
  const std::string line = "KVgui  -c \"Msg\" -l -y 3 -u tibro -t p -w \"" + (dir / "project folder").string() +
                           "/utak.wsp\" -en";
  ASSERT_EQ(kv::processCmdLine(*lib, line.c_str()), KV_NOERROR) << lastText();
  EXPECT_EQ(kv::isTibroMode(*lib), -1);
  EXPECT_TRUE(s().polling);
  EXPECT_EQ(s().selected.portNumber, 3);
  ASSERT_EQ(s().inputs.size(), 1u);
  EXPECT_EQ(s().inputs[0].type, ftPlain);
  const std::string out = (dir / "UTAK.WZF").string();
  ASSERT_EQ(kv::saveOutput(*lib, out.c_str()), KV_NOERROR) << lastText();
  const kv::testing::Bytes wzf = read(out);
  ASSERT_GT(wzf.size(), 5u);
  EXPECT_EQ(wzf[2], 1);  // one input: its own record, although the container is on
  EXPECT_EQ(wzf.size(), img.size() + 5 + 13);
}

TEST_F(CmdLine, EditorModeIsClearedByEveryLine) {
  run({"-u", "tibro"});
  EXPECT_EQ(kv::isTibroMode(*lib), -1);
  run({"-l"});
  EXPECT_EQ(kv::isTibroMode(*lib), 0);
}

const char* const kUsageLines[] = {
    "Usage: KVgui <infile> [-t <d|e|f|g|p|5|6|7|8|x|y|z>] [<-h <string> | -g <file>>] [-y <setting>] [-m <timers> | "
    "-d <id>] [-v] [-o <outfile>]\n",
    "\n",
    "\t\t<infile> ...\t\t-- wraps infile as...\n",
    "   optional:\t(--hex will send Intel-HEX file instead)\n",
    "\t\t-t (--type) d\t\t\t\t -- VUTAK bin file\n",
    "\t\t-t (--type) e\t\t\t\t -- UTAK bin file\n",
    "\t\t-t (--type) f\t\t\t\t -- UTAK++ bin file\n",
    "\t\t-t (--type) g\t\t\t\t -- GZIP best compressed bin file\n",
    "\t\t-t (--type) p\t\t\t\t -- PLAIN bin file\n",
    "\t\t-t (--type) 5\t\t\t\t -- Slot 5 bin file\n",
    "\t\t-t (--type) 6\t\t\t\t -- Slot 6 bin file\n",
    "\t\t-t (--type) 7\t\t\t\t -- Slot 7 bin file\n",
    "\t\t-t (--type) 8\t\t\t\t -- Slot 8 bin file\n",
    "\t\t-t (--type) x\t\t\t\t -- VUTAK Test bin file\n",
    "\t\t-t (--type) y\t\t\t\t -- UTAK Test bin file\n",
    "\t\t-t (--type) z\t\t\t\t -- UTAK++ Test bin file\n",
    "\t\t-h (--header) <string>\t\t\t -- with header string, or\n",
    "\t\t-g (--headerfile) <file> -- with header file\n",
    "\t\t-v (--noverify)\t\t\t\t -- turns infile verification (default) off\n",
    "\t\t-l (--poll)\t\t\t\t\t -- turns polling data loader on (default: off)\n",
    "\t\t-n (--nowait)\t\t\t\t -- turns off confirmation to download (default: on)\n",
    "\t\t-p (--profile) <number>\t\t -- profile number [0-99]\n",
    "\t\t-c (--container) <name>\t\t -- creates Container file with header name\n",
    "\t\t-w (--wrapspec) <file>\t\t -- uses Wrap Specification file\n",
    "\t\t-y (--tty) <setting>\t\t -- settings: port,speed,length,parity,stop\n",
    "\t\t\t\t\t\t\t\t    for the tty (default: 1,19200,8,n,1)\n",
    "   Radio Link:\t\tSiemens (selected by setting 'port + 0x100')\n",
    "\t\t-m (--timer) <timers>\t\t -- timers: low frequency,high frequency\n",
    "\t\t-f (--nofile)\t\t\t\t -- (instead of infile) send just timer settings\n",
    "   Radio Link:\t\tHoeft&Wessel (selected by setting 'port + 0x200')\n",
    "\t\t-d (--dect) <id>\t\t -- set the remote dect id\n",
};

TEST_F(CmdLine, UsageTextByteForByte) {
  std::string expected;
  for (const char* line : kUsageLines) expected += line;
  EXPECT_EQ(kv::usageText(*lib, "KVgui"), expected);
  const std::string named = kv::usageText(*lib, nullptr);
  EXPECT_EQ(named.substr(0, 16), "Usage: Kelvarin ");
  EXPECT_EQ(named.size(), expected.size() + 3);
  // A long program name is not cut.
  EXPECT_EQ(std::string(kv::usageText(*lib, std::string(40, 'n').c_str())).size(), expected.size() + 35);
}

}  // namespace
