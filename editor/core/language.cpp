#include "language.h"

#include "corvanelang.h"
#include "errorreport.h"
#include "keyboard.h"
#include "settings.h"
#include "state.h"

#include <algorithm>
#include <memory>

namespace LANGUAGE {

using basic::Bool16;

namespace {

struct LanguageId {
  int16_t code;  // telephone dialling code
  int16_t id;    // Windows primary language identifier
};

constexpr LanguageId kLanguageIds[] = {
    {31, 19},  // Dutch
    {33, 12},  // French
    {34, 10},  // Spanish
    {39, 16},  // Italian
    {40, 24},  // Romanian
    {45, 6},   // Danish
    {46, 29},  // Swedish
    {49, 7},   // German
    {86, 4},   // Chinese
    {343, 3},  // Catalan
    {351, 22}, // Portuguese
    {966, 1},  // Arabic
};
constexpr int16_t kEnglishId = 9;

struct Charset {
  int16_t id;
  int16_t charset;
};

constexpr Charset kCharsets[] = {
    {1, 178},                                                                  // Arabic
    {4, 136},                                                                  // Chinese Big5
    {5, 238}, {14, 238}, {21, 238}, {24, 238}, {26, 238}, {27, 238}, {28, 238}, {36, 238},  // East European
    {8, 161},                                                                  // Greek
    {13, 177},                                                                 // Hebrew
    {25, 204},                                                                 // Cyrillic
    {31, 162},                                                                 // Turkish
    {37, 186}, {38, 186}, {39, 186},                                           // Baltic
};

// Only the first layouts count, as many as the editor ever looked at.
constexpr size_t kLayoutsLooked = 10;

std::vector<uint32_t> firstLayouts() {
  std::vector<uint32_t> layouts = ui::installedKeyboardLayouts();
  if (layouts.size() > kLayoutsLooked) layouts.resize(kLayoutsLooked);
  return layouts;
}

bool lowByteIs(uint32_t layout, int16_t id) { return int32_t(layout & 0xFFu) == id; }

}  // namespace

QString langStrOLE(const char* key) {
  std::unique_ptr<char16_t, void (*)(char16_t*)> text(::langStrOLE(key), ::langFreeOLE);
  if (!text) return QString();
  return QString::fromUtf16(text.get());
}

QString langStrOLE(const QString& key) { return langStrOLE(basic::toAnsi(key).c_str()); }

void startLanguageLibrary() {
  setLangCaseSens(basic::kTrue);
  setLanguageFilename(basic::toPath(core::state().AppFolder + QStringLiteral("/language.ini")).c_str());
  initLanguage(core::state().LanguageCode);
}

void initLanguage(int16_t code) {
  const int16_t fallback = core::state().LangFallback;
  if (fallback != 0) {
    initLangFallback(code, fallback);
  } else {
    initLang(code);
  }
}

int16_t getLanguage() {
  core::EditorState& s = core::state();
  try {
    QString value = basic::trimBlanks(core::ReadAppSetting(QStringLiteral("language"), QStringLiteral("lang")));
    s.LanguageCode = value.isEmpty() ? int16_t(44) : basic::valInt16(value);
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("LANGUAGE/getLanguage : "), e);
    s.LanguageCode = 44;
  }
  return s.LanguageCode;
}

Bool16 setLanguage(int16_t code) {
  return core::WriteAppSetting(QStringLiteral("language"), QStringLiteral("lang"), QString::number(code));
}

QString langStrInStr(const QString& key, const QString& parameter) {
  QString text = langStrOLE(key);
  qsizetype at = text.indexOf(QStringLiteral("@@@"));
  if (at >= 0) return text.replace(at, 3, parameter);
  return text + QLatin1Char('/') + parameter;
}

int16_t splitText(const QString& text, basic::BasicArray<QString>& parts, QChar delimiter) {
  const int32_t lower = parts.lbound();
  int32_t current = lower;
  int32_t lastFilled = 0;
  parts(current).clear();
  for (QChar c : text) {
    if (c == delimiter) {
      ++current;
      parts(current).clear();
    } else {
      parts(current) += c;
      lastFilled = current;
    }
  }
  return basic::toInt16(int64_t(lastFilled) - lower + 1);
}

Bool16 isArabicFontName(const QString& name) { return name.contains(QStringLiteral("arab"), Qt::CaseInsensitive); }

Bool16 isHebrewFontName(const QString& name) {
  return name.contains(QStringLiteral("Hebrew"), Qt::CaseInsensitive);
}

Bool16 keyboardIs(int16_t id) { return lowByteIs(ui::activeKeyboardLayout(), id); }

Bool16 keyboardInstalled(int16_t id) {
  std::vector<uint32_t> layouts = firstLayouts();
  return std::any_of(layouts.begin(), layouts.end(), [id](uint32_t l) { return lowByteIs(l, id); });
}

uint32_t keyboardLayoutOf(int16_t id) {
  for (uint32_t layout : firstLayouts()) {
    if (lowByteIs(layout, id)) return layout;
  }
  return 0;
}

int32_t activateLanguageKeyboard() {
  uint32_t layout = keyboardLayoutOf(languageIdOf(core::state().LanguageCode));
  if (layout == 0) layout = ui::defaultKeyboardLayout();
  ui::activateKeyboardLayout(layout);
  return 0;
}

int16_t languageIdOf(int16_t code) {
  for (const LanguageId& l : kLanguageIds) {
    if (l.code == code) return l.id;
  }
  return kEnglishId;
}

int16_t charsetOf(int16_t id) {
  for (const Charset& c : kCharsets) {
    if (c.id == id) return c.charset;
  }
  return 0;
}

}  // namespace LANGUAGE
