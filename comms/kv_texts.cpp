/*
 * Turns the numeric states and file types into language keys by using the number as an index into
 * a fixed table, with null for numbers outside it.
 */
#include "kv_texts.h"

#include <iterator>

namespace kelvarin {

namespace {

// The order must follow the state numbers; the assertion below catches a wrong length but not two
// swapped entries.
constexpr const char* kStateKeys[] = {
    "kvSsIdle",     "kvSsReady",     "kvSsReadyExtended",   "kvSsDetect",         "kvSsDetails",
    "kvSsSendStart", "kvSsSending",  "kvSsChecksum",        "kvSsComplete",       "kvSsError",
    "kvSsAborted",  "kvSsRadioConnecting", "kvSsRadioConnected", "kvSsRadioError",
};
static_assert(std::size(kStateKeys) == ssRadioError + 1);

// The position is the type number, so the three nulls keep 16 and 17 in their places.
constexpr const char* kFileTypeKeys[] = {
    "kvFileTypeUnknown",       "kvFileTypePlain",         "kvFileTypeGzip",
    "kvFileTypeUtak",          "kvFileTypeVutak",         "kvFileTypeSoftwareSlot5",
    "kvFileTypeSoftwareSlot6", "kvFileTypeSoftwareSlot7", "kvFileTypeSoftwareSlot8",
    "kvFileTypeUtest",         "kvFileTypeVtest",         "kvFileTypeUtakpp",
    "kvFileTypeUpptest",       nullptr,                   nullptr,
    nullptr,                   "kvFileTypeContainer",     "kvFileTypeElfRelocatable",
};

}  // namespace

const char* stateKey(kv_state state) {
  if (state < 0 || state >= static_cast<kv_state>(std::size(kStateKeys))) return nullptr;
  return kStateKeys[state];
}

const char* fileTypeKey(int32_t type) {
  if (type < 0 || type >= static_cast<int32_t>(std::size(kFileTypeKeys))) return nullptr;
  return kFileTypeKeys[type];
}

}  // namespace kelvarin
