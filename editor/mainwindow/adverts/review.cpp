#include "review.h"

#include "advertconvert.h"
#include "basic.h"
#include "language.h"
#include "msgbox.h"
#include "signframes.h"

#include <algorithm>

namespace adverts {

namespace {

bool isOpenFailure(int number) {
  switch (number) {
    case 68:
    case 8002:
    case 8006:
    case 8010:
    case 8013: return true;
    default: return false;
  }
}

void say(const QString& text) { ui::msgBox(text); }

QString failureText(const char* key, const serial::CommError& e) {
  return LANGUAGE::langStrOLE(key) + QString::number(e.number()) + QLatin1Char(' ') + QString::fromLocal8Bit(e.what());
}

}  // namespace

int reviewInterval(qsizetype length) {
  return int(std::min<int64_t>(250 * int64_t(length) + 7000, 65535));
}

ReviewModel::ReviewModel(ReviewTimer& timer) : timer_(timer) {}

ReviewModel::~ReviewModel() { port_.setPortOpen(false); }

void ReviewModel::Form_Load() {
  lstResults.clear();
  cmdStopEnabled = false;
  try {
    AdvertState& a = advertState();
    for (int i = 1; i <= kMaxMessages; ++i) {
      if (basic::trimBlanks(a.AdvertMessages(i)).isEmpty()) continue;
      // The code in four places ("01" and two blanks), then the message's start.
      lstResults.push_back((a.AdvertCodes(i) + QString(10, u' ')).left(4) + a.AdvertMessages(i).left(44));
    }
    lstResults.sort();
    probeComPorts(a.ReviewPort);
  } catch (const basic::BasicError& e) {
    say(LANGUAGE::langStrOLE("error") + QStringLiteral(": ") + e.description());
  }
}

void ReviewModel::Form_Unload() {
  cmdStop_Click();
  port_.setPortOpen(false);
}

void ReviewModel::probeComPorts(int16_t& port) {
  if (port == 0 || port > 4) port = 1;
  for (int k = 1; k <= 4; ++k) {
    try {
      port_.setPortOpen(false);
      port_.setCommPort(static_cast<int16_t>(k));
      port_.setPortOpen(true);
      optComEnabled[size_t(k)] = true;
      port_.setPortOpen(false);
    } catch (const serial::CommError& e) {
      port_.setPortOpen(false);
      if (!isOpenFailure(e.number())) {
        say(failureText("setport", e));
        return;
      }
      optComEnabled[size_t(k)] = false;
    }
  }
  int wanted = port;
  if (wanted < 1 || !optComEnabled[size_t(wanted)]) {
    wanted = 0;
    for (int k = 1; k <= 4 && wanted == 0; ++k)
      if (optComEnabled[size_t(k)]) wanted = k;
  }
  if (wanted != 0) optCom_Click(wanted);
}

void ReviewModel::optCom_Click(int index) {
  optComSelected = index;
  advertState().ReviewPort = static_cast<int16_t>(index);
}

bool ReviewModel::initComms(int16_t& port) {
  try {
    if (port_.PortOpen() && port_.CommPort() == port) return true;
    port_.setPortOpen(false);
    port_.setCommPort(port);
    port_.setSettings("4800,N,8,1");
    port_.setInputLen(0);
    port_.setOutBufferSize(2048);
    port_.setPortOpen(true);
    port_.setDTREnable(true);
    port_.setRTSEnable(true);
    return true;
  } catch (const serial::CommError& e) {
    port_.setPortOpen(false);
    if (isOpenFailure(e.number())) {
      say(LANGUAGE::langStrOLE("commsport") + QString::number(port) + LANGUAGE::langStrOLE("notavailable"));
    } else {
      say(failureText("initComms", e));
    }
    return false;
  }
}

void ReviewModel::lstResults_KeyPress(int key, const QString& selected) {
  if (key == 13) startMessage(selected);
}

void ReviewModel::startMessage(const QString& entry) {
  AdvertState& a = advertState();
  const int port = a.ReviewPort;
  if (port < 1 || port > 4 || !optComEnabled[size_t(port)]) return;
  if (entry.isEmpty()) return;
  // A port that did not open gets no frames: the review stays idle.
  if (!initComms(a.ReviewPort)) {
    setTimer(false);
    cmdStopEnabled = false;
    return;
  }
  const QString code = entry.section(u' ', 0, 0).toUpper();
  int found = 0;
  for (int i = 1; i <= kMaxMessages && found == 0; ++i)
    if (a.AdvertCodes(i) == code) found = i;
  lines_ = found ? a.AdvertMessages(found).split(u'\n') : QStringList{QString()};
  int count = int(lines_.size());
  if (lines_.back().isEmpty()) --count;
  lines_ = lines_.mid(0, std::max(count, 0));
  a.ReviewLineCount = static_cast<int16_t>(count);
  next_ = 1;
  if (count <= 0) {
    setTimer(false);
    cmdStopEnabled = false;
    return;
  }
  cmdStopEnabled = true;
  setIntervalMs(10);
  setTimer(true);
}

void ReviewModel::tmrComms_Timer() {
  if (!timerOn_ || lines_.isEmpty()) return;
  if (!port_.PortOpen()) {
    setTimer(false);
    cmdStopEnabled = false;
    return;
  }
  const QString line = lines_.at(next_ - 1);
  try {
    SendMessage(std::string(1, signframes::STX) + "50" + basic::toAnsi(line) + signframes::ETX);
  } catch (const serial::CommError& e) {
    setTimer(false);
    cmdStopEnabled = false;
    say(failureText("initComms", e));
    return;
  }
  setIntervalMs(reviewInterval(line.size()));
  next_ = next_ >= int(lines_.size()) ? 1 : next_ + 1;
}

void ReviewModel::cmdStop_Click() {
  if (port_.PortOpen()) {
    try {
      SendMessage(std::string(1, signframes::STX) + "C0" + signframes::ETX);
    } catch (const serial::CommError& e) {
      say(failureText("initComms", e));
    }
  }
  setTimer(false);
  cmdStopEnabled = false;
}

void ReviewModel::SendMessage(const std::string& frame) { port_.Output(signframes::withChecksum(frame)); }

void ReviewModel::setTimer(bool on) {
  timerOn_ = on;
  timer_.setEnabled(on);
}

void ReviewModel::setIntervalMs(int ms) {
  interval_ = ms;
  timer_.setInterval(ms);
}

}  // namespace adverts
