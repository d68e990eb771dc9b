#include "kv_inputs.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>

#include "corvanelang.h"
#include "kv_build.h"
#include "kv_texts.h"

namespace fs = std::filesystem;

namespace kelvarin {

namespace {

bool empty(const char* text) { return !text || !*text; }

// True (and KVERR_INVALIDINPUTINDEX recorded, with the index) when the index
// names no input.
bool badIndex(Library& lib, int32_t fileInd) {
  if (fileInd >= 0 && static_cast<size_t>(fileInd) < lib.state().inputs.size()) return false;
  lib.kv_set_error(KVERR_INVALIDINPUTINDEX, fileInd);
  return true;
}

// The input list changed: the loaded wrap list no longer describes it.
Input& changed(Library& lib, int32_t fileInd) {
  lib.state().loadedWsp.reset();
  return lib.state().inputs[fileInd];
}

// The character of each type, by position. y is type 9 and x type 10, as the
// command line and the usage text have them, so that a type's character
// names the same type again.
constexpr const char kTypeChars[] = " pged5678yxfz   c";

}  // namespace

// ---- build options

kv_error setVerify(Library& lib, int32_t doVerify) {
  if (kv_error e = lib.enterCall()) return e;
  lib.state().verify = doVerify != 0;
  return KV_NOERROR;
}

int32_t getVerify(Library& lib) {
  if (lib.enterCall()) return 0;
  return lib.state().verify ? -1 : 0;
}

kv_error setHex(Library& lib, int32_t isHex) {
  if (kv_error e = lib.enterCall()) return e;
  State& s = lib.state();
  if (isHex) {
    if (s.container || s.typed) return lib.kv_set_error(KVERR_INVALIDFLAGS);
    if (s.inputs.size() > 1) return lib.kv_set_error(KVERR_TOOMANYFILES);
  }
  s.hex = isHex != 0;
  return KV_NOERROR;
}

int32_t getHex(Library& lib) {
  if (lib.enterCall()) return 0;
  return lib.state().hex ? -1 : 0;
}

kv_error setContainerFile(Library& lib, int32_t isContainer) {
  if (kv_error e = lib.enterCall()) return e;
  if (!isContainer) return setContainerHeader(lib, nullptr);
  if (lib.state().containerHeader) return KV_NOERROR;
  return setContainerHeader(lib, "");
}

int32_t getContainerFile(Library& lib) {
  if (lib.enterCall()) return 0;
  return lib.state().container ? -1 : 0;
}

kv_error setContainerHeader(Library& lib, const char* containerHeader) {
  if (kv_error e = lib.enterCall()) return e;
  State& s = lib.state();
  if (containerHeader && s.hex) return lib.kv_set_error(KVERR_INVALIDFLAGS);
  s.containerHeader.reset();
  if (containerHeader) s.containerHeader = containerHeader;
  s.container = containerHeader != nullptr;
  return KV_NOERROR;
}

const char* getContainerHeader(Library& lib) {
  if (lib.enterCall()) return nullptr;
  const auto& h = lib.state().containerHeader;
  return h ? h->c_str() : nullptr;
}

// ---- input list

fs::path fullPath(const fs::path& name, const fs::path* base) {
  std::error_code ec;
  fs::path full = base && name.is_relative() ? *base / name : fs::absolute(name, ec);
  if (ec) full = name;
  return full.lexically_normal();
}

kv_error addInputFile(Library& lib, const char* fileName, const fs::path* base) {
  if (kv_error e = lib.enterCall()) return e;
  if (empty(fileName)) return lib.kv_set_error(KVERR_INVALIDARGUMENT);
  State& s = lib.state();
  if ((s.hex && !s.inputs.empty()) || s.sendTimerOnly || s.inputs.size() >= kMaxInputs)
    return lib.kv_set_error(KVERR_TOOMANYFILES);
  Input in;
  in.path = fullPath(fileName, base).string();
  s.inputs.push_back(std::move(in));
  s.loadedWsp.reset();
  return KV_NOERROR;
}

kv_error addInput(Library& lib, const char* fileName, char typeChar, const char* header) {
  if (kv_error e = addInputFile(lib, fileName)) return e;
  const int32_t last = static_cast<int32_t>(lib.state().inputs.size()) - 1;
  kv_error e = KV_NOERROR;
  if (typeChar != 0) e = setInputType(lib, last, static_cast<uint8_t>(typeChar));
  if (!e && header) e = setInputHeader(lib, last, header);
  if (e) lib.state().inputs.pop_back();
  return e;
}

kv_error removeInputFile(Library& lib, int32_t fileInd) {
  if (kv_error e = lib.enterCall()) return e;
  State& s = lib.state();
  if (s.inputs.empty()) return lib.kv_set_error(KVERR_NOFILES);
  if (fileInd < 0 || static_cast<size_t>(fileInd) >= s.inputs.size())
    return lib.kv_set_error(KVERR_INVALIDINPUTINDEX);
  if (s.inputs.size() == 1) {
    lib.clearInputs();
    return KV_NOERROR;
  }
  s.inputs.erase(s.inputs.begin() + fileInd);
  s.loadedWsp.reset();
  return KV_NOERROR;
}

kv_error removeLastInputFile(Library& lib) {
  if (kv_error e = lib.enterCall()) return e;
  State& s = lib.state();
  if (s.inputs.empty()) return lib.kv_set_error(KVERR_NOFILES);
  s.inputs.pop_back();
  s.loadedWsp.reset();
  return KV_NOERROR;
}

kv_error clearInputs(Library& lib) {
  if (kv_error e = lib.enterCall()) return e;
  lib.clearInputs();
  return KV_NOERROR;
}

bool hasAssignedProfile(const Input& in) {
  return !in.profiles.empty() && !(in.profiles.size() == 1 && in.profiles[0] == kUnassignedProfile);
}

int32_t getInputCount(Library& lib) {
  if (lib.enterCall()) return 0;
  return static_cast<int32_t>(lib.state().inputs.size());
}

const char* getInputFile(Library& lib, int32_t fileInd) {
  if (lib.enterCall() || badIndex(lib, fileInd)) return nullptr;
  return lib.state().inputs[fileInd].path.c_str();
}

bool validType(int32_t type) { return (type >= 0 && type <= 12) || type == 16 || type == 17; }

kv_error setInputType(Library& lib, int32_t fileInd, int32_t type) {
  if (kv_error e = lib.enterCall()) return e;
  if (lib.state().hex) return lib.kv_set_error(KVERR_INVALIDFLAGS);
  if (badIndex(lib, fileInd)) return KVERR_INVALIDINPUTINDEX;
  if (!validType(type)) return lib.kv_set_error(KVERR_INVALIDFILETYPE);
  changed(lib, fileInd).type = type;
  lib.state().typed = true;
  return KV_NOERROR;
}

int32_t getInputType(Library& lib, int32_t fileInd) {
  if (lib.enterCall()) return -1;
  if (badIndex(lib, fileInd)) return 0;
  return lib.state().inputs[fileInd].type;
}

kv_error setInputHeader(Library& lib, int32_t fileInd, const char* headerText) {
  if (kv_error e = lib.enterCall()) return e;
  if (badIndex(lib, fileInd)) return KVERR_INVALIDINPUTINDEX;
  Input& in = lib.state().inputs[fileInd];
  if (!empty(headerText) && in.headerFile) return lib.kv_set_error(KVERR_HEADERANDHEADERFILE, in.path);
  changed(lib, fileInd).headerText.reset();
  if (!empty(headerText)) in.headerText = headerText;
  return KV_NOERROR;
}

const char* getInputHeader(Library& lib, int32_t fileInd) {
  if (lib.enterCall() || badIndex(lib, fileInd)) return nullptr;
  const auto& h = lib.state().inputs[fileInd].headerText;
  return h ? h->c_str() : nullptr;
}

kv_error setInputHeaderFile(Library& lib, int32_t fileInd, const char* headerFile) {
  if (kv_error e = lib.enterCall()) return e;
  if (badIndex(lib, fileInd)) return KVERR_INVALIDINPUTINDEX;
  Input& in = lib.state().inputs[fileInd];
  if (!empty(headerFile) && in.headerText) return lib.kv_set_error(KVERR_HEADERANDHEADERFILE, in.path);
  changed(lib, fileInd).headerFile.reset();
  if (!empty(headerFile)) in.headerFile = headerFile;
  return KV_NOERROR;
}

const char* getInputHeaderFile(Library& lib, int32_t fileInd) {
  if (lib.enterCall() || badIndex(lib, fileInd)) return nullptr;
  const auto& h = lib.state().inputs[fileInd].headerFile;
  return h ? h->c_str() : nullptr;
}

kv_error addInputProfile(Library& lib, int32_t fileInd, int32_t profileNum) {
  if (kv_error e = lib.enterCall()) return e;
  if (badIndex(lib, fileInd)) return KVERR_INVALIDINPUTINDEX;
  if (profileNum < 0 || profileNum > 255) return lib.kv_set_error(KVERR_INVALIDPROFILE);
  for (const Input& other : lib.state().inputs)
    if (std::find(other.profiles.begin(), other.profiles.end(), profileNum) != other.profiles.end())
      return lib.kv_set_error(KVERR_PROFILEINUSE, profileNum);
  Input& in = changed(lib, fileInd);
  if (in.profiles.size() == 1 && in.profiles[0] == kUnassignedProfile)
    in.profiles[0] = static_cast<uint8_t>(profileNum);
  else
    in.profiles.push_back(static_cast<uint8_t>(profileNum));
  return KV_NOERROR;
}

kv_error removeInputProfile(Library& lib, int32_t fileInd, int32_t profileInd) {
  if (kv_error e = lib.enterCall()) return e;
  if (badIndex(lib, fileInd)) return KVERR_INVALIDINPUTINDEX;
  Input& in = lib.state().inputs[fileInd];
  if (!hasAssignedProfile(in) || profileInd < 0 || static_cast<size_t>(profileInd) >= in.profiles.size())
    return lib.kv_set_error(KVERR_INPUTFILENOPROFILE);
  changed(lib, fileInd);
  if (in.profiles.size() == 1)
    in.profiles[0] = kUnassignedProfile;
  else
    in.profiles.erase(in.profiles.begin() + profileInd);
  return KV_NOERROR;
}

kv_error removeLastInputProfile(Library& lib, int32_t fileInd) {
  if (kv_error e = lib.enterCall()) return e;
  if (badIndex(lib, fileInd)) return KVERR_INVALIDINPUTINDEX;
  Input& in = lib.state().inputs[fileInd];
  if (!hasAssignedProfile(in)) return lib.kv_set_error(KVERR_INPUTFILENOPROFILE);
  changed(lib, fileInd);
  if (in.profiles.size() == 1)
    in.profiles[0] = kUnassignedProfile;
  else
    in.profiles.pop_back();
  return KV_NOERROR;
}

int32_t getInputProfileCount(Library& lib, int32_t fileInd) {
  if (lib.enterCall()) return -1;
  if (badIndex(lib, fileInd)) return 0;
  const Input& in = lib.state().inputs[fileInd];
  return hasAssignedProfile(in) ? static_cast<int32_t>(in.profiles.size()) : 0;
}

int32_t getInputProfile(Library& lib, int32_t fileInd, int32_t profileInd) {
  if (lib.enterCall() || badIndex(lib, fileInd)) return 0;
  const Input& in = lib.state().inputs[fileInd];
  if (profileInd < 0 || static_cast<size_t>(profileInd) >= in.profiles.size() ||
      in.profiles[profileInd] == kUnassignedProfile) {
    lib.kv_set_error(KVERR_INVALIDPROFILE);
    return 0;
  }
  return in.profiles[profileInd];
}

// ---- file types

char typeChar(int32_t type) { return validType(type) && type != 17 ? kTypeChars[type] : 0; }

char typeToTypeChar(Library& lib, int32_t type) {
  if (lib.enterCall()) return 0;
  if (!validType(type)) {
    lib.kv_set_error(KVERR_INVALIDFILETYPE);
    return 0;
  }
  return typeChar(type);
}

int32_t typeCharToType(Library& lib, char typeChar) {
  if (lib.enterCall()) return -1;
  // The command line and the usage text give x for type 10 and y for 9.
  static constexpr struct {
    char c;
    int32_t type;
  } kTable[] = {{'p', 1}, {'g', 2}, {'e', 3},  {'d', 4},  {'5', 5},  {'6', 6},
                {'7', 7}, {'8', 8}, {'x', 10}, {'y', 9}, {'f', 11}, {'z', 12}};
  for (const auto& row : kTable)
    if (row.c == typeChar) return row.type;
  lib.kv_set_error(KVERR_INVALIDFILETYPE, typeChar);
  return -1;
}

int32_t typeCharToTypeOLE(Library& lib, const char* typeChar) {
  if (!typeChar || !*typeChar) {
    if (lib.enterCall()) return -1;
    lib.kv_set_error(KVERR_INVALIDFILETYPE, ' ');
    return -1;
  }
  return typeCharToType(lib, typeChar[0]);
}

const char* typeName(Library& lib, int32_t type) {
  if (lib.enterCall()) return nullptr;
  const char* key = validType(type) ? fileTypeKey(type) : nullptr;
  if (!key) {
    lib.kv_set_error(KVERR_INVALIDFILETYPE);
    return nullptr;
  }
  copyCut(lib.state().typeNameText, sizeof lib.state().typeNameText, langStr(key));
  return lib.state().typeNameText;
}

// ---- wrap list

namespace {

}  // namespace

int32_t decimalNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX);
  return static_cast<int32_t>(negative ? -value : value);
}

namespace {

// Names written on Windows use "\" between folders.
std::string localName(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

}  // namespace

kv_error loadWrapSpec(Library& lib, const uint8_t* data, size_t size, const fs::path& wspPath) {
  const fs::path folder = wspPath.parent_path();
  const std::string wspName = wspPath.string();
  State& s = lib.state();
  const uint8_t* end = data + size;
  const uint8_t* line = data;
  for (;;) {
    const uint8_t* lf = std::find(line, end, 0x0A);
    if (lf == end) break;
    // Fields of the line, each ended by a zero byte.
    const uint8_t* p = line;
    auto field = [&](std::string& out) {
      const uint8_t* zero = std::find(p, lf, 0);
      out.assign(p, zero);
      p = zero == lf ? lf : zero + 1;
      return zero != lf;
    };
    auto fail = [&](kv_error e) {
      s.inputs.pop_back();
      return e == KVERR_WRAPSPECFORMAT ? lib.kv_set_error(e, wspName) : e;
    };

    std::string name, profiles, header;
    const bool nameEnded = field(name);
    if (kv_error e = addInputFile(lib, localName(name).c_str(), &folder)) return e;
    const int32_t i = static_cast<int32_t>(s.inputs.size()) - 1;
    if (!nameEnded) return fail(KVERR_WRAPSPECFORMAT);
    if (!field(profiles)) return fail(KVERR_WRAPSPECFORMAT);
    for (size_t at = 0; at <= profiles.size();) {
      size_t colon = std::min(profiles.find(':', at), profiles.size());
      if (colon > at)
        if (kv_error e = addInputProfile(lib, i, decimalNumber(profiles.substr(at, colon - at)))) return fail(e);
      at = colon + 1;
    }
    if (p == lf) return fail(KVERR_WRAPSPECFORMAT);
    const uint8_t typeByte = *p++;
    if (typeByte != 0) {
      if (kv_error e = setInputType(lib, i, static_cast<int8_t>(typeByte))) return fail(e);
      if (p == lf || *p != 0) return fail(KVERR_WRAPSPECFORMAT);
      ++p;
    }
    field(header);
    if (!header.empty())
      if (kv_error e = setInputHeader(lib, i, header.c_str())) return fail(e);
    line = lf + 1;
  }
  if (s.loadedWsp)
    s.loadedWsp.reset();
  else
    s.loadedWsp = wspName;
  return s.lastError;
}

kv_error loadWrapSpecFile(Library& lib, const char* fileName) {
  if (kv_error e = lib.enterCall()) return e;
  if (empty(fileName)) return lib.kv_set_error(KVERR_INVALIDARGUMENT);
  std::vector<uint8_t> bytes;
  if (kv_error e = readWholeFile(lib, fileName, bytes)) return e;
  return loadWrapSpec(lib, bytes.data(), bytes.size(), fullPath(fileName));
}

const char* getLoadedWsp(Library& lib) {
  if (lib.enterCall()) return nullptr;
  const auto& w = lib.state().loadedWsp;
  return w ? w->c_str() : nullptr;
}

}  // namespace kelvarin
