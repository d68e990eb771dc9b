#pragma once
// Input verification: what the bytes of an input are, whether they fit the
// type the host gave, and the header derived from them when the host gave
// none.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvarin {

// The header of a verification.
//  in:  `text` the host's header (mode 1) and `length` its length, or for
//       the other modes `length` the room of the header field (17);
//  out: for the modes other than 1, `text` the derived header without its
//       terminating zero and `length` its length with it, or 0 for none.
struct VerifyHeader {
  std::string text;
  size_t length = 0;
};

// Header modes.
inline constexpr uint8_t kHeaderFromHost = 1;
// 2 + profile number p (0-7): no header from the host, first profile p.
inline constexpr uint8_t kHeaderProfileBase = 2;
// 0: no header from the host and no first profile number 0-7.

inline constexpr size_t kDerivedHeaderRoom = 17;

// True when the bytes are accepted; `type` then holds the detected type (or
// the given software-slot type). On refusal `type` is left as given.
bool wrap_verify_input(const uint8_t* data, size_t size, int32_t& type, VerifyHeader& header, uint8_t mode);

// The database image check and its "ID=" header; exposed for the tests.
bool db_header_id(const uint8_t* data, size_t size, VerifyHeader& header, uint8_t mode);

}  // namespace kelvarin
