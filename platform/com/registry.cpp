/*
 * Maps class ids and ProgIDs to server programs through sections of an ini file. Registration
 * writes a section for the library and, for a creatable class, one under its class id and one
 * under its ProgID. Lookup walks them the other way, from ProgID to class id to LocalServer. The
 * three section helpers build the names for writing, reading and removing, so a change to one of
 * them leaves existing entries unreachable.
 */
#include "registry.h"

#include <cstdlib>

#include "profile.h"
#include "shell.h"

namespace com {

namespace {
std::string clsidSection(std::string_view clsid) { return "CLSID\\" + std::string(clsid); }
std::string progIdSection(std::string_view progId) { return "ProgID\\" + std::string(progId); }
std::string libSection(std::string_view libid) { return "TypeLib\\" + std::string(libid); }
}  // namespace

std::filesystem::path registryFile() {
  // An empty variable counts as unset, so the path falls back to the program folder.
  if (const char* env = std::getenv("CORVANE_COM_REGISTRY"); env && *env) return env;
  return shell::programFolder() / "components.ini";
}

std::optional<ClassEntry> lookupClass(std::string_view id, const std::filesystem::path& registry) {
  std::string clsid(id);
  // A leading brace marks a class id. Anything else, the empty id included, is taken as a ProgID
  // and needs one more read to get the class id.
  if (id.empty() || id.front() != '{') {
    auto byProgId = profile::readString(registry, progIdSection(id), "CLSID");
    if (!byProgId) return std::nullopt;
    clsid = *byProgId;
  }
  auto server = profile::readString(registry, clsidSection(clsid), "LocalServer");
  // Without a LocalServer there is nothing to start, so the class counts as unregistered. A
  // missing ProgID or TypeLib just leaves its field empty.
  if (!server || server->empty()) return std::nullopt;
  ClassEntry e;
  e.clsid = clsid;
  e.server = *server;
  e.progId = profile::readString(registry, clsidSection(clsid), "ProgID").value_or("");
  e.typeLib = profile::readString(registry, clsidSection(clsid), "TypeLib").value_or("");
  return e;
}

bool registerServer(const TypeLibrary& lib, const std::filesystem::path& server,
                    const std::filesystem::path& registry) {
  using profile::WriteStatus;
  bool ok = true;
  auto put = [&](const std::string& section, std::string_view key, std::string_view value) {
    // After the first failed write the remaining puts are skipped, but what was already written
    // stays in the file.
    ok = ok && profile::writeString(registry, section, key, value) == WriteStatus::Ok;
  };
  // Stored as an absolute path, since a relative one would depend on the current folder of the
  // process that later reads it.
  std::string program = std::filesystem::absolute(server).string();
  std::string lsec = libSection(lib.libid);
  put(lsec, "Name", lib.name);
  put(lsec, "Version", std::to_string(lib.major) + "." + std::to_string(lib.minor));
  put(lsec, "HelpString", lib.helpString);
  put(lsec, "Server", program);
  for (const CoClass& c : lib.classes) {
    if (!c.creatable) continue;
    std::string csec = clsidSection(c.clsid);
    put(csec, "Class", c.name);
    if (!c.progId.empty()) put(csec, "ProgID", c.progId);
    put(csec, "LocalServer", program);
    put(csec, "TypeLib", lib.libid);
    if (!c.progId.empty()) put(progIdSection(c.progId), "CLSID", c.clsid);
  }
  return ok;
}

bool unregisterServer(const TypeLibrary& lib, const std::filesystem::path& registry) {
  if (!std::filesystem::exists(registry)) return true;
  using profile::WriteStatus;
  bool ok = profile::removeSection(registry, libSection(lib.libid)) == WriteStatus::Ok;
  for (const CoClass& c : lib.classes) {
    // The removal stands left of && so that it still runs after an earlier one has failed.
    ok = profile::removeSection(registry, clsidSection(c.clsid)) == WriteStatus::Ok && ok;
    if (!c.progId.empty())
      ok = profile::removeSection(registry, progIdSection(c.progId)) == WriteStatus::Ok && ok;
  }
  return ok;
}

}  // namespace com
