/*
 * Keeps the behaviour of the three code lists apart from any widget: it works on the shared list
 * data and the editor state, and reports sizes in twips. Changes that the views must show are
 * announced through project::ListChanged, with a list's index, or -1 for all of them. Edit and
 * Delete run through the hooks in listCommands(), so this code does not depend on who carries them
 * out.
 */
#include "destlists.h"

#include "codelists.h"
#include "language.h"
#include "mainsupport.h"
#include "routecodes.h"
#include "state.h"
#include "windowhooks.h"

#include <cmath>

namespace destlists {

namespace {

// A bad index throws here; a negative one becomes a huge size_t and throws as well.
project::CodeList& listAt(int list) { return project::codeLists().lists.at(size_t(list)); }

}  // namespace

ListState& listState() {
  static ListState state;
  return state;
}

ListCommands& listCommands() {
  static ListCommands commands;
  return commands;
}

void FlexGridRowColor(int list, int row, uint32_t colour) {
  project::CodeList& l = listAt(list);
  // Rows - 1 is the last row; the title row takes no colour here either,
  // as its cells are fixed.
  if (row > int(l.rows.size()) || row < 1) return;
  // Grid rows count from 1 below the title row, the vector from 0: row 3 is rows[2].
  l.rows[size_t(row - 1)].shaded = colour == kButtonFace;
  project::ListChanged(list);
}

uint32_t GridRowColor(int list, int row) {
  const project::CodeList& l = listAt(list);
  if (row < 1 || row > int(l.rows.size())) return kGridBackground;
  return l.rows[size_t(row - 1)].shaded ? kButtonFace : kGridBackground;
}

int ListWidth(int list) {
  int width = 0;
  for (int w : listAt(list).widths) width += w;
  return width;
}

void opDestInfo_Click(int16_t index) {
  project::CodeLists& cl = project::codeLists();
  for (size_t i = 0; i < cl.lists.size(); ++i) cl.lists[i].hidden = int(i) != index;
  core::EditorState& s = core::state();
  s.AvlListVisible = index == project::AvlList;
  project::SelectGridRow(index, 1);
  s.CurrentList = index;
  core::setIdType(index);
  s.IdLength = index == project::InformationList ? s.MaxMsgIdDigits : int16_t(10);
  listState().IdStart = 1;
  // Comes after the hidden flags and the selection are set, because the views read both when they
  // are told.
  project::ListChanged(-1);
  project::callHook(project::windowHooks().UpdateMenus, bool(project::anySignConfigured()));
}

bool fgData_DblClick(int index) {
  const core::EditorState& s = core::state();
  if (s.ViewOnly || !s.ListsLoaded) return false;
  project::callHook(listCommands().cmdEdit_Click);
  return true;
}

bool fgData_KeyDown(int index, int keyCode, int shift) {
  if (keyCode != kDeleteKey) return false;
  if (listAt(index).rows.empty() || core::state().ViewOnly) return false;
  project::callHook(listCommands().cmdDelete_Click);
  return true;
}

QString CaptionText() {
  const core::EditorState& s = core::state();
  QString title = LANGUAGE::langStrOLE("tibrodl") + QStringLiteral(": ");
  if (s.ListsLoaded) {
    title += s.DataFolder + s.ProjectDbName;
  } else {
    title += LANGUAGE::langStrOLE("nolist");
  }
  return title;
}

std::optional<Layout> Form_Resize(int width, int height, bool minimised, int buttonFrameBottom) {
  if (minimised) return std::nullopt;
  Layout layout;
  layout.width = width < kMinWindowWidth ? kMinWindowWidth : width;
  // Keeps 800 twips below the button frame. With its bottom at 6000, a height of 6500 becomes
  // 6800, and the lists get 6800 - 1020 = 5780.
  layout.height = buttonFrameBottom + 800 > height ? buttonFrameBottom + 800 : height;
  layout.listHeight = layout.height - (kListTop + 900);
  layout.destListWidth = ListWidth(project::DestinationList);
  return layout;
}

// At 96 dpi, 7800 twips are 520 pixels.
int twipsToPixels(int twips, int dpi) { return int(std::lround(double(twips) * dpi / 1440.0)); }

// A dpi of 0 or less gives 0 instead of a division by zero.
int pixelsToTwips(int pixels, int dpi) { return dpi > 0 ? int(std::lround(double(pixels) * 1440.0 / dpi)) : 0; }

}  // namespace destlists
