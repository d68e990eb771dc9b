#pragma once
// Bit operations on 32-bit words and base-64 digits of dot columns.
// Bit 0 is the least significant bit. Out-of-range counts, bit or byte
// numbers give 0 (shifts by 32 or more clear the word; bit numbers outside
// 0..31 leave the value as it was for setBit/resetBit and read as clear).
#include <cstdint>

namespace bit32 {

uint32_t lsl(uint32_t value, int16_t count);
uint32_t lsr(uint32_t value, int16_t count);
int16_t getBit(uint32_t value, int16_t bit);
uint32_t setBit(uint32_t value, int16_t bit);
uint32_t resetBit(uint32_t value, int16_t bit);
uint8_t getbyte(uint32_t value, int16_t byteNumber);  // 1 = bits 0..7 ... 4 = bits 24..31
uint32_t getlong(uint32_t value, int32_t factor);     // value * factor kept to 32 bits
// Fills buffer[0..5] with the base-64 digits of value, least significant six
// bits first ("A" = 0 ... "/" = 63), buffer[6] = NUL.
void a_LongBase64(char* buffer, uint32_t value);
// Value of a NUL-terminated string of base-64 digits, the first digit giving
// bits 0..5. Characters outside the alphabet count as 0; digits after the
// sixth would start above bit 31 and are ignored.
uint32_t b_LongBase64(const char* digits);

}  // namespace bit32
