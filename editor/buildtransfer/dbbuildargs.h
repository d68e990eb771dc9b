#pragma once
// The generator's argument vector and the appendix file: plain functions
// over the editor state, the sign table and the two settings files.
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace dbbuild {

// A project option ([options] of the project settings) when it is not
// empty, else the [setup] key of tibro.ini: on when the value is "1".
bool projectOptionOn(const QString& projectKey, const QString& appKey);
// Several images by console profile.
bool containerOutputOn();
// The radio transfer file; never with the container output.
bool radioTransferFileOn();
// [options] CompressionValue of the project settings; empty counts as 0.
int16_t compressionLevel();
// [setup] ledsigntype for the advert conversion: outside 0..2 it is 2.
int16_t advertSignType();

// The generator's program in the program folder.
QString generatorProgram();

// The generator's arguments (after the program name), each a whole word:
// signs, key size, console configuration, route-number compatibility, the
// compression words, remap mode and file, appendix (when `appendix`), the
// project settings file, profiles, first driver message, output, and the
// data folder last. A custom compression text used here is cleared.
std::vector<std::string> generatorArguments(const QString& outputFile, bool appendix);

// Appends the source's bytes to the target (created when missing); a
// source whose path holds the user file's name (any case) is followed by
// 0x00; a missing source gives a single 0x00 only with writeNull. Failures
// throw BasicError.
void concatenateFiles(const QString& target, const QString& source, bool writeNull);

}  // namespace dbbuild
