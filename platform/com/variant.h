#pragma once
// Values and errors of component calls. A call hands its arguments and its
// result over as variants and fails with an Error carrying an HRESULT, the
// source (the ProgID of the failing class) and a description.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <variant>

namespace com {

using HRESULT = uint32_t;
using DispId = int32_t;

// The HRESULTs the component layer itself gives.
inline constexpr HRESULT kOk = 0;
inline constexpr HRESULT kFail = 0x80004005;             // unspecified failure
inline constexpr HRESULT kNoInterface = 0x80004002;
inline constexpr HRESULT kInvalidArg = 0x80070057;
inline constexpr HRESULT kClassNotRegistered = 0x80040154;
inline constexpr HRESULT kMemberNotFound = 0x80020003;
inline constexpr HRESULT kTypeMismatch = 0x80020005;
inline constexpr HRESULT kUnknownName = 0x80020006;
inline constexpr HRESULT kBadParamCount = 0x8002000E;
inline constexpr HRESULT kServerUnavailable = 0x800706BA;  // the server died or never answered the start
inline constexpr HRESULT kCallFailed = 0x800706BE;         // the server stayed silent past the bound
// Errors raised by number (an error 5, 53, 453...) sit in this facility.
inline constexpr HRESULT kNumberedErrorBase = 0x800A0000;

// The value types that cross a call. I2 is accepted from clients and stored
// as I4 by the server.
enum class VarType : uint8_t { Empty = 0, I2 = 2, I4 = 3, String = 8, Any = 12 };

class Variant {
 public:
  Variant() = default;
  Variant(int32_t v) : v_(v) {}
  Variant(std::string s) : v_(std::move(s)) {}
  Variant(const char* s) : v_(std::string(s)) {}
  static Variant i2(int16_t v) {
    Variant r;
    r.v_ = v;
    return r;
  }

  VarType type() const;
  bool isEmpty() const { return v_.index() == 0; }
  // The value as a 32-bit integer: I2 and I4 as they are, Empty as 0;
  // a string fails with kTypeMismatch.
  int32_t toI4() const;
  // The value as a string: Empty as ""; an integer fails with kTypeMismatch.
  std::string toString() const;
  // The value as it reads in a listing: integers in decimal, strings as they are.
  std::string display() const;

  bool operator==(const Variant&) const = default;

 private:
  std::variant<std::monostate, int16_t, int32_t, std::string> v_;
};

class Error : public std::exception {
 public:
  explicit Error(HRESULT hr, std::string source = {}, std::string description = {});
  // An error raised by number n: HRESULT 0x800A0000 + n.
  static Error numbered(uint16_t n, std::string source, std::string description);

  HRESULT hresult() const { return hr_; }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }
  // The error number a client compares with: n for an error raised by
  // number (0x800A0000 + n), otherwise the HRESULT itself.
  uint32_t number() const;
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  HRESULT hr_;
  std::string source_;
  std::string description_;
  std::string what_;
};

// The system's text for the layer's own HRESULTs ("" for others).
std::string_view systemDescription(HRESULT hr);

}  // namespace com
