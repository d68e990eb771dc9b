#pragma once
// ColourCorrection.Dat, the colour correction table's file: one entry a line,
// "name,#RRGGBB,#RRGGBB" in the ANSI code page, each line ended by CR LF.
// The writer of the colour correction dialog and the operator project's
// reader both go through these, so the two cannot disagree on a byte.
#include "colourcorrection.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// One line without its CR LF.
QString colourCorrectionLine(const ColourCorrectionEntry& entry);
// The whole file for `entries`, in their order, as ANSI bytes.
std::string writeColourCorrection(const std::vector<ColourCorrectionEntry>& entries);

// A line read as a record of three comma-separated fields (an unquoted field
// loses its outer blanks, a field opened by a double quote ends at the next
// one); each colour field is read as hexadecimal after its first character.
// nullopt for a line that is not such a record.
std::optional<ColourCorrectionEntry> readColourCorrectionLine(QStringView line);
// Every line of the file (CR LF or LF); a line that does not read makes the
// whole file refused, its number (from 1) in `badLine`.
std::optional<std::vector<ColourCorrectionEntry>> readColourCorrection(std::string_view bytes,
                                                                       int* badLine = nullptr);

// Whether a name survives a write and a read unchanged: not empty, no
// comma, double quote or line break, no outer blanks, and held whole by the
// ANSI code page.
bool colourNameStorable(const QString& name);

// The file of the operator project in `projectFolder`: the existing
// "Données partagées/Couleurs/ColourCorrection.Dat" with its folders found
// regardless of case, else that path as written here (for a new file).
std::filesystem::path colourCorrectionPath(const std::filesystem::path& projectFolder);

// The operator project's folder (empty when none is open).
QString& OskaProjectFolder();

// Writes the file (folders made when missing) through a temporary file
// renamed over it, so a failure leaves the old file whole. False, with the
// system's text in `error`, when it could not be written.
bool saveColourCorrection(const std::filesystem::path& file, const std::vector<ColourCorrectionEntry>& entries,
                          QString& error);

}  // namespace content
