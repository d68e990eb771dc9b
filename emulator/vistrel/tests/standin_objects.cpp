// Stands in for the emulator's object classes while they are not part of
// the build: every object keeps what is put and gives it back, so that the
// server program, its type library and its registration can be run.
#include <map>

#include "object_factory.h"

namespace vistrel {

namespace {
class StandIn : public com::DispatchObject {
 public:
  com::Variant get(com::DispId id) override { return values_[id]; }
  void put(com::DispId id, const com::Variant& v) override { values_[id] = v; }
  com::Variant invoke(com::DispId, std::span<const com::Variant>) override { return {}; }

 private:
  std::map<com::DispId, com::Variant> values_;
};
}  // namespace

std::unique_ptr<com::DispatchObject> createObject(const com::CoClass&) {
  return std::make_unique<StandIn>();
}

void AddToPath(const std::string&) {}

}  // namespace vistrel
