/*
 * Builds a 256-character table and writes it to REMAP.BIN, one byte for each character.
 * writeRemapTable picks the source from the settings: the dremap rows laid over the lower-case
 * table by remapTableFromSettings, or one of the two built-in tables unchanged. The character at
 * position n stands for code n, so each step has to keep the table's length and order.
 */
#include "remap.h"

#include "errorreport.h"
#include "language.h"
#include "remap_tables.h"
#include "settings.h"
#include "state.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace core {

namespace {

constexpr int kRowItems = 17;  // 16 characters and one to spare

// Decodes each byte by itself, so that the text position of a character is the code it replaces.
QString tableText(const RemapTable& table) {
  QString text;
  text.reserve(256);
  for (uint8_t code : table) text += basic::fromAnsi(std::string_view(reinterpret_cast<const char*>(&code), 1));
  return text;
}

int hexValue(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  return -1;
}

// "0x" and two hexadecimal digits; with only the first a digit, that digit
// alone; with neither, code 0.
QString codeItem(const QString& item) {
  // Reads positions 2 and 3 unchecked, so the caller passes four characters. "0x41" gives 4 * 16 +
  // 1 = 65, and "0x4G" gives 4.
  int high = hexValue(item[2]);
  int low = hexValue(item[3]);
  int code = high < 0 ? 0 : (low < 0 ? high : high * 16 + low);
  char byte = char(code);
  QString c = basic::fromAnsi(std::string_view(&byte, 1));
  // The item must fill exactly one place in its row, whatever its byte decodes to.
  return c.size() == 1 ? c : QStringLiteral("?");
}

}  // namespace

QString remapTableFromSettings() {
  QString table = tableText(lowerCaseRemapTable());
  basic::BasicArray<QString> items(0, kRowItems - 1);
  for (int n = 0; n < 16; ++n) {
    const QString key = QStringLiteral("dremap%1").arg(n);
    const QString row = ReadAppSetting(QStringLiteral("setup"), key);
    if (row.isEmpty()) continue;
    int16_t count = 0;
    try {
      count = LANGUAGE::splitText(row, items, u',');
    } catch (const basic::BasicError& e) {
      if (e.number() != basic::kSubscriptOutOfRange) throw;
      // One bad row must not cost the console the rest of the table.
      logError(QStringLiteral("writeRemapTable : ") + key +
               QStringLiteral(" holds more than 17 items and is skipped"));
      continue;
    }
    QString characters;
    for (int i = 0; i < count; ++i) {
      // An item that is empty after trimming adds nothing, so the items after it move one place
      // left.
      const QString item = basic::trimBlanks(items(i));
      if (item.size() == 4 && item.startsWith(QStringLiteral("0x"))) {
        characters += codeItem(item);
      } else {
        characters += item;
      }
    }
    characters.truncate(16);
    // Replaces only as many characters as the row supplies, which keeps the length at 256. With n
    // = 2 and three characters, positions 32 to 34 change and 35 to 47 keep the lower-case table.
    table.replace(16 * n, characters.size(), characters);
  }
  return table;
}

void writeRemapTable() {
  QString table;
  // A missing key reads as -1, which counts as switched on here and in the test below.
  if (ReadAppSettingInt(QStringLiteral("setup"), QStringLiteral("driverRemapEnable")) != 0) {
    table = remapTableFromSettings();
  } else if (ReadAppSettingInt(QStringLiteral("setup"), QStringLiteral("driverlowercase")) != 0) {
    table = tableText(lowerCaseRemapTable());
  } else {
    table = tableText(upperCaseRemapTable());
  }

  // One byte per character, so that the file keeps its 256 bytes.
  std::string bytes;
  bytes.reserve(256);
  for (QChar c : table) {
    std::string ansi = basic::toAnsi(QStringView(&c, 1));
    bytes += ansi.empty() ? '?' : ansi[0];
  }

  // Written in place from the first byte: an existing longer file keeps its tail.
  const std::filesystem::path file = basic::namedFile(state().SettingsFolder + QStringLiteral("/REMAP.BIN"));
  int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) basic::throwFileError(std::error_code(errno, std::generic_category()), file);
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes, so both the pointer and the file offset advance by
    // what was written.
    ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close can overwrite errno.
      int error = errno;
      close(fd);
      basic::throwFileError(std::error_code(error, std::generic_category()), file);
    }
    done += size_t(n);
  }
  // Some file systems report a failed write only on closing.
  if (close(fd) != 0) basic::throwFileError(std::error_code(errno, std::generic_category()), file);
}

}  // namespace core
