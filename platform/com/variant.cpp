/*
 * Reads variants by which alternative they hold and gives HRESULTs readable text. toI4 and
 * toString do not convert between integers and strings: a mismatch throws an Error with
 * kTypeMismatch, and the Error constructor takes its wording from systemDescription when the
 * caller gives none.
 */
#include "variant.h"

#include <cstdio>

namespace com {

// The index is the place in the std::variant, not the VarType value: an I4 sits at index 2 while
// VarType::I4 is 3. Reordering the alternatives would break these cases.
VarType Variant::type() const {
  switch (v_.index()) {
    case 1: return VarType::I2;
    case 2: return VarType::I4;
    case 3: return VarType::String;
    default: return VarType::Empty;
  }
}

int32_t Variant::toI4() const {
  switch (v_.index()) {
    case 0: return 0;
    case 1: return std::get<int16_t>(v_);
    case 2: return std::get<int32_t>(v_);
    default: throw Error(kTypeMismatch);
  }
}

std::string Variant::toString() const {
  if (v_.index() == 0) return {};
  if (v_.index() == 3) return std::get<std::string>(v_);
  throw Error(kTypeMismatch);
}

std::string Variant::display() const {
  if (v_.index() == 3) return std::get<std::string>(v_);
  if (v_.index() == 0) return {};
  return std::to_string(toI4());
}

std::string_view systemDescription(HRESULT hr) {
  switch (hr) {
    case kFail: return "Unspecified error";
    case kNoInterface: return "No such interface supported";
    case kInvalidArg: return "The parameter is incorrect.";
    case kClassNotRegistered: return "Class not registered";
    case kMemberNotFound: return "Member not found.";
    case kTypeMismatch: return "Type mismatch.";
    case kUnknownName: return "Unknown name.";
    case kBadParamCount: return "Invalid number of parameters.";
    case kServerUnavailable: return "The RPC server is unavailable.";
    case kCallFailed: return "The remote procedure call failed.";
    default: return {};
  }
}

Error::Error(HRESULT hr, std::string source, std::string description)
    : hr_(hr), source_(std::move(source)), description_(std::move(description)) {
  // Must run before what_ is built: kTypeMismatch from source "X" without a description reads
  // "error 0x80020005 X: Type mismatch."
  if (description_.empty()) description_ = std::string(systemDescription(hr));
  char head[32];
  std::snprintf(head, sizeof head, "error 0x%08X ", hr_);
  what_ = head + source_ + ": " + description_;
}

Error Error::numbered(uint16_t n, std::string source, std::string description) {
  return Error(kNumberedErrorBase + n, std::move(source), std::move(description));
}

uint32_t Error::number() const {
  // Undoes numbered(): 53 became 0x800A0035, the upper half matches the base, and the low 16 bits
  // give 53 back.
  if ((hr_ & 0xFFFF0000u) == kNumberedErrorBase) return hr_ & 0xFFFFu;
  return hr_;
}

}  // namespace com
