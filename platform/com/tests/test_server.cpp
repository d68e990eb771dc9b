// A stand-in component server for the tests: a small type library served by
// the same code as the real servers. COM_TEST_LOG names a file that gets a
// line when the object is released.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "server.h"
#if COM_TEST_SURFACE
#include "surface.h"
#endif
#include "test_typelib.h"

namespace {

// The object behind the test classes. Its members serve to observe the process (Pid, Count) or to
// make it misbehave on request (Hang, Die, Fail, FailRelease).
class Widget : public com::DispatchObject {
 public:
  com::Variant get(com::DispId id) override {
    switch (id) {
      case comtest::kCount: return count_;
      case comtest::kName: return name_;
      case comtest::kPid: return int32_t(::getpid());
      case comtest::kValue: return value_;
      case comtest::kHWnd: return hWnd_;
      default: throw com::Error(com::kMemberNotFound);
    }
  }
  void put(com::DispId id, const com::Variant& v) override {
    switch (id) {
      case comtest::kCount: count_ = v.toI4(); break;
      case comtest::kName: name_ = v.toString(); break;
      // Stored with the type it came in, since the library declares Value as Any.
      case comtest::kValue: value_ = v; break;
      case comtest::kFailRelease: failRelease_ = v.toI4() != 0; break;
      case comtest::kHWnd: hWnd_ = v.toI4(); break;
      default: throw com::Error(com::kMemberNotFound);
    }
  }
  com::Variant invoke(com::DispId id, std::span<const com::Variant> args) override {
    switch (id) {
      case comtest::kHang:
        // The loop never ends, so control cannot fall into the next case.
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
      // Ends the process at once, without release() or destructors, so no log line appears and the
      // client just sees the connection end.
      case comtest::kDie: std::_Exit(3);
      case comtest::kFail:
        // The library declares one argument for Fail and the dispatcher checks the count, so
        // args[0] exists. The number is cut to 16 bits; 53 becomes 0x800A0035.
        throw com::Error::numbered(uint16_t(args[0].toI4()), "ComTest.Widget", "Widget failed");
      case comtest::kAdd: return args[0].toI4() + args[1].toI4();
      case comtest::kBump: return ++count_;
      case comtest::kDraw: return draw();
      default: throw com::Error(com::kMemberNotFound);
    }
  }
  void release() override {
    // Opened for appending, so several servers of one test can share the log. The temporary stream
    // is closed at the end of the statement, before the throw below.
    if (const char* log = std::getenv("COM_TEST_LOG")) std::ofstream(log, std::ios::app) << "released\n";
    if (failRelease_) throw com::Error(0x800403E9, "ComTest.Widget", "Failed to let go");
  }

 private:
  // A red and a green pixel at (3, 4) of the client's surface named by hWnd.
  com::Variant draw() {
#if COM_TEST_SURFACE
    // The socket tells the client's pid, which together with hWnd selects the surface to open.
    ucred peer{};
    socklen_t len = sizeof peer;
    ::getsockopt(com::kServerSocketFd, SOL_SOCKET, SO_PEERCRED, &peer, &len);
    qdisplay::SurfaceWriter w;
    if (!w.open(peer.pid, uint32_t(hWnd_))) throw com::Error(com::kFail, "ComTest.Widget", "No surface");
    const uint32_t pixels[] = {0xFFFF0000u, 0xFF00FF00u};
    w.write(pixels, 2, 1, 3, 4);
#endif
    // In a build without the surface code, Draw does nothing and gives an empty value.
    return {};
  }

  int32_t hWnd_ = 0;
  // The tests rely on 7 and "widget" to recognise an untouched object.
  int32_t count_ = 7;
  std::string name_ = "widget";
  com::Variant value_;
  bool failRelease_ = false;
};

// Throwing here makes the creation itself fail, and serve sends this error as the answer to
// Create. Hidden never gets this far, because serve refuses it first.
std::unique_ptr<com::DispatchObject> make(const com::CoClass& cls) {
  if (cls.name == "Broken") throw com::Error(0x800A0035, "ComTest.Broken", "File not found");
  return std::make_unique<Widget>();
}

}  // namespace

int main(int argc, char** argv) { return com::serverMain(argc, argv, comtest::typeLibrary(), make); }
