#pragma once
// A communications library played by a script: the comms states it reports
// one at a time, each released only by an acknowledgement as the real
// library's wait mode does, and a log of the calls the windows make.
#include "kelvarin.h"
#include "msgbox.h"
#include "transferlink.h"

#include <QString>
#include <QThread>

#include <deque>
#include <string>
#include <vector>

namespace transfertest {

class ScriptedLink : public transfer::Link {
 public:
  std::vector<std::string> calls;
  std::deque<int32_t> script;  // states still to report
  int32_t state = ssIdle;
  bool eventSet = false;
  int extraAcks = 0;           // acknowledgements while open with no event taken
  bool open = false;
  bool refuseOpen = false;
  int32_t transferResult = KV_NOERROR;
  int waitBlocksMs = 0;        // how long a wait without an event blocks
  std::vector<int32_t> ports;
  int32_t selected = 0;
  int32_t portType = ptNormal;
  int16_t station = 0;
  std::vector<QString> inputs;
  float percent = 0;
  // The library closes the port itself on these states.
  bool closesOn(int32_t s) const { return s == ssError; }

  int count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }
  // The position of the first call of a name; -1 when none.
  int first(const std::string& call) const {
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i] == call) return static_cast<int>(i);
    return -1;
  }

  int32_t numCommPorts() override { return static_cast<int32_t>(ports.size()); }
  int32_t commPortByIndex(int32_t i) override { return ports.at(static_cast<size_t>(i)); }
  QString commPortName(int32_t port) override { return QStringLiteral("COM%1").arg(port); }
  int32_t commPort() override { return selected; }
  int32_t setCommPort(int32_t port) override {
    calls.push_back("setCommPort " + std::to_string(port));
    selected = port;
    return KV_NOERROR;
  }
  int32_t commPortType() override { return portType; }
  int16_t baseStationAddress() override { return station; }
  bool isPortOpen() override { return open; }
  int32_t openPort() override {
    calls.push_back("open");
    if (refuseOpen) return KVERR_PORTOPENERROR;
    open = true;
    return KV_NOERROR;
  }
  // As the library's error callback would: a call on a closed port is an
  // error box titled "Error!".
  int32_t closePort() override {
    calls.push_back("close");
    if (!open) return notOpen();
    open = false;
    return KV_NOERROR;
  }
  int32_t abortTransfer() override {
    calls.push_back("abort");
    return open ? KV_NOERROR : notOpen();
  }
  int32_t inputCount() override { return static_cast<int32_t>(inputs.size()); }
  QString inputFile(int32_t i) override { return inputs.at(static_cast<size_t>(i)); }
  int32_t removeInputFile(int32_t i) override {
    inputs.erase(inputs.begin() + i);
    return KV_NOERROR;
  }
  int32_t clearInputs() override {
    calls.push_back("clearInputs");
    inputs.clear();
    return KV_NOERROR;
  }
  int32_t addInputFile(const QString& path) override {
    calls.push_back("addInputFile " + path.toStdString());
    inputs.push_back(path);
    return KV_NOERROR;
  }
  int32_t loadWrapSpecFile(const QString& path) override {
    calls.push_back("loadWrapSpecFile " + path.toStdString());
    inputs.push_back(path);
    return KV_NOERROR;
  }
  int32_t transfer() override {
    calls.push_back("transfer");
    return transferResult;
  }
  void setCommsEventWait(bool) override {}
  bool waitCommsEvent(int32_t) override {
    if (!eventSet && !script.empty()) {
      state = script.front();
      script.pop_front();
      eventSet = true;
      if (closesOn(state)) open = false;
    }
    if (!eventSet && waitBlocksMs > 0) QThread::msleep(static_cast<unsigned long>(waitBlocksMs));
    return eventSet;
  }
  void resetCommsEvent() override {
    calls.push_back("ack");
    if (!eventSet && open) ++extraAcks;
    eventSet = false;
  }
  int32_t commsState() override { return state; }
  QString commsStateText() override { return QStringLiteral("state %1").arg(state); }
  QString remoteModel() override { return QStringLiteral("UTAK+ 3.12"); }
  QString transferFileInfo() override { return QStringLiteral("2018 (e)"); }
  float progressPercent() override { return percent; }
  uint32_t checksum() override { return 0x1A2B3C; }
  QString lastErrorMessage() override { return QStringLiteral("last error"); }
  QString lastCommsErrorMessage() override { return QStringLiteral("The remote did not answer."); }

 private:
  int32_t notOpen() {
    ui::msgBox(QStringLiteral("33: The port is not open."), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Error!"));
    return KVERR_PORTNOTOPEN;
  }
};

}  // namespace transfertest
