#pragma once
// The frames that carry live messages to single signs over a serial line:
// STX, a type character, the sign address, the payload, ETX and a two-digit
// checksum, or the binary form with a sign mask and stuffed bytes. The
// advert review, the sign preview and the colour test all write them here,
// so the three cannot disagree on a byte.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace signframes {

inline constexpr char STX = 0x02;
inline constexpr char ETX = 0x03;
inline constexpr uint8_t kEscape = 0x1B;

// The two upper-case hexadecimal digits of (256 - (sum of the bytes) mod
// 256) mod 256.
std::string checksumDigits(std::string_view bytes);

// A frame text that starts with STX and ends with ETX, with the checksum
// of everything after its first byte appended.
std::string withChecksum(std::string_view frameWithoutChecksum);

// "0" for address 0, else the upper-case hexadecimal digits of the address
// without leading zeros ("1" to "F", "10").
std::string addressText(int address);
// The address of a sign in the preview's frames: its number + 1.
inline int signAddress(int signNumber) { return signNumber + 1; }

// A character frame: STX, type, address, payload, ETX and the checksum.
std::string characterFrame(char type, int address, std::string_view payload);

// One line of an advert message for the review ("5", address 0) and the
// review's stop ("C", address 0, no payload).
std::string advertLineFrame(std::string_view line);
std::string stopFrame();
// The colour test's text frame: the markup that shows one colour.
std::string colourTestFrame(int32_t colour);

// The columns of a page, each the lowest `columnBytes` bytes of its column
// word, lowest byte first. A full-colour sign passes both layers' columns
// one after the other.
std::string columnBytes(const std::vector<uint32_t>& words, int columnBytes);

// The raw graphic payload: the route-number block ("*", two hexadecimal
// digits of its length mod 256, the text, "*") when there is a route-number
// text, then the column bytes.
std::string graphicPayload(std::string_view routeNumber, std::string_view columns);

// A graphic frame ("1"): LL (the payload's length mod 256) and each payload
// byte as two upper-case hexadecimal digits.
std::string graphicFrame(int address, std::string_view payload);

// Bytes 0x02 and 0x03 become 0x1B and the byte + 0x80; 0x1B becomes 0x1B
// 0x9B when the last byte copied without escape was 0x82, 0x83 or 0x9B.
std::string stuff(std::string_view bytes);

enum class BinaryKind : uint8_t { Text = 0, Graphic = 1 };

// The 16-bit mask with only bit `address` set; nullopt for an address the
// mask has no bit for (16 and above, or negative).
std::optional<uint16_t> signMask(int address);

// The binary frame ("E"): STX "E0", the stuffed mask, kind and payload,
// ETX and the checksum of the stuffed bytes. nullopt when the address has
// no mask bit.
std::optional<std::string> binaryFrame(int address, BinaryKind kind, std::string_view payload);

}  // namespace signframes
