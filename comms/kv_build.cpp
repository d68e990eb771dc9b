#include "kv_build.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "kv_inputs.h"
#include "kv_verify.h"
#include "kv_wrap.h"

namespace kelvarin {

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

kv_error readWholeFile(Library& lib, const std::string& name, std::vector<uint8_t>& out) {
  std::unique_ptr<FILE, FileCloser> f(std::fopen(name.c_str(), "rb"));
  struct stat st {};
  // A folder opens on Linux, not on Windows: here too it is no file.
  if (!f || fstat(fileno(f.get()), &st) != 0 || S_ISDIR(st.st_mode)) return lib.kv_set_error(KVERR_FILENOTFOUND, name);
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return lib.kv_set_error(KVERR_FILEERROR, name);
  const long size = std::ftell(f.get());
  if (size < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) return lib.kv_set_error(KVERR_FILEERROR, name);
  try {
    out.resize(static_cast<size_t>(size));
  } catch (const std::exception&) {  // bad_alloc, or a length no vector can hold
    return lib.kv_set_error(KVERR_OUTOFMEM);
  }
  if (size > 0 && std::fread(out.data(), 1, out.size(), f.get()) != out.size())
    return lib.kv_set_error(KVERR_FILEERROR, name);
  return KV_NOERROR;
}

namespace {

bool isHexDigit(uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
uint8_t hexValue(uint8_t c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// A file that is Intel-HEX text already: its first record sums to 0 and
// another record follows it.
bool isIntelHexText(const Bytes& b) {
  if (b.empty() || b[0] != ':') return false;
  uint8_t sum = 0;
  for (size_t i = 1; i < b.size();) {
    if (b[i] == '\r' && i >= 11) {
      if (sum != 0) return false;
      if (i + 2 < b.size() && b[i + 1] == '\n' && b[i + 2] == ':') return true;
      return i + 1 < b.size() && b[i + 1] == ':';
    }
    if (i + 1 >= b.size() || !isHexDigit(b[i]) || !isHexDigit(b[i + 1])) return false;
    sum = static_cast<uint8_t>(sum + hexValue(b[i]) * 16 + hexValue(b[i + 1]));
    i += 2;
  }
  return false;
}

bool stampPattern(const Bytes& b) {
  if (b.size() < 16 || b[0] != 'A' || b[1] != 'L') return false;
  for (size_t i = 2; i < 16; ++i) {
    const bool colon = (i - 2) % 3 == 2;
    if (colon ? b[i] != ':' : (b[i] < '0' || b[i] > '9')) return false;
  }
  return true;
}

kv_error hexBuild(Library& lib) {
  State& s = lib.state();
  if (s.inputs.size() > 1) return lib.kv_set_error(KVERR_TOOMANYFILES);
  if (kv_error e = readWholeFile(lib, s.inputs[0].path, s.rawData)) return e;
  const Bytes& raw = s.rawData;
  s.inputChecksum = 0;
  for (uint8_t b : raw) s.inputChecksum += b;
  if (s.verify) {
    if (isIntelHexText(raw)) {
      s.hexText = std::string(raw.begin(), raw.end());
      return KV_NOERROR;
    }
    const size_t start = stampPattern(raw) ? 16 : 0;
    const size_t remaining = raw.size() - start;
    for (size_t k = 0; k < 4; ++k) {
      if (start + k >= raw.size() || (k == 0 && remaining < 4)) continue;
      if (raw[start + k] > 2) return lib.kv_set_error(KVERR_INVALIDDATABASE);
    }
  }
  std::string text;
  if (!intelHex(raw.data(), raw.size(), text)) return lib.kv_set_error(KVERR_INTELHEXERROR);
  s.hexText = std::move(text);
  return KV_NOERROR;
}

// The gzip record of a database image.
kv_error gzipRecord(Library& lib, Input& in, const Bytes& raw, const std::string& header) {
  State& s = lib.state();
  const auto bound = static_cast<unsigned long>(static_cast<double>(raw.size()) * 1.01 + 12);
  Bytes packed;
  try {
    packed.resize(bound);
  } catch (const std::bad_alloc&) {
    return lib.kv_set_error(KVERR_OUTOFMEM);
  }
  unsigned long packedSize = bound;
  const int z = s.compress2(packed.data(), &packedSize, raw.data(), raw.size(), 9);
  if (z != 0) return lib.kv_set_error(KVERR_COMPRESSERROR, {z, in.path.c_str()});
  uint32_t crc = static_cast<uint32_t>(s.crc32(0, nullptr, 0));
  // crc32 takes an unsigned int length.
  for (size_t at = 0; at < raw.size();) {
    const size_t n = std::min<size_t>(raw.size() - at, 1u << 30);
    crc = static_cast<uint32_t>(s.crc32(crc, raw.data() + at, static_cast<unsigned int>(n)));
    at += n;
  }
  Bytes member = gzipMember(raw.data(), raw.size(), packed.data(), packedSize, crc);
  packed = Bytes();
  if (s.verify) {
    int32_t type = ftGzip;
    VerifyHeader h{header, header.size()};
    if (!wrap_verify_input(member.data(), member.size(), type, h, kHeaderFromHost))
      return lib.kv_set_error(KVERR_VERIFYERROR, in.path);
  }
  Bytes record;
  if (int32_t r = writeWrapRecord(ftGzip, header, member.data(), member.size(), record))
    return lib.kv_set_error(KVERR_WRAPERROR, {in.path.c_str(), r});
  in.gzipRecord = std::move(record);
  return KV_NOERROR;
}

kv_error buildInput(Library& lib, size_t i) {
  State& s = lib.state();
  Input& in = s.inputs[i];
  std::string header;
  if (in.headerText) {
    header = *in.headerText;
    header.push_back(0);
  } else if (in.headerFile && !in.headerFile->empty()) {
    Bytes bytes;
    if (kv_error e = readWholeFile(lib, *in.headerFile, bytes)) return e;
    header.assign(bytes.begin(), bytes.end());
  }

  Bytes raw;
  if (kv_error e = readWholeFile(lib, in.path, raw)) return e;
  if (i == 0) {
    s.inputChecksum = 0;
    for (uint8_t b : raw) s.inputChecksum += b;
  }
  const bool typed = in.type != 0;

  if (s.verify) {
    const bool fromHost = (in.headerText && !in.headerText->empty()) || (in.headerFile && !in.headerFile->empty());
    uint8_t mode = kHeaderFromHost;
    VerifyHeader h{header, header.size()};
    if (!fromHost) {
      h = {std::string(), kDerivedHeaderRoom};
      const uint8_t first = in.profiles.empty() ? kUnassignedProfile : in.profiles[0];
      mode = first <= 7 ? static_cast<uint8_t>(kHeaderProfileBase + first) : 0;
    }
    int32_t type = in.type == ftGzip ? ftPlain : in.type;
    if (!wrap_verify_input(raw.data(), raw.size(), type, h, mode)) return lib.kv_set_error(KVERR_VERIFYERROR, in.path);
    if (in.type != ftGzip) in.type = type;
    if (mode != kHeaderFromHost) {
      if (h.length == 0) {
        in.headerText.reset();
        header.clear();
      } else {
        in.headerText = h.text;
        header = h.text;
        header.push_back(0);
      }
    }
  }

  const uint8_t recordType = static_cast<uint8_t>(in.type == ftGzip ? ftPlain : in.type);
  if (int32_t r = writeWrapRecord(recordType, header, raw.data(), raw.size(), in.wrapRecord))
    return lib.kv_set_error(KVERR_WRAPERROR, {in.path.c_str(), r});
  in.gzipRecord.reset();

  if (in.type == ftGzip || (!typed && in.type == ftPlain)) {
    in.type = ftGzip;
    if (kv_error e = gzipRecord(lib, in, raw, header)) return e;
  }
  if (i == 0) s.rawData = std::move(raw);
  return KV_NOERROR;
}

kv_error buildContainer(Library& lib, bool& profilesFailed) {
  State& s = lib.state();
  std::vector<std::vector<uint8_t>*> slots;
  for (Input& in : s.inputs) slots.push_back(&in.profiles);
  if (!assignProfiles(slots)) {
    lib.kv_set_error(KVERR_INVALIDPROFILE);
    profilesFailed = true;
  }
  std::vector<ContainerItem> items;
  for (const Input& in : s.inputs) items.push_back({&in.profiles, in.gzipRecord ? &*in.gzipRecord : &in.wrapRecord});
  Bytes container;
  if (!writeContainer(s.containerHeader ? &*s.containerHeader : nullptr, items, container))
    return lib.kv_set_error(KVERR_WRAPCONTAINERERROR);
  s.containerRecord = std::move(container);
  return KV_NOERROR;
}

kv_error build(Library& lib, bool& profilesFailed) {
  profilesFailed = false;
  if (kv_error e = lib.enterCall()) return e;
  State& s = lib.state();
  s.rawData.clear();
  s.hexText.reset();
  s.containerRecord.reset();
  s.noInputs = false;
  for (Input& in : s.inputs) {
    in.wrapRecord.clear();
    in.gzipRecord.reset();
  }
  if (s.inputs.empty() && !s.sendTimerOnly) return lib.kv_set_error(KVERR_NOFILES);
  if (s.hex) {
    if (s.inputs.empty()) return lib.kv_set_error(KVERR_NOFILES);
    return hexBuild(lib);
  }
  if (!s.verify && s.typed)
    for (const Input& in : s.inputs) {
      if (in.type == 0) return lib.kv_set_error(KVERR_INPUTFILENOTYPE, in.path);
      if (!hasAssignedProfile(in)) return lib.kv_set_error(KVERR_INPUTFILENOPROFILE, in.path);
    }
  s.severalInputs = s.inputs.size() >= 2;
  if (s.inputs.empty()) {
    s.noInputs = true;
    return KV_NOERROR;
  }
  for (size_t i = 0; i < s.inputs.size(); ++i)
    if (kv_error e = buildInput(lib, i)) return e;
  if (s.container)
    if (kv_error e = buildContainer(lib, profilesFailed)) return e;
  return KV_NOERROR;
}

}  // namespace

kv_error kv_build_output(Library& lib) {
  bool profilesFailed = false;
  return build(lib, profilesFailed);
}

const std::vector<uint8_t>* builtOutput(const Library& lib) {
  const State& s = lib.state();
  if (s.hex || s.inputs.empty()) return nullptr;
  if (s.severalInputs) return s.containerRecord ? &*s.containerRecord : nullptr;
  const Input& first = s.inputs[0];
  if (first.type == ftGzip && first.gzipRecord) return &*first.gzipRecord;
  return &first.wrapRecord;
}

kv_error saveOutput(Library& lib, const char* fileName) {
  if (kv_error e = lib.enterCall()) return e;
  if (!fileName || !*fileName) return lib.kv_set_error(KVERR_INVALIDARGUMENT);
  if (lib.state().inputs.empty()) return lib.kv_set_error(KVERR_NOFILES);
  bool profilesFailed = false;
  if (kv_error e = build(lib, profilesFailed)) return e;
  // Never a file that cannot serve: profiles given twice, or several inputs
  // with no container to carry them.
  if (profilesFailed) return KVERR_INVALIDPROFILE;
  const State& s = lib.state();
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (s.hex) {
    data = reinterpret_cast<const uint8_t*>(s.hexText->data());
    size = s.hexText->size();
  } else if (const auto* out = builtOutput(lib)) {
    data = out->data();
    size = out->size();
  } else {
    return lib.kv_set_error(KVERR_TOOMANYFILES);
  }
  std::unique_ptr<FILE, FileCloser> f(std::fopen(fileName, "wb"));
  if (!f) return lib.kv_set_error(KVERR_FILEERROR, fileName);
  const bool written = (size == 0 || std::fwrite(data, 1, size, f.get()) == size);
  if (std::fclose(f.release()) != 0 || !written) return lib.kv_set_error(KVERR_FILEERROR, fileName);
  return KV_NOERROR;
}

int32_t getOutputSize(Library& lib) {
  if (lib.enterCall()) return 0;
  State& s = lib.state();
  s.reportedOutputSize = 0;
  if (s.inputs.empty()) {
    lib.kv_set_error(KVERR_NOFILES);
    return 0;
  }
  if (kv_build_output(lib)) return 0;
  const auto* out = builtOutput(lib);
  s.reportedOutputSize = out ? out->size() : 0;
  return static_cast<int32_t>(s.reportedOutputSize);
}

uint8_t* getOutput(Library& lib, uint8_t* buff) {
  if (lib.enterCall()) return nullptr;
  State& s = lib.state();
  if (s.inputs.empty()) {
    lib.kv_set_error(KVERR_NOFILES);
    return nullptr;
  }
  if (kv_build_output(lib)) return nullptr;
  const auto* out = builtOutput(lib);
  const size_t size = out ? out->size() : 0;
  if (!buff) {
    if (size == 0) return nullptr;
    buff = static_cast<uint8_t*>(std::malloc(size));
    if (!buff) {
      lib.kv_set_error(KVERR_OUTOFMEM);
      return nullptr;
    }
    std::memcpy(buff, out->data(), size);
    return buff;
  }
  // The caller's buffer holds what KV_GetOutputSize reported, even when the
  // files have grown since.
  if (size) std::memcpy(buff, out->data(), std::min(size, s.reportedOutputSize));
  return buff;
}

}  // namespace kelvarin
