#include "signframes.h"

namespace signframes {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void appendHex(std::string& out, uint8_t byte) {
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

}  // namespace

std::string checksumDigits(std::string_view bytes) {
  unsigned sum = 0;
  for (char c : bytes) sum += static_cast<uint8_t>(c);
  std::string out;
  appendHex(out, static_cast<uint8_t>((256 - sum % 256) % 256));
  return out;
}

std::string withChecksum(std::string_view frame) {
  std::string out(frame);
  out += checksumDigits(frame.empty() ? frame : frame.substr(1));
  return out;
}

std::string addressText(int address) {
  if (address <= 0) return "0";
  std::string digits;
  for (unsigned a = static_cast<unsigned>(address); a != 0; a >>= 4) digits.insert(digits.begin(), kHex[a & 0x0F]);
  return digits;
}

std::string characterFrame(char type, int address, std::string_view payload) {
  std::string frame;
  frame += STX;
  frame += type;
  frame += addressText(address);
  frame += payload;
  frame += ETX;
  return withChecksum(frame);
}

std::string advertLineFrame(std::string_view line) { return characterFrame('5', 0, line); }

std::string stopFrame() { return characterFrame('C', 0, {}); }

std::string colourTestFrame(int32_t colour) {
  return characterFrame('0', 0, "{{\\*\\mrn\\fc0\\bc" + std::to_string(colour) + "\\it0\\ic0\\oc0\\ot0}\\mode0}");
}

std::string columnBytes(const std::vector<uint32_t>& words, int bytesPerColumn) {
  std::string out;
  if (bytesPerColumn <= 0) return out;
  const int b = bytesPerColumn > 4 ? 4 : bytesPerColumn;
  out.reserve(words.size() * size_t(b));
  for (uint32_t w : words)
    for (int i = 0; i < b; ++i) out += static_cast<char>((w >> (8 * i)) & 0xFF);
  return out;
}

std::string graphicPayload(std::string_view routeNumber, std::string_view columns) {
  std::string out;
  if (!routeNumber.empty()) {
    out += '*';
    appendHex(out, static_cast<uint8_t>(routeNumber.size() % 256));
    out += routeNumber;
    out += '*';
  }
  out += columns;
  return out;
}

std::string graphicFrame(int address, std::string_view payload) {
  std::string hex;
  hex.reserve(2 + payload.size() * 2);
  appendHex(hex, static_cast<uint8_t>(payload.size() % 256));
  for (char c : payload) appendHex(hex, static_cast<uint8_t>(c));
  return characterFrame('1', address, hex);
}

std::string stuff(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  int lastPlain = -1;
  for (char ch : bytes) {
    const uint8_t c = static_cast<uint8_t>(ch);
    if (c == 0x02 || c == 0x03) {
      out += static_cast<char>(kEscape);
      out += static_cast<char>(c + 0x80);
    } else if (c == kEscape && (lastPlain == 0x82 || lastPlain == 0x83 || lastPlain == 0x9B)) {
      out += static_cast<char>(kEscape);
      out += static_cast<char>(0x9B);
    } else {
      out += ch;
      lastPlain = c;
    }
  }
  return out;
}

std::optional<uint16_t> signMask(int address) {
  if (address < 0 || address > 15) return std::nullopt;
  return static_cast<uint16_t>(1u << address);
}

std::optional<std::string> binaryFrame(int address, BinaryKind kind, std::string_view payload) {
  const std::optional<uint16_t> mask = signMask(address);
  if (!mask) return std::nullopt;
  std::string body;
  body += static_cast<char>(*mask >> 8);
  body += static_cast<char>(*mask & 0xFF);
  body += static_cast<char>(kind);
  body += payload;
  std::string frame;
  frame += STX;
  frame += 'E';
  frame += '0';
  frame += stuff(body);
  frame += ETX;
  return withChecksum(frame);
}

}  // namespace signframes
