#pragma once
// The destination lists of the main window as plain code over
// the lists' data (project::codeLists()): row colours, the list switch, the
// list events, the title and the window's layout in twips. The views
// (destlistview.h) show the data and call the events here; SetupGrids,
// SelectGridRow, ResetGridSelection and LoadLists are the data's own
// routines (codelists.h).
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace destlists {

// Row colours as the grid takes them: a system colour (the high bit set and
// the colour's index) or 0x00BBGGRR.
inline constexpr uint32_t kGridBackground = 0x80000005;  // the grid's background (window colour)
inline constexpr uint32_t kButtonFace = 0x8000000F;      // the system's button face

inline constexpr int kDeleteKey = 46;  // the key code of Delete

// The state of the lists that the main window keeps beside the editor's
// (CurrentList, IdMode, IdLength and AvlListVisible are core::state()'s).
struct ListState {
  int16_t IdStart = 1;  // where the code starts in a row's column 0
};
ListState& listState();

// The commands that the list events run; each is set by its owner and does
// nothing while unset.
struct ListCommands {
  std::function<void()> cmdEdit_Click;    // Edit
  std::function<void()> cmdDelete_Click;  // Delete
};
ListCommands& listCommands();

// Colours `row` of `list` (every column) with `colour`; a row beyond the
// last does nothing. The current cell and the selection stay as they were.
// The lists hold two colours: the button face and the grid's background,
// which any other colour is taken for.
void FlexGridRowColor(int list, int row, uint32_t colour);
// The background colour of a row's cells (kGridBackground or kButtonFace);
// a row beyond the last, or the title row, has the grid's background.
uint32_t GridRowColor(int list, int row);

// The list's width in twips: the sum of its column widths.
int ListWidth(int list);

// The list switch (opDestInfo_Click): shows list `index` and hides the
// other two, selects its row 1 (nothing when it has no entries), makes it
// CurrentList (IdMode, AvlListVisible with it), sets IdLength (10, or
// MaxMsgIdDigits for the Information list) and IdStart 1, and brings the
// menus up to date (UpdateMenus with anySignConfigured).
void opDestInfo_Click(int16_t index);

// A double-click on list `index`: Edit when the editor is not view-only and
// the lists are loaded. True when Edit was run.
bool fgData_DblClick(int index);
// A key press on list `index`: Delete (key code 46) on a list with entries
// in an editor that is not view-only runs Delete. True when it was run.
bool fgData_KeyDown(int index, int keyCode, int shift);

// The window's title (UpdateCaption): "tibrodl", ": ", then DataFolder and
// ProjectDbName while the lists are loaded, else the text of "nolist".
QString CaptionText();

// The window's Resize event, in twips. Nothing (nullopt) while minimised;
// otherwise the window's width and height as they must become and the
// lists' height and the Destination list's width.
struct Layout {
  int width = 0;
  int height = 0;
  int listHeight = 0;
  int destListWidth = 0;
};
inline constexpr int kListLeft = 120;  // the lists' place, twips
inline constexpr int kListTop = 120;
inline constexpr int kMinWindowWidth = 7800;
// The frames beside the lists (twips): the list switch right of the widest
// Destination list (5,600) with a gap of 120; the command buttons' frame
// under it, as wide.
inline constexpr int kSideFrameLeft = kListLeft + 5600 + 120;
inline constexpr int kSideFrameWidth = 1695;
inline constexpr int kSwitchTop = kListTop;
inline constexpr int kSwitchHeight = 1335;
inline constexpr int kCommandsTop = kSwitchTop + kSwitchHeight + 120;
std::optional<Layout> Form_Resize(int width, int height, bool minimised, int buttonFrameBottom);

// Twips as pixels at a logical DPI (15 twips a pixel at 96 dpi), rounded.
int twipsToPixels(int twips, int dpi);
int pixelsToTwips(int pixels, int dpi);

}  // namespace destlists
