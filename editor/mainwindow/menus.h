#pragma once
// The main window's menus, command buttons and list switches as plain code:
// what each one is called (its caption from the language texts), whether it
// is shown, when it is enabled (UpdateMenus) and what it runs. The window
// (menubar.h) makes a QAction or QPushButton for each item and applies what
// these routines give; the tests drive them without widgets.
//
// A command whose window belongs elsewhere runs one settable function of
// commands(); while that function is unset its item stays disabled, so the
// user never reaches a command that would do nothing.
#include <QString>

#include <array>
#include <functional>

namespace menus {

enum Item : int {
  // File
  mnuFile,
  mnuSelectProject,  // the operator project mode's items: hidden here
  mnuNewItem,
  mnuNewProject,
  mnuNewCentre,
  mnuNewSpecialLines,
  mnuNewSpecialMissions,
  mnuCreateFontLib,
  mnuDefaults,
  mnuNewList,
  mnuFileLoad,
  mnuFileSave,
  mnuFileSaveAs,
  mnuFileTransfer,
  mnuLoadFirmware,
  mnuFilePrinter,
  mnuPrintSetup,
  mnuFileRegen,
  mnuRegenErrors,
  mnuViewRegLock,
  mnuLanguage,
  mnuExit,
  // Options
  mnuOptions,
  mnuSignEdit,
  mnuConsoleConfig,
  mnuConsoleEdit,
  mnuFontEdit,
  mnuOptionsEditLEDs,
  mnuConfiguration,
  // Route
  mnuConvert,
  mnuCopyRoute,
  mnuRouteInsert,
  mnuDeleteCode,
  mnuFind,
  mnuConvertAction1,  // Translate
  mnuConvertAction2,  // Out To Return
  // Help
  mnuHelp,
  mnuHelpAbout,
  // The buttons of frCommands and the list switches of frInfoDest.
  cmdEdit,
  cmdNew,
  cmdDelete,
  cmdPreview,
  opDestInfo0,
  opDestInfo1,
  opDestInfo2,
  kItemCount
};

enum class Shown { Always, NotInOperatorMode, OnlyInOperatorMode, Never };

struct ItemInfo {
  Item item;
  const char* name;    // the object name of its action or button
  const char* design;  // the caption as designed
  const char* key;     // the language key of its caption; nullptr: the design caption stays
  Item menu;           // the menu it lies in; kItemCount for a menu, a button or a switch
  Shown shown;
};

// Every item in menu order (index = Item).
const std::array<ItemInfo, kItemCount>& items();
const ItemInfo& info(Item item);

// Menu items that a separator follows, with the separator's visibility.
struct Separator {
  Item after;
  Shown shown;
};
const std::array<Separator, 9>& separators();

// The commands that other windows carry out. The window's owner (or a test)
// sets them; an unset one disables its item.
struct Commands {
  // Turns the list switch opDestInfo(index) on, its button with it; while
  // unset, the list switch runs alone.
  std::function<void(int index)> opDestInfo_Click;
  // File
  std::function<void()> mnuNewList_Click;       // a new project
  std::function<void()> mnuFileSave_Click;      // the controller database
  std::function<void()> mnuFileSaveAs_Click;    // the same under another name
  std::function<void()> mnuFileTransfer_Click;  // to the vehicle
  std::function<void()> mnuLoadFirmware_Click;
  std::function<void()> mnuFilePrinter_Click;
  std::function<void()> mnuPrintSetup_Click;
  std::function<void()> mnuViewRegLock_Click;
  // Options
  std::function<void()> mnuSignEdit_Click;       // the sign configuration editor
  std::function<void()> mnuConsoleConfig_Click;  // the console profiles
  std::function<void()> mnuConsoleEdit_Click;    // the raw console parameters
  // The windows that this window's own commands open.
  std::function<void()> showDatabaseOptions;  // frmDatabaseOptions, modal; its OK sets ReloadPending
  std::function<void()> showFontEditor;       // frmFontEd, modeless
  std::function<void()> showAdvertConverter;  // frmEdled, modeless
  std::function<void()> showFind;             // frmFind, modal
  std::function<void()> showAbout;            // frmSplash as the About box, modal
  // frmLanguage, modal: DialogCancelled False when a new language was set.
  std::function<void()> showLanguage;
  // Route
  std::function<void()> mnuCopyRoute_Click;
  std::function<void()> mnuRouteInsert_Click;
  std::function<void()> mnuDeleteCode_Click;
  std::function<void(int index)> mnuConvertAction_Click;  // 1 Translate, 2 Out To Return
  // Buttons. Edit and Delete are the lists' commands
  // (destlists::listCommands()), which a double-click and the Delete key run.
  std::function<void()> cmdNew_Click;
  std::function<void()> cmdPreview_Click;
  // The operator project mode's defaults dialog, modal.
  std::function<void()> mnuDefaults_Click;
};
Commands& commands();

// Whether the command behind `item` can run (its function is set). Menus,
// Load, Exit and the switches always can; the operator project mode's
// items never do here.
bool commandSet(Item item);

// Enabled or shown, by Item.
using ItemFlags = std::array<bool, kItemCount>;

// The enable state of every item after UpdateMenus(configured): the rules
// on the editor state, the lists, the project's files and tibro.ini, and
// then every item whose command is unset disabled.
ItemFlags UpdateMenus(bool configured);
// An item the user can reach: it and its menu enabled.
bool usable(const ItemFlags& enabled, Item item);

// Every item's caption in the current language and whether it is shown.
struct Captions {
  std::array<QString, kItemCount> text;
  ItemFlags shown{};
};
Captions languageCaptions();

// SetLanguageCaptions: the captions go to the window (the observer), the
// title follows (the text of "nolist" as the project name while no project
// is open) and the lists' titles are set again, their entries kept.
void SetLanguageCaptions();
void setCaptionObserver(std::function<void(const Captions&)> observer);

// The commands of the menus that this window carries out itself.
void mnuFileLoad_Click();       // the Destination list, then a project opened
void mnuConfiguration_Click();  // the configuration dialog; the project counts as modified
void mnuFontEdit_Click();       // the font editor; the designer reloads the metrics
void mnuOptionsEditLEDs_Click();
void mnuFind_Click();
void mnuHelpAbout_Click();
void mnuLanguage_Click();  // a new language: new captions and row 1 selected

// Runs the command of `item` (a menu item's click or a button's); an unset
// one does nothing. Exit is the window's own (it closes the window).
void run(Item item);

}  // namespace menus
