// The character picture reader over arbitrary files: a refused file leaves
// the character as it was, a taken one changes only the character's own
// columns, and no other character ever changes.
#include "charbitmap.h"
#include "fontdb.h"
#include "msgbox.h"
#include "state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string folder;
constexpr int32_t kSlot = 65;
constexpr int16_t kWidth = 20;

// Runs once per process. mkdtemp writes the final name into templ, which is why that is a writable
// array, and the folder is removed at exit.
void setUp() {
  char templ[] = "/tmp/charbitmap-fuzz-XXXXXX";
  if (mkdtemp(templ) == nullptr) std::abort();
  folder = templ;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  core::state().SettingsFolder = QString::fromStdString(folder);
  // Answers each message box at once, so a refused file does not wait for a user.
  ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest&) { return ui::Result::Ok; });
}

// Gives every column its own value: c stays below 64, and the largest sum, 255 * 64 + 19 = 16339,
// fits in the low 16 bits.
uint32_t pattern(int32_t slot, int32_t c) { return 0x5A5A0000u + uint32_t(slot * 64 + c); }

// Puts the whole font back to the pattern before each input, so one run's result cannot leak into
// the next.
void fill() {
  fontdb::FontState& s = fontdb::fontState();
  s.CurrentFont = {QStringLiteral("Fuzz"), kWidth, 16, 3, 1, 2};
  fontdb::setupCharArrays();
  for (int32_t slot = 32; slot <= 255; ++slot)
    for (int32_t c = 0; c < kWidth; ++c) s.FontColumns(slot, c) = pattern(slot, c);
  s.FontChanged = basic::False;
}

void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The static's initialiser calls setUp on the first input only.
  static bool ready = (setUp(), true);
  (void)ready;
  const std::string path = folder + "/FUZZ.BMP";
  {
    // The inner block closes the stream, so the file is complete before the import opens it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  fill();
  const fontdb::CharBitmapRead read = fontdb::importCharBitmap(kSlot, QString::fromStdString(path));
  const fontdb::FontState& s = fontdb::fontState();
  bool kept = true;
  for (int32_t slot = 32; slot <= 255; ++slot)
    for (int32_t c = 0; c < kWidth; ++c) {
      if (s.FontColumns(slot, c) == pattern(slot, c)) continue;
      // Only columns of kSlot may differ from the pattern; a difference there just clears kept.
      if (slot != kSlot) fail("another character changed");
      kept = false;
    }
  // A file not taken must leave both the columns and the FontChanged flag alone.
  if (read != fontdb::CharBitmapRead::Taken && (!kept || s.FontChanged)) fail("a refused file changed the font");
  if (read == fontdb::CharBitmapRead::Taken && !s.FontChanged) fail("a taken picture left the font unchanged");
  // A one-bit BMP has at least 14 + 40 + 8 = 62 bytes before its rows, and byte 28 holds the low
  // byte of the bit count. The size test comes first so that the bytes read exist.
  if (read == fontdb::CharBitmapRead::Taken && (size < 62 || data[0] != 'B' || data[1] != 'M' || data[28] != 1))
    fail("a file that is no one-bit picture was taken");
  return 0;
}
