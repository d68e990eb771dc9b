// kvtool as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kelvarin.h"

namespace {

namespace fs = std::filesystem;

// exitCode is -1 when kvtool did not exit normally, for instance after a signal.
struct Outcome {
  int exitCode;
  std::string out;
};

class Kvtool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID keeps test programs that run at the same time apart. Tests within one process
    // use the same path in turn, since TearDown removes it.
    dir = fs::temp_directory_path() / ("kvtool-" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs kvtool with the arguments (each quoted for the shell); stdout only.
  Outcome kvtool(const std::vector<std::string>& args) {
    // TIBRO_BIN_DIR must be set. The single quotes protect spaces and shell characters, but an
    // argument must not contain a single quote itself.
    std::string command = "'" + std::string(std::getenv("TIBRO_BIN_DIR")) + "/kvtool'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    // Appending by count keeps zero bytes in the output.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
  }
  std::string write(const std::string& name, const std::string& content) {
    const fs::path p = dir / name;
    // The temporary stream closes at the end of the statement, so the file is complete when its
    // path is returned.
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  static std::string read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }

  fs::path dir;
};

// A database image: four sign kinds, key size 4, the console's ID, sections.
std::string image() {
  // The explicit lengths keep the zero bytes, at which a plain literal would stop. Each entry is a
  // four-character key, its text and 0x19, and a zero byte closes each of the ten sections. The
  // whole is 4 + 12 + 14 + 1 + 9 * 6 = 85 bytes.
  std::string b = std::string("\0\1\0\0", 4) + "0000ID=BUS7\x19" + "00011234Depot\x19";
  b.push_back(0);
  for (int i = 1; i < 10; ++i) b += std::string("0000\x19\0", 6);
  return b;
}

TEST_F(Kvtool, UsageIsTheLibrarysText) {
  Outcome r = kvtool({"usage", "KVgui"});
  EXPECT_EQ(r.exitCode, 0);
  // The expected text comes from the library linked into this test, so a change of wording needs
  // no change here.
  EXPECT_EQ(r.out, KV_GetUsageText("KVgui"));
  EXPECT_EQ(kvtool({}).exitCode, 2);
  EXPECT_EQ(kvtool({"frobnicate"}).exitCode, 2);
}

TEST_F(Kvtool, DumpShowsWhatTheLineSet) {
  const std::string img = write("UTAK.BIN", image());
  // Without "dump" the image's path stands where the command belongs, so kvtool gives its own
  // usage error.
  Outcome r = kvtool({img, "-t", "p", "-p", "1:3", "-y", "3,9600,8,E,1", "-c", "Msg", "-l"});
  EXPECT_EQ(r.exitCode, 2);  // the words need the command
  r = kvtool({"dump", img, "-t", "p", "-p", "1:3", "-y", "3,9600,8,E,1", "-c", "Msg", "-l", "-u", "tibro"});
  ASSERT_EQ(r.exitCode, 0);
  // Each line is searched for by itself, so order and further lines do not matter. "1:3" is a list
  // of the two profiles 1 and 3.
  for (const std::string& line : std::vector<std::string>
       {std::string("inputs: 1\n"), "input 0: " + img + "\n", "  type: 1 (p) Database image\n", "  profiles: 1:3\n",
        "container: on\n", "container header: Msg\n", "port: 3 (COM3), type 0\n", "poll: on\n", "tibro mode: on\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  // Here the library refuses the words, which gives 1 and not kvtool's own 2.
  EXPECT_EQ(kvtool({"dump", "-n"}).exitCode, 1);
}

TEST_F(Kvtool, SaveWritesTheWrappedOutput) {
  const std::string img = write("UTAK.BIN", image());
  const fs::path out = dir / "UTAK.WZF";
  ASSERT_EQ(kvtool({"save", out.string(), img, "-t", "p"}).exitCode, 0);
  const std::string wzf = read(out);
  // 5 header bytes and 13 of framing around the 85 of the image make 103.
  ASSERT_EQ(wzf.size(), image().size() + 5 + 13);
  // Marker, type 1, header length 5 with the high byte first, then the header with its zero byte.
  // The literal is split because "\x05B" would be read as one hex escape.
  EXPECT_EQ(wzf.substr(0, 10), std::string("wf\x01\0\x05" "BUS7\0", 10));
  // The four bytes from 10 to 13 hold the data length, so the data begins at 14.
  EXPECT_EQ(wzf.substr(14, image().size()), image());
  EXPECT_EQ(kvtool({"save", out.string(), (dir / "missing.bin").string()}).exitCode, 1);
}

TEST_F(Kvtool, VerifyReportsTypeAndHeaderOrTheRefusal) {
  const std::string img = write("UTAK.BIN", image());
  Outcome r = kvtool({"verify", img});
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("type: 2 (g) Database image (compressed)\n"), std::string::npos) << r.out;
  // No header was passed, so BUS7 has to come from the ID entry in the image.
  EXPECT_NE(r.out.find("header: BUS7\n"), std::string::npos) << r.out;
  EXPECT_EQ(kvtool({"verify", img, "e"}).exitCode, 1);
  EXPECT_EQ(kvtool({"verify", write("text.txt", "hello")}).exitCode, 1);
  // A type of two characters is caught by kvtool before it calls the library, hence 2 and not 1.
  EXPECT_EQ(kvtool({"verify", img, "pp"}).exitCode, 2);
}

}  // namespace
