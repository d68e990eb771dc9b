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

#include <filesystem>
#include <string>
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
  for (const CodeMove& m : plan.moves) {
    const fs::path from = existingFile(m.from);
    const fs::path to = basic::toPath(core::routeFileName(m.to));
    std::error_code ec;
    if (!shell::renameNoReplace(from, to, ec)) basic::throwFileError(ec, from);
    try {
      writeRouteId(to, m.to);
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
