#pragma once
// The 47 console parameter codes as data, in the order a profile is
// written: where each code's allowed values and default come from.
#include <array>

namespace consoleparams {

enum class AllowedFrom { Table, Protocols, SignParams };
enum class DefaultFrom { Table, InformationFiles, LockCodeSetting };

struct CodeRow {
  const char* code;
  AllowedFrom allowed;
  const char* allowedText;  // when allowed is Table
  DefaultFrom fallback;
  const char* defaultText;  // when fallback is Table
};

// Defined in codetable.cpp.
extern const std::array<CodeRow, 47> kCodeTable;

}  // namespace consoleparams
