#include "entrycommands.h"

#include "codelists.h"
#include "contentqueries.h"
#include "destlists.h"
#include "dialogkeys.h"
#include "frmIdentifier.h"
#include "frmNewId.h"
#include "identity.h"
#include "language.h"
#include "mainsupport.h"
#include "menus.h"
#include "msgbox.h"
#include "progress.h"
#include "regenroute.h"
#include "routecodes.h"
#include "routecolours.h"
#include "routefile.h"
#include "routemodel.h"
#include "settings.h"
#include "signconfig.h"
#include "signfonts.h"
#include "state.h"
#include "utils.h"
#include "windowhooks.h"

#include <QDialog>

#include <filesystem>
#include <optional>

namespace entry {

namespace {

using LANGUAGE::langStrOLE;
using project::CodeList;
using project::ListRow;

constexpr int kDestinationList = project::DestinationList;
constexpr int kInformationList = project::InformationList;
constexpr int kAvlList = project::AvlList;

CodeList& shownList() { return project::codeLists().lists.at(size_t(core::state().CurrentList)); }

bool hasSelectedEntry(const CodeList& l) { return l.selectedRow >= 1 && l.selectedRow <= int(l.rows.size()); }

// The code of the selected row as Delete and Preview read it.
QString selectedCodeTrimmed(const CodeList& l) {
  return basic::trimBlanks(l.rows[size_t(l.selectedRow - 1)].cells.value(0).left(core::state().IdLength));
}

using IDENTIFY::trap;

// A statement whose failure the command passes over.
template <typename Fn>
void passOver(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception&) {
  }
}

void updateMenus() { project::callHook(project::windowHooks().UpdateMenus, true); }

// Takes grid row `row` out; the current row stays where it was, or moves to
// the last row when it was past the end.
void removeRow(int list, int row) {
  CodeList& l = project::codeLists().lists.at(size_t(list));
  l.rows.erase(l.rows.begin() + (row - 1));
  const int last = int(l.rows.size());
  if (l.selectedRow > last) l.selectedRow = last;
  l.rowSel = l.selectedRow;
  if (l.topRow > last && last > 0) l.topRow = last;
  if (last == 0) l.topRow = 1;
  project::ListChanged(list);
}

// Sorts the list and selects the first row whose code is `code`.
void selectCode(int list, const QString& code) {
  project::ResetGridSelection(list);
  const CodeList& l = project::codeLists().lists.at(size_t(list));
  for (int r = 1; r <= int(l.rows.size()); ++r) {
    if (l.rows[size_t(r - 1)].cells.value(0) == code) {
      project::SelectGridRow(list, r);
      return;
    }
  }
}

// A new row keeps the background of its route code's rows; a route code of
// its own gets the button face.
void colourNewRow(int list) {
  CodeList& l = project::codeLists().lists.at(size_t(list));
  const int newRow = int(l.rows.size());
  l.selectedRow = l.rowSel = newRow;
  const QString route = l.rows.back().cells.value(1);
  uint32_t colour = destlists::kButtonFace;
  for (int r = 1; r < newRow; ++r) {
    if (l.rows[size_t(r - 1)].cells.value(1) == route) {
      colour = destlists::GridRowColor(list, r);
      break;
    }
  }
  destlists::FlexGridRowColor(list, newRow, colour);
}

// New keeps its row only when its route file exists: the row added last for
// `code` goes again when it does not.
void dropRowWithoutFile(int list, const QString& code) {
  bool missing = true;
  passOver([&] { missing = bool(core::idFileMissing(code)); });
  if (!missing) return;
  const CodeList& l = project::codeLists().lists.at(size_t(list));
  for (int r = int(l.rows.size()); r >= 1; --r) {
    if (l.rows[size_t(r - 1)].cells.value(0) == code) {
      removeRow(list, r);
      return;
    }
  }
}

int16_t firstFittedSign() {
  const core::EditorState& s = core::state();
  for (int16_t n = 0; n < s.MaxSigns; ++n) {
    if (project::IsSignFitted(n, project::SignConfigs())) return n;
  }
  return 0;
}

}  // namespace

EntryWindows defaultWindows(QWidget* parent) {
  EntryWindows w;
  w.showNewId = [parent] { IDENTIFY::showNewId(parent); };
  w.showIdentifier = [parent](const QString& code) { return IDENTIFY::showIdentifier(parent, code); };
  w.openDesigner = [](int16_t sign) { project::openDesigner(sign); };
  w.regenerateRoute = [](QString& code) { designer::regenerateRoute(code, bool(core::state().bNewRoute)); };
  return w;
}

EntryWindows& windows() {
  static EntryWindows w = defaultWindows(nullptr);
  return w;
}

void setPreviewWindow(std::function<void()> show) {
  windows().showPreview = std::move(show);
  std::function<void()>& command = menus::commands().cmdPreview_Click;
  if (!windows().showPreview)
    command = nullptr;
  else if (!command)
    command = [] { cmdPreview_Click(); };
}

QString driverCell() {
  const auto& pages = core::routeModel().DriverPages;
  QString text = basic::trimBlanks(IDENTIFY::driverPageShown(pages(1).text()));
  if (!UTILS::IsBlankText(pages(2).text())) text += QStringLiteral("...");
  return text;
}

QStringList rowCells(int list, const QString& code) {
  const core::EditorState& s = core::state();
  QString route, tail;
  if (list == kDestinationList && s.RouteColumnShown) {
    route = code.mid(2, 4);
    tail = code.right(4);
  } else if (list == kDestinationList) {
    tail = code.right(s.DestColumnLength);
  } else if (list == kInformationList) {
    tail = code.right(2);
  } else {
    tail = code;
  }
  QString driver;
  passOver([&] { driver = driverCell(); });
  return {code, route, tail, driver};
}

void cmdNew_Click() {
  core::EditorState& s = core::state();
  IDENTIFY::DialogFlags& flags = IDENTIFY::dialogFlags();
  if (!s.ListsLoaded) return;
  const int list = s.CurrentList;
  bool rowAdded = false;
  bool progressShown = false;
  trap(QStringLiteral("DESTLIST/cmdNew : "), [&] {
    core::ResetRouteData();
    core::routeModel().DriverPages(1) = QString(core::kDriverPageLength, u' ');
    s.CurrentId.clear();

    const bool copy = bool(flags.CopyRouteMode);
    if (copy) {
      const CodeList& l = shownList();
      QString selected;
      if (hasSelectedEntry(l)) selected = l.rows[size_t(l.selectedRow - 1)].cells.value(l.col);
      if (windows().showIdentifier)
        windows().showIdentifier(selected);
      else
        s.DialogCancelled = basic::True;
    } else if (windows().showNewId) {
      windows().showNewId();
    } else {
      s.DialogCancelled = basic::True;
    }
    if (s.DialogCancelled) return;

    if (list == kDestinationList && s.CurrentId.left(6) != QStringLiteral("000000")) s.DestColumnLength = 10;
    CodeList& l = project::codeLists().lists.at(size_t(list));
    l.rows.push_back(ListRow{rowCells(list, s.CurrentId), false});
    rowAdded = true;
    project::ListChanged(list);
    if (list == kDestinationList && s.RouteColumnShown) colourNewRow(list);
    selectCode(list, s.CurrentId);
    if (copy) return;

    if (s.NewDestinationPending) {
      {
        ui::HourglassGuard hourglass;
        progress::startProgress(langStrOLE("generatingsigns"), 0,
                                basic::toInt16(int32_t(s.MaxSigns) * int32_t(s.MaxPages)));
        progressShown = true;
        s.bNewRoute = basic::True;
        if (windows().regenerateRoute) windows().regenerateRoute(s.CurrentId);
        s.bNewRoute = basic::False;
        content::saveRouteFile(s.CurrentId);
      }
      ui::restoreNormalPointer();
      progress::endProgress();
      progressShown = false;
      s.NewDestinationPending = basic::False;
      if (windows().showPreview) cmdPreview_Click();
    }
  });
  // Whatever the way out: no render flag left set, no progress window left
  // open, no row without its file, and the next New is no copy.
  s.bNewRoute = basic::False;
  if (progressShown) progress::endProgress();
  if (rowAdded) dropRowWithoutFile(list, s.CurrentId);
  if (s.OskaMode) oska::LoadRouteNumberColours();
  flags.CopyRouteMode = basic::False;
  updateMenus();
}

void cmdEdit_Click() {
  core::EditorState& s = core::state();
  const int list = s.CurrentList;
  std::optional<ListRow> takenOut;  // the row while the dialog runs
  trap(QStringLiteral("DESTLIST/cmdEdit : "), [&] {
    CodeList& l = shownList();
    if (l.rows.empty()) {
      if (list != kAvlList) {
        cmdNew_Click();
      } else {
        ui::msgBox(langStrOLE("nostops"), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Tibro"));
      }
      return;
    }
    if (!hasSelectedEntry(l)) return;
    l.col = 0;
    const int row = l.selectedRow;
    const QString code = l.rows[size_t(row - 1)].cells.value(0);
    s.CurrentId = code;
    if (!core::idFileMissing(code)) {
      ui::HourglassGuard hourglass;
      if (!content::loadRouteFile(basic::kTrue, code)) return;
    } else {
      core::ResetRouteData();
    }
    const uint32_t colour = destlists::GridRowColor(list, row);
    takenOut = l.rows[size_t(row - 1)];
    removeRow(list, row);

    const int result = windows().showIdentifier ? windows().showIdentifier(code) : int(QDialog::Rejected);
    const bool accepted = result == QDialog::Accepted && !s.DialogCancelled;
    ListRow back = *takenOut;
    QString selectAs = code;
    if (accepted) {
      passOver([&] { back.cells = rowCells(list, s.CurrentId); });
      selectAs = s.CurrentId;
    }
    passOver([&] {
      shownList().rows.push_back(back);
      takenOut.reset();
      project::ListChanged(list);
      destlists::FlexGridRowColor(list, int(shownList().rows.size()), colour);
    });
    passOver([&] { selectCode(list, selectAs); });

    if (accepted && IDENTIFY::dialogFlags().EditSignsRequested) {
      ui::HourglassGuard hourglass;
      if (windows().openDesigner) windows().openDesigner(firstFittedSign());
    }
  });
  // A failure while the dialog had the row must not lose it.
  if (takenOut) {
    shownList().rows.push_back(*takenOut);
    project::ListChanged(list);
  }
}

void cmdDelete_Click() {
  DelCode(0);
  // Also after No: the list is what the colours are read from.
  if (core::state().OskaMode) oska::LoadRouteNumberColours();
}

int16_t DelCode(int16_t mode) {
  core::EditorState& s = core::state();
  int16_t result = 1;
  trap(QStringLiteral("DESTLIST/cmdDelete : "), [&] {
    s.Modified = basic::True;
    core::WriteCorSetting(QStringLiteral("System"), QStringLiteral("Modified"), QStringLiteral("True"));
    const CodeList& l = shownList();
    if (!hasSelectedEntry(l)) return;
    const ui::Result answer = ui::msgBox(langStrOLE(mode == 0 ? "areyou" : "areyou1"), ui::Buttons::YesNo,
                                         ui::Icon::Question, QStringLiteral("Tibro"));
    if (answer != ui::Result::Yes) return;
    const int list = s.CurrentList;
    const int row = l.selectedRow;
    s.CurrentId = selectedCodeTrimmed(l);
    // Exactly this entry's file: the code goes into no file pattern.
    const std::filesystem::path file = basic::namedFile(core::routeFileName(s.CurrentId));
    removeRow(list, row);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && !std::filesystem::remove(file, ec))
      basic::throwFileError(ec, file);
    updateMenus();
    result = 0;
  });
  return result;
}

void cmdPreview_Click() {
  core::EditorState& s = core::state();
  trap(QStringLiteral("DESTLIST/cmdPreview : "), [&] {
    std::optional<ui::HourglassGuard> hourglass;
    const int list = s.CurrentList;
    CodeList& l = shownList();
    if (!hasSelectedEntry(l)) return;
    project::SelectGridRow(list, l.selectedRow);
    s.CurrentId = selectedCodeTrimmed(l);
    if (UTILS::IsZeroNumber(s.CurrentId)) return;
    if (core::idFileMissing(s.CurrentId)) return;
    hourglass.emplace();
    if (content::loadRouteFile(basic::kFalse, s.CurrentId)) {
      content::howManyPages();
      if (windows().showPreview) windows().showPreview();
    }
  });
}

bool SetRowCode(int16_t row, const QString& code) {
  const core::EditorState& s = core::state();
  const int list = s.CurrentList;
  CodeList& l = shownList();
  if (row < 1 || row > int(l.rows.size())) throw basic::BasicError(basic::kSubscriptOutOfRange);
  QStringList& cells = l.rows[size_t(row - 1)].cells;
  cells[0] = code;
  if (list == kDestinationList && s.RouteColumnShown) {
    cells[1] = code.mid(2, 4);
    cells[2] = code.right(s.DestColumnLength);
  } else {
    cells[2] = code;
  }
  project::ListChanged(list);
  return true;
}

QString GetSelectedCode() {
  const CodeList& l = shownList();
  if (!hasSelectedEntry(l)) {
    ui::msgBox(langStrOLE("firstsel2"), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Tibro"));
    return QString();
  }
  return selectedCodeTrimmed(l);
}

}  // namespace entry
