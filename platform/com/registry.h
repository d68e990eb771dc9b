#pragma once
// The component registry: the file components.ini in the program folder
// (CORVANE_COM_REGISTRY names another one), so that every build folder
// keeps its own. Per creatable class: [CLSID\{...}] with its name, ProgID,
// server program and type library; per ProgID: [ProgID\name] with its
// CLSID; per type library: [TypeLib\{...}] with its name, version, help
// string and server.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "dispatch.h"

namespace com {

std::filesystem::path registryFile();

struct ClassEntry {
  std::string clsid;
  std::string progId;
  std::string server;
  std::string typeLib;
};

// The class registered under a class id ("{...}") or a ProgID.
std::optional<ClassEntry> lookupClass(std::string_view clsidOrProgId,
                                      const std::filesystem::path& registry = registryFile());

// Writes the entries of every creatable class of `lib` and of the library
// itself, with `server` as the program; false when the file cannot be written.
bool registerServer(const TypeLibrary& lib, const std::filesystem::path& server,
                    const std::filesystem::path& registry = registryFile());
// Removes every entry that registerServer writes for `lib`.
bool unregisterServer(const TypeLibrary& lib,
                      const std::filesystem::path& registry = registryFile());

}  // namespace com
