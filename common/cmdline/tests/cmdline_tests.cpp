#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdline.h"

namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandLine, FollowsTheWindowsRules) {
  struct Case {
    const char* line;
    Words words;
  } cases[] = {
      {"KVgui a.bin", {"KVgui", "a.bin"}},
      {"KVgui  \t a \t b  ", {"KVgui", "a", "b"}},
      {"\"C:\\Program Files\\kv.exe\" x", {"C:\\Program Files\\kv.exe", "x"}},
      {"C:\\tools\\\"kv\".exe x", {"C:\\tools\\kv.exe", "x"}},  // no escapes in the program name
      {"p -c \"\"", {"p", "-c", ""}},
      {"p \"a b\" c", {"p", "a b", "c"}},
      {"p a\"b c\"d", {"p", "ab cd"}},
      {"p a\\\\\"b c\"", {"p", "a\\b c"}},      // 2n backslashes: n, the quote toggles
      {"p a\\\"b", {"p", "a\"b"}},              // 2n+1: n and a literal quote
      {"p a\\\\\\\"b", {"p", "a\\\"b"}},
      {"p C:\\data\\x.bin", {"p", "C:\\data\\x.bin"}},  // backslashes before no quote
      {"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},
      {"p \"open", {"p", "open"}},
      {"p", {"p"}},
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(cmdline::splitCommandLine(c.line), c.words) << c.line;
}

}  // namespace
