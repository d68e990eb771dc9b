/*
 * Holds one process-wide character-set number and maps it to and from positions in kCharSets,
 * whose order therefore fixes the list indices.
 */
#include "charset.h"

namespace fontdb {

int16_t& SelectedCharset() {
  static int16_t charset = 0;
  return charset;
}

int charSetIndex(int16_t number) {
  for (size_t i = 0; i < kCharSets.size(); ++i)
    if (kCharSets[i].number == number) return int(i);
  return -1;
}

void acceptCharSet(int index) {
  if (index >= 0 && size_t(index) < kCharSets.size()) SelectedCharset() = kCharSets[size_t(index)].number;
}

}  // namespace fontdb
