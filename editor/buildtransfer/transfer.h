#pragma once
// Transfer File and Load Firmware of the main window, and fileTransfer, which
// hands the controller database to the communications library: to the
// transfer window for sending, or into the radio transfer file for the build.
#include "basic.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace transfer {

// What the transfer window sends: 1 the controller database prepared by
// fileTransfer, 0 firmware.
int32_t& TransferMode();
// The port fileTransfer chose for the command line.
int16_t& UploadPort();

// The pieces that live elsewhere, settable so that the tests can put their
// own in: the database build (true when it succeeded) and the transfer
// window, shown modal.
struct Hooks {
  std::function<bool(int16_t& saveAs)> fileSave;
  std::function<void()> showTransferWindow;
};
Hooks& hooks();

// An empty outputFile becomes DataFolder + "UTAK.WZF" (also in the caller's
// variable). With saveToFile the wrapped output is written there; else the
// transfer window opens. Failures are reported to the user.
void fileTransfer(QString& outputFile, basic::Bool16 saveToFile);

void mnuFileTransfer_Click();
void mnuLoadFirmware_Click();

}  // namespace transfer
