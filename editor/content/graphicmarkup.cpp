/*
 * Turns dot columns into hexadecimal picture markup and reads such markup back into columns. Both
 * directions share one column form: the height rounded up to whole bytes, the low byte first, two
 * digits a byte. Writing splits wide pictures into groups side by side; reading parses each group
 * with ItemReader, joins the groups and accepts at most 255 columns in total. A bad height is
 * reported and gives an empty text when writing, whereas reading returns nullopt without a report.
 */
#include "graphicmarkup.h"

#include "errorreport.h"
#include "settings.h"

#include <QClipboard>
#include <QGuiApplication>

#include <vector>

namespace content {

namespace {

constexpr int32_t kMaxGroupColumns = 255;
constexpr int32_t kMaxPictureColumns = 255;
constexpr int32_t kMaxPictureRows = 32;

void appendHexByte(QString& text, uint32_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  text += QLatin1Char(kDigits[(byte >> 4) & 0xF]);
  text += QLatin1Char(kDigits[byte & 0xF]);
}

int hexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return -1;
}

// One picture group of an image item, read from `at` on.
struct Group {
  int32_t width = -1;
  int32_t height = -1;
  std::vector<uint8_t> bytes;
};

// Holds a view, not a copy, so the text must outlive the reader. A failed group may leave the
// position part-way, so reading cannot resume after nullopt.
class ItemReader {
 public:
  explicit ItemReader(QStringView text) : text_(text) {}

  bool atEnd() const { return at_ >= text_.size(); }

  std::optional<Group> group() {
    if (!take(u'{') || !word(u"pic", false)) return std::nullopt;
    Group g;
    // A failed word() moves nothing, so the second name can be tried at the same place. The two
    // may come in either order, and a missing one stays -1, which DecodeMvGraphic rejects.
    while (peek() == u'\\') {
      int32_t value = 0;
      if (word(u"picw", true, &value)) {
        g.width = value;
      } else if (word(u"pich", true, &value)) {
        g.height = value;
      } else {
        return std::nullopt;
      }
    }
    // Holds the first digit of a pair until its partner comes, even across a line break; -1 means
    // none is waiting.
    int high = -1;
    for (;;) {
      if (atEnd()) return std::nullopt;
      const QChar c = text_[at_++];
      if (c == u'}') break;
      if (c == u'\r' || c == u'\n') continue;
      const int v = hexValue(c);
      if (v < 0) return std::nullopt;
      if (high < 0) {
        high = v;
      } else {
        g.bytes.push_back(uint8_t(high << 4 | v));
        high = -1;
      }
    }
    return g;
  }

 private:
  char16_t peek() const { return atEnd() ? u'\0' : text_[at_].unicode(); }

  bool take(char16_t c) {
    if (peek() != c) return false;
    ++at_;
    return true;
  }

  // "\" + name, with a decimal number when `numbered`, then one optional
  // space; the position moves only when the word is there. A name must not
  // run on into more letters ("\picw" is not "\pic" followed by "w").
  bool word(std::u16string_view name, bool numbered, int32_t* value = nullptr) {
    qsizetype p = at_;
    if (p >= text_.size() || text_[p] != u'\\') return false;
    ++p;
    for (char16_t c : name) {
      if (p >= text_.size() || text_[p] != c) return false;
      ++p;
    }
    if (p < text_.size() && text_[p].isLetter()) return false;
    if (numbered) {
      int64_t n = 0;
      const qsizetype digits = p;
      while (p < text_.size() && text_[p] >= u'0' && text_[p] <= u'9') {
        n = n * 10 + (text_[p].unicode() - u'0');
        if (n > 1000) n = 1000;  // far beyond any picture; keeps the sum bounded
        ++p;
      }
      if (p == digits) return false;
      *value = int32_t(n);
    }
    if (p < text_.size() && text_[p] == u' ') ++p;
    at_ = p;
    return true;
  }

  QStringView text_;
  qsizetype at_ = 0;
};

}  // namespace

QString ConvertToMvGraphic(const basic::BasicArray<uint32_t>& columns, int16_t height,
                           int16_t copyFlag) {
  try {
    if (height < 1 || height > kMaxPictureRows) {
      throw basic::BasicError(5, QStringLiteral("Invalid procedure call or argument"));
    }
    // Rounds up: 16 rows take 2 bytes, 19 rows take 3.
    const int32_t bytesPerColumn = (height + 7) / 8;
    const int32_t count = columns.dimensioned() ? columns.ubound() : 0;
    int32_t first = 1, last = count;
    const bool noTrim =
        core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("mvGraphicNoTrim"))
            .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    if (!noTrim) {
      while (first <= last && columns(first) == 0) ++first;
      while (last >= first && columns(last) == 0) --last;
    }
    if (first > last) return QString();

    QString text;
    // 300 columns become groups of 255 and 45.
    for (int32_t start = first; start <= last; start += kMaxGroupColumns) {
      const int32_t end = std::min(last, start + kMaxGroupColumns - 1);
      // The blank after the height ends the number; without it the digits of the data would run
      // on, and height 16 before "0A" would read as 160.
      text += QStringLiteral("{\\pic\\picw%1\\pich%2 ").arg(end - start + 1).arg(height);
      for (int32_t c = start; c <= end; ++c) {
        const uint32_t word = columns(c);
        // Low byte first: at 16 rows the column 0x0102 is written as "0201".
        for (int32_t k = 0; k < bytesPerColumn; ++k) appendHexByte(text, word >> (8 * k));
      }
      text += u'}';
    }

    if (copyFlag != 0) {
      // Without a GUI application there is no clipboard to fill, and the text is just returned.
      if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QClipboard* clipboard = app->clipboard();
        clipboard->clear();
        clipboard->setText(text);
      }
    }
    return text;
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("UTILS/ConvertToMvGraphic : "), e);
    return QString();
  }
}

std::optional<MvPicture> DecodeMvGraphic(QStringView item) {
  const QString text = basic::trimBlanks(item);
  ItemReader reader(text);
  std::vector<Group> groups;
  int32_t totalWidth = 0;
  // The body runs at least once, so an empty item fails in group() instead of giving an empty
  // picture.
  do {
    std::optional<Group> g = reader.group();
    if (!g || g->width < 1 || g->height < 1 || g->height > kMaxPictureRows) return std::nullopt;
    if (!groups.empty() && g->height != groups.front().height) return std::nullopt;
    totalWidth += g->width;
    if (totalWidth > kMaxPictureColumns) return std::nullopt;
    groups.push_back(std::move(*g));
  } while (!reader.atEnd());

  MvPicture picture;
  picture.Width = int16_t(totalWidth);
  picture.Height = int16_t(groups.front().height);
  picture.Columns.redim(1, totalWidth);
  // A shift by 32 is undefined on a 32-bit value, so 32 rows get their mask directly. Ten rows
  // give 0x3FF, which drops the six spare bits of the second byte.
  const uint32_t rowMask =
      picture.Height >= 32 ? 0xFFFFFFFFu : (uint32_t(1) << picture.Height) - 1;
  const int32_t bytesPerColumn = (picture.Height + 7) / 8;
  int32_t column = 1;
  for (const Group& g : groups) {
    for (int32_t c = 0; c < g.width; ++c, ++column) {
      uint32_t word = 0;
      for (int32_t k = 0; k < bytesPerColumn; ++k) {
        const std::size_t at = std::size_t(c) * bytesPerColumn + k;
        // Missing bytes count as blank dots; surplus bytes are never read.
        if (at < g.bytes.size()) word |= uint32_t(g.bytes[at]) << (8 * k);
      }
      picture.Columns(column) = word & rowMask;
    }
  }
  return picture;
}

}  // namespace content
