#include "bit32.h"

namespace bit32 {

namespace {

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool validBit(int bit) { return bit >= 0 && bit < 32; }

uint32_t digitValue(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint32_t>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<uint32_t>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0' + 52);
  if (c == '+') return 62;
  if (c == '/') return 63;
  return 0;
}

}  // namespace

uint32_t lsl(uint32_t value, int16_t count) { return validBit(count) ? value << count : 0; }

uint32_t lsr(uint32_t value, int16_t count) { return validBit(count) ? value >> count : 0; }

int16_t getBit(uint32_t value, int16_t bit) {
  return validBit(bit) ? static_cast<int16_t>((value >> bit) & 1u) : 0;
}

uint32_t setBit(uint32_t value, int16_t bit) {
  return validBit(bit) ? value | (1u << bit) : value;
}

uint32_t resetBit(uint32_t value, int16_t bit) {
  return validBit(bit) ? value & ~(1u << bit) : value;
}

uint8_t getbyte(uint32_t value, int16_t byteNumber) {
  if (byteNumber < 1 || byteNumber > 4) return 0;
  return static_cast<uint8_t>(value >> (8 * (byteNumber - 1)));
}

uint32_t getlong(uint32_t value, int32_t factor) {
  // Unsigned arithmetic wraps: the product modulo 2^32, also for negative factors.
  return value * static_cast<uint32_t>(factor);
}

void a_LongBase64(char* buffer, uint32_t value) {
  // Six digits hold 36 bits; the top digit carries bits 30..31 only.
  for (int i = 0; i < 6; ++i) buffer[i] = kDigits[(value >> (6 * i)) & 0x3F];
  buffer[6] = '\0';
}

uint32_t b_LongBase64(const char* digits) {
  uint32_t value = 0;
  // Digits beyond the sixth would start at bit 36: nothing of them fits.
  for (int i = 0; i < 6 && digits[i] != '\0'; ++i) value |= digitValue(digits[i]) << (6 * i);
  return value;
}

}  // namespace bit32
