#include "kv_errors.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <iterator>

#include "corvanelang.h"

namespace kelvarin {

namespace {

using S = ErrorArgs::Shape;

// Indexed by code.
constexpr ErrorEntry kErrors[] = {
    {"kvNoError", S::None, "No error.", nullptr},
    {"kvUnsupported", S::None, "This operation is not supported.", nullptr},
    {"kvInvalidArg", S::None, "Invalid argument.", nullptr},
    {"kvOutOfMem", S::None, "Out of memory.", nullptr},
    {"kvNoFiles", S::None, "There are no input files.", nullptr},
    {"kvTooManyFiles", S::None, "Too many input files.", nullptr},
    {"kvInvalidPort", S::None, "Invalid port.", nullptr},
    {"kvDllLoadFailed", S::Text, "Cannot load the library %s.", nullptr},
    {"kvDllVerUnknown", S::TextVersion,
     "The version of %s cannot be read; version %d.%d.%d or later is needed.", nullptr},
    {"kvDllVerIncorrect", S::TextVersion, "%s has the wrong version; version %d.%d.%d or later is needed.",
     nullptr},
    {"kvDllMissingFunc", S::Text, "The library lacks the function %s.", nullptr},
    {"kvInvalidFileType", S::Char, "Invalid file type '%c'.", "Invalid file type."},
    {"kvFileNotFound", S::Text, "File not found: %s", nullptr},
    {"kvFileError", S::Text, "Cannot read or write the file %s.", nullptr},
    {"kvInvalidProfile", S::None, "Invalid profile number.", nullptr},
    {"kvInputFileNoName", S::None, "An input file has no name.", nullptr},
    {"kvInputFileNoType", S::Text, "The input file %s has no file type.", nullptr},
    {"kvInputFileNoProfile", S::Text, "The input file %s has no profile.", "The input file has no profile."},
    {"kvInputFileNoHeader", S::None, "An input file has no header.", nullptr},
    {"kvInvalidInputIndex", S::Number, "Invalid input index %d.", "Invalid input index."},
    {"kvInvalidDectId", S::Text, "Invalid DECT id: %s", nullptr},
    {"kvHeaderAndHeaderFile", S::Text, "The input file %s has both a header text and a header file.", nullptr},
    {"kvInvalidTimerLow", S::None, "The low timer must lie between 0 and 999.", nullptr},
    {"kvInvalidTimerHigh", S::None, "The high timer must lie between 0 and 99.", nullptr},
    {"kvVerifyError", S::Text, "The input file %s failed verification.", nullptr},
    {"kvWrapError", S::TextNumber, "Cannot wrap the input file %s (error %d).", nullptr},
    {"kvCompressError", S::NumberText, "Compression failed with zlib error %d for the input file %s.", nullptr},
    {"kvWrapContainerError", S::None, "Cannot build the container file.", nullptr},
    {"kvInvalidFlags", S::None, "The build options do not allow this.", nullptr},
    {"kvInvalidDatabase", S::None, "The database image is not valid.", nullptr},
    {"kvIntelHexError", S::None, "Cannot build the Intel-HEX text.", nullptr},
    {"kvWrapSpecFormat", S::Text, "The wrap list %s is not in the expected format.", nullptr},
    {"kvPortOpenError", S::None, "Cannot open the port.", nullptr},
    {"kvPortNotOpen", S::None, "The port is not open.", nullptr},
    {"kvPortAlreadyOpen", S::None, "The port is already open.", nullptr},
    {"kvCommsError", S::None, "Communication with the controller failed.", nullptr},
    {"kvInsufficientDbMemory", S::None, "The controller has too little memory for the database.", nullptr},
    {"kvProfileNotFound", S::Number, "Profile %d was not found.", nullptr},
    {"kvProfileInUse", S::Number, "Profile %d is already in use.", nullptr},
    {"kvUnsupportedFiletype", S::None, "The controller does not support this file type.", nullptr},
    {"kvCannotTransfer", S::None, "The transfer cannot be started.", nullptr},
    {"kvInvalidCommandLine", S::None, "Invalid command line.", nullptr},
};
static_assert(std::size(kErrors) == KVERR_INVALIDCOMMANDLINE + 1);

}  // namespace

void copyCut(char* out, size_t size, const char* text) {
  if (size == 0) return;
  size_t n = std::min(std::strlen(text), size - 1);
  std::memcpy(out, text, n);
  out[n] = 0;
}

const ErrorEntry* errorEntry(kv_error code) {
  if (code < 0 || code >= static_cast<kv_error>(std::size(kErrors))) return nullptr;
  return &kErrors[code];
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
void formatErrorText(char* out, size_t size, kv_error code, const ErrorArgs& args) {
  const ErrorEntry* e = errorEntry(code);
  if (!e) {
    copyCut(out, size, langStr(kInvalidErrorKey));
    return;
  }
  const char* text = args.text ? args.text : "";
  const int32_t* n = args.numbers;
  if (args.shape != e->shape) {
    // Recorded without its arguments: the text that needs none.
    if (args.shape == S::None && e->bareFormat) {
      langStrF(out, size, e->key, e->bareFormat);
      return;
    }
    assert(!"error recorded with arguments its text does not take");
    copyCut(out, size, langStr(e->key));
    return;
  }
  switch (e->shape) {
    case S::None:
      langStrF(out, size, e->key, e->format);
      break;
    case S::Text:
      langStrF(out, size, e->key, e->format, text);
      break;
    case S::TextVersion:
      langStrF(out, size, e->key, e->format, text, n[0], n[1], n[2]);
      break;
    case S::Char:
      langStrF(out, size, e->key, e->format, args.character);
      break;
    case S::Number:
      langStrF(out, size, e->key, e->format, n[0]);
      break;
    case S::TextNumber:
      langStrF(out, size, e->key, e->format, text, n[0]);
      break;
    case S::NumberText:
      langStrF(out, size, e->key, e->format, n[0], text);
      break;
  }
}
#pragma GCC diagnostic pop

}  // namespace kelvarin
