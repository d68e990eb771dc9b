// Arbitrary parameter texts split into their 16 profiles, each parsed and
// stored as the configuration dialog's OK does: every stored profile holds
// each of the 47 codes once, in write order, and reading it again gives the
// same values and extension items.
#include "consoleparams.h"

#include "state.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace consoleparams;

namespace {

void fail(const char* what, const QString& profile) {
  std::fprintf(stderr, "%s: %s\n", what, profile.toUtf8().constData());
  std::abort();
}

struct Snapshot {
  std::array<QString, kCodeCount> values;
  QString extensions;
  bool operator==(const Snapshot&) const = default;
};

Snapshot parsed(const QString& profile) {
  initConsoleParams();
  consoleState().CurrentProfile = profile;
  parseConsoleProfile();
  Snapshot s;
  for (int i = 0; i < kCodeCount; ++i) s.values[size_t(i)] = consoleState().ConsoleParamTable[size_t(i)].Value;
  s.extensions = consoleState().ExtensionItems;
  return s;
}

void checkWriteOrder(const QString& stored) {
  int next = 0;
  for (const QString& item : stored.split(u',')) {
    if (item.isEmpty()) fail("empty item", stored);
    const int code = codeIndex(splitKeyValue(item).key);
    if (code < 0) continue;  // an extension item
    if (code != next) fail("code out of order", stored);
    ++next;
  }
  if (next != kCodeCount) fail("codes missing", stored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    // No settings file and no information files: the built-in lists.
    core::state().SettingsFolder = QStringLiteral("/nonexistent/consoleparams-fuzz");
    core::state().DataFolder = QStringLiteral("/nonexistent/consoleparams-fuzz/");
    loadSysConfig();
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  core::state().TimedUpdateEnabled = basic::Bool16((data[0] & 1) != 0);
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));

  std::array<QString, kProfileSlots> stored = splitProfiles(text);
  for (QString& slot : stored) {
    if (slot.isEmpty()) continue;
    slot = withTimedUpdate(slot, bool(core::state().TimedUpdateEnabled));
    const Snapshot first = parsed(slot);
    storeConsoleProfile();
    slot = consoleState().CurrentProfile;
    checkWriteOrder(slot);
    if (!(parsed(slot) == first)) fail("values changed on reading again", slot);
  }
  if (splitProfiles(joinProfiles(stored)) != stored) fail("slots changed on joining", joinProfiles(stored));
  return 0;
}
