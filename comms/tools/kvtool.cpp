// kvtool: Kelvarin from the shell, for tests and for transfers to files.
//   kvtool usage [<program name>]       the transfer command line's usage text
//   kvtool dump <words>                  what a transfer command line sets
//   kvtool save <file> <words>           the wrapped output of a command line
//   kvtool verify <file> [<type char>]   what the verification makes of a file
// <words> are the words of a transfer command line after its program name.
// Exit codes: 0 done, 1 the library refused, 2 bad use of kvtool.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kelvarin.h"

namespace {

const char kUsage[] =
    "Usage: kvtool usage [<program name>]\n"
    "       kvtool dump <transfer command line words>\n"
    "       kvtool save <output file> <transfer command line words>\n"
    "       kvtool verify <file> [<type character>]\n";

int usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

int refused(kv_error code) {
  std::fprintf(stderr, "kvtool: error %d: %s\n", code, KV_GetLastErrorMessage());
  return 1;
}

const char* orNone(const char* text) { return text ? text : "(none)"; }

// Derived headers end in raw version bytes: those are shown as \xNN.
std::string shown(const char* text) {
  if (!text) return "(none)";
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", *p);
    out += (*p >= 0x20 && *p < 0x7F && *p != '\\') ? std::string(1, static_cast<char>(*p)) : std::string(hex);
  }
  return out;
}
const char* onOff(int32_t flag) { return flag ? "on" : "off"; }

// The words go to the library behind a program name of their own.
kv_error process(char** words, int count) {
  std::vector<const char*> argv = {"kvtool"};
  for (int i = 0; i < count; ++i) argv.push_back(words[i]);
  return KV_ProcessCmdLineArgs(static_cast<int32_t>(argv.size()), argv.data());
}

std::string typeText(kv_filetype type) {
  const char c = KV_ConvertTypeToTypeChar(type);
  const char* name = KV_GetTypeName(type);
  return std::to_string(type) + " (" + (c ? std::string(1, c) : std::string()) + ") " + (name ? name : "");
}

void printInput(int32_t i) {
  std::printf("input %d: %s\n", i, KV_GetInputFile(i));
  std::printf("  type: %s\n", typeText(KV_GetInputType(i)).c_str());
  std::printf("  header: %s\n", shown(KV_GetInputHeader(i)).c_str());
  std::printf("  header file: %s\n", orNone(KV_GetInputHeaderFile(i)));
  std::string profiles;
  for (int32_t p = 0; p < KV_GetInputProfileCount(i); ++p)
    profiles += (p ? ":" : "") + std::to_string(KV_GetInputProfile(i, p));
  std::printf("  profiles: %s\n", profiles.empty() ? "(none)" : profiles.c_str());
}

void dump() {
  const int32_t count = KV_GetInputCount();
  std::printf("inputs: %d\n", count);
  for (int32_t i = 0; i < count; ++i) printInput(i);
  std::printf("wrap list: %s\n", orNone(KV_GetLoadedWsp()));
  std::printf("verify: %s\n", onOff(KV_GetVerify()));
  std::printf("hex: %s\n", onOff(KV_GetHex()));
  std::printf("container: %s\n", onOff(KV_GetContainerFile()));
  std::printf("container header: %s\n", orNone(KV_GetContainerHeader()));
  const int32_t port = KV_GetCommPort();
  std::printf("port: %d (%s), type %d\n", port, KV_GetCommPortName(port), KV_GetCommPortType());
  std::printf("dect id: %s\n", orNone(KV_GetDectID()));
  std::printf("timers: %d,%d\n", KV_GetSiemensTimerLow(), KV_GetSiemensTimerHigh());
  std::printf("timers only: %s\n", onOff(KV_GetSiemensSendTimerOnly()));
  std::printf("poll: %s\n", onOff(KV_GetPoll()));
  std::printf("tibro mode: %s\n", onOff(KV_IsTibroMode()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  if (command == "usage" && argc <= 3) {
    std::fputs(KV_GetUsageText(argc == 3 ? argv[2] : nullptr), stdout);
    return 0;
  }
  if (command == "dump") {
    if (kv_error e = process(argv + 2, argc - 2)) return refused(e);
    dump();
    return 0;
  }
  if (command == "save" && argc >= 3) {
    if (kv_error e = process(argv + 3, argc - 3)) return refused(e);
    if (kv_error e = KV_SaveOutput(argv[2])) return refused(e);
    return 0;
  }
  if (command == "verify" && (argc == 3 || argc == 4)) {
    if (argc == 4 && std::strlen(argv[3]) != 1) return usage();
    if (kv_error e = KV_AddInputFile(argv[2])) return refused(e);
    if (argc == 4) {
      const kv_filetype type = KV_ConvertTypeCharToType(argv[3][0]);
      if (type < 0) return refused(KV_GetLastError());
      if (kv_error e = KV_SetInputType(0, type)) return refused(e);
    }
    const int32_t size = KV_GetOutputSize();
    if (kv_error e = KV_GetLastError()) return refused(e);
    std::printf("accepted: %s\n", KV_GetInputFile(0));
    std::printf("type: %s\n", typeText(KV_GetInputType(0)).c_str());
    std::printf("header: %s\n", shown(KV_GetInputHeader(0)).c_str());
    std::printf("output: %d bytes\n", size);
    return 0;
  }
  return usage();
}
