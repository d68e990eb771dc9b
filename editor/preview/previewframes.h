#pragma once
// The preview's live frames: the shown page of one sign as a text frame
// (a page with a caption) or a graphic frame (a page of dots), in the text
// form or the binary form, and the serial line they are written to.
#include "mscomm.h"
#include "previewcycle.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace preview {

// The column words sent for page p of sign s: Width columns (an internal
// LED sign's up to its last used column when that lies further), layer 0,
// or for a full-colour sign both colour planes one after the other, each
// word through the bit library's getlong with the row mode (2 for a sign
// 14 dots high, else 1).
std::vector<uint32_t> sentColumnWords(int16_t sign, int16_t page);

// The frame for page p of sign s; nullopt in the binary form for sign 15,
// which the 16-bit mask has no bit for.
std::optional<std::string> signFrame(int16_t sign, int16_t page, bool binary);

// The port the preview sends on: "uploadport", at "MsgSpeed" (4800 when
// empty) ",N,8,1", output buffer 4096, DTR and RTS on.
class SerialFrameLine : public FrameLine {
 public:
  // Opens the port; serial::CommError passes to the caller.
  void open(int16_t port, const QString& speed);
  void close();
  bool isOpen() const { return port_.PortOpen(); }
  bool busy() override;
  void write(const std::string& bytes) override;
  serial::MSComm& port() { return port_; }

 private:
  serial::MSComm port_;
};

// The error numbers of a port that cannot be opened.
bool isPortOpenFailure(int number);

// The Messages box clicked: the port opened ("uploadport", "MsgSpeed") when
// it is ticked, closed when it is not.
struct PortClick {
  enum Outcome { Opened, Closed, OpenFailed, Failed } outcome = Closed;
  int number = 0;
  QString description;
};
PortClick clickMessages(bool ticked, SerialFrameLine& line);

}  // namespace preview
