#include "identity.h"
#include "oskaproject.h"

#include "errorreport.h"
#include "language.h"
#include "mainsupport.h"
#include "settings.h"
#include "msgbox.h"
#include "profile.h"
#include "routecodes.h"
#include "routemodel.h"
#include "shell.h"
#include "state.h"
#include "utils.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace IDENTIFY {

namespace {

namespace fs = std::filesystem;

constexpr int16_t kDestinationList = 0;
constexpr int16_t kInformationList = 1;
constexpr int16_t kAvlList = 2;

QString lastOfPadded(const QString& zeros, const QString& text, qsizetype count) {
  return (zeros + text).right(count);
}

QString zeros(qsizetype n) { return QString(n, u'0'); }

bool routeCodeMode() {
  const auto& s = core::state();
  return s.CurrentList == kDestinationList && s.RouteColumnShown;
}

// An AVL code counts by its last 8 characters (after its two-letter prefix).
QString zeroTestPart(const QString& code) {
  return core::state().CurrentList == kAvlList ? code.right(8) : code;
}

// An empty code is refused like a zero one: it names no route file.
bool isZeroOrEmpty(const QString& code) { return code.isEmpty() || UTILS::IsZeroNumber(code); }

CheckResult refuse(const QString& text) {
  ui::msgBox(text, ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Tibro"));
  return CheckResult::Refused;
}

QString cutTrailingSpaces(const QString& text) {
  qsizetype n = text.size();
  while (n > 0 && text[n - 1] == u' ') --n;
  return text.left(n);
}

void check(profile::WriteStatus status) {
  if (status == profile::WriteStatus::IoError) throw basic::BasicError(basic::kPathFileAccessError);
  if (status != profile::WriteStatus::Ok) throw basic::BasicError(5);
}

// [setup] id and the [driver] pages d1 ... of the route file; the keys after
// the last page written are removed.
void writeIdentity(const fs::path& file, const QString& code) {
  check(profile::writeString(file, "setup", "id", basic::toAnsi(code)));
  const auto& pages = core::routeModel().DriverPages;
  int32_t next = 1;
  for (int32_t k = pages.lbound(); k <= pages.ubound(); ++k) {
    const QString& page = pages(k).text();
    if (page.startsWith(QChar(0))) continue;
    const QString text = cutTrailingSpaces(page);
    if (text.isEmpty()) continue;
    check(profile::writeString(file, "driver", "d" + std::to_string(next), basic::toAnsi(text)));
    ++next;
  }
  for (; next <= core::kDriverPages; ++next)
    check(profile::writeString(file, "driver", "d" + std::to_string(next), std::nullopt));
}

// The route file as it was before the check wrote to it, to put back when
// a write fails.
struct FileSnapshot {
  fs::path file;
  std::optional<std::string> bytes;  // nullopt: the file did not exist

  void restore() const {
    std::error_code ec;
    if (bytes)
      shell::replaceFile(file, *bytes, ec);
    else
      fs::remove(file, ec);
  }
};

CheckResult runCheck(CodeDialog dialog, CodeBoxes& boxes, const QString& initialId, int16_t driverPage,
                     const QString& driverBox) {
  auto& s = core::state();
  auto& model = core::routeModel();
  const QString savedId = s.CurrentId;
  const auto savedPages = model.DriverPages;
  fs::path movedFrom, movedTo;  // set once the route file has its new name
  try {
    const QString combined = boxes.route.trimmed() + boxes.msgId.trimmed();
    if (isZeroOrEmpty(zeroTestPart(combined))) return refuse(LANGUAGE::langStrOLE("cannothave"));

    QString code;
    if (s.CurrentList == kInformationList) {
      boxes.msgId = lastOfPadded(zeros(12), boxes.msgId.trimmed(), s.IdLength);
      code = boxes.msgId.trimmed();
    } else if (routeCodeMode()) {
      boxes.msgId = routeBoxOnLeave(boxes.msgId);
      boxes.route = routeBoxOnLeave(boxes.route);
      code = lastOfPadded(zeros(10), boxes.route + boxes.msgId, s.IdLength);
    } else {
      const QString t = boxes.msgId.trimmed();
      if (t.size() > s.IdLength)
        return refuse(LANGUAGE::langStrInStr(QStringLiteral("onlych@"), QString::number(s.IdLength)));
      if (isZeroOrEmpty(t)) return refuse(LANGUAGE::langStrOLE("cannothave"));
      if (dialog == CodeDialog::Identifier) boxes.msgId = lastOfPadded(zeros(12), t, s.IdLength).toUpper();
      code = boxes.msgId.trimmed();
    }
    // Cutting a code to its length can leave only zeros ("100" in a list of
    // two digits), which no list may hold.
    if (isZeroOrEmpty(zeroTestPart(code))) return refuse(LANGUAGE::langStrOLE("cannothave"));

    if (code != initialId) {
      if (!core::isValidId(code, s.CurrentList)) return refuse(LANGUAGE::langStrOLE("invalidmsgid"));
      if (!core::idFileMissing(code)) return refuse(LANGUAGE::langStrOLE("msgidalreadyexist"));
      if (!initialId.isEmpty() && !core::idFileMissing(initialId)) {
        const fs::path from = basic::namedFile(core::routeFileName(initialId));
        const fs::path to = basic::toPath(core::routeFileName(code));
        std::error_code ec;
        if (!shell::renameNoReplace(from, to, ec)) basic::throwFileError(ec, to);
        movedFrom = from;
        movedTo = to;
      }
    }

    s.CurrentId = code;
    if (dialog == CodeDialog::Identifier) {
      if (driverPage >= model.DriverPages.lbound() && driverPage <= model.DriverPages.ubound())
        model.DriverPages(driverPage) = driverBox;
      else
        throw basic::BasicError(basic::kSubscriptOutOfRange);
    }
    tidyDriverPages();

    if (dialog == CodeDialog::Identifier) {
      ui::HourglassGuard hourglass;
      FileSnapshot snapshot;
      snapshot.file = basic::namedFile(core::routeFileName(code));
      std::error_code ec;
      if (fs::exists(snapshot.file, ec)) {
        snapshot.bytes = shell::readFile(snapshot.file, ec);
        if (!snapshot.bytes) basic::throwFileError(ec, snapshot.file);
      }
      try {
        writeIdentity(snapshot.file, code);
      } catch (...) {
        snapshot.restore();
        throw;
      }
    }
    return CheckResult::Accepted;
  } catch (const basic::BasicError& e) {
    // A failure leaves the entry as it was: its file under its old name,
    // the old code current and the pages as they were.
    if (!movedTo.empty()) {
      std::error_code ec;
      shell::renameNoReplace(movedTo, movedFrom, ec);
    }
    s.CurrentId = savedId;
    model.DriverPages = savedPages;
    ui::restoreNormalPointer();
    core::reportError(QStringLiteral("IDENTIFY/updateDriverMsgs : "), e);
    return CheckResult::Failed;
  }
}

}  // namespace

int32_t codeKeyFilter(int32_t keyAscii) {
  if (keyAscii == 8) return 8;
  if (keyAscii >= 'a' && keyAscii <= 'z') return keyAscii - 'a' + 'A';
  if ((keyAscii >= 'A' && keyAscii <= 'Z') || (keyAscii >= '0' && keyAscii <= '9')) return keyAscii;
  return 0;
}

QString routeBoxOnLeave(const QString& text) { return lastOfPadded(zeros(4), text, 4).toUpper(); }

QString newRouteBoxOnLeave(const QString& text) {
  if (core::state().OskaMode && oska::state().selectedKey == QStringLiteral("MissionsSpéciales")) return zeros(4);
  return routeBoxOnLeave(text);
}

QString withoutLeadingZeros(const QString& code) {
  qsizetype i = 0;
  while (i < code.size() && code[i] == u'0') ++i;
  return code.mid(i);
}

QString msgIdBoxOnLeave(CodeDialog dialog, const QString& text, AvlPrefix prefix) {
  const auto& s = core::state();
  const QString t = text.trimmed();
  if (routeCodeMode()) return lastOfPadded(zeros(4), t, 4).toUpper();
  if (s.CurrentList == kInformationList) return lastOfPadded(zeros(12), t, s.IdLength);
  if (dialog == CodeDialog::NewDestination && s.CurrentList == kAvlList && prefix != AvlPrefix::Other) {
    const QString head = prefix == AvlPrefix::Stop ? QStringLiteral("ST") : QStringLiteral("PR");
    return head + lastOfPadded(zeros(8), t, s.IdLength - 2).toUpper();
  }
  if (dialog == CodeDialog::Identifier && t.size() > s.IdLength) return t;
  return lastOfPadded(zeros(s.IdLength), t, s.IdLength).toUpper();
}

void tidyDriverPages() {
  auto& pages = core::routeModel().DriverPages;
  const QString blank(core::kDriverPageLength, u' ');
  std::vector<QString> kept;
  for (int32_t k = pages.lbound(); k <= pages.ubound(); ++k)
    if (pages(k).text() != blank) kept.push_back(pages(k).text());
  int32_t k = pages.lbound();
  for (const QString& page : kept) pages(k++) = page;
  for (; k <= pages.ubound(); ++k) pages(k) = blank;
}

CheckResult updateDriverMsgs(CodeBoxes& boxes, const QString& initialId, int16_t driverPage,
                             const QString& driverBox) {
  return runCheck(CodeDialog::Identifier, boxes, initialId, driverPage, driverBox);
}

CheckResult updateDriverMsgs2(CodeBoxes& boxes, const QString& initialId, AvlPrefix prefix) {
  if (routeCodeMode()) boxes.route = routeBoxOnLeave(boxes.route);
  boxes.msgId = msgIdBoxOnLeave(CodeDialog::NewDestination, boxes.msgId, prefix);
  return runCheck(CodeDialog::NewDestination, boxes, initialId, 0, QString());
}

DialogFlags& dialogFlags() {
  static DialogFlags flags;
  return flags;
}

QString driverPageShown(const QString& page) {
  const qsizetype nul = page.indexOf(QChar(0));
  return cutTrailingSpaces(nul < 0 ? page : page.left(nul));
}

IdentifierSetup IdentifierDialog::load(const QString& selectedCode) {
  auto& s = core::state();
  const auto& flags = dialogFlags();
  const bool copy = bool(flags.CopyRouteMode);
  const bool oska = bool(s.OskaMode);
  IdentifierSetup w;
  w.driverMaxLength = s.MaxDrvLen;
  w.okText = LANGUAGE::langStrOLE("ok");
  w.cancelText = LANGUAGE::langStrOLE("cancel");
  w.editText = LANGUAGE::langStrOLE("editsigns");
  w.driversTitle = oska ? QStringLiteral("Nom du Terminus") : LANGUAGE::langStrOLE("driversmsg");

  driverPage_ = 1;
  w.driverText = driverPageShown(core::routeModel().DriverPages(1).text());
  w.pageNo = 1;

  if (s.CurrentList == kInformationList) {
    w.caption = LANGUAGE::langStrOLE("editinfo");
    w.msgIdTitle = LANGUAGE::langStrOLE("info");
  } else if (s.CurrentList == kAvlList) {
    w.caption = LANGUAGE::langStrOLE("editavl");
    w.msgIdTitle = LANGUAGE::langStrOLE("stoptriggerpreamble");
  } else {
    w.caption = LANGUAGE::langStrOLE("editroutecode");
    w.msgIdTitle = oska ? QStringLiteral("Mission:") : LANGUAGE::langStrOLE("dest2");
    w.routeTitle = oska ? QStringLiteral("Ligne:") : LANGUAGE::langStrOLE("route");
  }
  if (copy) {
    w.driverText = flags.CopyDriverMsg;
    w.caption = LANGUAGE::langStrOLE("saverouteas");
  }
  oldCentre_.clear();
  if (oska && copy) {
    for (const QString& c : oska::centreNames()) w.centres << c;
    w.centre = int(w.centres.indexOf(oska::state().txtSelected));
    w.centresVisible = w.centre >= 0;
    if (w.centresVisible) oldCentre_ = w.centres[w.centre];
  }

  w.msgIdText = s.CurrentId;
  w.editSignsVisible = project::anySignConfigured() && !copy && !oska;
  w.pagesEnabled = !copy;
  initialId_ = w.msgIdText;
  // The entry being copied becomes current; the box keeps the empty code
  // New left, so a copy needs a code of its own.
  if (copy) s.CurrentId = selectedCode;

  if (routeCodeMode()) {
    w.routeVisible = true;
    w.msgIdMaxLength = s.DestColumnLength;
    w.msgIdLeft = 1345;
    w.msgIdWidth = 1240;
    w.msgIdTitleLeft = 1440;
    w.routeText = routeBoxOnLeave(s.CurrentId.mid(2, 4));
    w.msgIdText = routeBoxOnLeave(s.CurrentId.right(4));
  } else {
    w.msgIdMaxLength = s.MaxDrvLen;
  }
  return w;
}

PageStep IdentifierDialog::previousPage(const QString& driverBox) {
  auto& pages = core::routeModel().DriverPages;
  if (driverPage_ <= 1) return {false, driverPage_, driverBox};
  pages(driverPage_) = driverBox;
  --driverPage_;
  return {true, driverPage_, driverPageShown(pages(driverPage_).text())};
}

PageStep IdentifierDialog::nextPage(const QString& driverBox) {
  auto& pages = core::routeModel().DriverPages;
  const core::DriverPage page(driverBox);
  // No moving on from an empty page.
  if (page.text() == QString(core::kDriverPageLength, u' ')) return {false, driverPage_, driverBox};
  pages(driverPage_) = driverBox;
  if (driverPage_ == pages.ubound()) {
    if (pages.ubound() - pages.lbound() + 1 >= core::kDriverPages) return {false, driverPage_, driverBox};
    pages.redimPreserve(pages.lbound(), pages.ubound() + 1);
    pages(pages.ubound()) = QString(core::kDriverPageLength, u' ');
  }
  ++driverPage_;
  return {true, driverPage_, driverPageShown(pages(driverPage_).text())};
}

void IdentifierDialog::driverBoxChanged() {
  core::state().Modified = true;
  core::WriteCorSetting(QStringLiteral("System"), QStringLiteral("Modified"), QStringLiteral("True"));
}

bool IdentifierDialog::ok(CodeBoxes& boxes, const QString& driverBox, const QString& centre) {
  if (core::state().OskaMode && dialogFlags().CopyRouteMode && !oldCentre_.isEmpty() && !centre.isEmpty() &&
      centre != oldCentre_)
    return copyToCentre(boxes, centre);
  if (updateDriverMsgs(boxes, initialId_, driverPage_, driverBox) != CheckResult::Accepted) return false;
  auto& flags = dialogFlags();
  const auto& pages = core::routeModel().DriverPages;
  int16_t count = 0;
  for (int32_t k = pages.lbound(); k <= pages.ubound(); ++k)
    if (!UTILS::IsBlankText(pages(k).text())) ++count;
  flags.DriverPageCount = count;
  flags.DriverPageIndex = 1;
  flags.EditSignsRequested = false;
  core::state().DialogCancelled = false;
  ui::restoreNormalPointer();
  return true;
}

bool IdentifierDialog::editSigns(CodeBoxes& boxes, const QString& driverBox) {
  if (updateDriverMsgs(boxes, initialId_, driverPage_, driverBox) != CheckResult::Accepted) return false;
  dialogFlags().EditSignsRequested = true;
  core::state().DialogCancelled = false;
  return true;
}

bool IdentifierDialog::copyToCentre(CodeBoxes& boxes, const QString& centre) {
  auto& s = core::state();
  auto& model = core::routeModel();
  const QString source = s.CurrentId;
  const QString sourceFolder = s.DataFolder;
  const auto savedPages = model.DriverPages;
  const fs::path folder = oska::centreFolder(centre);
  // The code is checked, and its route file named, as in the centre's own
  // folder; the open project's folder comes back at once.
  s.DataFolder = basic::fromPath(folder) + QLatin1Char('/');
  CodeBoxes checked = boxes;
  const CheckResult result = updateDriverMsgs2(checked, QString(), AvlPrefix::Stop);
  const QString code = s.CurrentId;
  const fs::path target = basic::toPath(core::routeFileName(code));
  s.DataFolder = sourceFolder;
  s.CurrentId = source;
  model.DriverPages = savedPages;
  if (result != CheckResult::Accepted) return false;
  boxes = checked;
  try {
    std::error_code ec;
    const fs::path from = basic::namedFile(core::routeFileName(source));
    if (!fs::copy_file(from, target, fs::copy_options::none, ec)) {
      if (ec == std::errc::file_exists) {
        ui::msgBox(LANGUAGE::langStrOLE("msgidalreadyexist"), ui::Buttons::Ok, ui::Icon::Exclamation);
        return false;
      }
      basic::throwFileError(ec, fs::exists(from) ? target : from);
    }
    if (profile::writeString(target, "setup", "id", basic::toAnsi(code)) != profile::WriteStatus::Ok)
      throw basic::BasicError(basic::kPathFileAccessError, basic::fromPath(target));
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("IDENTIFY/cmdDone : "), e);
    return false;
  }
  ui::msgBox(QStringLiteral("Ligne ") + checked.route + QStringLiteral(" Mission ") + checked.msgId +
             QStringLiteral(" copiée vers le centre ") + centre);
  dialogFlags().EditSignsRequested = false;
  s.DialogCancelled = true;
  ui::restoreNormalPointer();
  return true;
}

void IdentifierDialog::cancel() { core::state().DialogCancelled = true; }

}  // namespace IDENTIFY
