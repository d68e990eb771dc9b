#include "kv_cmdline.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline.h"
#include "corvanelang.h"
#include "kv_inputs.h"
#include "kv_ports.h"

namespace kelvarin {

namespace {

enum Option { kType, kHeader, kHeaderFile, kNoVerify, kPoll, kNoWait, kOutput, kProfile, kContainer, kWrapSpec,
              kTty, kTimer, kNoFile, kDect, kUi, kNone = -1 };

struct OptionRow {
  char letter;
  const char* longName;
  bool takesValue;
};

// Indexed by Option.
constexpr OptionRow kOptions[] = {
    {'t', "type", true},     {'h', "header", true},     {'g', "headerfile", true}, {'v', "noverify", false},
    {'l', "poll", false},    {'n', "nowait", false},    {'o', "output", true},     {'p', "profile", true},
    {'c', "container", true}, {'w', "wrapspec", true},  {'y', "tty", true},        {'m', "timer", true},
    {'f', "nofile", false},  {'d', "dect", true},       {'u', "ui", true},
};

constexpr struct {
  const char* name;
  int32_t dialCode;
} kLanguages[] = {{"nl", 31}, {"fr", 33},   {"es", 34},  {"it", 39}, {"en", 44}, {"sv", 46},
                  {"de", 49}, {"ca", 343}, {"pt", 351}, {"da", 45}, {"ro", 40}};

constexpr const char* kUsage =
    "Usage: %s <infile> [-t <d|e|f|g|p|5|6|7|8|x|y|z>] [<-h <string> | -g <file>>] [-y <setting>] [-m <timers> | -d "
    "<id>] [-v] [-o <outfile>]\n"
    "\n"
    "\t\t<infile> ...\t\t-- wraps infile as...\n"
    "   optional:\t(--hex will send Intel-HEX file instead)\n"
    "\t\t-t (--type) d\t\t\t\t -- VUTAK bin file\n"
    "\t\t-t (--type) e\t\t\t\t -- UTAK bin file\n"
    "\t\t-t (--type) f\t\t\t\t -- UTAK++ bin file\n"
    "\t\t-t (--type) g\t\t\t\t -- GZIP best compressed bin file\n"
    "\t\t-t (--type) p\t\t\t\t -- PLAIN bin file\n"
    "\t\t-t (--type) 5\t\t\t\t -- Slot 5 bin file\n"
    "\t\t-t (--type) 6\t\t\t\t -- Slot 6 bin file\n"
    "\t\t-t (--type) 7\t\t\t\t -- Slot 7 bin file\n"
    "\t\t-t (--type) 8\t\t\t\t -- Slot 8 bin file\n"
    "\t\t-t (--type) x\t\t\t\t -- VUTAK Test bin file\n"
    "\t\t-t (--type) y\t\t\t\t -- UTAK Test bin file\n"
    "\t\t-t (--type) z\t\t\t\t -- UTAK++ Test bin file\n"
    "\t\t-h (--header) <string>\t\t\t -- with header string, or\n"
    "\t\t-g (--headerfile) <file> -- with header file\n"
    "\t\t-v (--noverify)\t\t\t\t -- turns infile verification (default) off\n"
    "\t\t-l (--poll)\t\t\t\t\t -- turns polling data loader on (default: off)\n"
    "\t\t-n (--nowait)\t\t\t\t -- turns off confirmation to download (default: on)\n"
    "\t\t-p (--profile) <number>\t\t -- profile number [0-99]\n"
    "\t\t-c (--container) <name>\t\t -- creates Container file with header name\n"
    "\t\t-w (--wrapspec) <file>\t\t -- uses Wrap Specification file\n"
    "\t\t-y (--tty) <setting>\t\t -- settings: port,speed,length,parity,stop\n"
    "\t\t\t\t\t\t\t\t    for the tty (default: 1,19200,8,n,1)\n"
    "   Radio Link:\t\tSiemens (selected by setting 'port + 0x100')\n"
    "\t\t-m (--timer) <timers>\t\t -- timers: low frequency,high frequency\n"
    "\t\t-f (--nofile)\t\t\t\t -- (instead of infile) send just timer settings\n"
    "   Radio Link:\t\tHoeft&Wessel (selected by setting 'port + 0x200')\n"
    "\t\t-d (--dect) <id>\t\t -- set the remote dect id\n";

// What a word beginning with "-" names; false when nothing.
bool parseOptionWord(std::string_view w, Option& option, int32_t& dialCode) {
  option = kNone;
  dialCode = 0;
  if (w.size() > 2 && w[1] == '-') {
    for (size_t i = 0; i < std::size(kOptions); ++i)
      if (w.substr(2) == kOptions[i].longName) option = static_cast<Option>(i);
    return option != kNone;
  }
  if (w.size() == 1 || w == "--") return false;
  if (w.size() > 2) {
    for (const auto& l : kLanguages)
      if (w.substr(1) == l.name) dialCode = l.dialCode;
    return dialCode != 0;
  }
  for (size_t i = 0; i < std::size(kOptions); ++i)
    if (w[1] == kOptions[i].letter) option = static_cast<Option>(i);
  return option != kNone;
}

kv_error effectWhenMet(Library& lib, Option option) {
  switch (option) {
    case kNoVerify: return setVerify(lib, 0);
    case kPoll: return setPoll(lib, 1);
    case kNoWait:
    case kOutput: return lib.kv_set_error(KVERR_UNSUPPORTED);
    case kContainer: return setContainerFile(lib, 1);
    case kNoFile: return setSiemensSendTimerOnly(lib, 1);
    default: return KV_NOERROR;
  }
}

// "port,speed,length,parity,stop"; the fields read until one cannot be.
kv_error applyTty(Library& lib, const char* value) {
  unsigned port = 0, speed = 0, length = 0, stop = 0;
  char parity = 0;
  const int read = std::sscanf(value, "%u,%u,%u,%c,%u", &port, &speed, &length, &parity, &stop);
  if (read >= 1)
    if (kv_error e = setCommPort(lib, static_cast<int32_t>(port))) return e;
  if (read >= 5)
    return setCommParameters(lib, static_cast<int32_t>(speed), static_cast<int32_t>(length),
                             static_cast<uint8_t>(parity), static_cast<int32_t>(stop));
  return KV_NOERROR;
}

kv_error applyTimers(Library& lib, const char* value) {
  unsigned low = 0, high = 0;
  // Both numbers or none: a half-read value would set a timer nobody asked for.
  if (std::sscanf(value, "%u,%u", &low, &high) != 2) return lib.kv_set_error(KVERR_INVALIDCOMMANDLINE);
  return setSiemensTimer(lib, static_cast<int32_t>(std::min(low, 100000u)), static_cast<int32_t>(std::min(high, 100000u)));
}

kv_error valuePass1(Library& lib, Option pending, const char* value) {
  switch (pending) {
    case kNone: return addInputFile(lib, value);
    case kContainer: return setContainerHeader(lib, value);
    case kWrapSpec: return loadWrapSpecFile(lib, value);
    case kTty: return applyTty(lib, value);
    case kTimer: return applyTimers(lib, value);
    case kDect: return setDectID(lib, value);
    case kUi:
      if (std::strcmp(value, "tibro") == 0) lib.state().tibroMode = true;
      return KV_NOERROR;
    default: return KV_NOERROR;  // t, h, g, p: pass 2
  }
}

// The non-empty items between commas.
std::vector<std::string> items(std::string_view value) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at <= value.size()) {
    size_t comma = std::min(value.find(',', at), value.size());
    if (comma > at) out.emplace_back(value.substr(at, comma - at));
    at = comma + 1;
  }
  return out;
}

kv_error applyProfiles(Library& lib, std::string_view value) {
  int32_t input = 0;
  std::string number;
  auto flush = [&]() -> kv_error {
    kv_error e = number.empty() ? KV_NOERROR : addInputProfile(lib, input, decimalNumber(number));
    number.clear();
    return e;
  };
  for (char c : value) {
    if (c == ':' || c == ',') {
      if (kv_error e = flush()) return e;
      if (c == ',') ++input;
    } else {
      number += c;
    }
  }
  return flush();
}

kv_error valuePass2(Library& lib, Option pending, const char* value) {
  std::vector<std::string> list = items(value);
  for (size_t i = 0; i < list.size() && pending != kProfile; ++i) {
    const int32_t index = static_cast<int32_t>(i);
    kv_error e = KV_NOERROR;
    if (pending == kType) {
      if (list[i].size() != 1) return lib.kv_set_error(KVERR_INVALIDFILETYPE, list[i][0]);
      const int32_t type = typeCharToType(lib, list[i][0]);
      if (type < 0) return lib.state().lastError;
      e = setInputType(lib, index, type);
    } else if (pending == kHeader) {
      e = setInputHeader(lib, index, list[i].c_str());
    } else if (pending == kHeaderFile) {
      e = setInputHeaderFile(lib, index, list[i].c_str());
    }
    if (e) return e;
  }
  return pending == kProfile ? applyProfiles(lib, value) : KV_NOERROR;
}

}  // namespace

kv_error processCmdLineArgs(Library& lib, int32_t argc, const char* const* argv) {
  if (kv_error e = lib.enterCall()) return e;
  lib.state().tibroMode = false;
  if (argc > 0 && !argv) return lib.kv_set_error(KVERR_INVALIDARGUMENT);
  auto word = [&](int32_t i) { return argv[i] ? argv[i] : ""; };

  Option pending = kNone;
  for (int32_t i = 1; i < argc; ++i) {
    const char* w = word(i);
    if (w[0] == '-') {
      if (pending != kNone) return lib.kv_set_error(KVERR_INVALIDCOMMANDLINE);
      Option option;
      int32_t dialCode;
      if (!parseOptionWord(w, option, dialCode)) return lib.kv_set_error(KVERR_INVALIDCOMMANDLINE);
      if (dialCode) {
        initLang(dialCode);
        continue;
      }
      if (kOptions[option].takesValue && i == argc - 1) return lib.kv_set_error(KVERR_INVALIDCOMMANDLINE);
      if (kv_error e = effectWhenMet(lib, option)) return e;
      pending = kOptions[option].takesValue ? option : kNone;
    } else {
      if (kv_error e = valuePass1(lib, pending, w)) return e;
      pending = kNone;
    }
  }

  pending = kNone;
  for (int32_t i = 1; i < argc; ++i) {
    const char* w = word(i);
    if (w[0] == '-') {
      Option option;
      int32_t dialCode;
      parseOptionWord(w, option, dialCode);
      pending = option != kNone && kOptions[option].takesValue ? option : kNone;
    } else {
      if (pending == kType || pending == kHeader || pending == kHeaderFile || pending == kProfile)
        if (kv_error e = valuePass2(lib, pending, w)) return e;
      pending = kNone;
    }
  }
  return KV_NOERROR;
}

kv_error processCmdLine(Library& lib, const char* cmdLine) {
  if (kv_error e = lib.enterCall()) return e;
  if (!cmdLine || !*cmdLine) return lib.kv_set_error(KVERR_INVALIDARGUMENT);
  std::vector<std::string> words;
  std::vector<const char*> argv;
  try {
    words = cmdline::splitCommandLine(cmdLine);
    for (const std::string& w : words) argv.push_back(w.c_str());
  } catch (const std::bad_alloc&) {
    return lib.kv_set_error(KVERR_OUTOFMEM);
  }
  processCmdLineArgs(lib, static_cast<int32_t>(argv.size()), argv.data());
  return lib.state().lastError;
}

const char* usageText(Library& lib, const char* appName) {
  const std::string name = appName ? appName : "Kelvarin";
  const std::string_view usage = kUsage;
  const size_t at = usage.find("%s");
  std::string& out = lib.state().usageText;
  out.assign(usage.substr(0, at));
  out += name;
  out += usage.substr(at + 2);
  return out.c_str();
}

int32_t isTibroMode(const Library& lib) { return lib.state().tibroMode ? -1 : 0; }

}  // namespace kelvarin
