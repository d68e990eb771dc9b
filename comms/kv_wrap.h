#pragma once
// The writers of the wrapped output: wrap records, containers, gzip members
// and Intel-HEX text, each on its own, with the record CRC they share.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvarin {

using Bytes = std::vector<uint8_t>;

// The reflected CRC-32 table (polynomial 0xEDB88320).
const std::array<uint32_t, 256>& crcTable();

// Runs the CRC register over the bytes. A record stores the register as it
// ends, started from 0xFFFFFFFF and not inverted, so running it over the
// whole record, stored CRC included, ends at 0.
uint32_t crcRegister(uint32_t reg, const uint8_t* data, size_t size);

// Writer results.
enum WrapResult : int32_t {
  kWrapOk = 0,
  kWrapBadType = -1,
  kWrapUpptestHeader = -2,   // type 12: header length + 9 of 512 or more
  kWrapUpptestShort = -3,    // type 12: data shorter than header length + 525
  kWrapTestHeader = -4,      // types 9, 10: header length + 9 of 48 or more
  kWrapTestShort = -5,       // types 9, 10: data shorter than header length + 59
  kWrapHeaderTooLong = -6,   // the 16-bit header length cannot hold it
};

// A wrap record of `type` (1-12 or 17) around `data` with the header bytes
// as they are (a text's terminating zero is part of `header`).
int32_t writeWrapRecord(uint8_t type, const std::string& header, const uint8_t* data, size_t size,
                        Bytes& out);

// The gzip member around zlib's deflate stream `zlibStream` (compress2's
// output with its 2-byte header and 4-byte trailer) of `image`, whose
// standard CRC-32 is `imageCrc`.
Bytes gzipMember(const uint8_t* image, size_t imageSize, const uint8_t* zlibStream, size_t zlibSize,
                 uint32_t imageCrc);

// One item of a container: its profile numbers and its complete record.
struct ContainerItem {
  const std::vector<uint8_t>* profiles;
  const Bytes* record;
};

// A record a container may carry: "wf", type 1-12, lengths that agree and a
// CRC that checks.
bool containerRecordValid(const Bytes& record);

// The container of the items; false (and nothing written) when an item's
// record is not valid.
bool writeContainer(const std::string* header, const std::vector<ContainerItem>& items, Bytes& out);

// The profile numbers of every input before a container is written: slots
// 0xFF get the lowest free number. False when there is nothing to give out
// to or a number ends up in two slots; the numbers given out stay either way.
bool assignProfiles(std::vector<std::vector<uint8_t>*>& inputs);

// Exact length of the Intel-HEX text of `size` bytes.
size_t intelHexLength(size_t size);
// The Intel-HEX text: 16-byte data records, segment records at every 64 KiB,
// the end record; CR LF after each record. Segment addresses reach 1 MiB, so
// a longer input (or one whose closing segment record would pass it) fails.
bool intelHex(const uint8_t* data, size_t size, std::string& out);

}  // namespace kelvarin
