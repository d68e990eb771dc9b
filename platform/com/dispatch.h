#pragma once
// The server side of a component: the object a server process serves, and
// the type library, written as data, that names its classes, interfaces
// and members. The server resolves names and checks kinds and types from
// the table; the object sees only dispatch ids and checked values.
#include <memory>
#include <span>
#include <string_view>

#include "variant.h"

namespace com {

// One object, served by one server process. Every member fails by throwing
// com::Error; the failure reaches the client as the call's result.
class DispatchObject {
 public:
  virtual ~DispatchObject() = default;
  // A property's value. Called only for ids the type library gives a get.
  virtual Variant get(DispId id) = 0;
  // Stores a property. The value already has the member's type (I4 or
  // String); an I2 from the client arrives as I4.
  virtual void put(DispId id, const Variant& value) = 0;
  // A method with its arguments; its result (Empty when it has none).
  virtual Variant invoke(DispId id, std::span<const Variant> args) = 0;
  // Called once when the client lets go, before the object is destroyed.
  // A failure here reaches no client: the server writes it to standard error.
  virtual void release() {}
};

enum class MemberKind : uint8_t {
  Property,  // get and put
  ReadOnly,  // get only
  Method,
};

struct Member {
  std::string_view name;
  DispId id;
  MemberKind kind;
  VarType type;  // the property's type; for a method its result's (Any: a variant)
  int argCount = 0;  // methods only
};

struct Interface {
  std::string_view name;
  std::string_view iid;
  std::span<const Member> members;
};

struct CoClass {
  std::string_view name;
  std::string_view clsid;
  std::string_view progId;  // "" when it has none
  bool creatable;
  std::span<const Interface* const> interfaces;  // the first is the default
};

struct TypeLibrary {
  std::string_view name;
  std::string_view libid;
  int major;
  int minor;
  std::string_view helpString;
  std::span<const CoClass> classes;
};

// Names match without regard to (ASCII) case, identifiers in braces too.
const Member* findMember(const Interface& iface, std::string_view name);
const Member* findMember(const Interface& iface, DispId id);
const Interface* findInterface(const CoClass& cls, std::string_view nameOrIid);
const CoClass* findClass(const TypeLibrary& lib, std::string_view clsidOrName);

using ObjectFactory = std::unique_ptr<DispatchObject> (*)(const CoClass& cls);

}  // namespace com
