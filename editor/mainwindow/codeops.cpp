// Insert Code, Delete Code and Copy over the list shown and its route files.
#include "codeops.h"

#include "codelists.h"
#include "dialogkeys.h"
#include "entrycommands.h"
#include "identity.h"
#include "language.h"
#include "msgbox.h"
#include "profile.h"
#include "routecodes.h"
#include "settings.h"
#include "shell.h"
#include "state.h"
#include "utils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace codeops {

namespace {

namespace fs = std::filesystem;

using LANGUAGE::langStrInStr;
using LANGUAGE::langStrOLE;
using project::CodeList;

const QString kDigits = QStringLiteral("0123456789");

CodeList& shownList() { return project::codeLists().lists.at(size_t(core::state().CurrentList)); }

void show(const QString& text) { ui::msgBox(text, ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Tibro")); }
void tell(const char* key) { show(langStrOLE(key)); }

void markModified() {
  core::state().Modified = basic::True;
  core::WriteCorSetting(QStringLiteral("System"), QStringLiteral("Modified"), QStringLiteral("True"));
}

// A whole number of up to 18 digits; nullopt for anything else.
std::optional<int64_t> codeValue(const QString& code) {
  if (code.isEmpty() || code.size() > 18 || !UTILS::AllCharsIn(code, kDigits)) return std::nullopt;
  return code.toLongLong();
}

// The route file a code names as it exists on disk (any case).
fs::path existingFile(const QString& code) { return basic::namedFile(core::routeFileName(code)); }

// [setup] id of a route file, the write checked.
void writeRouteId(const fs::path& file, const QString& code) {
  switch (profile::writeString(file, "setup", "id", basic::toAnsi(code))) {
    case profile::WriteStatus::Ok: return;
    case profile::WriteStatus::IoError: throw basic::BasicError(basic::kPathFileAccessError);
    case profile::WriteStatus::BadValue: throw basic::BasicError(5);
  }
}

// Where the value of [setup] id begins in a route file's bytes (the first
// setup section, its first id key, as the profile reader finds them), when
// that value is exactly `value`; nullopt otherwise.
std::optional<size_t> idValueAt(std::string_view bytes, std::string_view value) {
  auto trimmed = [](std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
    return t;
  };
  auto sameNoCase = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  bool inSetup = false;
  for (size_t pos = 0; pos < bytes.size();) {
    const size_t lf = bytes.find('\n', pos);
    const size_t end = lf == std::string_view::npos ? bytes.size() : lf;
    const std::string_view line = bytes.substr(pos, end - pos);
    const std::string_view t = trimmed(line);
    if (t.starts_with('[')) {
      if (inSetup) return std::nullopt;
      const size_t close = t.find(']');
      inSetup = sameNoCase(trimmed(t.substr(1, close == std::string_view::npos ? t.npos : close - 1)), "setup");
    } else if (const size_t eq = line.find('='); inSetup && eq != std::string_view::npos &&
                                                 sameNoCase(trimmed(line.substr(0, eq)), "id")) {
      size_t at = eq + 1;
      while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
      if (trimmed(line.substr(at)) != value) return std::nullopt;
      return pos + at;
    }
    pos = end + 1;
  }
  return std::nullopt;
}

// The [setup] id of a route file that has just moved from code `from` to
// `to`. A code of the same length is written over the old one in place: the
// file is not made again (a shift writes thousands of them) and its other
// bytes are never at risk. Otherwise, or when the file is not as expected,
// the profile write. Checked either way.
void writeMovedId(const fs::path& file, const QString& from, const QString& to) {
  const std::string oldValue = basic::toAnsi(from);
  const std::string newValue = basic::toAnsi(to);
  std::error_code ec;
  const std::optional<std::string> bytes = shell::readFile(file, ec);
  if (!bytes) basic::throwFileError(ec, file);
  const std::optional<size_t> at = oldValue.size() == newValue.size() ? idValueAt(*bytes, oldValue) : std::nullopt;
  if (!at || profile::readString(file, "setup", "id") != oldValue) {
    writeRouteId(file, to);
    return;
  }
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) throw basic::BasicError(basic::kPathFileAccessError);
  const bool written = ::pwrite(fd, newValue.data(), newValue.size(), off_t(*at)) == ssize_t(newValue.size());
  if ((::close(fd) != 0) || !written) throw basic::BasicError(basic::kPathFileAccessError);
  if (profile::readString(file, "setup", "id") != newValue) throw basic::BasicError(basic::kPathFileAccessError);
}

// A file name as Windows compares it: ASCII letters without case.
std::string foldCase(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return name;
}

}  // namespace

QString GetRowCode(int row) {
  const CodeList& l = shownList();
  if (row < 1 || row > int(l.rows.size())) return QString();
  return basic::trimBlanks(l.rows[size_t(row - 1)].cells.value(0).left(core::state().IdLength));
}

bool AllCodesNumeric() {
  const CodeList& l = shownList();
  for (int r = 1; r <= int(l.rows.size()); ++r)
    if (!UTILS::AllCharsIn(GetRowCode(r), kDigits)) return false;
  return true;
}

int LastConsecutiveRow() {
  const CodeList& l = shownList();
  const int last = int(l.rows.size());
  int r = l.selectedRow;
  while (r >= 1 && r < last) {
    const std::optional<int64_t> here = codeValue(GetRowCode(r));
    const std::optional<int64_t> next = codeValue(GetRowCode(r + 1));
    if (!here || !next || *next != *here + 1) break;
    ++r;
  }
  return r;
}

QString IncrementCode(const QString& code, int step) { return IncrementCode(code, step, core::state().IdLength); }

ShiftPlan planShift(int16_t direction) {
  ShiftPlan plan;
  plan.direction = direction;
  plan.selectedRow = shownList().selectedRow;
  plan.lastRow = LastConsecutiveRow();
  if (direction == 1) {
    for (int r = plan.lastRow; r >= plan.selectedRow; --r) {
      const QString code = GetRowCode(r);
      plan.moves.push_back({r, code, IncrementCode(code, 1)});
    }
  } else if (direction == -1) {
    plan.deleted = GetRowCode(plan.selectedRow);
    for (int r = plan.selectedRow + 1; r <= plan.lastRow; ++r) {
      const QString code = GetRowCode(r);
      plan.moves.push_back({r - 1, code, IncrementCode(code, -1)});
    }
  }
  return plan;
}

std::optional<QString> checkShift(const ShiftPlan& plan) {
  const QString nines(core::state().IdLength, u'9');
  for (const CodeMove& m : plan.moves) {
    const bool atLimit = plan.direction > 0 ? m.from == nines : codeValue(m.from).value_or(0) <= 1;
    if (atLimit || m.to.isEmpty()) return langStrInStr(QStringLiteral("cantincrement@"), m.from);
  }
  if (plan.moves.empty()) return std::nullopt;

  // The data folder's names as the moves will find them, one after another.
  std::unordered_map<std::string, int> taken;
  const fs::path folder = existingFile(plan.moves.front().from).parent_path();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    ++taken[foldCase(it->path().filename().string())];
  if (ec) basic::throwFileError(ec, folder, true);
  auto leaves = [&](const fs::path& file) {
    int& n = taken[foldCase(file.filename().string())];
    if (n > 0) --n;
  };
  if (!plan.deleted.isEmpty() && fs::is_regular_file(existingFile(plan.deleted), ec))
    leaves(existingFile(plan.deleted));
  for (const CodeMove& m : plan.moves) {
    const fs::path source = existingFile(m.from);
    if (!fs::is_regular_file(source, ec)) return langStrInStr(QStringLiteral("shiftnofile@"), m.from);
    leaves(source);
    int& target = taken[foldCase(basic::toPath(core::routeFileName(m.to)).filename().string())];
    if (target > 0) return langStrInStr(QStringLiteral("shifttaken@"), m.to);
    ++target;
  }
  return std::nullopt;
}

void carryOutShift(const ShiftPlan& plan) {
  // The moves are made without a sync each (thousands of them would wait on
  // the disk one by one); what has moved reaches the disk once at the end,
  // also when a move fails.
  struct SyncAtEnd {
    ~SyncAtEnd() {
      std::error_code ec;
      shell::syncFileSystem(basic::toPath(core::state().DataFolder), ec);
    }
  } syncAtEnd;
  for (const CodeMove& m : plan.moves) {
    const fs::path from = existingFile(m.from);
    const fs::path to = basic::toPath(core::routeFileName(m.to));
    std::error_code ec;
    if (!shell::renameNoReplace(from, to, ec)) basic::throwFileError(ec, from);
    try {
      writeMovedId(to, m.from, m.to);
    } catch (...) {
      shell::renameNoReplace(to, from, ec);
      throw;
    }
    entry::SetRowCode(int16_t(m.row), m.to);
  }
}

void InsertCode_DeleteCode(int16_t direction) {
  IDENTIFY::trap(QStringLiteral("DESTLIST/InsertCode_DeleteCode : "), [&] {
    const CodeList& l = shownList();
    if (l.rows.empty() || l.selectedRow < 0) return;
    // An empty selected code (the title row's) gives the run nothing to
    // count from.
    if (!AllCodesNumeric() || GetRowCode(l.selectedRow).isEmpty()) {
      tell("destcodesnotall");
      return;
    }
    ui::HourglassGuard hourglass;
    const ShiftPlan plan = planShift(direction);
    if (const std::optional<QString> refused = checkShift(plan)) {
      show(*refused);
      return;
    }
    markModified();
    if (direction == -1 && entry::DelCode(1) != 0) return;
    carryOutShift(plan);
  });
}

void mnuRouteInsert_Click() {
  if (ui::msgBox(langStrOLE("areyou1"), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Tibro")) ==
      ui::Result::Yes)
    InsertCode_DeleteCode(1);
}

void mnuDeleteCode_Click() { InsertCode_DeleteCode(-1); }

void mnuCopyRoute_Click() {
  core::EditorState& s = core::state();
  IDENTIFY::DialogFlags& flags = IDENTIFY::dialogFlags();
  IDENTIFY::trap(QStringLiteral("Destlist/mnuCopyRoute_Click : "), [&] {
    const CodeList& l = shownList();
    if (l.rows.empty()) {
      tell("noitems");
      return;
    }
    if (l.selectedRow < 1) {
      const char* key = s.CurrentList == project::InformationList ? "firstselm"
                        : s.CurrentList == project::AvlList      ? "firstsels"
                                                                 : "firstselr";
      tell(key);
      return;
    }
    const int width = s.CurrentList == project::InformationList ? s.MaxMsgIdDigits : 10;
    const QString source = l.rows[size_t(l.selectedRow - 1)].cells.value(0).left(width);
    if (core::idFileMissing(source)) return;
    const fs::path sourceFile = existingFile(source);
    const QString d1 = basic::fromAnsi(profile::readString(sourceFile, "driver", "d1").value_or(std::string()));
    flags.CopyDriverMsg = basic::trimTrailingBlanks(d1.left(32));
    flags.CopyRouteMode = basic::True;

    entry::cmdNew_Click();
    if (s.DialogCancelled) return;

    const CodeList& after = shownList();
    if (after.selectedRow < 1 || after.selectedRow > int(after.rows.size()))
      throw basic::BasicError(basic::kSubscriptOutOfRange);
    const QString code = after.rows[size_t(after.selectedRow - 1)].cells.value(0).left(width);
    // New reported its own failure; the row selected then is another entry's.
    if (basic::trimBlanks(code) != s.CurrentId) return;
    // The copy takes the place of the file the dialog wrote in one step, so
    // a failure leaves that file, never no file.
    const fs::path target = existingFile(code);
    std::error_code ec;
    if (!shell::copyFileReplacing(sourceFile, target, ec)) basic::throwFileError(ec, target);
    markModified();
    writeRouteId(target, code);
  });
  flags.CopyRouteMode = basic::False;
}

}  // namespace codeops
