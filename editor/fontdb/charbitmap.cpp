/*
 * Moves one character between the column words in FontColumns and a BMP file, in both directions.
 * The menu commands first take the slot from the editor's scroll value, then ask for a file, and
 * only then call the export or import function, so an editor that gives no code never opens a
 * dialog. Database tables are not touched: an import changes the loaded font in memory and sets
 * FontChanged.
 */
#include "charbitmap.h"

#include "bitmap.h"
#include "errorreport.h"
#include "fontdb.h"
#include "fontedhooks.h"
#include "language.h"
#include "msgbox.h"
#include "shell.h"

#include <QFileInfo>

#include <optional>
#include <string>
#include <system_error>

namespace fontdb {

namespace {

const QString kBitmapFilter = QStringLiteral("Bitmap Files (*.BMP *.bmp);;All Files (*)");

// The chosen file with ".BMP" added when it has no extension; nullopt on Cancel.
std::optional<QString> chooseBitmap(bool save, const char* titleKey) {
  ui::FileDialogRequest request;
  request.save = save;
  request.title = LANGUAGE::langStrOLE(titleKey);
  request.filter = kBitmapFilter;
  std::optional<QString> file = ui::fileDialog(request);
  // Only a name without any extension is completed: "A" becomes "A.BMP", while "A.dat" stays as
  // typed.
  if (file && !file->isEmpty() && QFileInfo(*file).suffix().isEmpty()) *file += QStringLiteral(".BMP");
  if (file && file->isEmpty()) return std::nullopt;
  return file;
}

// The slot of the editor's current character; none while the editor does
// not tell its code.
std::optional<int32_t> currentSlot() {
  const auto& value = fontEditorWindows().scrollValue;
  if (!value) return std::nullopt;
  return slotOfScrollValue(value());
}

}  // namespace

// Adding 32768 never changes the low byte, as it is a multiple of 256, but it makes the sum
// non-negative. So 65 gives slot 65, and -32703 gives 65 as well.
int32_t slotOfScrollValue(int16_t scrollValue) { return (int32_t(scrollValue) + 32768) & 0xFF; }

bool exportCharBitmap(int32_t slot, const QString& fileName) {
  const FontState& s = fontState();
  const int16_t width = s.CurrentFont.FWidth;
  // Whole bytes, then whole 32-bit words: the row width in bits.
  const int32_t rowBits = ((width + 7) / 8 + 3) / 4 * 4 * 8;
  // The array spans the padded row, so a width of 40 takes 64 entries, of which the loop fills the
  // first 40. The lower limit of 1 keeps the bounds in order for a width of 0.
  basic::BasicArray<uint32_t> columns(1, std::max(rowBits, 1));
  bool ok = core::trapped(QStringLiteral("frmFontEd/mnuExportBmp : "), [&] {
    for (int32_t c = 1; c <= width; ++c) columns(c) = s.FontColumns(slot, c - 1);
  });
  if (!ok) return false;
  return BITMAP::ImagetoBitmap(rowBits, width, s.CurrentFont.FHeight, columns, fileName);
}

CharBitmapRead importCharBitmap(int32_t slot, const QString& fileName) {
  CharBitmapRead result = CharBitmapRead::Failed;
  core::trapped(QStringLiteral("frmFontEd/mnuImportBmp : "), [&] {
    const std::filesystem::path file = basic::namedFile(fileName);
    std::error_code ec;
    const std::optional<std::string> bytes = shell::readFile(file, ec);
    // A read can fail without setting a code; io_error then stands in, so the exception carries a
    // real error.
    if (!bytes) basic::throwFileError(ec ? ec : std::make_error_code(std::errc::io_error), file);
    BITMAP::BmpPicture picture;
    if (!BITMAP::readCharacterBmp(*bytes, picture)) {
      result = CharBitmapRead::Invalid;
      return;
    }
    const std::vector<uint32_t> words = BITMAP::columnWords(picture);
    FontState& s = fontState();
    const int16_t width = s.CurrentFont.FWidth;
    (void)s.FontColumns(slot, 0);  // a slot outside the working copy fails before any change
    // A picture narrower than the font fills the remaining columns with 0, so nothing of the
    // former character stays to its right.
    for (int32_t c = 1; c <= width; ++c)
      s.FontColumns(slot, c - 1) = size_t(c) <= words.size() ? words[size_t(c - 1)] : 0u;
    s.FontChanged = basic::True;
    result = CharBitmapRead::Taken;
  });
  if (result == CharBitmapRead::Invalid) ui::msgBox(QStringLiteral("Invalid File"), ui::Buttons::Ok);
  return result;
}

void exportCurrentCharBitmap() {
  const std::optional<int32_t> slot = currentSlot();
  if (!slot) return;
  if (const std::optional<QString> file = chooseBitmap(true, "savebitmapas")) exportCharBitmap(*slot, *file);
}

void importCurrentCharBitmap() {
  const std::optional<int32_t> slot = currentSlot();
  if (!slot) return;
  const std::optional<QString> file = chooseBitmap(false, "loadbitmap");
  if (!file) return;
  if (importCharBitmap(*slot, *file) == CharBitmapRead::Taken && fontEditorWindows().showChar)
    fontEditorWindows().showChar();
}

}  // namespace fontdb
