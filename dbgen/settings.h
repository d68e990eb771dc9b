// The generator's command line: run settings and the usage text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dbgen {

// Sign kinds as the command line defines them.
enum SignKind : uint8_t {
  kNoSign = 0,
  kExteriorLeft = 1,
  kExteriorRight = 2,
  kInteriorLeft = 3,
  kInteriorRight = 4,
};

inline bool isInterior(uint8_t kind) { return kind == kInteriorLeft || kind == kInteriorRight; }

// A vehicle carries up to 16 signs.
constexpr int kMaxSignNumber = 15;

struct RunSettings {
  std::vector<uint8_t> signKinds;  // by sign number, SignCount entries
  int keySize = 10;
  int remapMode = 0;
  std::optional<std::string> remapFile;
  std::optional<std::string> corFile;
  std::optional<std::string> appendixFile;
  std::string outputFile = "utak.bin";
  std::string logFile = "utak.log";
  std::string wrapFile = "utak.wsp";
  std::optional<std::string> compression;  // the -j text
  std::optional<std::string> folder;       // the project folder
  bool profiles = false;                   // -p
  bool excludeConsole = false;             // -c
  bool deleteEmptyDriver = true;           // -e clears it
  bool skipFirstDriver = false;            // -f
  bool sizing = true;                      // -q clears it
  bool programmableRn = false;             // -%

  int signCount() const { return static_cast<int>(signKinds.size()); }
  int definedLimit() const;
};

struct CommandLineResult {
  bool ok = false;
  std::string consoleText;  // what to print before the usage text on failure
  RunSettings settings;
};

// args holds the arguments after the program name.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

// The usage text as printed on the console.
std::string usageText();

}  // namespace dbgen
