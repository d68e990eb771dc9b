#pragma once
// The client side: creating a component object starts its registered server
// program, one process per object, connected over a socket pair. An Object
// is a counted reference through one interface; when the last reference to
// the object goes, the socket closes, the server ends and is reaped.
//
// Every call waits at most kCallBound: a server that dies fails the call
// with kServerUnavailable, one that stays silent with kCallFailed, and either
// is then killed; later calls fail with kServerUnavailable.
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "variant.h"

namespace com {

inline constexpr std::chrono::seconds kCallBound{10};

namespace detail {
class Connection;
}

class Object {
 public:
  Object() = default;

  // Creates an object of the class registered under a class id ("{...}")
  // or a ProgID, through its default interface. kClassNotRegistered for a
  // class the registry or the server does not offer for creation.
  static Object create(std::string_view clsidOrProgId);

  explicit operator bool() const { return conn_ != nullptr; }

  // Members by name (any case) or by dispatch id, through this reference's interface.
  Variant get(std::string_view name) const;
  Variant get(DispId id) const;
  void put(std::string_view name, const Variant& value) const;
  void put(DispId id, const Variant& value) const;
  Variant call(std::string_view name, const std::vector<Variant>& args = {}) const;
  Variant call(DispId id, const std::vector<Variant>& args = {}) const;

  // Another reference to the same object through the interface named (or
  // given by IID); kNoInterface when the class has no such interface.
  Object queryInterface(std::string_view nameOrIid) const;

  const std::string& interfaceName() const { return iface_; }
  // The server process (0 without an object).
  pid_t serverPid() const;

  // Lets go of this reference.
  void reset() {
    conn_.reset();
    iface_.clear();
  }

 private:
  detail::Connection& connection() const;
  // One get, put or call (op a wire::Op) by name, or by id when name is empty.
  Variant member(int op, std::string_view name, DispId id, std::vector<Variant> values) const;

  std::shared_ptr<detail::Connection> conn_;
  std::string iface_;
};

}  // namespace com
