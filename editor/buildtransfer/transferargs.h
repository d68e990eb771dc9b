#pragma once
// The words of a transfer: what the communications library is handed and
// what the outside transfer tool is started with. Words travel as a vector,
// never as one line, so that no quote or backslash in a message or a path
// can change how they are split.
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace transfer {

struct TransferSettings {
  QString dlMessage;         // the data loader message: [console] dlmessage
  bool noConfirm = false;    // [setup] NoConfirm is "1"
  bool polling = false;      // [setup] Polling is "1"
  QString finalSpeed;        // [setup] FinalSpeed
  bool plainFile = false;    // [setup] PlainFile is "true" (any case)
  bool outsideTool = false;  // [setup] OldKvGui is "true" (any case)
  int16_t port = 1;          // UploadPort
  bool saveToFile = false;
  QString outputFile;        // the radio transfer file
  QString wrapList;          // the wrap list to load
  int16_t languageCode = 44;
};

// The settings as tibro.ini and the project settings file give them, for a
// transfer to `port` or into `outputFile`.
TransferSettings readTransferSettings();

// [setup] uploadport when it is 1 to 256, else 1; a connected base station's
// address instead when `baseStation` is above 0.
int16_t uploadPortFor(int16_t setting, int16_t baseStation);

// " -de" and the like for a dialling code; " -en" for any code without one.
const char* languageSwitch(int16_t code);

struct TransferWords {
  // argv for KV_ProcessCmdLineArgs, argv[0] "KVgui".
  std::vector<std::string> library;
  // A message beginning with "-" would read as an option there: it is
  // handed over as the container header by a call instead.
  std::optional<std::string> headerByCall;
  // The outside tool's arguments (argv[1..]).
  std::vector<std::string> outsideTool;
};

TransferWords transferWords(const TransferSettings& settings);

}  // namespace transfer
