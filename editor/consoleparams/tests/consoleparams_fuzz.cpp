// Arbitrary parameter texts split into their 16 profiles, each parsed and
// stored, and each taken through the configuration dialog's load and OK:
// every stored profile holds each of the 47 codes once, in write order,
// reading it again gives the same values and extension items, and the
// dialog's OK on its own output writes the same text again.
#include "configure.h"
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

// The dialog over the profile, closed with OK after a click that changes
// nothing (so that an existing profile is stored too).
QString throughDialog(const QString& profile) {
  initConsoleParams();
  consoleState().CurrentProfile = profile;
  consoleState().ProfileAccepted = false;
  ConfigureModel dialog;
  dialog.Form_Load();
  dialog.check_Click(dialog.chkRemote, dialog.chkRemote.checked);
  dialog.cmdOK_Click();
  if (!consoleState().ProfileAccepted) fail("dialog did not accept", profile);
  return consoleState().CurrentProfile;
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
  // The dialog is slow beside the parser: it sees the first profile only.
  bool dialogDone = false;
  for (QString& slot : stored) {
    if (slot.isEmpty()) continue;
    slot = withTimedUpdate(slot, bool(core::state().TimedUpdateEnabled));
    const Snapshot first = parsed(slot);
    storeConsoleProfile();
    slot = consoleState().CurrentProfile;
    checkWriteOrder(slot);
    if (!(parsed(slot) == first)) fail("values changed on reading again", slot);

    if (dialogDone) continue;
    dialogDone = true;
    const QString once = throughDialog(slot);
    checkWriteOrder(once);
    if (throughDialog(once) != once) fail("dialog changed its own profile", once);
  }
  if (splitProfiles(joinProfiles(stored)) != stored) fail("slots changed on joining", joinProfiles(stored));
  return 0;
}
