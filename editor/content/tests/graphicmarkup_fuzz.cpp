// The picture reader over arbitrary text: it refuses or gives a picture
// that fits a page, and writing that picture again reads back the same.
#include "fuzz_folder.h"
#include "graphicmarkup.h"
#include "msgbox.h"
#include "state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string folder;

void setUp() {
  // The folder has to exist before the settings file is written into it, and SettingsFolder must
  // point there before the first conversion.
  folder = fuzztest::makeFuzzFolder("graphicmarkup-fuzz");
  // Every column written again, blank or not, so the pictures compare whole.
  std::ofstream(folder + "/tibro.ini", std::ios::binary) << "[setup]\r\nmvGraphicNoTrim=true\r\n";
  core::state().SettingsFolder = QString::fromStdString(folder);
  // A message box counts as a failure here: its text is printed and the run aborts.
  ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest& request) {
    std::fprintf(stderr, "unexpected message: %s\n", request.text.toStdString().c_str());
    std::abort();
    return ui::Result::Ok;
  });
}

void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The static's initialiser runs setUp once per process, on the first input.
  static bool ready = (setUp(), true);
  (void)ready;
  // Latin-1 turns each byte into one character, so NULs and bytes above 127 reach the reader too.
  const QString item = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
  const std::optional<content::MvPicture> picture = content::DecodeMvGraphic(item);
  if (!picture) return 0;
  const content::MvPicture& p = *picture;
  if (p.Width < 1 || p.Width > 255 || p.Height < 1 || p.Height > 32) fail("picture size out of range");
  if (p.Columns.lbound() != 1 || p.Columns.ubound() != p.Width) fail("columns do not match the width");
  // The bits outside the height: 12 rows give 0xFFFFF000. A shift by 32 is undefined, so the full
  // height has its own case.
  const uint32_t above = p.Height == 32 ? 0 : ~((uint32_t(1) << p.Height) - 1);
  for (int32_t c = 1; c <= p.Width; ++c) {
    if (p.Columns(c) & above) fail("a dot below the picture's height");
  }

  // With trimming off even an all-blank picture gives text to read back.
  const QString again = content::ConvertToMvGraphic(p.Columns, p.Height, 0);
  const std::optional<content::MvPicture> back = content::DecodeMvGraphic(again);
  // Sizes are compared first, since the loop below indexes both pictures up to p.Width.
  if (!back || back->Width != p.Width || back->Height != p.Height) fail("the written picture reads differently");
  for (int32_t c = 1; c <= p.Width; ++c) {
    if (back->Columns(c) != p.Columns(c)) fail("a written column reads differently");
  }
  return 0;
}
