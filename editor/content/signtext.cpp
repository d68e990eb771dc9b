#include "signtext.h"

#include "codepage.h"
#include "errorreport.h"
#include "fontdb.h"
#include "graphicmarkup.h"
#include "jet.h"
#include "jetbridge.h"
#include "markupwriter.h"
#include "rncolour.h"
#include "signconfig.h"
#include "signfonts.h"
#include "state.h"
#include "utils.h"
#include "winfont.h"

#include <QStringList>

#include <iconv.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace SIGNTEXT {

namespace fs = std::filesystem;
using project::SignConfig;

namespace {

// ---------------------------------------------------------------------------
// Masks and names

struct MaskTables {
  bool filled = false;
  std::array<uint64_t, kMaskRows + 1> rows{};
  std::array<QString, kFontColumns + 1> names;
};

MaskTables& tables() {
  static MaskTables t;
  return t;
}

const MaskTables& filledTables() {
  if (!tables().filled) initTextMasks();
  return tables();
}

// Rows top to top + count - 1 of a 64-bit column, clipped to 64 rows.
uint64_t rowSpan(int32_t top, int32_t count) {
  if (count <= 0 || top < 1 || top > 64) return 0;
  const int32_t n = std::min(count, 65 - top);
  const uint64_t mask = n >= 64 ? ~uint64_t(0) : ((uint64_t(1) << n) - 1);
  return mask << (top - 1);
}

// ---------------------------------------------------------------------------
// Fonts of the font database

struct Glyph {
  int16_t width = 0;  // Summary: the columns drawn
  uint32_t offset = 0;
};

struct BitmapFont {
  fontdb::FontRecord header;
  std::unordered_map<int32_t, Glyph> glyphs;  // by stored Char
  std::vector<uint32_t> words;
  const Glyph* find(int32_t stored) const {
    auto hit = glyphs.find(stored);
    return hit == glyphs.end() ? nullptr : &hit->second;
  }
};

int64_t tableReads = 0;

class FontCache {
 public:
  // Forgets what no longer holds: another FontFile, a changed file, or
  // FontsChanged newly set.
  void check();
  void drop() {
    bitmap_.clear();
    windows_.clear();
  }
  // nullptr when the font, or its table, is missing.
  const BitmapFont* bitmapFont(const QString& name);
  // nullptr when no font file can be had at all.
  winfont::Face* windowsFont(const QString& name);

 private:
  std::unique_ptr<BitmapFont> load(const QString& name) const;

  std::unordered_map<QString, std::unique_ptr<BitmapFont>> bitmap_;
  std::unordered_map<QString, std::unique_ptr<winfont::Face>> windows_;
  QString fontFile_;
  fs::path path_;
  fs::file_time_type written_{};
  uintmax_t size_ = 0;
  bool changedSeen_ = false;
};

FontCache& cache() {
  static FontCache c;
  return c;
}

void FontCache::check() {
  const core::EditorState& s = core::state();
  const bool changed = bool(s.FontsChanged);
  if (changed && !changedSeen_) bitmap_.clear();
  changedSeen_ = changed;
  if (s.FontFile != fontFile_) {
    fontFile_ = s.FontFile;
    path_ = basic::namedFile(fontFile_);
    bitmap_.clear();
  }
  std::error_code ec;
  const fs::file_time_type written = fs::last_write_time(path_, ec);
  const uintmax_t size = ec ? 0 : fs::file_size(path_, ec);
  if (ec) {
    // A file that appears later must be read, and a new one may take the
    // place of one that went.
    if (size_ != 0 || written_ != fs::file_time_type{}) bitmap_.clear();
    written_ = {};
    size_ = 0;
    return;
  }
  if (written != written_ || size != size_) bitmap_.clear();
  written_ = written;
  size_ = size;
}

std::unique_ptr<BitmapFont> FontCache::load(const QString& name) const {
  try {
    jet::Database db = jet::Database::open(path_, true);
    std::optional<fontdb::FontRecord> header = fontdb::readFontRecord(db, name);
    if (!header) return nullptr;
    auto font = std::make_unique<BitmapFont>();
    font->header = *header;
    const int16_t columns = std::clamp<int16_t>(header->FWidth, 0, kFontColumns);
    fontdb::readFontRows(db, name, columns,
                         [&](int32_t ch, int16_t summary, const std::vector<uint32_t>& words) {
                           // Only Col1 to Col Summary are drawn.
                           const int16_t w = std::clamp<int16_t>(summary, 0, columns);
                           font->glyphs[ch] = Glyph{w, uint32_t(font->words.size())};
                           font->words.insert(font->words.end(), words.begin(), words.begin() + w);
                           return true;
                         });
    ++tableReads;
    return font;
  } catch (const jet::JetError&) {
    // A missing database, font table or column: the font is missing.
    return nullptr;
  } catch (const basic::BasicError&) {
    return nullptr;
  }
}

const BitmapFont* FontCache::bitmapFont(const QString& name) {
  const QString trimmed = basic::trimTrailingBlanks(name);
  const QString key = trimmed.toUpper();
  auto hit = bitmap_.find(key);
  if (hit == bitmap_.end()) hit = bitmap_.emplace(key, load(trimmed)).first;
  return hit->second.get();
}

winfont::Face* FontCache::windowsFont(const QString& name) {
  const QString key = name.toLower();
  auto hit = windows_.find(key);
  if (hit == windows_.end()) hit = windows_.emplace(key, winfont::Face::find(name.toStdString())).first;
  return hit->second.get();
}

// ---------------------------------------------------------------------------
// Texts as character codes

using Codes = std::vector<int32_t>;
using LineCodes = std::optional<std::vector<Codes>>;  // nullopt: a character the encoding lacks

std::u16string_view units(const QString& s) {
  return {reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())};
}

// The codes of single-byte fonts: one ANSI byte a character.
std::optional<Codes> ansiCodes(const QString& line) {
  const std::optional<std::string> bytes = codepage::fromUnicodeExact(units(line));
  if (!bytes || bytes->size() != size_t(line.size())) return std::nullopt;
  Codes codes;
  codes.reserve(bytes->size());
  for (unsigned char b : *bytes) codes.push_back(b);
  return codes;
}

// The codes of double-byte fonts: code page 950, a two-byte character being
// 256 x lead + trail.
std::optional<Codes> big5Codes(const QString& line) {
  static iconv_t cd = [] {
    const char* from = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
    iconv_t c = iconv_open("CP950", from);
    return c != iconv_t(-1) ? c : iconv_open("BIG5", from);
  }();
  if (cd == iconv_t(-1)) return std::nullopt;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string in(reinterpret_cast<const char*>(line.utf16()), size_t(line.size()) * 2);
  std::string out(size_t(line.size()) * 2 + 8, '\0');
  char* ip = in.data();
  char* op = out.data();
  size_t il = in.size(), ol = out.size();
  if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1) || il != 0) return std::nullopt;
  Codes codes;
  const auto* b = reinterpret_cast<const unsigned char*>(out.data());
  const size_t n = out.size() - ol;
  for (size_t i = 0; i < n; ++i) {
    if (b[i] < 0x80 || i + 1 == n) {
      codes.push_back(b[i]);
    } else {
      codes.push_back(256 * b[i] + b[i + 1]);
      ++i;
    }
  }
  return codes;
}

std::optional<Codes> unicodeCodes(const QString& line) {
  Codes codes;
  for (uint c : line.toUcs4()) codes.push_back(int32_t(c));
  return codes;
}

// A field's text in lines, and its codes for each encoding when asked.
class FieldText {
 public:
  explicit FieldText(const QString& text)
      : lines_(basic::trimTrailingBlanks(text).split(QStringLiteral("\r\n"))) {}
  const QStringList& lines() const { return lines_; }
  // The codes for a font of kind `kind`; nullopt for a kind the text cannot
  // be written in.
  const LineCodes& codes(int16_t kind) {
    if (kind >= 0 && kind <= 2) return encoded(ansi_, ansiCodes);
    if (kind == 3) return encoded(big5_, big5Codes);
    if (kind == 4) return encoded(unicode_, unicodeCodes);
    static const LineCodes none;
    return none;
  }
  bool isAnsi() { return codes(0).has_value(); }

 private:
  template <typename Encode>
  const LineCodes& encoded(std::optional<LineCodes>& slot, Encode encode) {
    if (!slot) {
      std::vector<Codes> all;
      for (const QString& line : lines_) {
        std::optional<Codes> c = encode(line);
        if (!c) {
          slot = LineCodes{};
          return *slot;
        }
        all.push_back(std::move(*c));
      }
      slot = LineCodes(std::move(all));
    }
    return *slot;
  }

  QStringList lines_;
  std::optional<LineCodes> ansi_, big5_, unicode_;
};

// ---------------------------------------------------------------------------
// Fitting and drawing one field

using RnColour::FieldRect;

// Where a field may draw: its rectangle, and for InternalLED signs the
// right-hand limit of a line too wide for it.
struct Area {
  FieldRect rect;
  bool runOn = false;  // InternalLED: a too-wide line runs on to column 255
  int32_t right() const { return rect.Left + rect.Cols - 1; }
};

// A field's content laid out: a bitmap-font text, a Windows-font text or a
// picture, with its size.
struct Block {
  enum Kind { Nothing, Bitmap, Windows, Picture } kind = Nothing;
  const BitmapFont* font = nullptr;
  std::vector<Codes> codes;
  winfont::Face* face = nullptr;
  int pixels = 0;
  std::vector<std::u32string> texts;
  content::MvPicture picture;
  std::vector<int32_t> widths;  // of each line
  int32_t lineHeight = 0;
  int32_t width = 0;  // the widest line
  int32_t height = 0;
};

int32_t blockHeight(int32_t lines, int32_t lineHeight) { return lines * lineHeight + (lines - 1); }

// The width of each line in a bitmap font; false when a character has no
// row in it.
bool measure(const BitmapFont& f, const std::vector<Codes>& lines, std::vector<int32_t>& widths) {
  widths.clear();
  for (const Codes& line : lines) {
    int32_t w = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == 32) {
        w += f.header.Space;
      } else {
        const Glyph* g = f.find(fontdb::storedChar(f.header.ULE, line[i]));
        if (!g) return false;
        w += g->width;
      }
      if (i + 1 < line.size()) w += f.header.Inter;
    }
    widths.push_back(w);
  }
  return true;
}

// Whether the text fits the area in the font; on a run-on area only its
// height counts.
bool tryBitmap(const BitmapFont& f, FieldText& text, const Area& area, Block& b) {
  const LineCodes& codes = text.codes(f.header.ULE);
  if (!codes || !measure(f, *codes, b.widths)) return false;
  b.lineHeight = std::clamp<int32_t>(f.header.FHeight, 0, kMaskRows);
  b.width = *std::max_element(b.widths.begin(), b.widths.end());
  b.height = blockHeight(int32_t(codes->size()), b.lineHeight);
  if (b.height > area.rect.Rows || (b.width > area.rect.Cols && !area.runOn)) return false;
  b.kind = Block::Bitmap;
  b.font = &f;
  b.codes = *codes;
  return true;
}

bool tryWindows(winfont::Face& face, int pixels, const Area& area, Block& b) {
  if (!face.setPixelSize(pixels)) return false;
  b.lineHeight = face.cellHeight();
  b.height = blockHeight(int32_t(b.texts.size()), b.lineHeight);
  if (b.height > area.rect.Rows) return false;
  b.widths.clear();
  for (const std::u32string& t : b.texts) b.widths.push_back(face.advance(t));
  b.width = *std::max_element(b.widths.begin(), b.widths.end());
  if (b.width > area.rect.Cols && !area.runOn) return false;
  b.kind = Block::Windows;
  b.face = &face;
  b.pixels = pixels;
  return true;
}

// The Windows font of a field that names none.
const QString kDefaultTTFont = QStringLiteral("Arial");

DropResult fitWindows(const core::TextField& field, const FieldText& text, const Area& area, Block& b) {
  const QString name = basic::trimBlanks(field.TrueType.Name);
  winfont::Face* face = cache().windowsFont(name.isEmpty() ? kDefaultTTFont : name);
  if (!face) return DropResult::FontMissing;
  for (const QString& line : text.lines()) {
    const QList<uint> ucs = line.toUcs4();
    b.texts.emplace_back(ucs.begin(), ucs.end());
  }
  if (field.TrueType.Size > 0)
    return tryWindows(*face, winfont::pointsToPixels(field.TrueType.Size), area, b) ? DropResult::Done
                                                                                  : DropResult::NoFontFits;
  // Fitted: the largest em size that fits both ways, or on an InternalLED
  // sign, failing that, the height. A cell is at least about as tall as its
  // size, so twice the rows is above any size that can fit.
  const int largest = std::min<int32_t>(2 * area.rect.Rows, 2 * core::kPageRows);
  Area strict = area;
  strict.runOn = false;
  for (int px = largest; px >= 1; --px)
    if (tryWindows(*face, px, strict, b)) return DropResult::Done;
  if (area.runOn)
    for (int px = largest; px >= 1; --px)
      if (tryWindows(*face, px, area, b)) return DropResult::Done;
  return DropResult::NoFontFits;
}

// The fonts an automatic field tries, in the order of their lists (tallest
// first).
std::vector<QString> candidates(const SignConfig& sign, const core::TextField& field, FieldText& text,
                                bool routeField) {
  std::vector<QString> names;
  auto add = [&](const QString& n) {
    if (!basic::trimBlanks(n).isEmpty()) names.push_back(n);
  };
  const basic::BasicArray<QString>& alt = core::state().AltAutoFonts;
  if ((field.FontKind == 1 || field.FontKind == 2 || !text.isAnsi()) && alt.dimensioned())
    for (int32_t i = alt.lbound(); i <= alt.ubound(); ++i) add(alt(i));
  const bool rnSet = !basic::trimBlanks(sign.RnFonts(1).Name).isEmpty();
  const auto& list = routeField && rnSet ? sign.RnFonts : sign.StdFonts;
  for (int32_t i = list.lbound(); i <= list.ubound(); ++i) add(list(i).Name);
  return names;
}

DropResult fitBitmap(const SignConfig& sign, const core::TextField& field, FieldText& text,
                     const Area& area, bool routeField, Block& b) {
  if (!basic::trimBlanks(field.FontName).isEmpty()) {
    const BitmapFont* f = cache().bitmapFont(field.FontName);
    if (!f) return DropResult::FontMissing;
    return tryBitmap(*f, text, area, b) ? DropResult::Done : DropResult::NoFontFits;
  }
  // The first font that fits both ways; on an InternalLED sign, failing
  // that, the first that fits the height.
  Area strict = area;
  strict.runOn = false;
  const BitmapFont* runOn = nullptr;
  for (const QString& name : candidates(sign, field, text, routeField)) {
    const BitmapFont* f = cache().bitmapFont(name);
    if (!f) continue;
    if (tryBitmap(*f, text, strict, b)) return DropResult::Done;
    if (!runOn && area.runOn && tryBitmap(*f, text, area, b)) runOn = f;
  }
  if (runOn && tryBitmap(*runOn, text, area, b)) return DropResult::Done;
  return DropResult::NoFontFits;
}

// What a field shows, laid out for its area; `b` stays Nothing for a field
// that draws nothing.
DropResult fitField(const SignConfig& sign, const core::TextField& field, const Area& area,
                    bool routeField, Block& b) {
  const QString item = basic::trimBlanks(field.ImageItem);
  if (!item.isEmpty()) {
    // A colour image is the controller's to show.
    if (item.startsWith(QStringLiteral("{\\img"), Qt::CaseInsensitive)) return DropResult::Done;
    std::optional<content::MvPicture> picture = content::DecodeMvGraphic(item);
    if (!picture) return DropResult::BadPicture;
    b.kind = Block::Picture;
    b.picture = std::move(*picture);
    b.width = b.picture.Width;
    b.height = b.picture.Height;
    return DropResult::Done;
  }
  if (UTILS::IsBlankText(field.Text)) return DropResult::Done;
  // The controller puts in the route number itself.
  if (basic::trimBlanks(field.Text) == u"%") return DropResult::Done;
  if (area.rect.Cols <= 0 || area.rect.Rows <= 0) return DropResult::NoFontFits;
  FieldText text(field.Text);
  if (field.FontKind == 3) return fitWindows(field, text, area, b);
  return fitBitmap(sign, field, text, area, routeField, b);
}

// Half the spare room before the content, the odd dot after it.
int32_t lead(int32_t room, int32_t size) { return (room - size) >> 1; }

// A column whose row 1 goes to page row `top`, which may lie above row 1.
uint64_t shifted(uint64_t column, int32_t top) {
  if (top >= 1) return top - 1 >= 64 ? 0 : column << (top - 1);
  return 1 - top >= 64 ? 0 : column >> (1 - top);
}

// Draws a laid-out field into `layer` of the buffer, within its area.
void drawBlock(Block& b, const Area& area, int32_t layer, DropBuffer& buf) {
  const FieldRect& r = area.rect;
  const uint64_t rows = rowSpan(r.Top, r.Rows) & 0xFFFFFFFFu;
  auto put = [&](int32_t column, uint64_t bits, int32_t last) {
    if (column < std::max<int32_t>(r.Left, 1) || column > std::min<int32_t>(last, core::kPageColumns)) return;
    buf.at(column, layer) |= uint32_t(bits & rows);
  };
  const int32_t top = r.Top + lead(r.Rows, b.height);
  if (b.kind == Block::Picture) {
    const int32_t left = r.Left + lead(r.Cols, b.width);
    for (int32_t c = 1; c <= b.picture.Width; ++c)
      put(left + c - 1, shifted(b.picture.Columns(c), top), area.right());
    return;
  }
  for (size_t i = 0; i < b.widths.size(); ++i) {
    const int32_t w = b.widths[i];
    const bool runsOn = w > r.Cols;  // only on a run-on area
    const int32_t left = runsOn ? r.Left : r.Left + lead(r.Cols, w);
    const int32_t last = runsOn ? core::kPageColumns : area.right();
    const int32_t lineTop = top + int32_t(i) * (b.lineHeight + 1);
    if (b.kind == Block::Bitmap) {
      const BitmapFont& f = *b.font;
      const uint64_t fontRows = TextMask(b.lineHeight);
      const Codes& line = b.codes[i];
      int32_t x = left;
      for (size_t k = 0; k < line.size(); ++k) {
        if (line[k] == 32) {
          x += f.header.Space;
        } else {
          const Glyph& g = *f.find(fontdb::storedChar(f.header.ULE, line[k]));
          for (int32_t c = 0; c < g.width; ++c)
            put(x + c, shifted(uint64_t(f.words[g.offset + uint32_t(c)]) & fontRows, lineTop), last);
          x += g.width;
        }
        x += f.header.Inter;
      }
    } else if (b.kind == Block::Windows) {
      b.face->setPixelSize(b.pixels);
      b.face->draw(b.texts[i], [&](int x, int y) {
        const int32_t row = lineTop + y;
        if (row >= 1 && row <= core::kPageRows) put(left + x, uint64_t(1) << (row - 1), last);
      });
    }
  }
}

// The route number's width that the markup gives the controller.
int16_t markupRouteWidth(const SignConfig& c) {
  return basic::toInt16(c.Justify == 1 ? int32_t(c.Width) - c.X1 - 1 : int32_t(c.X1));
}

std::vector<int32_t> layoutFields(int32_t layout) {
  switch (layout) {
    case 4: return {3};
    case 5: return {1, 3};
    case 10: return {2, 4};
    case 11: return {1, 2, 4};
    default: return {};
  }
}

int32_t penLayer(int16_t pen) { return pen >= 0 && pen < core::kLayers ? pen : 0; }

// The page's stripe for the colour step, indexed by every entry the step
// can ask for: the panel's columns from RnStripe, none elsewhere.
basic::BasicArray<int32_t> stripeEntries(const SignConfig& c, const core::PageRecord& r) {
  const int32_t panel = std::clamp<int32_t>(c.ColourPanelWidth, 0, core::kPageColumns);
  basic::BasicArray<int32_t> stripe(std::min<int32_t>(1, 1 + panel - c.Width), core::kPageColumns);
  for (int32_t i = 1; i <= panel; ++i) stripe(i) = r.RnStripe(i);
  return stripe;
}

// Each dot of a full-colour sign in exactly one layer, as the route file
// keeps it: the first layer that holds it, and layer 3 for a dot in none.
void oneLayerEach(const SignConfig& c, core::PageBitmapArray& bitmap, int16_t sign, int16_t page) {
  const uint32_t rows = uint32_t(rowSpan(1, std::min<int32_t>(c.Height, core::kPageRows)));
  const int32_t width = std::min<int32_t>(c.Width, core::kPageColumns);
  for (int32_t col = 1; col <= width; ++col) {
    uint32_t seen = 0;
    for (int32_t l = 0; l < core::kLayers; ++l) {
      uint32_t& word = bitmap(col, sign, page, l);
      word &= ~(seen & rows);
      seen |= word & rows;
    }
    bitmap(col, sign, page, core::kLayers - 1) |= rows & ~seen;
  }
}

bool drawsAnew(int16_t sign, int16_t page) {
  const SignConfig& c = project::SignConfigs()(sign);
  if (!project::IsSignFitted(sign, project::SignConfigs()) || c.Technology == project::TFT) return false;
  const core::PageRecord& r = core::routeModel().PageRecords(sign, page);
  for (int32_t f : layoutFields(r.FieldMask))
    if (!UTILS::IsBlankText(r.Fields(f).Text) || !basic::trimBlanks(r.Fields(f).ImageItem).isEmpty()) return true;
  return false;
}

DropResult render(int16_t sign, int16_t page, bool rebuildMarkup) {
  const SignConfig& c = project::SignConfigs()(sign);
  core::RouteModel& m = core::routeModel();
  core::PageRecord& r = m.PageRecords(sign, page);
  const bool fullColour = project::isFullColour(c.Technology);
  const int32_t layout = r.FieldMask;
  const std::vector<int32_t> fields = layoutFields(layout);
  if (!drawsAnew(sign, page)) {
    if (fullColour) r.MsFlag = 0;
    return DropResult::Kept;
  }
  cache().check();

  // The fields' rectangles on the unmasked part of the sign.
  SignConfig unmasked = c;
  unmasked.Width = basic::toInt16(int32_t(c.Width) - c.Masking(2) - c.Masking(3));
  unmasked.Height = basic::toInt16(int32_t(c.Height) - c.Masking(0) - c.Masking(1));
  const bool gap = r.MsFlag == -1;  // space saving
  auto areaOf = [&](int32_t f) {
    Area a;
    RnColour::FieldRowRange(a.rect, unmasked, layout, f, r, gap);
    a.rect.Left = basic::toInt16(a.rect.Left + c.Masking(2));
    a.rect.Top = basic::toInt16(a.rect.Top + c.Masking(0));
    a.runOn = c.Technology == project::InternalLED;
    return a;
  };

  const bool routeLayout = layout == 5 || layout == 11;
  std::optional<std::pair<DropResult, Block>> route;
  if (routeLayout) {
    r.RnWidth = markupRouteWidth(c);
    if (gap) {
      // Space saving: the route number takes only the columns it draws.
      Block b;
      const DropResult d = fitField(c, r.Fields(1), areaOf(1), true, b);
      if (d == DropResult::Done && b.kind != Block::Nothing) r.RnWidth = basic::toInt16(b.width);
      route.emplace(d, std::move(b));
    }
  }

  DropBuffer& buf = dropBuffer();
  buf.clear();
  DropResult result = DropResult::Done;
  for (int32_t f : fields) {
    const Area area = areaOf(f);
    Block b;
    DropResult d;
    if (f == 1 && route) {
      d = route->first;
      b = std::move(route->second);
    } else {
      d = fitField(c, r.Fields(f), area, routeLayout && f == 1, b);
    }
    if (d != DropResult::Done) {
      if (result == DropResult::Done) result = d;
      continue;
    }
    drawBlock(b, area, fullColour ? penLayer(r.Fields(f).ForePen) : 0, buf);
  }
  for (int32_t l = 0; l < core::kLayers; ++l)
    for (int32_t col = 1; col <= core::kPageColumns; ++col) m.PageBitmaps(col, sign, page, l) = buf.at(col, l);

  if (c.ColourPanelWidth != 0) RnColour::GetStripeData(sign, r.RnInsetType, r.RnStripe);
  if (fullColour || c.ColourPanelWidth != 0)
    RnColour::ApplyRouteNumberColours(r, m.PageBitmaps, sign, page, stripeEntries(c, r), gap,
                                      bool(core::state().NewDestinationPending));
  if (fullColour) oneLayerEach(c, m.PageBitmaps, sign, page);
  if (r.MvPage != 0 && (r.MvManual == 0 || rebuildMarkup)) r.ExtText = content::CreateMVstring(c, r);
  return result;
}

}  // namespace

void initTextMasks() {
  MaskTables& t = tables();
  for (int32_t n = 0; n <= kMaskRows; ++n) t.rows[size_t(n)] = (uint64_t(1) << n) - 1;
  for (int32_t n = 1; n <= kFontColumns; ++n) t.names[size_t(n)] = QStringLiteral("COL") + QString::number(n);
  t.filled = true;
}

uint64_t TextMask(int32_t rows) { return filledTables().rows[size_t(std::clamp<int32_t>(rows, 0, kMaskRows))]; }

const QString& ColumnName(int32_t n) { return filledTables().names.at(size_t(n)); }

DropBuffer& dropBuffer() {
  static DropBuffer b;
  return b;
}

DropResult textToDrop(int16_t sign, int16_t page, bool rebuildMarkup) {
  try {
    return render(sign, page, rebuildMarkup);
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("SIGNTEXT/textToDrop : "), e);
  } catch (const jet::JetError& e) {
    core::reportError(QStringLiteral("SIGNTEXT/textToDrop : "), core::toBasicError(e));
  }
  return DropResult::Failed;
}

bool rendersPage(int16_t sign, int16_t page) { return drawsAnew(sign, page); }

void dropFontCache() { cache().drop(); }

int64_t fontTableReads() { return tableReads; }

}  // namespace SIGNTEXT
