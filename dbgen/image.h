// The controller image in memory: the driver-message buffer, one message
// buffer per sign, and the graphic records inside them, kept as records so
// that the second pass can size and compress them without parsing bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "corfile.h"
#include "settings.h"

namespace dbgen {

struct GraphicRecord {
  std::string rnPart;  // "*", two hex digits, the @h text, "*"; or empty
  std::string bitmap;  // after crop and row shift
  int32_t width = 0;   // the sign's size when the record was built
  int32_t height = 0;
  bool chunked = false;    // split into 1,024-byte chunks
  bool twoPlanes = false;  // the sign type has two planes
  bool wider = false;      // the page had more columns than the sign is wide
};

// The uncompressed bytes of a record, its LF included.
std::string uncompressedBytes(const GraphicRecord& record);
// The type-and-size bytes of a record of L bytes (base 5, or 0x15 compressed).
std::string recordHeader(size_t length, int base);

class MessageBuffer {
 public:
  struct GraphicRef {
    size_t offset;  // where the uncompressed record starts in bytes()
    size_t length;
    size_t record;
  };

  void append(std::string_view bytes) { bytes_.append(bytes); }
  void push(char c) { bytes_.push_back(c); }
  void appendGraphic(GraphicRecord record);
  void appendBuffer(const MessageBuffer& other);
  void clear();

  const std::string& bytes() const { return bytes_; }
  const std::vector<GraphicRef>& graphics() const { return refs_; }
  const std::vector<GraphicRecord>& records() const { return records_; }

 private:
  std::string bytes_;
  std::vector<GraphicRef> refs_;
  std::vector<GraphicRecord> records_;
};

struct SignSlot {
  uint8_t kind = kNoSign;
  MessageBuffer messages;
  bool included = true;
  int32_t width = 0;
  int32_t height = 0;
};

// Everything the readers gathered for one run.
struct ImageData {
  std::string timedUpdate;  // the al= value; empty: no stamp
  std::string console;      // the changed console text; empty: none
  std::string driver;       // the driver section, both 0x00 included
  std::vector<SignSlot> signs;
  int keySize = 10;
};

// Parts 1 to 5 of the image: stamp, sign kinds, key field, console text, 0x19.
std::string imageHead(const ImageData& image, bool withConsole);

struct ProfileGroup {
  int leader = 0;
  std::vector<int> members;  // the leader first, then the others ascending
  std::vector<bool> included;
};

// The groups of the profile maps; fewer than two leaders: none.
std::vector<ProfileGroup> groupProfiles(const std::vector<std::optional<ProfileMap>>& maps, int signCount);

// The group number in front of the file name's last ".", or appended.
std::string MakeOutputName(const std::string& path, int leader);

}  // namespace dbgen
