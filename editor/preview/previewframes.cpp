/*
 * Turns a sign's page into the bytes for the live output and looks after the serial port that
 * carries them. A page with a caption goes out as text, and one without goes out as its dots,
 * gathered column by column. clickMessages() opens or closes the line and turns a port error into
 * a result, whereas errors while writing pass to the caller.
 */
#include "previewframes.h"

#include "basic.h"
#include "bit32.h"
#include "colourplanes.h"
#include "contentqueries.h"
#include "routemodel.h"
#include "settings.h"
#include "signconfig.h"
#include "signframes.h"

#include <algorithm>

namespace preview {

// Gives one word per column, counted from 1. A full-colour sign gives all columns of plane 0 and
// then all of plane 1, so a Width of 96 yields 192 words.
std::vector<uint32_t> sentColumnWords(int16_t sign, int16_t page) {
  const project::SignConfig& config = project::SignConfigs()(sign);
  const core::RouteModel& model = core::routeModel();
  int32_t columns = config.Width;
  // An internal LED page may reach beyond the set width: with Width 96 and a last used column of
  // 120, 120 columns are sent.
  if (config.Technology == project::InternalLED)
    columns = std::max<int32_t>(columns, content::LastUsedColumn(sign, page));
  const int32_t rowMode = config.Height == 14 ? 2 : 1;

  std::vector<uint32_t> words;
  if (config.Technology == project::FullColour) {
    // The planes are merged into a separate array, so the route model's bitmaps stay as they are.
    core::PageBitmapArray planes = core::makePlaneArray();
    core::MergeColourPlanes(model.PageBitmaps, sign, page, planes, basic::toInt16(config.Width),
                            config.Height);
    for (int plane = 0; plane < 2; ++plane)
      for (int32_t c = 1; c <= columns; ++c) words.push_back(bit32::getlong(planes(c, sign, page, plane), rowMode));
  } else {
    for (int32_t c = 1; c <= columns; ++c) words.push_back(bit32::getlong(model.PageBitmaps(c, sign, page, 0), rowMode));
  }
  return words;
}

std::optional<std::string> signFrame(int16_t sign, int16_t page, bool binary) {
  const project::SignConfig& config = project::SignConfigs()(sign);
  const int address = signframes::signAddress(sign);
  const QString text = content::ContentCaption(sign, page);
  if (!text.isEmpty()) {
    // Converted first, because the start and end marks are looked for as single bytes. The binary
    // form takes the bytes unchanged.
    std::string bytes = basic::toAnsi(text);
    if (binary) return signframes::binaryFrame(address, signframes::BinaryKind::Text, bytes);
    // A start or end byte inside the text would end the frame early.
    std::replace(bytes.begin(), bytes.end(), signframes::STX, ' ');
    std::replace(bytes.begin(), bytes.end(), signframes::ETX, ' ');
    return signframes::characterFrame('0', address, bytes);
  }
  const std::string route = basic::toAnsi(core::routeModel().RouteColourTexts(sign, page));
  // The division rounds up to whole bytes per column: height 14 or 16 gives 2, height 17 gives 3.
  const std::string columns = signframes::columnBytes(sentColumnWords(sign, page), (config.Height + 7) / 8);
  const std::string payload = signframes::graphicPayload(route, columns);
  if (binary) return signframes::binaryFrame(address, signframes::BinaryKind::Graphic, payload);
  return signframes::graphicFrame(address, payload);
}

// A speed of 4800 becomes 4800,N,8,1: no parity, eight data bits, one stop bit. DTR and RTS are
// raised only once the port is open, and a failed opening throws before reaching them.
void SerialFrameLine::open(int16_t port, const QString& speed) {
  port_.setCommPort(port);
  port_.setSettings((speed + QStringLiteral(",N,8,1")).toStdString());
  port_.setInputLen(0);
  port_.setOutBufferSize(4096);
  port_.setPortOpen(true);
  port_.setDTREnable(true);
  port_.setRTSEnable(true);
}

void SerialFrameLine::close() { port_.setPortOpen(false); }

bool SerialFrameLine::busy() { return port_.OutBufferCount() > 0; }

void SerialFrameLine::write(const std::string& bytes) { port_.Output(bytes); }

// Decides whether clickMessages() answers OpenFailed or the general Failed.
bool isPortOpenFailure(int number) {
  switch (number) {
    case 8002: case 8005: case 8006: case 8010: case 8013: case 68: return true;
    default: return false;
  }
}

// The port and speed are read at each click, so changed settings count from the next ticking on.
// Closing runs inside the same try, so its failure also comes back as a result with number and
// text.
PortClick clickMessages(bool ticked, SerialFrameLine& line) {
  const int16_t port = core::ReadAppSettingInt(QStringLiteral("setup"), QStringLiteral("uploadport"));
  QString speed = core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("MsgSpeed"));
  if (speed.isEmpty()) speed = QStringLiteral("4800");
  try {
    if (!ticked) {
      line.close();
      return {PortClick::Closed, 0, {}};
    }
    line.open(port, speed);
    return {PortClick::Opened, 0, {}};
  } catch (const serial::CommError& e) {
    return {isPortOpenFailure(e.number()) ? PortClick::OpenFailed : PortClick::Failed, e.number(),
            QString::fromUtf8(e.what())};
  }
}

}  // namespace preview
