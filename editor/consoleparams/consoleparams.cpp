/*
 * Converts console profiles between their text, a "," list of code=value items, and the table of
 * codes the dialogs work on, both held in the one ConsoleState. loadSysConfig must run before
 * initConsoleParams, which copies the protocol list into the allowed values, and that before
 * parseConsoleProfile, which recognises items by the codes set up there. storeConsoleProfile turns
 * the table back into text. The list functions treat an empty item as the end of a list, and
 * several profiles are joined with ":".
 */
#include "consoleparams.h"

#include "codetable.h"
#include "settings.h"
#include "state.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace consoleparams {

const char* const kDefaultProtocols = "SIGN,DIAG,TERM,SOCRIE-A,SOCRIE-B,PRODATA-A,SYSECA-A,SEREL,CGA_A";
const char* const kDefaultSignParams = "-,*,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,CORCIS/QVT,@";

namespace {

const QString kConsole = QStringLiteral("console");

// IN's default: the first of the data folder's "*.inf" names (any letter
// case, in byte order) decides: "1" when it ends in ".inf" exactly.
QString informationDefault() {
  // A folder that cannot be read ends the loop through `ec` without an exception and, with no
  // names found, gives "0".
  const std::filesystem::path folder = basic::toPath(core::state().DataFolder);
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    std::string name = it->path().filename().string();
    // Keeps the subtraction in the next line from wrapping below zero.
    if (name.size() < 4) continue;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (tail == ".inf") names.push_back(std::move(name));
  }
  if (names.empty()) return QStringLiteral("0");
  // In byte order capitals come before small letters: with "B.INF" and "a.inf" the first is
  // "B.INF", so the default is "0".
  const std::string& first = *std::min_element(names.begin(), names.end());
  return first.ends_with(".inf") ? QStringLiteral("1") : QStringLiteral("0");
}

// The choice codes whose stored value the dialog must be able to show.
bool isChoiceCode(const QString& code) {
  static const QStringList choices = [] {
    QStringList c{QStringLiteral("DD"), QStringLiteral("RS"), QStringLiteral("LG")};
    for (int i = 0; i < 6; ++i) c << QStringLiteral("P%1").arg(i);
    for (const char* s : {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "SA", "SB", "SC", "SD", "SE"})
      c << QString::fromLatin1(s);
    return c;
  }();
  return choices.contains(code);
}

// Calls `visit` with each item of a "," list up to the first empty one,
// until it returns false.
template <typename Visit>
void walkItems(QStringView list, Visit&& visit) {
  // "A=1,,B=2" visits "A=1" only. The items are views into `list`, so a visitor that keeps one
  // must copy it.
  for (qsizetype from = 0;;) {
    const qsizetype comma = list.indexOf(u',', from);
    const QStringView item = comma < 0 ? list.mid(from) : list.mid(from, comma - from);
    if (item.isEmpty() || !visit(item) || comma < 0) return;
    from = comma + 1;
  }
}

QStringView keyOf(QStringView item) {
  // No "=" and a leading "=" both give an empty key, which parseConsoleProfile files under the
  // extension items.
  const qsizetype eq = item.indexOf(u'=');
  return eq < 0 ? QStringView() : item.left(eq);
}

}  // namespace

const std::array<const char*, kCodeCount>& codesInWriteOrder() {
  static const std::array<const char*, kCodeCount> codes = [] {
    std::array<const char*, kCodeCount> c{};
    for (int i = 0; i < kCodeCount; ++i) c[size_t(i)] = kCodeTable[size_t(i)].code;
    return c;
  }();
  return codes;
}

int codeIndex(const QString& code) {
  for (int i = 0; i < kCodeCount; ++i) {
    if (code == QLatin1String(kCodeTable[size_t(i)].code)) return i;
  }
  return -1;
}

ConsoleState& consoleState() {
  static ConsoleState s;
  return s;
}

// An unknown code throws instead of returning a dummy entry. The index is shared with kCodeTable,
// whose order initConsoleParams copies; the reference points into the static state and may be
// assigned through.
ConsoleParamEntry& entry(const char* code) {
  const int i = codeIndex(QString::fromLatin1(code));
  if (i < 0) throw basic::BasicError(basic::kSubscriptOutOfRange);
  return consoleState().ConsoleParamTable[size_t(i)];
}

QString defaultLockCode() {
  // The value decides the default only; it is never written or logged.
  const QString value = core::ReadAppSetting(kConsole, QStringLiteral("default_lockcode"));
  const bool fourDigits =
      value.size() == 4 && std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  return fourDigits ? value : QStringLiteral("4729");
}

void initConsoleParams() {
  ConsoleState& s = consoleState();
  QString signParams = core::ReadAppSetting(kConsole, QStringLiteral("sign_params"));
  if (signParams.isEmpty()) signParams = QString::fromLatin1(kDefaultSignParams);
  // Cleared because the loop appends; a second call would otherwise list each code twice. The call
  // also resets allowed lists that parseConsoleProfile has extended. Values are not set here but
  // by the parse.
  s.ConsoleParamCodes.clear();
  for (int i = 0; i < kCodeCount; ++i) {
    const CodeRow& row = kCodeTable[size_t(i)];
    ConsoleParamEntry& e = s.ConsoleParamTable[size_t(i)];
    e.Code = QString::fromLatin1(row.code);
    switch (row.allowed) {
      case AllowedFrom::Table: e.Allowed = QString::fromLatin1(row.allowedText); break;
      case AllowedFrom::Protocols: e.Allowed = s.ProtocolList; break;
      case AllowedFrom::SignParams: e.Allowed = signParams; break;
    }
    switch (row.fallback) {
      case DefaultFrom::Table: e.Default = QString::fromLatin1(row.defaultText); break;
      case DefaultFrom::InformationFiles: e.Default = informationDefault(); break;
      case DefaultFrom::LockCodeSetting: e.Default = defaultLockCode(); break;
    }
    s.ConsoleParamCodes << e.Code;
  }
}

void loadSysConfig() {
  QString names = core::ReadAppSetting(kConsole, QStringLiteral("protocols"));
  if (names.isEmpty()) {
    names = QString::fromLatin1(kDefaultProtocols);
    // The built-in names are written back, so the setting exists from then on.
    core::WriteAppSetting(kConsole, QStringLiteral("protocols"), names);
  }
  QString list = QStringLiteral("*,-");
  for (const QString& name : listItems(names)) {
    // Drops repeats, including "*" and "-", which head the list: "SIGN,DIAG,SIGN" gives
    // "*,-,SIGN,DIAG".
    if (!listContains(name, list)) list = listAppend(list, name);
  }
  consoleState().ProtocolList = list;
}

void parseConsoleProfile() {
  ConsoleState& s = consoleState();
  s.KnownItems.clear();
  s.ExtensionItems.clear();
  QStringList known;
  QStringList extensions;
  // Sorts the items into those with a known code and the rest, each group keeping its order. The
  // rest is carried along unread so that storing the profile does not lose it.
  walkItems(s.CurrentProfile, [&](QStringView item) {
    const QStringView key = keyOf(item);
    const bool isCode = !key.isEmpty() && std::any_of(s.ConsoleParamCodes.begin(), s.ConsoleParamCodes.end(),
                                                      [key](const QString& code) { return code == key; });
    (isCode ? known : extensions) << item.toString();
    return true;
  });
  s.KnownItems = known.join(u',');
  s.ExtensionItems = extensions.join(u',');
  for (ConsoleParamEntry& e : s.ConsoleParamTable) {
    // TimedUpdate comes from the application's state; a "TU=" item in the profile text is
    // recognised but its value is not used.
    if (e.Code == QLatin1String("TU")) {
      e.Value = bool(core::state().TimedUpdateEnabled) ? QStringLiteral("1") : QStringLiteral("0");
      continue;
    }
    e.Value = consoleValueOf(e.Code, e.Default, s.KnownItems);
    // The dialog shows only its choices: a stored value it lacks joins them,
    // so that OK writes it back instead of an empty one.
    if (isChoiceCode(e.Code) && !listContains(e.Value, e.Allowed)) e.Allowed = listAppend(e.Allowed, e.Value);
  }
}

QString formatConsoleProfile() {
  const ConsoleState& s = consoleState();
  QString out;
  for (const ConsoleParamEntry& e : s.ConsoleParamTable) {
    // The extension items go directly before TU, so the row for TU is what gets them written at
    // all.
    if (e.Code == QLatin1String("TU") && !s.ExtensionItems.isEmpty()) out = listAppend(out, s.ExtensionItems);
    out = listAppend(out, keyValueItem(e.Code, e.Value));
  }
  return out;
}

void storeConsoleProfile() { consoleState().CurrentProfile = formatConsoleProfile(); }

QString consoleValueOf(const QString& code, const QString& fallback, const QString& items) {
  QString value = fallback;
  walkItems(items, [&](QStringView item) {
    // The "=" must stand right behind the code, so "T1" does not match "T10=5". The size test
    // comes first to keep at() inside the item. "T1=" does match and gives an empty value, not the
    // fallback; of repeated items the first wins.
    if (item.size() <= code.size() || item.at(code.size()) != u'=' || !item.startsWith(code)) return true;
    value = item.mid(code.size() + 1).toString();
    return false;
  });
  return value;
}

QString listFirst(const QString& list) {
  const qsizetype comma = list.indexOf(u',');
  return comma < 0 ? list : list.left(comma);
}

QString listRest(const QString& list) {
  const qsizetype comma = list.indexOf(u',');
  return comma < 0 ? QString() : list.mid(comma + 1);
}

// No comma goes before the first item: a leading one would make an empty item, at which every walk
// over the list stops.
QString listAppend(const QString& list, const QString& item) {
  return list.isEmpty() ? item : list + u',' + item;
}

bool listContains(const QString& item, const QString& list) {
  bool found = false;
  walkItems(list, [&](QStringView i) {
    found = i == item;
    return !found;
  });
  return found;
}

QStringList listItems(const QString& list) {
  QStringList items;
  for (const QString& item : list.split(u',')) {
    if (item.isEmpty()) break;
    items << item;
  }
  return items;
}

KeyValue splitKeyValue(const QString& item) {
  // Splits at the first "=", so "A=b=c" has the value "b=c". Without "=" both key and value are
  // empty.
  const qsizetype eq = item.indexOf(u'=');
  if (eq < 0) return {};
  return {item.left(eq), item.mid(eq + 1)};
}

QString keyValueItem(const QString& code, const QString& value) { return code + u'=' + value; }

// Missing profiles become empty slots, as `rest` is cleared once no ":" is left. Text behind the
// last slot's ":" is not returned.
std::array<QString, kProfileSlots> splitProfiles(const QString& text) {
  std::array<QString, kProfileSlots> pieces;
  QString rest = text;
  for (QString& slot : pieces) {
    const qsizetype colon = rest.indexOf(u':');
    if (colon < 0) {
      slot = rest;
      rest.clear();
    } else {
      slot = rest.left(colon);
      rest = rest.mid(colon + 1);
    }
  }
  return pieces;
}

// Empty slots keep their ":", so each profile returns to its own position when the text is split
// again.
QString joinProfiles(const std::array<QString, kProfileSlots>& profiles) {
  QStringList pieces(profiles.begin(), profiles.end());
  return pieces.join(u':');
}

// Only replaces TU items that are there; a slot without one, such as an empty slot, gets none.
// Empty items survive the split and join, so apart from outer blanks the other text stays as it
// was.
QString withTimedUpdate(const QString& slot, bool timedUpdate) {
  QStringList items = basic::trimBlanks(slot).split(u',');
  const QString item = keyValueItem(QStringLiteral("TU"), timedUpdate ? QStringLiteral("1") : QStringLiteral("0"));
  for (QString& i : items) {
    if (splitKeyValue(i).key == QLatin1String("TU")) i = item;
  }
  return items.join(u',');
}

}  // namespace consoleparams
