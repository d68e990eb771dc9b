#pragma once
// Splitting a command line into words as the C runtime of Windows makes its
// program arguments, so that a line built for Windows means the same here.
#include <string>
#include <string_view>
#include <vector>

namespace cmdline {

// The first word is the program name: it ends at the first blank or tab
// outside double quotes, a double quote toggles quoting and is dropped, and
// backslashes are plain characters in it. The other words are separated by
// runs of blanks and tabs outside quotes; within them 2n backslashes before
// a double quote give n backslashes and the quote toggles quoting, 2n+1 give
// n backslashes and a literal quote, two quotes in a row inside quotes give
// one literal quote, and other backslashes are literal. "" is an empty word.
std::vector<std::string> splitCommandLine(std::string_view line);

}  // namespace cmdline
