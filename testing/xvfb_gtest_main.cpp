// main() for the tests that show windows on a virtual X server: starts
// Xvfb, points Qt (and every program the test starts) at it, then makes the
// QApplication and runs the tests. Listing the tests needs no server.
#include "xserver.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QString error;
  if (!testsupport::virtualScreen().start(&error)) {
    std::fprintf(stderr, "xvfb tests: %s\n", qPrintable(error));
    return 1;
  }
  ::setenv("DISPLAY", qPrintable(testsupport::virtualScreen().display()), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  // No desktop theme: the same plain style in the test and in the programs it starts.
  ::unsetenv("QT_QPA_PLATFORMTHEME");
  int code = 0;
  {
    QApplication app(argc, argv);
    code = RUN_ALL_TESTS();
  }
  testsupport::virtualScreen().stop();
  return code;
}
