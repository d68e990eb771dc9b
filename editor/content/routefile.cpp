/*
 * Carries a route between its text file and the shared route model. For a full load the file is
 * cut into lines and passed one by one to a reader that remembers the open section and sign, so
 * the order of lines matters and [setup] has to come before the sign sections. Saving runs the
 * other way: a writer numbers the used pages from 1, builds the whole text in memory, and only
 * then is the file replaced. A lighter load looks up single entries of one sign by key. The three
 * entry functions catch BasicError, report it and return a failure value.
 */
#include "routefile.h"

#include "base64.h"
#include "colourplanes.h"
#include "errorreport.h"
#include "language.h"
#include "msgbox.h"
#include "params.h"
#include "profile.h"
#include "rncolour.h"
#include "routecodes.h"
#include "routeformat.h"
#include "routemodel.h"
#include "settings.h"
#include "shell.h"
#include "signconfig.h"
#include "state.h"
#include "utils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <utility>

namespace content {

namespace fs = std::filesystem;
using basic::BasicError;
using core::PageRecord;
using project::SignConfig;

namespace {

// Both the limit on a sign's width and the column count with which InternalLED pages are decoded,
// however narrow the sign is.
constexpr int16_t kMaxColumns = int16_t(core::kPageColumns);

// Signs whose pages the file cannot hold are refused before any file is
// touched: pages hold at most 255 columns, and the bitmap line of a
// FullColourRN sign narrower than its colour panel would read back with
// its planes mixed up.
void refuseWideSigns() {
  const auto& signs = project::SignConfigs();
  for (int32_t j = signs.lbound(); j <= signs.ubound(); ++j) {
    const SignConfig& c = signs(j);
    if (c.Width > kMaxColumns)
      throw BasicError(basic::kSubscriptOutOfRange,
                       QStringLiteral("Sign %1 is %2 dots wide; a page holds at most 255 columns")
                           .arg(j)
                           .arg(c.Width));
    // The writer leaves out signs of width 1 or less, so these are not held against their colour
    // panel.
    if (c.Width > 1 && c.Technology == project::FullColourRN && c.ColourPanelWidth > c.Width)
      throw BasicError(basic::kSubscriptOutOfRange,
                       QStringLiteral("Sign %1 is %2 dots wide, narrower than its colour panel of %3")
                           .arg(j)
                           .arg(c.Width)
                           .arg(c.ColourPanelWidth));
  }
}

bool isRegularFile(const fs::path& file) {
  // With the error_code overload a missing or unreachable path gives false instead of an
  // exception.
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

std::string readWholeFile(const fs::path& file) {
  std::error_code ec;
  std::optional<std::string> bytes = shell::readFile(file, ec);
  // A failed read may leave `ec` unset; the generic I/O error then stands in, so that the thrown
  // error still names a failure.
  if (!bytes) basic::throwFileError(ec ? ec : std::make_error_code(std::errc::io_error), file);
  return std::move(*bytes);
}

// A value as CInt takes it: a number text rounded to 16 bits, anything else
// a type mismatch.
int16_t cint(const QString& value) {
  bool ok = false;
  const double v = basic::trimBlanks(value).toDouble(&ok);
  if (!ok) throw BasicError(basic::kTypeMismatch);
  return basic::roundToInt16(v);
}

// A number stored into a 32-bit float field: beyond the field's range it
// would become infinite, which no file can hold.
float toSingle(double value) {
  // The size is tested in double, before the narrowing: 3e38 passes and 1e39 overflows. fabs makes
  // the limit hold for negative values too.
  if (std::fabs(value) > double(std::numeric_limits<float>::max())) throw BasicError(basic::kOverflow);
  return float(value);
}

// ---------------------------------------------------------------------------
// Full reader

class RouteReader {
 public:
  RouteReader(const QString& code) : code_(code), planes_(core::makePlaneArray()) {}

  // Handles one line; false when the line damaged the reading.
  bool line(const QString& raw);
  bool tooManyPages() const { return tooMany_; }

 private:
  bool pageOk(int16_t page);
  void textItem(int16_t page, int16_t field, const QString& value);
  void bitmapLine(int16_t page, const QString& value);
  // Refers to the sign of the section last opened, and the result is the model's own record, so
  // writing to it changes the route at once.
  PageRecord& record(int16_t page) { return core::routeModel().PageRecords(sign_, page); }
  void noteFileHeight(const QString& key, const QString& value);
  // Clears the rows of a decoded page below the sign's own height.
  void fitToSign(int16_t page);

  const QString code_;
  // Scratch planes 0 and 1 of a full-colour page. A page that fails to decode here has not yet
  // touched the model's bitmaps.
  core::PageBitmapArray planes_;
  // Lines before the first section header are taken as [setup] lines.
  int16_t kind_ = core::kSectionSetup;
  int16_t sign_ = 0;
  // Set at each [sign<n>G] header and used for every bitmap of that section, which is why bitmap
  // and layer lines elsewhere count as damage.
  int16_t columns_ = 0;
  int16_t height_ = 0;
  // Each sign's height as the file's [setup] s<n> line gives it: the file's
  // pages are coded at that height, which differs from the sign's own after
  // the sign's size changed.
  std::map<int16_t, int16_t> fileHeights_;
  // Once set it stays set: every later pageOk fails, and line() returns false, on which
  // loadRouteFile stops.
  bool damage_ = false;
  // Chooses the message only; wherever it is set, damage_ is set with it.
  bool tooMany_ = false;
};

// Records the fault as well as testing for it: a page above MaxPages sets both flags, a page below
// 1 or a negative sign only damage_. Because it returns !damage_, it also fails for a good page
// after earlier damage. Callers test it before they touch the page's record.
bool RouteReader::pageOk(int16_t page) {
  if (page > core::state().MaxPages) {
    damage_ = tooMany_ = true;
  } else if (page < 1 || sign_ < 0) {
    damage_ = true;
  }
  return !damage_;
}

bool RouteReader::line(const QString& raw) {
  const QString text = basic::trimBlanks(raw);
  if (text.isEmpty() || text.startsWith(QStringLiteral("rem"), Qt::CaseInsensitive)) return true;
  // Ten characters are enough to tell the key, but they may include the start of the value, as in
  // "s3=128,16,". Whatever needs the full value must take it from `text`.
  const QString keyText = text.left(10).toLower();
  const int16_t maxSigns = core::state().MaxSigns;

  if (text.startsWith(u'[')) {
    // Also stores the header's sign number in sign_, which stays in force for all lines up to the
    // next header.
    kind_ = core::ParseRouteSection(keyText, sign_);
    if (kind_ == core::kSectionSignText || kind_ == core::kSectionSignGraphic) {
      // The range is checked before sign_ is used as an index into the sign table below.
      if (sign_ < 0 || sign_ >= maxSigns) {
        damage_ = true;
      } else if (kind_ == core::kSectionSignGraphic) {
        const SignConfig& c = project::SignConfigs()(sign_);
        // The heights are gathered while [setup] is read, so they are known here only if that
        // section came first, as the writer places it. Otherwise the sign's own height is used.
        const auto coded = fileHeights_.find(sign_);
        height_ = coded != fileHeights_.end() ? coded->second : c.Height;
        columns_ = c.Technology == project::InternalLED ? kMaxColumns : c.Width;
      }
    }
    return !damage_;
  }

  // -1 lies below the first page, so a key for which no page number is filled in fails pageOk.
  int16_t p = -1, f = -1;
  const int16_t cls = core::ClassifyRouteKey(keyText, p, f);
  // A key that is not recognised is passed over and does not count as damage.
  if (cls == core::kKeyNone) return true;
  // Without a "=" indexOf gives -1, mid starts at 0 and the whole line becomes its own value.
  const QString value = basic::trimBlanks(QStringView(text).mid(text.indexOf(u'=') + 1));
  const bool graphic = kind_ == core::kSectionSignGraphic;
  core::RouteModel& m = core::routeModel();

  switch (cls) {
    case core::kKeyVersion:
    case core::kKeyId:
      // Only the place of these lines is checked; their values are not used.
      if (kind_ != core::kSectionSetup) damage_ = true;
      break;
    case core::kKeySignSize:
      if (kind_ != core::kSectionSetup) {
        damage_ = true;
      } else {
        noteFileHeight(keyText, value);
      }
      break;
    case core::kKeyDriver:
      if (kind_ != core::kSectionDriver || p < 1 || p > core::kDriverPages)
        damage_ = true;
      else
        m.DriverPages(p) = value;
      break;
    case core::kKeyMsFlag:
      if (pageOk(p)) record(p).MsFlag = basic::valInt16(value);
      break;
    case core::kKeyLock:
      if (pageOk(p)) record(p).PageLock = basic::valInt16(value);
      break;
    case core::kKeyLayout:
      if (pageOk(p)) {
        int32_t v = basic::valInt32(value);
        // The writer stores the layout in 16 bits: a wider one could never be saved again.
        if (!std::in_range<int16_t>(v)) {
          damage_ = true;
          break;
        }
        // Turns bit 16, the fifth field's, into bit 1, the first field's: layout 20 becomes (20 |
        // 1) - 16 = 5. This goes with textItem, which moves a fifth field's text to field 1 when
        // that is empty.
        if (v & 16) v = (v | 1) - 16;
        record(p).FieldMask = v;
      }
      break;
    case core::kKeyKind:
      if (pageOk(p)) {
        const int16_t v = basic::valInt16(value);
        // Each value sets its own flag and clears nothing; other numbers leave both flags as they
        // were.
        if (v == -1) record(p).TextMode = basic::kTrue;
        if (v == -2) record(p).MvPage = basic::kTrue;
      }
      break;
    case core::kKeyOptions:
      if (pageOk(p)) {
        PageRecord& r = record(p);
        // Either -1 or the word "manual" sets the first flag, while the second needs the word
        // "link2". The writer's "manual,link2" sets both, and a line lacking one clears that flag.
        r.MvManual = (basic::valInt16(value) == -1 ||
                      value.contains(QStringLiteral("manual"), Qt::CaseInsensitive))
                         ? basic::kTrue
                         : basic::kFalse;
        r.MvLink2 = value.contains(QStringLiteral("link2"), Qt::CaseInsensitive) ? basic::kTrue
                                                                                : basic::kFalse;
      }
      break;
    case core::kKeyParams:
      if (pageOk(p)) {
        core::TextField& field = record(p).Fields(f);
        QString list = value;
        // The image item is split off before the rest is stored as Params; textSection joins the
        // two again with AddParam.
        field.ImageItem = TakeImageParam(list);
        field.Params = list;
      }
      break;
    case core::kKeyExtText:
      if (pageOk(p)) record(p).ExtText = value;
      break;
    case core::kKeyText:
      textItem(p, f, value);
      break;
    case core::kKeyBitmap:
      if (!graphic)
        damage_ = true;
      else if (pageOk(p))
        bitmapLine(p, value);
      break;
    case core::kKeyAttrib:
      if (!graphic) {
        damage_ = true;
      } else if (pageOk(p)) {
        // The text has to be in the model before the call, since parseRnColour reads it from there
        // and is given only sign and page.
        m.RouteColourTexts(sign_, p) = value;
        RnColour::parseRnColour(sign_, p);
      }
      break;
    case core::kKeyLayer:
      if (!graphic) {
        damage_ = true;
      } else if (pageOk(p)) {
        // Here f is the layer. The value is decoded straight into that layer of the model, and a
        // result of 0 means the decoding failed.
        if (BASE64::base64ToPage(value, m.PageBitmaps, sign_, p, columns_, height_, code_, f) == 0)
          damage_ = true;
      }
      break;
    case core::kKeyPens:
      // A page out of range is skipped here without damage, unlike the other page lines. A page in
      // range must have exactly five parts, the form "PenA1,PenB2,PenC3,PenD4,OT1" that the writer
      // makes.
      if (p >= 1 && p <= core::state().MaxPages) {
        if (value.split(u',').size() != 5) {
          damage_ = true;
        } else {
          core::TextField& field = record(p).Fields(f);
          field.ForePen = basic::toInt16(UTILS::ExtractParameters(value, QStringLiteral("PenA")));
          field.OutlinePen = basic::toInt16(UTILS::ExtractParameters(value, QStringLiteral("PenB")));
          field.StripePen = basic::toInt16(UTILS::ExtractParameters(value, QStringLiteral("PenC")));
          field.BackPen = basic::toInt16(UTILS::ExtractParameters(value, QStringLiteral("PenD")));
          field.Outline = basic::toInt16(UTILS::ExtractParameters(value, QStringLiteral("OT")));
        }
      }
      break;
    case core::kKeyRnWidth:
      // A width that is not a number throws, so the load ends in loadRouteFile's error report and
      // not in its message about a damaged file.
      if (pageOk(p)) record(p).RnWidth = cint(value);
      break;
    case core::kKeyImage:
      if (pageOk(p)) {
        record(p).ImageRef = value;
        if (!value.isEmpty()) {
          // A page with an image becomes the editor's current page; when several have one, the
          // last in the file wins.
          core::state().CurrentSign = sign_;
          core::state().CurrentPage = p;
        }
      }
      break;
    case core::kKeyCharset:
      if (pageOk(p)) record(p).Fields(f).Charset = basic::valInt16(value);
      break;
    default:  // ll<p> and ii<p> are never written; nothing to keep of them
      break;
  }
  return !damage_;
}

// Takes "font,text", "7;font,text" or "TT;12.5;font,text". The first comma ends the font part, so
// the text may hold commas itself. A value without a comma, or a lone comma, leaves all parts
// empty and so clears the field's text and font name.
void RouteReader::textItem(int16_t page, int16_t f, const QString& value) {
  QString fontName, marker, sizeText, text;
  int16_t fontNumber = 0;
  if (value.size() > 1 && value.contains(u',')) {
    const qsizetype comma = value.indexOf(u',');
    text = value.mid(comma + 1);
    const QString fontPart = value.left(comma);
    if (!fontPart.isEmpty()) {  // a one-character font name is as the writer wrote it
      // The font part is split from the right. In "TT;12.5;Name" the last ";" gives the name, and
      // the one before it parts the marker "TT" from the size 12.5. In "7;Name" no second ";" is
      // found, so 7 is the font number.
      const qsizetype r = fontPart.lastIndexOf(u';');
      if (r < 0) {
        fontName = fontPart;
      } else {
        fontName = fontPart.mid(r + 1);
        const QString rest = fontPart.left(r);
        const qsizetype s = rest.lastIndexOf(u';');
        if (s < 0) {
          fontNumber = basic::valInt16(rest);
        } else {
          marker = basic::trimBlanks(QStringView(rest).left(s));
          if (marker == QStringLiteral("TT")) {
            sizeText = rest.mid(s + 1);
            // The word stands for size 0; the writer turns a size of 0 back into it.
            if (sizeText == QStringLiteral("TTautoFit")) sizeText = QStringLiteral("0");
          }
        }
      }
    }
  }
  PageRecord& r = record(page);
  // This must come before `field` is bound below, as it decides which field is filled. A fifth
  // field's text goes to field 1 only while that is still empty.
  if (!text.isEmpty() && f == 5 && r.Fields(1).Text.isEmpty()) f = 1;
  text = core::RestoreLineBreaks(text, QStringLiteral("\r\n"));
  core::TextField& field = r.Fields(f);
  if (marker == QStringLiteral("TT")) {
    field.TrueType.Name = fontName;
    // The name now belongs to TrueType, so clearing it makes the code below store an empty
    // FontName.
    fontName.clear();
    field.FontKind = 3;
    field.TrueType.Size = toSingle(basic::val(sizeText));
  }
  field.Text = text;
  field.FontParam = fontNumber;
  // "AUTOARAB" is not a font but the file's sign for an empty font name with kind 1; textSection
  // writes it for just that pair.
  if (fontName == QStringLiteral("AUTOARAB")) {
    field.FontName.clear();
    field.FontKind = 1;
  } else {
    field.FontName = fontName;
    if (LANGUAGE::isArabicFontName(fontName)) field.FontKind = 1;
  }
}

void RouteReader::noteFileHeight(const QString& key, const QString& value) {
  // "s<n>=width,height,dots,features"; a line that names no sign or no
  // usable height leaves the sign's own height in force.
  const qsizetype equals = key.indexOf(u'=');
  bool ok = false;
  // For the key "s12=128,16" the "=" is at 3, so mid(1, 2) gives "12". Without a "=" the length -1
  // takes the rest of the key.
  const int sign = QStringView(key).mid(1, equals < 0 ? -1 : equals - 1).trimmed().toInt(&ok);
  if (!ok || sign < 0 || sign >= core::state().MaxSigns) return;
  const QStringList parts = value.split(u',');
  if (parts.size() < 2) return;
  const int height = parts[1].trimmed().toInt(&ok);
  // A column's dots are held in 32 bits, so heights outside 1 to 32 are not used.
  if (!ok || height < 1 || height > 32) return;
  fileHeights_[int16_t(sign)] = int16_t(height);
}

void RouteReader::fitToSign(int16_t page) {
  const int16_t height = project::SignConfigs()(sign_).Height;
  // Only a page coded taller than the sign has rows to clear; one of equal or lower height is left
  // alone.
  if (height_ <= height || height < 1) return;
  // Shifting a 32-bit value by 32 is undefined, so the full mask is a case of its own. For a sign
  // of height 16 the mask is 0xFFFF, and a page coded at 24 rows loses bits 16 to 23 of each
  // column.
  const uint32_t rows = height >= 32 ? 0xFFFFFFFFu : ((uint32_t(1) << height) - 1);
  core::RouteModel& m = core::routeModel();
  for (int16_t layer = 0; layer <= 3; ++layer) {
    for (int16_t k = 1; k <= columns_; ++k) m.PageBitmaps(k, sign_, page, layer) &= rows;
  }
}

// Signs that are not full-colour decode straight into layer 0. Full-colour signs carry two planes
// in one text, which are first cut apart, decoded into planes_ and then turned into the model's
// layers.
void RouteReader::bitmapLine(int16_t page, const QString& value) {
  const SignConfig& c = project::SignConfigs()(sign_);
  core::RouteModel& m = core::routeModel();
  if (!project::isFullColour(c.Technology)) {
    if (BASE64::base64ToPage(value, m.PageBitmaps, sign_, page, columns_, height_, code_, 0) == 0)
      damage_ = true;
    else
      fitToSign(page);
    return;
  }
  QString plane0, plane1;
  // Both planes cover the whole sign at the same length, so the text is cut in the middle.
  if (c.Technology == project::FullColour) {
    plane0 = value.left(value.size() / 2);
    plane1 = value.mid(value.size() / 2);
  } else {
    // Each character carries six dots, so a column of 16 rows takes (16 + 5) / 6 = 3 characters.
    // The file's height is used, because it fixed the lengths when the text was written.
    const qsizetype d = (qsizetype(height_) + 5) / 6;
    const qsizetype panel = d * c.ColourPanelWidth;
    const qsizetype main = std::max<qsizetype>(0, d * (c.Width - c.ColourPanelWidth));
    // Only the panel is stored twice; the main part is stored once and goes into both planes. With
    // width 128, panel 28 and height 16 the text is 84 + 84 + 300 characters: plane 0 takes the
    // first 84, plane 1 the next 84, and both take the 300 from position 168.
    if (c.Justify == 0) {
      plane0 = value.mid(0, panel) + value.mid(2 * panel, main);
      plane1 = value.mid(panel, panel) + value.mid(2 * panel, main);
    } else {
      // With the panel at the other end the main part comes first, followed by the panel of plane
      // 0 and that of plane 1.
      plane0 = value.mid(0, main) + value.mid(main, panel);
      plane1 = value.mid(0, main) + value.mid(main + panel, panel);
    }
  }
  if (BASE64::base64ToPage(plane0, planes_, sign_, page, columns_, height_, code_, 0) == 0 ||
      BASE64::base64ToPage(plane1, planes_, sign_, page, columns_, height_, code_, 1) == 0) {
    damage_ = true;
    return;
  }
  // The reverse of MergeColourPlanes in graphicSection; it needs both planes decoded.
  core::SplitColourPlanes(m.PageBitmaps, sign_, page, planes_, c.Width, c.Height);
  fitToSign(page);
}

// Lines as Line Input gives them: ended by CR LF, LF or a lone CR.
QStringList fileLines(const QString& content) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < content.size(); ++i) {
    if (content[i] != u'\r' && content[i] != u'\n') continue;
    lines.append(content.mid(start, i - start));
    // Steps over the LF of a CR LF pair, which would otherwise give an extra empty line.
    if (content[i] == u'\r' && i + 1 < content.size() && content[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // Text that ends in a line break gives a last empty line here, which RouteReader::line passes
  // over.
  lines.append(content.mid(start));
  return lines;
}

// ---------------------------------------------------------------------------
// Writer

QString number(int64_t v) { return QString::number(v); }

// The shortest decimal form that reads back as the same float, without an
// exponent, which the reader's numbers do not have.
QString shortestFloat(float v) {
  char buffer[64];  // room for the longest: 46 decimals of the smallest float, and a sign
  // to_chars ignores the locale, so the decimal sign is a point on every system. Without a
  // precision it gives the shortest digits that read back the same.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
  return QString::fromLatin1(buffer, end - buffer);
}

// No raw CR or LF goes into a value: CR LF pairs and lone CRs or LFs alike
// become "\.", which the reader turns back into CR LF in field texts.
QString codedValue(const QString& value) {
  if (!value.contains(u'\r') && !value.contains(u'\n')) return value;
  // The pairs go first: replacing lone CRs and LFs before them would turn one CR LF into two "\."
  // marks.
  QString out = core::EncodeLineBreaks(value, QStringLiteral("\\."));
  out.replace(u'\r', QStringLiteral("\\."));
  out.replace(u'\n', QStringLiteral("\\."));
  return out;
}

// Every decision of the writer rests on what the file carries, so that a
// page read back from the file is written again exactly as it was.

// The text of field f as the text section writes it: empty when the layout
// does not use the field or the text is blank.
QString writtenText(const PageRecord& r, int32_t f) {
  // Bit f-1 of the layout stands for field f: layout 5 uses fields 1 and 3, layout 10 fields 2 and
  // 4.
  if ((r.FieldMask & (1 << (f - 1))) == 0) return QString();
  return basic::trimTrailingBlanks(r.Fields(f).Text);
}

// Whether the page has the colours its sign's colour part carries: the pens
// on full-colour signs, the route-number colours on the others.
bool coloursSet(const SignConfig& c, const PageRecord& r) {
  // A sign without a panel has no colour part. Elsewhere a single non-zero pen or colour is
  // enough, but a stripe or outline type alone does not count.
  if (c.ColourPanelWidth == 0) return false;
  if (project::isFullColour(c.Technology)) {
    for (int32_t i = 0; i < core::kPens; ++i)
      if (r.RnPens(i) != 0) return true;
    return false;
  }
  return r.RnForeColour != 0 || r.RnBackColour != 0 || r.RnInsetColour != 0 ||
         r.RnOutlineColour != 0;
}

class RouteWriter {
 public:
  explicit RouteWriter(const QString& path) : path_(path), planes_(core::makePlaneArray()) {}
  // Appends to out_ and does not clear it, so a writer serves for one call.
  QString build(const QString& code);

 private:
  void put(const QString& line) { out_ += line + QStringLiteral("\r\n"); }
  // Values go through this form, so that no line break inside one can split its line in the file.
  void put(const QString& key, const QString& value) { put(key + u'=' + codedValue(value)); }
  bool inUse(int16_t j, int16_t p) const;
  void textSection(int16_t j, const std::vector<bool>& written);
  void graphicSection(int16_t j, const std::vector<bool>& written);
  QString colourPart(int16_t j, int16_t p) const;
  QString attributeText(int16_t j, int16_t p, int32_t n) const;

  QString path_;
  QString out_;
  core::PageBitmapArray planes_;
};

// Decides whether a page gets a number in the file at all: by its dots first, then by its texts,
// markup text or colours.
bool RouteWriter::inUse(int16_t j, int16_t p) const {
  const SignConfig& c = project::SignConfigs()(j);
  const core::RouteModel& m = core::routeModel();
  if (project::isFullColour(c.Technology)) {
    // Dots count in any layer, within the sign.
    const uint32_t rows = c.Height >= 32 ? 0xFFFFFFFFu : ((uint32_t(1) << std::max<int>(c.Height, 0)) - 1);
    for (int32_t col = 1; col <= c.Width; ++col)
      for (int32_t l = 0; l < core::kLayers; ++l)
        if (m.PageBitmaps(col, j, p, l) & rows) return true;
  } else {
    // An InternalLED page may run to 255 columns whatever the sign's width.
    const int32_t last = c.Technology == project::InternalLED ? kMaxColumns : c.Width;
    // These signs keep their dots in layer 0, the one layer graphicSection writes for them.
    for (int32_t col = 1; col <= last; ++col)
      if (m.PageBitmaps(col, j, p, 0) != 0) return true;
  }
  const PageRecord& r = m.PageRecords(j, p);
  // Only the four fields that textSection writes are asked; text left in the fifth does not keep a
  // page in the file.
  for (int32_t f = 1; f <= 4; ++f)
    if (!writtenText(r, f).isEmpty()) return true;
  if (r.MvPage == -1 && !r.ExtText.isEmpty()) return true;  // only markup pages write it
  // Only the colour part of a sign that is not full-colour carries these.
  return c.ColourPanelWidth != 0 && !project::isFullColour(c.Technology) &&
         (r.RnBackColour != 0 || r.RnInsetColour != 0);
}

QString RouteWriter::build(const QString& code) {
  const core::EditorState& s = core::state();
  const core::RouteModel& m = core::routeModel();
  const auto& signs = project::SignConfigs();
  put(QStringLiteral("[setup]"));
  put(QStringLiteral("version"), QStringLiteral("3.3  "));
  put(QStringLiteral("id"), code);
  for (int16_t j = 0; j < s.MaxSigns; ++j) {
    const SignConfig& c = signs(j);
    // [setup] opens the file so that the reader knows the heights before any bitmap. A sign of
    // width 1 or less gets neither this line nor its sections.
    if (c.Width > 1)
      put(u's' + number(j), QStringLiteral("%1,%2,%3,%4").arg(c.Width).arg(c.Height).arg(c.Dots).arg(c.Features));
  }
  put(QStringLiteral("[driver]"));
  int32_t line = 1;
  for (int32_t k = 1; k <= core::kDriverPages; ++k) {
    const QString& page = m.DriverPages(k).text();
    // A page that starts with a null character counts as empty, like one with no text. Skipped
    // pages leave no gap: with pages 1 and 3 filled the lines are d1 and d2.
    if (page.isEmpty() || page[0] == QChar(0)) continue;
    const QString text = basic::trimTrailingBlanks(page);
    if (text.isEmpty()) continue;
    put(u'd' + number(line++), text);
  }
  for (int16_t j = 0; j < s.MaxSigns; ++j) {
    const SignConfig& c = signs(j);
    if (c.Width <= 1) continue;
    // Indexed by page number, with slot 0 unused. Both sections get the same list, which keeps
    // their page numbers in step.
    std::vector<bool> written(size_t(s.MaxPages) + 1, false);
    // Page 1 of a TFT sign is written even when nothing is on it.
    for (int16_t p = 1; p <= s.MaxPages; ++p)
      written[p] = inUse(j, p) || (c.Technology == project::TFT && p == 1);
    textSection(j, written);
    graphicSection(j, written);
  }
  return out_;
}

// The file's page number n rises only with written pages: pages 2 and 5 become 1 and 2.
// graphicSection counts in the same way, so a page's text and bitmap meet again under one number.
void RouteWriter::textSection(int16_t j, const std::vector<bool>& written) {
  const SignConfig& c = project::SignConfigs()(j);
  core::RouteModel& m = core::routeModel();
  const bool fullColour = project::isFullColour(c.Technology);
  put(QStringLiteral("[sign%1T]").arg(j));
  std::vector<int16_t> lockedSlots;
  int32_t n = 1;
  for (int16_t p = 1; p <= core::state().MaxPages; ++p) {
    PageRecord& r = m.PageRecords(j, p);
    if (!written[p]) {
      // Kept until the number of written pages is known. With two pages written n ends at 3: a
      // lock on page 4 gets its line, one on an unused page 2 does not.
      if (r.PageLock != 0) lockedSlots.push_back(p);
      continue;
    }
    const QString N = number(n);
    // A page has one kind line, so the markup flag goes before the text flag when both are set.
    // Options are written only along with a kind.
    const int16_t kind = r.MvPage == -1 ? -2 : (r.TextMode == -1 ? -1 : 0);
    if (kind != 0) {
      put(QStringLiteral("tm") + N, number(kind));
      QString options;
      if (r.MvManual != 0) options = QStringLiteral("manual");
      if (r.MvLink2 != 0) options += options.isEmpty() ? QStringLiteral("link2") : QStringLiteral(",link2");
      if (!options.isEmpty()) put(QStringLiteral("xm") + N, options);
    }
    put(QStringLiteral("ms") + N, number(r.MsFlag));
    put(QStringLiteral("rl") + N, number(r.PageLock));
    // A layout that does not fit 16 bits stops the save here, while the old file is still
    // untouched.
    put(QStringLiteral("ts") + N, number(basic::toInt16(r.FieldMask)));
    const QString image = basic::trimBlanks(r.ImageRef);
    if (!image.isEmpty()) put(QStringLiteral("im") + N, image);
    if (r.RnWidth != 0) put(QStringLiteral("rw") + N, number(r.RnWidth));
    for (int32_t f = 1; f <= 4; ++f) {
      const core::TextField& field = r.Fields(f);
      const QString text = writtenText(r, f);
      // A field without written text loses its charset and pens line too.
      if (text.isEmpty()) continue;
      QString prefix;
      // A font number goes before the TrueType form, since the prefix has room for one of them.
      // Size 12.5 gives "TT;12.5;", size 0 gives "TT;TTautoFit;".
      if (field.FontParam != 0)
        prefix = number(field.FontParam) + u';';
      else if (field.FontKind == 3)
        prefix = QStringLiteral("TT;") +
                 (field.TrueType.Size != 0 ? shortestFloat(field.TrueType.Size)
                                           : QStringLiteral("TTautoFit")) +
                 u';';
      const QString trimmedFont = basic::trimBlanks(field.FontName);
      QString font;
      // An empty font name of kind 1 needs a word of its own, or the kind would be lost on
      // reading.
      if (trimmedFont.isEmpty() && field.FontKind == 1)
        font = QStringLiteral("AUTOARAB");
      else if (!field.TrueType.Name.isEmpty() && field.FontKind == 3)
        font = field.TrueType.Name;
      else
        font = trimmedFont;
      const QString F = N + u',' + number(f);
      put(u'@' + F, prefix + font + u',' + text);
      if (field.Charset != 0) put(QStringLiteral("cs") + F, number(field.Charset));
      if (fullColour)
        put(u'F' + F, QStringLiteral("PenA%1,PenB%2,PenC%3,PenD%4,OT%5")
                          .arg(field.ForePen)
                          .arg(field.OutlinePen)
                          .arg(field.StripePen)
                          .arg(field.BackPen)
                          .arg(field.Outline));
    }
    // A full-colour sign's colour part is read back from the graphic section
    // alone; the text section's line would follow colours no line carries.
    if (!fullColour && coloursSet(c, r)) put(u'P' + N, colourPart(j, p));
    if (kind == -2) {
      // The layouts whose fields carry parameter lists on a controller.
      std::vector<int32_t> fields;
      // Each list matches the bits of its layout: 11 is 1 + 2 + 8, so fields 1, 2 and 4. For other
      // layouts no lists are written.
      switch (r.FieldMask) {
        case 4: fields = {3}; break;
        case 5: fields = {1, 3}; break;
        case 10: fields = {2, 4}; break;
        case 11: fields = {1, 2, 4}; break;
        default: break;
      }
      for (int32_t f : fields) {
        core::TextField& field = r.Fields(f);
        // The image item is added to a copy, so saving leaves the model's Params without it.
        QString list = field.Params;
        AddParam(list, field.ImageItem);
        if (!list.isEmpty()) put(u'x' + N + u',' + number(f), list);
      }
      put(QStringLiteral("@xt") + N, r.ExtText);
    }
    ++n;
  }
  // A page that is not written keeps its lock by its own slot. A written page
  // that moves up into that slot sets its own lock there when read, so the
  // line is needed only beyond the written pages, and there it is written
  // where a reread file would write it.
  for (int16_t p : lockedSlots)
    if (p >= n) put(QStringLiteral("rl") + number(p), number(m.PageRecords(j, p).PageLock));
}

// Serves the text section and the attributes, so both carry the same colours. An empty result
// means the page has none set.
QString RouteWriter::colourPart(int16_t j, int16_t p) const {
  const SignConfig& c = project::SignConfigs()(j);
  const PageRecord& r = core::routeModel().PageRecords(j, p);
  if (!coloursSet(c, r)) return QString();
  if (!project::isFullColour(c.Technology))
    return RnColour::routeColourText(r.RnForeColour, r.RnBackColour, r.RnInsetColour, r.RnInsetType,
                                     r.RnOutlineColour, r.RnOutlineType);
  const core::TextField& f1 = r.Fields(1);
  // The leading "CS1" is what makes parseRnColour take the pens form when the line is read back.
  return QStringLiteral("CS1,PA%1,PB%2,PC%3,PD%4,FC%5,OC%6,IC%7,BC%8,IT%9,OT%10")
      .arg(r.RnPens(0))
      .arg(r.RnPens(1))
      .arg(r.RnPens(2))
      .arg(r.RnPens(3))
      .arg(f1.ForePen)
      .arg(f1.OutlinePen)
      .arg(f1.StripePen)
      .arg(f1.BackPen)
      .arg(r.RnInsetType)
      .arg(r.RnOutlineType);
}

// The attributes of page p of sign j, written as the file's page n.
QString RouteWriter::attributeText(int16_t j, int16_t p, int32_t n) const {
  // Joins up to three items with commas: the position, the colours and the "@RP" item. The caller
  // writes no line when all are absent.
  const SignConfig& c = project::SignConfigs()(j);
  const PageRecord& r = core::routeModel().PageRecords(j, p);
  QStringList parts;
  if (basic::trimBlanks(writtenText(r, 1)) == u"%" || basic::trimBlanks(writtenText(r, 3)) == u"%") {
    // With width 128 and X1 99 a sign with Justify set gives RR28, from 128 - 99 - 1; with Justify
    // 0 it would be RL99.
    QString position = c.Justify != 0 ? QStringLiteral("RR") + number(int32_t(c.Width) - c.X1 - 1)
                                      : QStringLiteral("RL") + number(c.X1);
    if (project::isFullColour(c.Technology)) position += QStringLiteral(",OS");
    parts << position;
  }
  const QString colours = colourPart(j, p);
  if (!colours.isEmpty()) parts << colours;
  // The first page of the file, which is page 1 once the file is read.
  if (n == 1 && !writtenText(r, 1).isEmpty() && core::state().RnPasteEnabled &&
      !path_.right(3).startsWith(QStringLiteral("inf"), Qt::CaseInsensitive)) {
    QString kind;
    // Technologies not named here leave `kind` empty and get no "@RP" item.
    switch (c.Technology) {
      case project::FlipDot:
      case project::ExternalLED: kind = QStringLiteral("1"); break;
      case project::colourRN: kind = QStringLiteral("2"); break;
      case project::FullColour:
      case project::FullColourRN: kind = QStringLiteral("3"); break;
      default: break;
    }
    if (!kind.isEmpty()) {
      // The page's own width goes first; 0 means none was set, and the same measure as in the
      // position item is used.
      const int32_t w = r.RnWidth != 0 ? r.RnWidth
                        : c.Justify != 0 ? int32_t(c.Width) - c.X1 - 1
                                         : c.X1;
      // A column takes whole bytes: height 16 gives (16 + 7) / 8 = 2, so 28 columns give 56. The
      // product is made in 64 bits, before it is narrowed.
      const int16_t offset = basic::toInt16(int64_t(w) * ((int32_t(c.Height) + 7) / 8));
      parts << QStringLiteral("@RP%1/%2/%3").arg(kind).arg(offset).arg(c.Justify);
    }
  }
  return parts.join(u',');
}

// Writes each used page's bitmap line and, if it has attributes, its "@h" line. Pages are coded at
// the sign's present height, the one that build puts in [setup].
void RouteWriter::graphicSection(int16_t j, const std::vector<bool>& written) {
  const SignConfig& c = project::SignConfigs()(j);
  const core::RouteModel& m = core::routeModel();
  put(QStringLiteral("[sign%1G]").arg(j));
  int32_t n = 1;
  for (int16_t p = 1; p <= core::state().MaxPages; ++p) {
    if (!written[p]) continue;
    const QString N = number(n);
    int16_t columns = c.Width;
    bool shortened = false;
    if (c.Technology == project::InternalLED) {
      // A dot in the sign's last column or beyond makes the page go out with all 255 columns;
      // otherwise the sign's width is enough.
      for (int32_t col = c.Width; col <= kMaxColumns; ++col) {
        if (m.PageBitmaps(col, j, p, 0) != 0) {
          columns = kMaxColumns;
          shortened = true;
          break;
        }
      }
    }
    QString line;
    if (!project::isFullColour(c.Technology)) {
      BASE64::pageToBase64(m.PageBitmaps, line, j, p, columns, c.Height, shortened, 0);
    } else {
      // The merged planes go to scratch storage, so saving does not change the model's layers.
      core::MergeColourPlanes(m.PageBitmaps, j, p, planes_, c.Width, c.Height);
      QString p0, p1;
      BASE64::pageToBase64(planes_, p0, j, p, columns, c.Height, shortened, 0);
      BASE64::pageToBase64(planes_, p1, j, p, columns, c.Height, shortened, 1);
      if (c.Technology == project::FullColour) {
        line = p0 + p1;
      } else {
        // The same measures as in bitmapLine, which cuts the text apart again; the two must change
        // together.
        const qsizetype d = (qsizetype(c.Height) + 5) / 6;
        const qsizetype panel = d * c.ColourPanelWidth;
        const qsizetype main = std::max<qsizetype>(0, d * (c.Width - c.ColourPanelWidth));
        // The main part is taken from plane 0 alone, as the reader copies it into both planes. The
        // panel's place in the text follows Justify.
        if (c.Justify != 0)
          line = p0.left(main) + p0.mid(main, panel) + p1.mid(main, panel);
        else
          line = p0.left(panel) + p1.left(panel) + p0.right(main);
      }
    }
    put(u'@' + N, line);
    const QString attributes = attributeText(j, p, n);
    if (!attributes.isEmpty()) put(QStringLiteral("@h") + N, attributes);
    ++n;
  }
}

}  // namespace

// ---------------------------------------------------------------------------

int16_t loadRouteFile(int16_t check, const QString& code) {
  // Optional so that the hourglass can be ended before a message box opens.
  std::optional<ui::HourglassGuard> hourglass;
  try {
    const QString path = core::routeFileName(code);
    const fs::path file = basic::namedFile(path);
    if (check != 0 && !isRegularFile(file)) {
      ui::msgBox(LANGUAGE::langStrOLE(core::state().AvlListVisible ? "nostops" : "routefiledne"),
                 ui::Buttons::Ok);
      return basic::kFalse;
    }
    // Comes before the reset, so a refused sign leaves the loaded route as it was.
    refuseWideSigns();
    hourglass.emplace();
    // The model is emptied before the file is read, so a failed read leaves an empty route and not
    // the former one.
    core::ResetRouteData();
    const QString content = basic::fromAnsi(readWholeFile(file));
    RouteReader reader(code);
    for (const QString& line : fileLines(content)) {
      // Reading stops at the first bad line; what earlier lines stored stays in the model.
      if (!reader.line(line)) {
        hourglass.reset();
        ui::msgBox(LANGUAGE::langStrOLE(reader.tooManyPages() ? "toomanypages" : "filemaybecorrupt"),
                   ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Tibro"));
        return basic::kFalse;
      }
    }
    return basic::kTrue;
  } catch (const BasicError& e) {
    hourglass.reset();
    core::reportError(QStringLiteral("UTILS/loadRouteFile : "), e);
  }
  return basic::kFalse;
}

// Fills the model with one sign's pages by key lookups and returns how many hold something, or -1
// on failure. Text pages get only their texts and other pages only dots and the colour text.
int16_t loadRouteSignData(int16_t check, const QString& code, int16_t sign) {
  std::optional<ui::HourglassGuard> hourglass;
  try {
    core::EditorState& s = core::state();
    const QString path = core::routeFileName(code);
    const fs::path file = basic::namedFile(path);
    if (check != 0 && !isRegularFile(file)) {
      ui::msgBox(LANGUAGE::langStrOLE("routefiledne"), ui::Buttons::Ok);
      return -1;
    }
    hourglass.emplace();
    core::RouteModel& m = core::routeModel();
    m.PagesPerSign.redim(0, s.MaxSigns - 1);
    core::ResetRouteData();
    const SignConfig& c = project::SignConfigs()(sign);
    // The call goes through all signs, but as this one is too wide it is sure to throw. Wide signs
    // elsewhere do not hinder the loading of this one.
    if (c.Width > kMaxColumns) refuseWideSigns();
    const int16_t height = c.Height;
    const int16_t columns = c.Technology == project::InternalLED ? kMaxColumns : c.Width;
    const std::string textSection = QStringLiteral("sign%1T").arg(sign).toStdString();
    const std::string graphicSection = QStringLiteral("sign%1G").arg(sign).toStdString();
    // A single profile entry, cut as the profile buffer cuts it.
    auto key = [&](const std::string& section, const QString& name) {
      // A missing entry becomes an empty text, so the callers below need no test of their own.
      std::optional<std::string> v = profile::readString(file, section, name.toStdString());
      return v ? basic::fromAnsi(*v).left(2613) : QString();
    };
    int16_t count = 0;
    for (int16_t p = 1; p <= s.MaxPages; ++p) {
      PageRecord& r = m.PageRecords(sign, p);
      const QString P = QString::number(p);
      // Needed as stored for the test on layout 4 below; a text page has it set again with bit 16
      // moved to bit 1.
      r.FieldMask = basic::valInt32(key(textSection, QStringLiteral("ts") + P));
      const QString item3 = key(textSection, u'@' + P + QStringLiteral(",3"));
      QString text3;
      core::TextField& field3 = r.Fields(3);
      if (item3.size() > 1 && item3.contains(u',')) {
        const qsizetype comma = item3.indexOf(u',');
        text3 = item3.mid(comma + 1);
        const QString fontPart = item3.left(comma);
        if (fontPart.size() < 2)
          field3.FontName.clear();
        else if (fontPart.contains(u';'))
          field3.FontName = fontPart.mid(fontPart.indexOf(u';') + 1);
        else
          field3.FontName = fontPart;
      } else {
        field3.FontName.clear();
      }
      // A page counts as text if its layout is 4 and field 3 holds just "%", or if its "tm" entry
      // is not zero.
      const bool textPage = (text3 == u"%" && r.FieldMask == 4) ||
                            basic::valInt16(key(textSection, QStringLiteral("tm") + P)) != 0;
      if (textPage) {
        r.TextMode = basic::kTrue;
        int32_t v = basic::valInt32(key(textSection, QStringLiteral("ts") + P));
        if (v & 16) v = (v | 1) - 16;
        r.FieldMask = v;
        for (int32_t f = 1; f <= core::kTextFields; ++f) {
          const QString item = key(textSection, u'@' + P + u',' + QString::number(f));
          QString text;
          if (item.size() >= 2) {
            const qsizetype comma = item.indexOf(u',');
            // An item without a comma is taken whole as the text.
            text = basic::trimTrailingBlanks(comma < 0 ? QStringView(item) : QStringView(item).mid(comma + 1));
          }
          // Field 1 has been read by the time f reaches 5, so the test sees its final text. The
          // fifth field keeps its own copy.
          if (f == 5 && !text.isEmpty() && r.Fields(1).Text.isEmpty()) r.Fields(1).Text = text;
          r.Fields(f).Text = text;
        }
        ++count;
      } else {
        const QString dots = key(graphicSection, u'@' + P);
        if (dots.size() > 1) {
          BASE64::base64ToPage(basic::trimTrailingBlanks(dots), m.PageBitmaps, sign, p, columns,
                               height, code, 0);
          const QString attributes = key(graphicSection, QStringLiteral("@h") + P);
          // The text is only stored here; it is not parsed into the page record as the full reader
          // does.
          m.RouteColourTexts(sign, p) =
              attributes.size() < 2 ? QString() : basic::trimTrailingBlanks(attributes);
          ++count;
        }
      }
    }
    m.PagesPerSign(sign) = count;
    return count;
  } catch (const BasicError& e) {
    hourglass.reset();
    core::reportError(QStringLiteral("UTILS/loadRouteSignData : "), e);
  }
  return -1;
}

bool saveRouteFile(const QString& code) {
  // Shown from the start, since no question is asked before saving; it is ended before an error is
  // reported.
  std::optional<ui::HourglassGuard> hourglass(std::in_place);
  try {
    const QString path = core::routeFileName(code);
    // A sign that could not be read back stops the save before any text is made.
    refuseWideSigns();
    // The whole file is made before anything is opened, so a value that does
    // not fit its form leaves the old file as it was.
    const QString content = RouteWriter(path).build(code);
    const fs::path file = basic::namedFile(path);
    std::error_code ec;
    if (!shell::replaceFile(file, basic::toAnsi(content), ec))
      basic::throwFileError(ec ? ec : std::make_error_code(std::errc::io_error), file);
    // Reached only once the file has been replaced, so a failed save does not mark the data as
    // modified.
    core::state().Modified = true;
    core::WriteCorSetting(QStringLiteral("System"), QStringLiteral("Modified"), QStringLiteral("True"));
    return true;
  } catch (const BasicError& e) {
    hourglass.reset();
    core::reportError(QStringLiteral("UTILS/saveRouteFile : "), e);
  }
  return false;
}

}  // namespace content
