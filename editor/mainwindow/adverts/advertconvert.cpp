/*
 * Turns the operator's advert text into the bytes of ADUTAK.BIN and puts that file in place.
 * convertAdvertFile reads the source and hands it to convertAdvertText, where forEachLine feeds a
 * Converter one line at a time; a SourceFailure thrown inside ends the run with the messages
 * collected so far. Graphic references go out through a lookup that loads an Information entry and
 * reads its dots from the shared route model. The collected messages land in advertState() after
 * success and failure alike.
 */
#include "advertconvert.h"

#include "Module1.h"
#include "contentqueries.h"
#include "language.h"
#include "msgbox.h"
#include "progress.h"
#include "routecodes.h"
#include "routefile.h"
#include "routemodel.h"
#include "settings.h"
#include "shell.h"
#include "signconfig.h"
#include "state.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <system_error>

namespace adverts {

namespace {

// Bytes wanted at most between two line breaks of a message; the lower bounds in Converter let a
// break come earlier, at a blank or a control code.
constexpr int kLineLimit = 600;

// A conversion error of the source itself (as opposed to the file system).
struct SourceFailure {
  TextConversion::Failure kind;
  std::string reference;
};

bool isBlank(char c) { return c == ' '; }

std::string trimmed(const std::string& s) {
  size_t a = 0;
  size_t b = s.size();
  while (a < b && isBlank(s[a])) ++a;
  while (b > a && isBlank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

bool allBlanks(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return isBlank(c); });
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The leading decimal number of a text, 0 when none; held below a bound no
// page or entry number reaches, so that no digit run overflows.
int64_t leadingNumber(std::string_view s) {
  int64_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    // With n held at 2^40, n * 10 + 9 stays near 1.1e13, far inside int64_t.
    n = std::min<int64_t>(n * 10 + (c - '0'), int64_t(1) << 40);
  }
  return n;
}

// Keeps its state between calls of line(), since a message may run over many source lines. The
// lines must come in order, and finish() once at the end, because it moves file_ away.
class Converter {
 public:
  Converter(const AdvertSettings& settings, const GraphicLookup& graphic)
      : settings_(settings), graphic_(graphic), withBackslash_(settings.signType != UpperCase) {
    // Indices 0 to 100: 0 stays unused so that message numbers are indices, and 100 takes blanks
    // that follow the 99th message.
    messages_.assign(kMaxMessages + 2, std::string());
  }

  void line(std::string text) {
    if (allBlanks(text)) return;
    // Transliteration comes before the length is taken, as one character may become several.
    if (settings_.signType == UpperCase) {
      text = Module1::toPlainAscii(text, true);
    } else if (settings_.signType == UpperLower) {
      text = Module1::toPlainAscii(text, false);
    }
    // A line that ends with "\*" gets no blank, which would fall into the next message; other
    // lines need one so that their last word and the next line's first stay apart.
    const bool endsWithStar = text.size() >= 2 && text.compare(text.size() - 2, 2, "\\*") == 0;
    if (!((!text.empty() && isBlank(text.back())) || endsWithStar)) text += ' ';
    const int64_t n = int64_t(text.size());
    // Breaks before the line instead of inside it: l_ = 550 and n = 60 make 610, over 600.
    if (!sState_ && !pending_ && l_ > 0 && l_ + n > kLineLimit) newLine();
    for (int64_t j = 1; j <= n; ++j) {
      const char c = text[size_t(j - 1)];
      // The cast keeps codes from 128 up from counting as negative where char is signed. A control
      // character after a backslash is skipped and leaves the escape pending.
      if (static_cast<uint8_t>(c) < 32) continue;
      if (pending_) {
        pending_ = false;
        const Escape e = escape(text, j, n);
        if (e == Escape::EndOfLine) break;
        continue;
      }
      if (c == '\\') {
        pending_ = true;
        continue;
      }
      append(std::string_view(&c, 1));
      // Past 450 bytes a blank becomes the break if the rest of the line would not fit: l_ = 460
      // with 150 characters to come makes 610, over 598, while 100 to come makes 560 and no break.
      // Without such a blank the break falls inside a word once l_ reaches 599.
      if ((isBlank(c) && l_ > 450 && l_ + (n - j) > 598) || (!isBlank(c) && l_ > 598)) newLine();
    }
  }

  // Closes the message that no "\*" ended. The lines "A\*" and "B" give "A", 0x19, "B", 0x19, 0x00
  // and a count of 2.
  TextConversion finish() {
    std::string& last = messages_[size_t(number_)];
    last = trimmed(last);
    if (!last.empty()) {
      file_ += last;
      file_ += kSeparator;
    } else {
      // The open message was empty, so the count is one less; after 99 full messages number_ goes
      // from 100 back to 99.
      --number_;
    }
    file_ += '\0';
    TextConversion out = partial();
    out.file = std::move(file_);
    out.count = static_cast<int16_t>(number_);
    return out;
  }

  // Element 0 of the result is message 1. The count leaves out the message still open, though its
  // text so far is among the messages.
  TextConversion partial() const {
    TextConversion out;
    out.messages.assign(messages_.begin() + 1, messages_.begin() + kMaxMessages + 1);
    out.count = static_cast<int16_t>(std::min(number_ - 1, kMaxMessages));
    return out;
  }

 private:
  enum class Escape { Next, EndOfLine };

  // The file holds 99 messages: the failure comes when text of a 100th
  // begins. Blanks alone start none (a message trimmed empty is not
  // written), so they are taken.
  void append(std::string_view t) {
    if (number_ > kMaxMessages && !allBlanks(t)) throw SourceFailure{TextConversion::Failure::MessageCount, {}};
    messages_[size_t(number_)] += t;
    l_ += int64_t(t.size());
  }

  // A line break only inside a message that has text to break.
  void newLine() {
    if (number_ <= kMaxMessages) messages_[size_t(number_)] += '\n';
    l_ = 0;
  }

  // The character after a backslash at position j (1-based) of the line.
  Escape escape(const std::string& text, int64_t& j, int64_t n) {
    char c = text[size_t(j - 1)];
    if (c == '\\') {
      // Kept doubled where codes carry a backslash, so that it does not read as the start of one.
      append(withBackslash_ ? "\\\\" : "\\");
      return Escape::Next;
    }
    // The blank that line() put at the end is dropped with the rest.
    if (c == '#') return Escape::EndOfLine;
    if (c == '*') {
      endMessage();
      return Escape::Next;
    }
    if (c == 'g') {
      embedGraphic(text, j);
      return Escape::Next;
    }
    // For UpperCase signs line() has already made the letters capitals, so "\s" arrives as "\S";
    // folding brings the code back.
    if (!settings_.upperCaseEscapes) c = lowerAscii(c);
    // "\s" sets a state in which line() does not break before a long source line. It lasts until
    // another code reaches this test or the message ends; past 572 bytes the break is made
    // beforehand.
    if (c == 's') {
      if (!sState_) {
        if (l_ > 572) newLine();
        sState_ = true;
      }
    } else {
      sState_ = false;
    }
    // Other characters vanish together with their backslash. With folding on, "\E" gives "\e" on
    // an Ansi sign and a bare "e" on an UpperCase one.
    const bool kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      settings_.extraControls.find(c) != std::string::npos;
    if (kept) {
      std::string code;
      if (withBackslash_) code += '\\';
      code += c;
      append(code);
    }
    // A break after "\e" is taken early if the rest is too long: l_ = 320 with 300 to come makes
    // 620.
    if (c == 'e' && l_ > 300 && l_ + (n - j) > 598) newLine();
    return Escape::Next;
  }

  void endMessage() {
    sState_ = false;
    l_ = 0;
    std::string& m = messages_[size_t(number_)];
    // A message of blanks alone is emptied and its number used again, so "\*\*" adds no empty
    // message.
    if (!trimmed(m).empty()) {
      file_ += m;
      file_ += kSeparator;
      ++number_;
    } else {
      m.clear();
    }
  }

  // "\g" n "." p "g": the rest of the line after the "g" holds the
  // graphic reference and its closing "g" at its fourth character or later.
  void embedGraphic(const std::string& text, int64_t& j) {
    // j is the 1-based place of the opening "g", hence the 0-based index of the character after
    // it. In "\g12.3g" j is 2, the rest "12.3g" and close 4, so entry is 12 and page 3; j then
    // becomes 7, the closing "g", and the loop in line() goes on behind it.
    const std::string_view rest = std::string_view(text).substr(size_t(j));
    const size_t close = rest.find('g');
    if (rest.size() < 4 || close == std::string_view::npos || close < 3) {
      throw SourceFailure{TextConversion::Failure::Graphic, "???"};
    }
    const std::string_view reference = rest.substr(0, close);
    const size_t dot = reference.find('.');
    if (dot == std::string_view::npos || dot < 1) throw SourceFailure{TextConversion::Failure::Graphic, "???"};
    const int64_t entry = leadingNumber(reference.substr(0, dot));
    const int64_t page = leadingNumber(reference.substr(dot + 1));
    const std::string hex = graphic_ ? graphic_(entry, page) : std::string();
    if (hex.empty()) throw SourceFailure{TextConversion::Failure::Graphic, std::string(reference)};
    j += int64_t(close) + 1;
    // The 3 stands for the backslash and both "g". The graphic is added whole, so the break must
    // come first: l_ = 40 and 560 digits make 603.
    if (l_ + int64_t(hex.size()) + 3 >= kLineLimit) newLine();
    append("\\g" + hex + "g");
  }

  // Settings and lookup are held by reference and must outlive the converter.
  const AdvertSettings& settings_;
  const GraphicLookup& graphic_;
  const bool withBackslash_;
  std::vector<std::string> messages_;  // 1..99, and 100 for blanks that would start one more
  std::string file_;
  int number_ = 1;
  // Bytes added since the last line break or the start of the message, control codes and graphic
  // digits included.
  int64_t l_ = 0;
  bool pending_ = false;
  bool sState_ = false;
};

// The source's lines: each ends at CR, CR LF or LF.
template <typename Each>
void forEachLine(std::string_view source, Each each) {
  // "a\r\nb" gives "a" and "b"; a line end at the very end of the source gives no further empty
  // line. The views point into the source.
  size_t start = 0;
  while (start < source.size()) {
    size_t end = source.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      each(source.substr(start));
      return;
    }
    each(source.substr(start, end - start));
    start = end + 1;
    if (source[end] == '\r' && start < source.size() && source[start] == '\n') ++start;
  }
}

QString messageOf(const TextConversion& c) {
  using LANGUAGE::langStrInStr;
  const QString line = QString::number(c.failureLine);
  if (c.failure == TextConversion::Failure::MessageCount) {
    return langStrInStr(QStringLiteral("maxnumberofmessages@"), QString::number(kMaxMessages)) +
           langStrInStr(QStringLiteral("exceededatline@"), line);
  }
  return langStrInStr(QStringLiteral("invembgraph@"), basic::fromAnsi(c.failureReference)) + QLatin1Char(' ') +
         langStrInStr(QStringLiteral("atline@"), line);
}

void keepMessages(const TextConversion& c) {
  AdvertState& a = advertState();
  // All 99 places are written, so that no text of an earlier conversion remains.
  for (int i = 1; i <= kMaxMessages; ++i) {
    a.AdvertMessages(i) = size_t(i - 1) < c.messages.size() ? basic::fromAnsi(c.messages[size_t(i - 1)]) : QString();
  }
}

// A unit is ten bytes, so the display stops rising at 32767 units, about 327,670 bytes.
int16_t progressUnits(int64_t bytes) {
  return static_cast<int16_t>(std::clamp<int64_t>(bytes, 0, std::numeric_limits<int16_t>::max()));
}

// Restores IdMode however the conversion ends.
class IdModeKeeper {
 public:
  IdModeKeeper() : mode_(core::state().IdMode) {}
  ~IdModeKeeper() { core::setIdType(mode_); }
  IdModeKeeper(const IdModeKeeper&) = delete;
  IdModeKeeper& operator=(const IdModeKeeper&) = delete;

 private:
  int16_t mode_;
};

class ProgressWindow {
 public:
  ProgressWindow(bool on, const QString& caption, int64_t maximum) : on_(on) {
    if (on_) progress::startProgress(caption, 0, progressUnits(std::max<int64_t>(1, maximum)));
  }
  ~ProgressWindow() {
    if (on_) progress::endProgress();
  }
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;
  void show(int64_t bytes) {
    if (on_) progress::showProgress(progressUnits(bytes / 10));
  }

 private:
  bool on_;
};

// Leaves IdMode at 1; the caller's IdModeKeeper puts it back. Entry 7 is looked up as "07", and
// 107 as "07" too. The page may be as large as 2^40, so its range is checked before it is narrowed
// to int16_t.
std::string pageColumns(int16_t sign, int64_t entry, int64_t page) {
  core::EditorState& s = core::state();
  if (sign < 0 || sign >= s.MaxSigns) return {};
  core::setIdType(1);
  const QString code = QStringLiteral("%1").arg(entry % 100, 2, 10, QLatin1Char('0'));
  if (content::loadRouteSignData(0, code, sign) <= 0) return {};
  if (page < 1 || page > s.MaxPages) return {};
  return pageToHexColumns(sign, static_cast<int16_t>(page), true).toStdString();
}

}  // namespace

AdvertState& advertState() {
  static AdvertState a;
  return a;
}

TextConversion convertAdvertText(std::string_view source, const AdvertSettings& settings,
                                 const GraphicLookup& graphic, const ProgressSink& progress) {
  Module1::initPlainAscii();
  Converter converter(settings, graphic);
  // Raised only after a line is converted, so at a throw it is the number of the failing line,
  // blank lines counted.
  int32_t lineNumber = 1;
  int64_t bytesRead = 0;
  try {
    forEachLine(source, [&](std::string_view line) {
      bytesRead += int64_t(line.size()) + 2;
      if (progress) progress(bytesRead);
      converter.line(std::string(line));
      ++lineNumber;
    });
  } catch (const SourceFailure& f) {
    TextConversion out = converter.partial();
    out.failure = f.kind;
    out.failureReference = f.reference;
    out.failureLine = lineNumber;
    return out;
  }
  return converter.finish();
}

QString pageToHexColumns(int16_t sign, int16_t page, bool usedColumnsOnly) {
  const project::SignConfig& config = project::SignConfigs()(sign);
  // A column is held in a 32-bit word, so there are at most four bytes to take.
  const int b = std::min<int>(config.ColumnBytes, 4);
  const int c = usedColumnsOnly ? content::LastUsedColumn(sign, page) : config.Width;
  if (c <= 0 || b <= 0) return {};
  const core::PageBitmapArray& bitmaps = core::routeModel().PageBitmaps;
  const int last = std::min<int>(c, core::kPageColumns);
  std::string hex;
  hex.reserve(size_t(last) * size_t(b) * 2);
  bool any = false;
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int col = 1; col <= last; ++col) {
    const uint32_t word = bitmaps(col, sign, page, 0);
    any = any || word != 0;
    for (int i = 0; i < b; ++i) {
      // With two bytes per column the word 0xA10F gives "0FA1": the low byte first, each byte with
      // its high digit first.
      const uint8_t byte = uint8_t(word >> (8 * i));
      hex += kHex[byte >> 4];
      hex += kHex[byte & 0x0F];
    }
  }
  return any ? QString::fromLatin1(hex) : QString();
}

AdvertSettings readAdvertSettings(int16_t signType) {
  AdvertSettings s;
  s.signType = signType;
  s.upperCaseEscapes = core::ReadAppSetting(QStringLiteral("Setup"), QStringLiteral("AdvertUpperCase"))
                           .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  s.extraControls = basic::toAnsi(core::ReadAppSetting(QStringLiteral("Setup"),
                                                       QStringLiteral("AdvertExtraControlCharacters")));
  return s;
}

bool convertAdvertFile(const ConvertOptions& options) {
  namespace fs = std::filesystem;
  using LANGUAGE::langStrInStr;
  using LANGUAGE::langStrOLE;
  core::EditorState& s = core::state();
  AdvertState& a = advertState();
  for (int i = 1; i <= kMaxMessages; ++i) a.AdvertCodes(i) = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));

  const fs::path folder = basic::toPath(s.DataFolder);
  // An existing file keeps the case of its name, so that no second one appears beside it.
  const fs::path output = shell::findNoCase(folder, "ADUTAK.BIN").value_or(folder / "ADUTAK.BIN");
  const fs::path temporary = folder / "~TAK.BIN";
  auto fileFailure = [&](const QString& description) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    ui::msgBox(description, ui::Buttons::Ok, ui::Icon::Exclamation, langStrOLE("error"));
    return false;
  };

  try {
    // The source, found without regard to the case of its name.
    const fs::path given = basic::toPath(s.AdvertPath);
    const fs::path sourcePath = shell::resolveNoCase(given).value_or(given);
    std::error_code ec;
    const std::optional<std::string> source = shell::readFile(sourcePath, ec);
    if (!source) basic::throwFileError(ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory), sourcePath);

    // Set once the source is read, so it stays set if the conversion then fails.
    s.Modified = basic::True;
    core::WriteCorSetting(QStringLiteral("System"), QStringLiteral("Modified"), QStringLiteral("True"));
    const AdvertSettings settings = readAdvertSettings(options.signType);

    TextConversion result;
    {
      // The inner block closes the progress window and restores IdMode before any message box
      // opens.
      ProgressWindow window(options.showProgress, langStrInStr(QStringLiteral("convertingfile@"), s.AdvertPath),
                            (int64_t(source->size()) + 5) / 10);
      IdModeKeeper keepIdMode;
      const int16_t sign = options.graphicsSign;
      result = convertAdvertText(
          *source, settings, [sign](int64_t entry, int64_t page) { return pageColumns(sign, entry, page); },
          [&window](int64_t bytes) { window.show(bytes); });
    }
    keepMessages(result);
    if (result.failure != TextConversion::Failure::None) {
      // Nothing was written; a temporary file an earlier run left goes too.
      std::error_code ignored;
      fs::remove(temporary, ignored);
      ui::msgBox(messageOf(result), ui::Buttons::Ok, ui::Icon::Exclamation, langStrOLE("errorinconversion"));
      return false;
    }

    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(result.file.data(), std::streamsize(result.file.size()));
      // Flushing brings a write error out before the test below, while the old output is still
      // untouched. The stream is closed before the rename.
      out.flush();
      if (!out) {
        out.close();
        return fileFailure(basic::errorDescription(basic::kDeviceIoError) + QStringLiteral(": ") +
                           basic::fromPath(temporary));
      }
    }
    fs::rename(temporary, output, ec);
    if (ec) return fileFailure(QString::fromStdString(ec.message()) + QStringLiteral(": ") + basic::fromPath(output));

    if (options.showMessage) {
      ui::msgBox(langStrInStr(QStringLiteral("filecreated@"), basic::fromPath(output)) + QLatin1Char('\n') +
                 langStrInStr(QStringLiteral("withmessages@"), QString::number(result.count)));
    }
    return true;
  } catch (const basic::BasicError& e) {
    return fileFailure(e.description());
  }
}


}  // namespace adverts
