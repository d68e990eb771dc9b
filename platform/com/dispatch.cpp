/*
 * Looks up members, interfaces and classes by walking the type library's tables in order, so the
 * first match wins and null means none. The results point into those tables.
 */
#include "dispatch.h"

#include <algorithm>

namespace com {

namespace {
// Folds only A to Z, whatever the locale. Sizes are compared first because std::equal would
// otherwise read past a shorter b.
bool sameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto low = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return low(x) == low(y);
         });
}
}  // namespace

const Member* findMember(const Interface& iface, std::string_view name) {
  for (const Member& m : iface.members)
    if (sameNoCase(m.name, name)) return &m;
  return nullptr;
}

const Member* findMember(const Interface& iface, DispId id) {
  for (const Member& m : iface.members)
    if (m.id == id) return &m;
  return nullptr;
}

const Interface* findInterface(const CoClass& cls, std::string_view nameOrIid) {
  for (const Interface* i : cls.interfaces)
    if (sameNoCase(i->name, nameOrIid) || sameNoCase(i->iid, nameOrIid)) return i;
  return nullptr;
}

// An empty progId is passed over, otherwise an empty name would match a class that has none.
const CoClass* findClass(const TypeLibrary& lib, std::string_view clsidOrName) {
  for (const CoClass& c : lib.classes)
    if (sameNoCase(c.clsid, clsidOrName) || sameNoCase(c.name, clsidOrName) ||
        (!c.progId.empty() && sameNoCase(c.progId, clsidOrName)))
      return &c;
  return nullptr;
}

}  // namespace com
