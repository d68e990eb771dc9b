/*
 * Turns the desktop's input locale into 32-bit layout handles and remembers which handle the
 * process has made active. The public functions share one state object: each takes its lock first,
 * and those that read the list build it afresh on each call. The desktop's current language
 * therefore counts until a replaced list takes its place, which then holds for the rest of the
 * process.
 */
#include "keyboard.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

#include <algorithm>
#include <mutex>

namespace ui {

namespace {

// Windows primary language identifiers of the languages a desktop may name.
struct LanguageId {
  QLocale::Language language;
  uint16_t primary;
};

constexpr LanguageId kLanguageIds[] = {
    {QLocale::Arabic, 0x01},    {QLocale::Bulgarian, 0x02},  {QLocale::Catalan, 0x03},
    {QLocale::Chinese, 0x04},   {QLocale::Czech, 0x05},      {QLocale::Danish, 0x06},
    {QLocale::German, 0x07},    {QLocale::Greek, 0x08},      {QLocale::English, 0x09},
    {QLocale::Spanish, 0x0A},   {QLocale::Finnish, 0x0B},    {QLocale::French, 0x0C},
    {QLocale::Hebrew, 0x0D},    {QLocale::Hungarian, 0x0E},  {QLocale::Icelandic, 0x0F},
    {QLocale::Italian, 0x10},   {QLocale::Japanese, 0x11},   {QLocale::Korean, 0x12},
    {QLocale::Dutch, 0x13},     {QLocale::NorwegianBokmal, 0x14}, {QLocale::Polish, 0x15},
    {QLocale::Portuguese, 0x16}, {QLocale::Romanian, 0x18},  {QLocale::Russian, 0x19},
    {QLocale::Croatian, 0x1A},  {QLocale::Slovak, 0x1B},     {QLocale::Albanian, 0x1C},
    {QLocale::Swedish, 0x1D},   {QLocale::Thai, 0x1E},       {QLocale::Turkish, 0x1F},
    {QLocale::Urdu, 0x20},      {QLocale::Indonesian, 0x21}, {QLocale::Ukrainian, 0x22},
    {QLocale::Belarusian, 0x23}, {QLocale::Slovenian, 0x24}, {QLocale::Estonian, 0x25},
    {QLocale::Latvian, 0x26},   {QLocale::Lithuanian, 0x27}, {QLocale::Persian, 0x29},
    {QLocale::Vietnamese, 0x2A},
};

uint32_t layoutFor(const QLocale& locale) {
  uint16_t primary = 0x09;  // English when the desktop names nothing we know
  for (const LanguageId& id : kLanguageIds) {
    if (id.language == locale.language()) {
      primary = id.primary;
      break;
    }
  }
  // The handle repeats the language identifier (default sub-language) in both
  // halves, as a plain layout's handle does.
  uint32_t langId = 0x0400u | primary;
  // German, with primary 0x07, gives langId 0x0407 and the handle 0x04070407.
  return (langId << 16) | langId;
}

struct Layouts {
  std::mutex lock;
  bool overridden = false;
  std::vector<uint32_t> installed;
  uint32_t active = 0;
  // Tells a chosen `active` from its initial 0, which is also what the readers return when there
  // is no layout.
  bool activeSet = false;
};

Layouts& layouts() {
  static Layouts l;
  return l;
}

QLocale desktopInputLocale() {
  if (QGuiApplication::instance() != nullptr && QGuiApplication::inputMethod() != nullptr) {
    return QGuiApplication::inputMethod()->locale();
  }
  return QLocale::system();
}

// The caller must hold l.lock; std::mutex is not recursive, so this function cannot take it again.
std::vector<uint32_t> installedLocked(Layouts& l) {
  if (l.overridden) return l.installed;
  return {layoutFor(desktopInputLocale())};
}

}  // namespace

std::vector<uint32_t> installedKeyboardLayouts() {
  Layouts& l = layouts();
  std::lock_guard<std::mutex> guard(l.lock);
  return installedLocked(l);
}

uint32_t activeKeyboardLayout() {
  Layouts& l = layouts();
  std::lock_guard<std::mutex> guard(l.lock);
  std::vector<uint32_t> installed = installedLocked(l);
  // The choice counts only while its layout is in the current list, which can change with the
  // desktop's locale. A stale choice is passed over but not erased, so it is active again if its
  // layout comes back.
  if (l.activeSet && std::find(installed.begin(), installed.end(), l.active) != installed.end()) {
    return l.active;
  }
  return installed.empty() ? 0 : installed.front();
}

bool activateKeyboardLayout(uint32_t layout) {
  Layouts& l = layouts();
  std::lock_guard<std::mutex> guard(l.lock);
  std::vector<uint32_t> installed = installedLocked(l);
  if (std::find(installed.begin(), installed.end(), layout) == installed.end()) return false;
  l.active = layout;
  l.activeSet = true;
  return true;
}

uint32_t defaultKeyboardLayout() {
  Layouts& l = layouts();
  std::lock_guard<std::mutex> guard(l.lock);
  std::vector<uint32_t> installed = installedLocked(l);
  return installed.empty() ? 0 : installed.front();
}

void setInstalledKeyboardLayouts(const std::vector<uint32_t>& list) {
  Layouts& l = layouts();
  std::lock_guard<std::mutex> guard(l.lock);
  // Stays set even for an empty list, which then means no layouts rather than a return to the
  // desktop's.
  l.overridden = true;
  l.installed = list;
  // Without this, an earlier choice that is also in the new list would stay active instead of the
  // first entry.
  l.activeSet = false;
}

}  // namespace ui
