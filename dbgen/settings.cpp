/*
 * Turns the argument list into RunSettings and supplies the usage text. The parser first collects
 * options from right to left, then sizes the sign table and checks the key size and the cor file.
 * Its result is marked ok only at the very end, so every earlier return means failure, with
 * consoleText filled only for those last two checks.
 */
#include "settings.h"

#include <cctype>

namespace dbgen {

// The limit is one past the highest defined sign: with four slots and only sign 1 defined it is 2.
// Gaps below it count, and no signs give 0.
int RunSettings::definedLimit() const {
  for (int s = signCount() - 1; s >= 0; --s)
    if (signKinds[s] != kNoSign) return s + 1;
  return 0;
}

// The command line tests compare this text byte for byte. It is written to a stream and not used
// as a format, so the single % stays as it is.
std::string usageText() {
  return "DataBase version 1.7.6, 10/05/2005\n"
         "\nUsage:\n\tDataBase <params> <directory>\n\n"
         "\t<params> :\n\t -[0-9][LRlr]\t - sign 0 to 7; Left (default) or Right route number,\n"
         "\t\t\t   L/R: Exterior LED or flip-dot (default),\n\t\t\t   l/r: Interior LED sign\n"
         "\t -p\t\t - generates multiple output files depending on profiles\n"
         "\t -a<appendix>\t - appendix file in directory\n"
         "\t -h<corfile>\t - cor file in directory\n"
         "\t -k<keysize>\t - key size (default 10); only 10 and 4 supported\n"
         "\t -o<outputfile>\t - output file in directory (default: utak.bin)\n"
         "\t -l<logfile>\t - log file in directory (default: utak.log)\n"
         "\t -w<logfile>\t - wrap specification file in directory (default: utak.wsp)\n"
         "\t -r<remap>\t - 0=No remap (default), 1=Lower Case (ASCII),\n"
         "\t\t\t   2=Upper Case (ASCII), 3=Lower Case Remap,\n\t\t\t   4=Upper Case Remap\n"
         "\t -e\t\t - include empty driver messages (default: delete)\n"
         "\t -c\t\t - exclude console config params (default: include)\n"
         "\t -q\t\t - Disable sign sizing (default: sign sizing included)\n"
         "\t -j<\"compression params\"> OPTIONAL\n"
         "\t\tcompression params:- \n\t\t\t-S: enable crop function\n\t\t\t-D: enable delta function\n"
         "\t\t\t-Z<n>|<n,m>: zero length n only | range n->m\n"
         "\t\t\t-L<n>|<n,m>: literal length n only | range n->m \n\t\t\t-v: verbose\n"
         "\t\tDEFAULT: Z=2->4, L=4->6, cropping disabled, delta disabled\n\n"
         "\t -f\t\t - skip first drivers message (default: inlcude)\n"
         "\t -%\t\t - add programable route number in graphic mode\n"
         "\t<directory> :\n\t source directory\n\n";
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The sign number of "-<digits>..."; nullopt beyond the signs a vehicle carries.
std::optional<int> signNumber(const std::string& arg) {
  int n = 0;
  for (size_t i = 1; i < arg.size() && isDigit(arg[i]); ++i) {
    n = n * 10 + (arg[i] - '0');
    // Testing inside the loop stops at the first value above 15, so a long run of digits can't
    // overflow n. Leading zeros are accepted: "-007" is sign 7.
    if (n > kMaxSignNumber) return std::nullopt;
  }
  return n;
}

// Case matters here, unlike for option letters. Any other last character, including the digit of
// "-12", gives an exterior left sign.
uint8_t kindOfLetter(char last) {
  switch (last) {
    case 'R': return kExteriorRight;
    case 'l': return kInteriorLeft;
    case 'r': return kInteriorRight;
    default: return kExteriorLeft;
  }
}

}  // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  RunSettings& s = result.settings;
  if (args.empty() || args.size() > 28) return result;

  std::vector<std::pair<int, uint8_t>> signs;
  // From the last argument to the first, so that the leftmost of a repeated option wins.
  for (auto it = args.rbegin(); it != args.rend(); ++it) {
    const std::string& arg = *it;
    if (arg.empty() || arg[0] != '-') {
      // Only one argument may lack a dash; a second one fails the parse. An empty argument counts
      // as a folder too.
      if (s.folder) return result;
      s.folder = arg;
      continue;
    }
    // A dash alone gives a zero letter, which ends in the default branch and fails.
    char letter = arg.size() > 1 ? arg[1] : '\0';
    std::string value = arg.size() > 2 ? arg.substr(2) : std::string();
    if (isDigit(letter)) {
      auto n = signNumber(arg);
      if (!n) return result;
      signs.emplace_back(*n, kindOfLetter(arg.back()));
      continue;
    }
    switch (std::tolower(static_cast<unsigned char>(letter))) {
      case 'p': s.profiles = true; break;
      case 'a': s.appendixFile = value; break;
      case 'h': s.corFile = value; break;
      case 'k':
        // "10" gives 10, and "4x" gives 4 as its second character is no digit. "04" and "100" fail
        // the test and leave the key size as it was.
        if (value.size() <= 2 && !value.empty() && value[0] >= '1' && value[0] <= '9')
          s.keySize = value.size() == 2 && isDigit(value[1]) ? (value[0] - '0') * 10 + (value[1] - '0')
                                                             : value[0] - '0';
        break;
      case 'o': s.outputFile = value; break;
      case 'l': s.logFile = value; break;
      case 'w': s.wrapFile = value; break;
      case 'r':
        // The first digit is the mode and the rest the path: "3remap.bin" gives mode 3 and
        // "remap.bin". With any other first character, both settings stay unchanged.
        if (!value.empty() && value[0] >= '0' && value[0] <= '4') {
          s.remapMode = value[0] - '0';
          s.remapFile = value.substr(1);
        }
        break;
      case 'e': s.deleteEmptyDriver = false; break;
      case 'c': s.excludeConsole = true; break;
      case 'q': s.sizing = false; break;
      case 'j': s.compression = value; break;
      case 'f': s.skipFirstDriver = true; break;
      case '%': s.programmableRn = true; break;
      default: return result;
    }
  }

  // There are at least four slots; "-12" raises the count to 13, so every collected number is a
  // valid index below.
  int count = 4;
  for (auto& [n, kind] : signs) count = std::max(count, n + 1);
  s.signKinds.assign(count, kNoSign);
  // Signs were met from the right; the leftmost definition of a number wins.
  for (auto& [n, kind] : signs) s.signKinds[n] = kind;

  // This is tested after all options are read, so a bad key size further right is harmless if a
  // valid one stands left of it. It comes before the cor file test, so only its message appears
  // when both fail.
  if (s.keySize != 10 && s.keySize != 4) {
    result.consoleText = "\n\nERROR:  key size either 10 or 4\n";
    return result;
  }
  if (!s.corFile) {
    result.consoleText = "\n\nERROR:  cor file is missing\n";
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace dbgen
