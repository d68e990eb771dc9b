/*
 * Passes the calls of Link straight to the communications library's KV_ functions and keeps no
 * state of its own; the base station address alone comes from UTILS. Texts the library returns are
 * turned into a QString and freed on the way, so callers never hold a library pointer. Paths go
 * the other way as ANSI bytes. Callers reach the one shared object through kelvarinLink().
 */
#include "transferlink.h"

#include "basic.h"
#include "kelvarin.h"
#include "utils.h"

namespace transfer {

// The text is copied before it is freed, so the result stays valid afterwards. A null pointer
// gives an empty string and is still handed to KV_FreeOLEString.
QString takeOleString(char16_t* text) {
  QString out = text ? QString::fromUtf16(text) : QString();
  KV_FreeOLEString(text);
  return out;
}

namespace {

QString ole(char16_t* text) { return takeOleString(text); }

class KelvarinLink final : public Link {
 public:
  int32_t numCommPorts() override { return KV_GetNumCommPorts(); }
  int32_t commPortByIndex(int32_t index) override { return KV_GetCommPortByIndex(index); }
  QString commPortName(int32_t port) override { return ole(KV_GetCommPortNameOLE(port)); }
  int32_t commPort() override { return KV_GetCommPort(); }
  int32_t setCommPort(int32_t port) override { return KV_SetCommPort(port); }
  int32_t commPortType() override { return KV_GetCommPortType(); }
  int16_t baseStationAddress() override { return UTILS::GetPavixAddress(); }
  bool isPortOpen() override { return KV_IsPortOpen() != 0; }
  int32_t openPort() override { return KV_OpenPort(); }
  int32_t closePort() override { return KV_ClosePort(); }
  int32_t inputCount() override { return KV_GetInputCount(); }
  QString inputFile(int32_t index) override { return ole(KV_GetInputFileOLE(index)); }
  int32_t removeInputFile(int32_t index) override { return KV_RemoveInputFile(index); }
  int32_t clearInputs() override { return KV_ClearInputs(); }
  // The ANSI copy is a temporary that lives until the end of this statement, so its pointer is
  // good for the duration of the call only.
  int32_t addInputFile(const QString& path) override { return KV_AddInputFile(basic::toAnsi(path).c_str()); }
  int32_t loadWrapSpecFile(const QString& path) override {
    return KV_LoadWrapSpecFile(basic::toAnsi(path).c_str());
  }
  int32_t transfer() override { return KV_Transfer(); }
  int32_t abortTransfer() override { return KV_AbortTransfer(); }
  // True goes over as -1, with all bits set, and not as 1.
  void setCommsEventWait(bool wait) override { KV_SetCommsEventWait(wait ? -1 : 0); }
  bool waitCommsEvent(int32_t timeoutMs) override { return KV_WaitCommsEvent(timeoutMs) != 0; }
  void resetCommsEvent() override { KV_ResetCommsEvent(); }
  int32_t commsState() override { return KV_GetCommsState(); }
  QString commsStateText() override { return ole(KV_GetCommsStateTextOLE()); }
  QString remoteModel() override { return ole(KV_GetRemoteModelOLE()); }
  QString transferFileInfo() override { return ole(KV_GetTransferFileInfoOLE()); }
  float progressPercent() override { return KV_GetProgressPercent(); }
  uint32_t checksum() override { return KV_GetChecksum(); }
  QString lastErrorMessage() override { return ole(KV_GetLastErrorMessageOLE()); }
  QString lastCommsErrorMessage() override { return ole(KV_GetLastCommsErrorMessageOLE()); }
};

}  // namespace

// Built at the first call and kept until the program ends; every caller gets the same object.
Link& kelvarinLink() {
  static KelvarinLink link;
  return link;
}

}  // namespace transfer
