// The character map reader over arbitrary files: whatever the file holds,
// the load ends with a result, and a table it takes translates a text
// without fault; a table with a sequence never holds an empty one to find.
#include "fuzz_folder.h"
#include "msgbox.h"
#include "state.h"
#include "xlate.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string folder;

void setUp() {
  folder = fuzztest::makeFuzzFolder("xlate-fuzz");
  core::state().SettingsFolder = QString::fromStdString(folder);
  ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest&) { return ui::Result::Ok; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (setUp(), true);
  (void)ready;
  const std::string path = folder + "/FUZZ.MAP";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  XLATE::CharMapTable table;
  if (!XLATE::loadMapTable(table, QString::fromStdString(path))) return 0;
  if (table.Count < 0 || table.Count > XLATE::kMaxSequences) std::abort();
  for (int16_t i = 1; i <= table.Count; ++i)
    if (table.Find(i).isEmpty()) std::abort();
  QString result;
  const QString text = QString::fromLatin1("The quick brown fox\x01\x7f\xe9\xff, 0123 \"AB\"");
  if (!XLATE::translateChars(text, result, table)) std::abort();
  return 0;
}
