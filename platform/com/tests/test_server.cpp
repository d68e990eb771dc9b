// A stand-in component server for the tests: a small type library served by
// the same code as the real servers. COM_TEST_LOG names a file that gets a
// line when the object is released.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "server.h"
#include "test_typelib.h"

namespace {

class Widget : public com::DispatchObject {
 public:
  com::Variant get(com::DispId id) override {
    switch (id) {
      case comtest::kCount: return count_;
      case comtest::kName: return name_;
      case comtest::kPid: return int32_t(::getpid());
      case comtest::kValue: return value_;
      default: throw com::Error(com::kMemberNotFound);
    }
  }
  void put(com::DispId id, const com::Variant& v) override {
    switch (id) {
      case comtest::kCount: count_ = v.toI4(); break;
      case comtest::kName: name_ = v.toString(); break;
      case comtest::kValue: value_ = v; break;
      case comtest::kFailRelease: failRelease_ = v.toI4() != 0; break;
      default: throw com::Error(com::kMemberNotFound);
    }
  }
  com::Variant invoke(com::DispId id, std::span<const com::Variant> args) override {
    switch (id) {
      case comtest::kHang:
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
      case comtest::kDie: std::_Exit(3);
      case comtest::kFail:
        throw com::Error::numbered(uint16_t(args[0].toI4()), "ComTest.Widget", "Widget failed");
      case comtest::kAdd: return args[0].toI4() + args[1].toI4();
      case comtest::kBump: return ++count_;
      default: throw com::Error(com::kMemberNotFound);
    }
  }
  void release() override {
    if (const char* log = std::getenv("COM_TEST_LOG")) std::ofstream(log, std::ios::app) << "released\n";
    if (failRelease_) throw com::Error(0x800403E9, "ComTest.Widget", "Failed to let go");
  }

 private:
  int32_t count_ = 7;
  std::string name_ = "widget";
  com::Variant value_;
  bool failRelease_ = false;
};

std::unique_ptr<com::DispatchObject> make(const com::CoClass& cls) {
  if (cls.name == "Broken") throw com::Error(0x800A0035, "ComTest.Broken", "File not found");
  return std::make_unique<Widget>();
}

}  // namespace

int main(int argc, char** argv) { return com::serverMain(argc, argv, comtest::typeLibrary(), make); }
