#pragma once
// The communications library's calls that the transfer window and the
// progress dialog make, behind one small interface so that the tests can
// play a library of their own. kelvarinLink() is the real library.
#include <QString>

#include <cstdint>

namespace transfer {

class Link {
 public:
  virtual ~Link() = default;
  // Ports.
  virtual int32_t numCommPorts() = 0;
  virtual int32_t commPortByIndex(int32_t index) = 0;
  virtual QString commPortName(int32_t port) = 0;
  virtual int32_t commPort() = 0;
  virtual int32_t setCommPort(int32_t port) = 0;
  virtual int32_t commPortType() = 0;
  // The port number of a connected radio base station, else 0.
  virtual int16_t baseStationAddress() = 0;
  virtual bool isPortOpen() = 0;
  virtual int32_t openPort() = 0;
  virtual int32_t closePort() = 0;
  // Inputs.
  virtual int32_t inputCount() = 0;
  virtual QString inputFile(int32_t index) = 0;
  virtual int32_t removeInputFile(int32_t index) = 0;
  virtual int32_t clearInputs() = 0;
  virtual int32_t addInputFile(const QString& path) = 0;
  virtual int32_t loadWrapSpecFile(const QString& path) = 0;
  // Transfer and its states.
  virtual int32_t transfer() = 0;
  virtual int32_t abortTransfer() = 0;
  virtual void setCommsEventWait(bool wait) = 0;
  virtual bool waitCommsEvent(int32_t timeoutMs) = 0;
  virtual void resetCommsEvent() = 0;
  virtual int32_t commsState() = 0;
  virtual QString commsStateText() = 0;
  virtual QString remoteModel() = 0;
  virtual QString transferFileInfo() = 0;
  virtual float progressPercent() = 0;
  virtual uint32_t checksum() = 0;
  virtual QString lastErrorMessage() = 0;
  virtual QString lastCommsErrorMessage() = 0;
};

Link& kelvarinLink();

// The text of one of the library's OLE strings, which is freed.
QString takeOleString(char16_t* text);

}  // namespace transfer
