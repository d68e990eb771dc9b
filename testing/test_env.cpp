// Linked into every test executable: the sanitizer settings and the
// environment the tests rely on, built in so that they hold however the
// test is started (CTest, by hand, under a debugger).
#include <cstdlib>

extern "C" {

const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Leaks inside system libraries that the tests only load.
const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n"
         "leak:libglib-2.0.so\n";
}

}  // extern "C"

namespace {

struct TestEnvironment {
  TestEnvironment() {
    // Tests never need a display.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The program folder of this build (programs, libraries, language.ini).
    ::setenv("TIBRO_BIN_DIR", TIBRO_TEST_BIN_DIR, 0);
  }
} testEnvironment;

}  // namespace
