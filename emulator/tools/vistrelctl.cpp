// vistrelctl: drives one component object from the command line, for
// trying an emulator by hand and for tests. Commands run in order; the
// first failure ends the run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "client.h"
#include "vistrelctl_surface.h"

namespace {

const char kUsage[] =
    "usage: vistrelctl (--progid PROGID | --clsid {CLSID}) COMMAND...\n"
    "commands:\n"
    "  get N         print N=value\n"
    "  put N=V       set N to V\n"
    "  call M        call method M, print M=result\n"
    "  iface I       go on through interface I (name or IID)\n"
    "  wait MS       wait MS milliseconds\n"
    "  surface WxH   make a W by H surface and put its handle as hWnd\n"
    "  snap F.png    write the surface's current picture to F.png\n"
    "a member written #0x... is named by its dispatch id\n";

int usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// A member token: "#0x4003000C" is a dispatch id, anything else a name.
template <class F>
auto byMember(const std::string& token, F&& f) {
  if (token.size() > 3 && token[0] == '#' && (token[2] == 'x' || token[2] == 'X')) {
    char* end = nullptr;
    unsigned long id = std::strtoul(token.c_str() + 3, &end, 16);
    if (end && *end == '\0') return f(com::DispId(uint32_t(id)));
  }
  return f(std::string_view(token));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2 || (args[0] != "--progid" && args[0] != "--clsid")) return usage();
  for (size_t i = 2; i < args.size(); i += 2) {
    const std::string& c = args[i];
    if (c != "get" && c != "put" && c != "call" && c != "iface" && c != "wait" && c != "surface" &&
        c != "snap")
      return usage();
    if (i + 1 >= args.size()) return usage();
    if (c == "put" && args[i + 1].find('=') == std::string::npos) return usage();
  }

  vistrelctl::Surface surface;
  try {
    com::Object obj = com::Object::create(args[1]);
    for (size_t i = 2; i < args.size(); i += 2) {
      const std::string& cmd = args[i];
      const std::string& arg = args[i + 1];
      if (cmd == "get") {
        com::Variant v = byMember(arg, [&](auto m) { return obj.get(m); });
        std::printf("%s=%s\n", arg.c_str(), v.display().c_str());
      } else if (cmd == "put") {
        size_t eq = arg.find('=');
        std::string member = arg.substr(0, eq);
        // Sent as text: the server turns it into the member's type.
        com::Variant value(arg.substr(eq + 1));
        byMember(member, [&](auto m) { obj.put(m, value); });
      } else if (cmd == "call") {
        com::Variant v = byMember(arg, [&](auto m) { return obj.call(m); });
        std::printf("%s=%s\n", arg.c_str(), v.display().c_str());
      } else if (cmd == "iface") {
        obj = obj.queryInterface(arg);
      } else if (cmd == "wait") {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(arg.c_str())));
      } else if (cmd == "surface") {
        int w = 0, h = 0;
        if (std::sscanf(arg.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return usage();
        obj.put("hWnd", int32_t(surface.make(w, h)));
      } else if (cmd == "snap") {
        surface.snap(arg);
      }
      std::fflush(stdout);
    }
  } catch (const com::Error& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "error 0x%08X %s: %s\n", e.hresult(), e.source().c_str(),
                 e.description().c_str());
    return 1;
  }
  return 0;
}
