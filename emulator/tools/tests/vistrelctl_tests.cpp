/*
 * Runs the vistrelctl program through the shell and checks its exit code, standard output and
 * standard error. The fixture's run() does this for each test, with output files in the fixture's
 * directory. Exit code 0 means every command succeeded, 1 that a command failed and 2 that the
 * command line was rejected. When VISTRELCTL_SURFACE is set, further tests read back the pictures
 * written by snap.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#if VISTRELCTL_SURFACE
#include <QImage>
#endif

#include <filesystem>

#include "registry_fixture.h"

namespace fs = std::filesystem;

namespace {

// vistrelctl against the stand-in server.
class Vistrelctl : public comtest::RegistryFixture {
 protected:
  Vistrelctl() : RegistryFixture(COM_TEST_SERVER) {}
  struct Run {
    int exit;
    std::string out, err;
  };
  // The arguments reach the shell unescaped, so a case must quote spaces and a leading '#', which
  // would otherwise start a shell comment. Each run overwrites out.txt and err.txt, so their text
  // is read before returning. A process that did not exit normally, for example one ended by a
  // signal, gives -1.
  Run run(const std::string& args) {
    fs::path out = dir_ / "out.txt", err = dir_ / "err.txt";
    std::string cmd = std::string(VISTRELCTL) + " " + args + " >" + out.string() + " 2>" + err.string();
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, comtest::readAll(out), comtest::readAll(err)};
  }
};

// Names are echoed as typed, hence COUNT beside Count, and a member can also be addressed by
// number: '#0x1=40' sets the value that bump raises to 41. The last case reads 7 again although
// the first put 12, so a value does not carry over between runs.
TEST_F(Vistrelctl, CommandsRunInOrderAndPrintNameEqualsValue) {
  struct Case {
    const char* args;
    const char* out;
  } cases[] = {
      {"--progid ComTest.Widget get Count put count=12 get COUNT", "Count=7\nCOUNT=12\n"},
      {"--clsid {0C0C0001-0000-4000-8000-000000000001} put '#0x1=40' call bump get '#0x00000001'",
       "bump=41\n#0x00000001=41\n"},
      {"--progid ComTest.Widget put 'Name=two words' get name", "name=two words\n"},
      {"--progid ComTest.Widget iface _Other put Value=x get value", "value=x\n"},
      {"--progid ComTest.Widget wait 50 get Count", "Count=7\n"},
  };
  for (auto c : cases) {
    Run r = run(c.args);
    EXPECT_EQ(r.exit, 0) << c.args << "\n" << r.err;
    EXPECT_EQ(r.out, c.out) << c.args;
    EXPECT_EQ(r.err, "") << c.args;
  }
}

// Output printed before the failure is kept and later commands are skipped: in the first case
// Count=7 appears once, although a second get Count follows the unknown name.
TEST_F(Vistrelctl, AFailurePrintsItsErrorAndEndsTheRunWithExitCode1) {
  struct Case {
    const char* args;
    const char* out;
    const char* err;
  } cases[] = {
      {"--progid ComTest.Widget get Count get Colour get Count", "Count=7\n",
       "error 0x80020006 : Unknown name.\n"},
      {"--progid ComTest.Broken get Count", "", "error 0x800A0035 ComTest.Broken: File not found\n"},
      {"--clsid {0C0C0004-0000-4000-8000-000000000004} get Count", "",
       "error 0x80040154 : Class not registered\n"},
      {"--progid ComTest.Widget call Die", "", "error 0x800706BA : The RPC server is unavailable.\n"},
      {"--progid ComTest.Widget put Count=many", "", "error 0x80020005 : Type mismatch.\n"},
      {"--progid ComTest.Widget iface _ELED", "", "error 0x80004002 : No such interface supported\n"},
  };
  for (auto c : cases) {
    Run r = run(c.args);
    EXPECT_EQ(r.exit, 1) << c.args;
    EXPECT_EQ(r.out, c.out) << c.args;
    EXPECT_EQ(r.err, c.err) << c.args;
  }
}

TEST_F(Vistrelctl, ABadCommandLinePrintsTheUsageAndCreatesNothing) {
  for (const char* args : {"", "get Count", "--progid ComTest.Widget get",
                           "--progid ComTest.Widget put Count", "--progid ComTest.Widget frob x"}) {
    Run r = run(args);
    EXPECT_EQ(r.exit, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    // rfind with position 0 matches only at the start, so the error text must begin with this line
    // but may go on after it.
    EXPECT_EQ(r.err.rfind("usage: vistrelctl (--progid PROGID | --clsid {CLSID}) COMMAND...\n", 0), 0u)
        << args;
  }
}

#if VISTRELCTL_SURFACE
TEST_F(Vistrelctl, SurfacePutsItsHandleAsHWndAndSnapWritesTheWindowsPicture) {
  fs::path png = dir_ / "snap.png";
  Run r = run("--progid ComTest.Widget surface 8x6 get hWnd call Draw snap " + png.string());
  ASSERT_EQ(r.exit, 0) << r.err;
  // Checked before substr(5) skips the "hWnd=" prefix, which would throw on output shorter than 5
  // characters.
  ASSERT_EQ(r.out.rfind("hWnd=", 0), 0u);
  EXPECT_NE(std::stoll(r.out.substr(5)), 0);
  QImage snap(QString::fromStdString(png.string()));
  ASSERT_EQ(snap.size(), QSize(8, 6));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      // Draw leaves two dots in row 4, red at x = 3 and green at x = 4, so swapped axes or colour
      // channels would show up here.
      QRgb want = x == 3 && y == 4 ? qRgb(255, 0, 0) : x == 4 && y == 4 ? qRgb(0, 255, 0) : qRgb(0, 0, 0);
      EXPECT_EQ(snap.pixel(x, y), want) << x << "," << y;
    }
  // Nothing drawn yet: no picture.
  r = run("--progid ComTest.Widget surface 8x6 snap " + (dir_ / "none.png").string());
  // Without call Draw the surface has no frame, so snap fails like other commands and must not
  // leave a file behind.
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.err, "error 0x80004005 vistrelctl: No frame drawn yet\n");
  EXPECT_FALSE(fs::exists(dir_ / "none.png"));
}

TEST_F(Vistrelctl, AnEmulatorPlaysItsMessageIntoTheSurface) {
  // The class has to be registered before --progid can find it, so a failed registration ends the
  // test here.
  ASSERT_EQ(std::system((std::string(VISTREL_PROGRAM) + " --regserver").c_str()), 0);
  fs::path png = dir_ / "sign.png";
  // The surface comes before StartEmulator so that the window handle is set when playing begins,
  // and the wait gives the player time to draw before snap.
  Run r = run("--progid Vistrel.ELED surface 513x69 iface _Emulator call StartEmulator wait 600 snap " +
              png.string());
  ASSERT_EQ(r.exit, 0) << r.err;
  // The empty text after the equals sign is the result of StartEmulator; an error message would
  // appear there.
  EXPECT_EQ(r.out, "StartEmulator=\n");
  QImage snap(QString::fromStdString(png.string()));
  ASSERT_EQ(snap.size(), QSize(513, 69));
  // The default sign: black around the dots, lit dots orange, unlit dark grey.
  int lit = 0, unlit = 0;
  // Counts exact colours instead of comparing positions, so the test does not depend on how far
  // the message has moved when the picture is taken.
  for (int y = 0; y < snap.height(); ++y)
    for (int x = 0; x < snap.width(); ++x) {
      lit += snap.pixel(x, y) == qRgb(0xFF, 0x80, 0x00);
      unlit += snap.pixel(x, y) == qRgb(0x20, 0x20, 0x20);
    }
  EXPECT_EQ(snap.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_GT(lit, 100);
  // Most dots of the sign stay dark, so a picture with nearly everything lit fails too.
  EXPECT_GT(unlit, lit);
}
#endif

}  // namespace
