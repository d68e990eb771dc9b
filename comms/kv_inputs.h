#pragma once
// The input list, the build options, the file-type conversions and the
// wrap list reader. Each function is the work of the export of
// the same name: it runs the guard, clears the last error and records what
// fails.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "kv_library.h"

namespace kelvarin {

// Build options.
kv_error setVerify(Library& lib, int32_t doVerify);
int32_t getVerify(Library& lib);
kv_error setHex(Library& lib, int32_t isHex);
int32_t getHex(Library& lib);
kv_error setContainerFile(Library& lib, int32_t isContainer);
int32_t getContainerFile(Library& lib);
kv_error setContainerHeader(Library& lib, const char* containerHeader);
const char* getContainerHeader(Library& lib);

// Input list. `base`: the folder that relative names are taken against
// (the current folder when null).
kv_error addInputFile(Library& lib, const char* fileName, const std::filesystem::path* base = nullptr);
kv_error addInput(Library& lib, const char* fileName, char typeChar, const char* header);
kv_error removeInputFile(Library& lib, int32_t fileInd);
kv_error removeLastInputFile(Library& lib);
kv_error clearInputs(Library& lib);
int32_t getInputCount(Library& lib);
const char* getInputFile(Library& lib, int32_t fileInd);
kv_error setInputType(Library& lib, int32_t fileInd, int32_t type);
int32_t getInputType(Library& lib, int32_t fileInd);
kv_error setInputHeader(Library& lib, int32_t fileInd, const char* headerText);
const char* getInputHeader(Library& lib, int32_t fileInd);
kv_error setInputHeaderFile(Library& lib, int32_t fileInd, const char* headerFile);
const char* getInputHeaderFile(Library& lib, int32_t fileInd);
kv_error addInputProfile(Library& lib, int32_t fileInd, int32_t profileNum);
kv_error removeInputProfile(Library& lib, int32_t fileInd, int32_t profileInd);
kv_error removeLastInputProfile(Library& lib, int32_t fileInd);
int32_t getInputProfileCount(Library& lib, int32_t fileInd);
int32_t getInputProfile(Library& lib, int32_t fileInd, int32_t profileInd);

// True when the input holds a profile number (not only the unassigned slot).
bool hasAssignedProfile(const Input& in);

// File types.
bool validType(int32_t type);
char typeToTypeChar(Library& lib, int32_t type);
// The same without the guard or an error: 0 for a type without a character.
char typeChar(int32_t type);
int32_t typeCharToType(Library& lib, char typeChar);
int32_t typeCharToTypeOLE(Library& lib, const char* typeChar);
const char* typeName(Library& lib, int32_t type);

// Wrap list.
kv_error loadWrapSpecFile(Library& lib, const char* fileName);
// The lines of a wrap list already read; `fullPath` names it in
// errors and as the loaded path, its folder resolves relative names.
kv_error loadWrapSpec(Library& lib, const uint8_t* data, size_t size, const std::filesystem::path& fullPath);
const char* getLoadedWsp(Library& lib);

// A decimal number as the C runtime reads one (blanks, a sign, digits;
// 0 when there are none); large values saturate.
int32_t decimalNumber(std::string_view text);

// The full path of a name, taken against `base` or the current folder.
std::filesystem::path fullPath(const std::filesystem::path& name, const std::filesystem::path* base = nullptr);

}  // namespace kelvarin
