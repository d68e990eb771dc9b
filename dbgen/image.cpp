/*
 * Turns graphic records into uncompressed bytes and builds the image parts around them. A buffer
 * stores a record's bytes and the record itself together, and a reference ties the two by offset,
 * length and record number, so the three have to change in step. The image head, the grouping of
 * profile maps and the names for the groups work on their arguments alone.
 */
#include "image.h"

#include <algorithm>
#include <set>

namespace dbgen {

// The first byte comes from length - 1, the second is the length modulo 256: 256 gives base and 0,
// 257 gives base + 1 and 1, 1024 gives base + 3 and 0. length must be at least 1.
std::string recordHeader(size_t length, int base) {
  std::string h(2, '\0');
  h[0] = static_cast<char>(base + (length - 1) / 256);
  h[1] = static_cast<char>(length % 256);
  return h;
}

std::string uncompressedBytes(const GraphicRecord& record) {
  std::string data = record.rnPart + record.bitmap;
  std::string out;
  if (!record.chunked) {
    out = recordHeader(data.size(), 5) + data;
  } else {
    // Each piece gets its own header, but the record gets one LF: 2500 bytes become pieces of
    // 1024, 1024 and 452.
    for (size_t at = 0; at < data.size(); at += 1024) {
      size_t piece = std::min<size_t>(1024, data.size() - at);
      out += recordHeader(piece, 5);
      out.append(data, at, piece);
    }
  }
  out.push_back('\n');
  return out;
}

void MessageBuffer::appendGraphic(GraphicRecord record) {
  std::string bytes = uncompressedBytes(record);
  // Offset and record number are the sizes before this record is added, so the reference has to be
  // made first.
  refs_.push_back({bytes_.size(), bytes.size(), records_.size()});
  bytes_ += bytes;
  records_.push_back(std::move(record));
}

void MessageBuffer::appendBuffer(const MessageBuffer& other) {
  size_t base = bytes_.size();
  size_t recordBase = records_.size();
  bytes_ += other.bytes_;
  for (const GraphicRef& r : other.refs_) refs_.push_back({base + r.offset, r.length, recordBase + r.record});
  records_.insert(records_.end(), other.records_.begin(), other.records_.end());
}

void MessageBuffer::clear() {
  bytes_.clear();
  refs_.clear();
  records_.clear();
}

std::string imageHead(const ImageData& image, bool withConsole) {
  std::string out;
  if (!image.timedUpdate.empty()) out += "AL" + image.timedUpdate;
  for (const SignSlot& s : image.signs) {
    uint8_t kind = s.kind;
    out.push_back(static_cast<char>(kind == kNoSign ? 0 : (kind == kExteriorRight || kind == kInteriorRight) ? 2 : 1));
  }
  out.append(static_cast<size_t>(image.keySize), '0');
  if (withConsole) out += image.console;
  out.push_back('\x19');
  return out;
}

std::vector<ProfileGroup> groupProfiles(const std::vector<std::optional<ProfileMap>>& maps, int signCount) {
  auto signsOf = [](const ProfileMap& m) {
    std::set<int> s;
    for (uint8_t v : m)
      if (v != 255) s.insert(v);
    return s;
  };
  std::vector<int> groupOf(maps.size(), -1);
  std::vector<ProfileGroup> groups;
  for (size_t i = 0; i < maps.size(); ++i) {
    if (!maps[i] || groupOf[i] >= 0) continue;
    ProfileGroup g;
    g.leader = static_cast<int>(i);
    g.members.push_back(g.leader);
    groupOf[i] = g.leader;
    std::set<int> mine = signsOf(*maps[i]);
    for (size_t j = i + 1; j < maps.size(); ++j) {
      if (!maps[j] || groupOf[j] >= 0) continue;
      // Maps match when they name the same signs, in whatever order; entries of 255 do not count.
      if (signsOf(*maps[j]) == mine) {
        groupOf[j] = g.leader;
        g.members.push_back(static_cast<int>(j));
      }
    }
    // Signs above the last profile switch have no switch: every group shows them.
    g.included.assign(signCount, false);
    for (int s = 0; s < signCount; ++s) g.included[s] = s > 7 || mine.count(s);
    groups.push_back(std::move(g));
  }
  if (groups.size() < 2) groups.clear();
  return groups;
}

std::string MakeOutputName(const std::string& path, int leader) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  std::string number = std::to_string(leader);
  // A dot in a directory name starts no extension: a.b/img with leader 3 gives a.b/img3, a/img.bin
  // gives a/img3.bin.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + number;
  return path.substr(0, dot) + number + path.substr(dot);
}

}  // namespace dbgen
