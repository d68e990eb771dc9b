#pragma once
// The operator's sign defaults and their file Parameters.xml: per sign its
// size and per text field its display times, speeds, spacing and font, and
// the partial-service text. The file is read when an operator project
// starts and written by the defaults dialog's OK. Plain code over the bytes
// (readDefaults, writeDefaults) and the two routines over the project's file.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace oska {

// Numbers are held as decimal text, as the file has them.
struct OskaFieldDefault {
  QString tc;           // full time, 1/10 s
  QString tp;           // partial time, 1/10 s
  QString altspeed;     // alternation period, 1/10 s
  QString scrollspeed;  // scroll speed, 1/100 s
  QString ics;          // inter-character spacing
  QString font;
  bool operator==(const OskaFieldDefault&) const = default;
};

struct OskaSignDefault {
  QString style;
  QString height;
  QString width;
  QString type;
  std::array<OskaFieldDefault, 5> fields;  // by field number 0 to 4
  bool operator==(const OskaSignDefault&) const = default;
};

// The defaults of the open project, by sign number.
std::vector<OskaSignDefault>& OskaSignDefaults();
// The partial-service field's text.
QString& PartialServiceText();

// The text when the file gives none.
inline const QString kDefaultPartialService = QStringLiteral("Service Partiel");

// A failure met on the way: the error number and its description.
struct Failure {
  int32_t number = 0;
  QString description;
};

struct DefaultsRead {
  std::vector<OskaSignDefault> signs;
  QString partialService = kDefaultPartialService;
  // Set when the reading stopped: what was read until then is kept above.
  std::optional<Failure> failure;
};

// Reads a document. A document that does not parse gives no signs and a
// failure; a sign entry lacking its number, height, width, style or type,
// a sign number beyond the entries or a field number outside 0 to 4 in an
// entry with values end the reading with a failure.
DefaultsRead readDefaults(const QByteArray& xml);

// The document with the texts of its present elements set from `signs`
// and `partialService`; nothing added or removed. nullopt, with the
// failure, for a document that does not parse or a number out of range.
std::optional<QByteArray> writeDefaults(const QByteArray& xml, const std::vector<OskaSignDefault>& signs,
                                        const QString& partialService, Failure& failure);

// The project's file: "Données partagées/Paramètres/Parameters.xml" with
// its existing folders found regardless of case.
std::filesystem::path parametersPath(const QString& projectFolder);

// Fills the defaults from the project's file, or from the program's copy
// after the missing-file message. Failures are reported
// ("DESTLIST/ReadOskaDefaults : "); the values read until then stay.
void ReadOskaDefaults();
// Writes the defaults into the project's file through a temporary file.
// Failures are reported ("DESTLIST/WriteOskaDefaults : ") and leave the
// file as it was.
void WriteOskaDefaults();

}  // namespace oska
