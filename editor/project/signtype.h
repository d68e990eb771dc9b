#pragma once
// The sign-type table of tibro.ini's section "signtypes" (keys s1 to s150,
// each "name,width,height,type word,features") and the technology of a
// sign-type word.
#include "basic.h"

#include <QString>

#include <cstdint>

class QComboBox;

namespace SIGNTYPE {

inline constexpr int32_t kMaxSignTypes = 150;
inline constexpr int32_t kSignTypeNameLength = 12;

struct SignTypeEntry {
  QString Name;  // blank-padded to 12 characters; empty in an unused entry
  int16_t Width = 0;
  int16_t Height = 0;
  int16_t DotType = 0;
  int16_t Feats = 0;
};

struct SignTypeTable {
  basic::BasicArray<SignTypeEntry> SignTypes{1, kMaxSignTypes};
  int16_t SignTypeCount = 0;
};

SignTypeTable& signTypeTable();

// Rebuilds the table from tibro.ini. Entries with a name, width 5 to 255
// (wider ones are skipped with a line in the error log: pages hold at most
// 255 columns), height 5 to 38 and type word 1 to 2047 are stored in key
// order. A number beyond 16 bits is reported ("SIGNTYPE/initSignTypes : ")
// and ends the load; the entries stored before it stay.
void initSignTypes();
// The trimmed name of the first entry with these four numbers, its index in
// `index`; empty and 0 when none matches.
QString lookupSignType(int16_t dots, int16_t width, int16_t height, int16_t features,
                       int16_t& index);
// The SignTechnology of a bare sign-type word.
int16_t signTechKind(int16_t dots);
// The interface text of the technology of sign `sign` of SignConfigs; empty
// for technology code 7.
QString signTechName(int16_t sign);
// Appends the eight sign-kind texts, list index 0 ("notfitted") to 7, to the list.
void fillSignTechList(QComboBox* cmbSign);

}  // namespace SIGNTYPE
