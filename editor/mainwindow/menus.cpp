/*
 * Decides what the main window's menus and buttons say, which of them are shown and enabled, and
 * what a click on them does, without touching a widget. One constant table describes the items.
 * UpdateMenus works the enable flags out from the editor's state and then masks them with the
 * commands that are set; languageCaptions works out texts and visibility, which
 * SetLanguageCaptions hands to the observer. run() carries a click to a hook in commands(), the
 * window hooks or the list commands, or to a handler here. These hooks and core::state() are
 * shared, so the flags must be worked out again after either changes.
 */
#include "menus.h"

#include "basic.h"
#include "codelists.h"
#include "destlists.h"
#include "language.h"
#include "colourcorrectionfile.h"
#include "mainsupport.h"
#include "oskaproject.h"
#include "projectopen.h"
#include "settings.h"
#include "state.h"
#include "windowhooks.h"

#include <filesystem>
#include <limits>

namespace menus {

namespace {

using S = Shown;
// One past the last item, so it can never be mistaken for a real menu. Buttons and switches carry
// it as well as the menus themselves.
constexpr Item kNoMenu = kItemCount;

// info() uses the item's value as the index, so the rows must stand in the order of the Item
// values. A menu's row also comes before those of its items, because the menu bar is built in a
// single walk. A null key means that the text given here is the caption in every language.
constexpr std::array<ItemInfo, kItemCount> kItems = {{
    {mnuFile, "mnuFile", "&File", "file", kNoMenu, S::Always},
    {mnuSelectProject, "mnuSelectProject", "Sélectionner &projet ", nullptr, mnuFile, S::OnlyInOperatorMode},
    {mnuNewItem, "mnuNewItem", "New Item", nullptr, mnuFile, S::Never},
    {mnuNewProject, "mnuNewProject", "&Nouveau projet ", nullptr, mnuFile, S::OnlyInOperatorMode},
    {mnuNewCentre, "mnuNewCentre", "Nouveau &Centre bus", nullptr, mnuFile, S::OnlyInOperatorMode},
    {mnuNewSpecialLines, "mnuNewSpecialLines", "Nouvelle Ligne spéciale", nullptr, mnuFile, S::Never},
    {mnuNewSpecialMissions, "mnuNewSpecialMissions", "Nouvelle Mission spéciale", nullptr, mnuFile, S::Never},
    {mnuCreateFontLib, "mnuCreateFontLib", "Nouveau dossier polices  (fontlib.bin) ", nullptr, mnuFile,
     S::OnlyInOperatorMode},
    {mnuDefaults, "mnuDefaults", "Éditer paramètres par défaut", nullptr, mnuFile, S::OnlyInOperatorMode},
    {mnuNewList, "mnuNewList", "&New", "new", mnuFile, S::NotInOperatorMode},
    {mnuFileLoad, "mnuFileLoad", "Loa&d", "load", mnuFile, S::NotInOperatorMode},
    {mnuFileSave, "mnuFileSave", "&Save File", "filesave", mnuFile, S::Always},
    {mnuFileSaveAs, "mnuFileSaveAs", "File Save &As", "filesaveas", mnuFile, S::Always},
    {mnuFileTransfer, "mnuFileTransfer", "&Transfer File", "filetransfer", mnuFile, S::NotInOperatorMode},
    {mnuLoadFirmware, "mnuLoadFirmware", "Load &Firmware", "LoadFirmWare", mnuFile, S::NotInOperatorMode},
    {mnuFilePrinter, "mnuFilePrinter", "&Print", "print", mnuFile, S::Always},
    {mnuPrintSetup, "mnuPrintSetup", "Print &Setup", "printset", mnuFile, S::Always},
    {mnuFileRegen, "mnuFileRegen", "&Regenerate", "regen", mnuFile, S::Always},
    {mnuRegenErrors, "mnuRegenErrors", "Regen. &Errors", "regenerr2", mnuFile, S::Always},
    {mnuViewRegLock, "mnuViewRegLock", "&ViewRegenLock", "viewreglock", mnuFile, S::Always},
    {mnuLanguage, "mnuLanguage", "&Language", "lang", mnuFile, S::NotInOperatorMode},
    {mnuExit, "mnuExit", "E&xit", "exit", mnuFile, S::Always},
    {mnuOptions, "mnuOptions", "&Options", "options", kNoMenu, S::Always},
    {mnuSignEdit, "mnuSignEdit", "&Sign config.", "signconf", mnuOptions, S::Always},
    {mnuConsoleConfig, "mnuConsoleConfig", "&Console config.", "consoleconf", mnuOptions, S::NotInOperatorMode},
    {mnuConsoleEdit, "mnuConsoleEdit", "C&onsole Edit", "consoleedit", mnuOptions, S::NotInOperatorMode},
    {mnuFontEdit, "mnuFontEdit", "&Fonts", "fonts", mnuOptions, S::NotInOperatorMode},
    {mnuOptionsEditLEDs, "mnuOptionsEditLEDs", "&Edit LEDs", "advert", mnuOptions, S::NotInOperatorMode},
    {mnuConfiguration, "mnuConfiguration", "Configuration", "config", mnuOptions, S::Always},
    {mnuConvert, "mnuConvert", "&Route", "route1", kNoMenu, S::Always},
    {mnuCopyRoute, "mnuCopyRoute", "&Copy", "copy", mnuConvert, S::Always},
    {mnuRouteInsert, "mnuRouteInsert", "&Insert Code", "insertcode", mnuConvert, S::Always},
    {mnuDeleteCode, "mnuDeleteCode", "&Delete Code", "deletecode", mnuConvert, S::Always},
    {mnuFind, "mnuFind", "&Find", "find", mnuConvert, S::Always},
    {mnuConvertAction1, "mnuConvertAction_1", "&Translate", "conv1", mnuConvert, S::Always},
    {mnuConvertAction2, "mnuConvertAction_2", "&Out To Return", "conv2", mnuConvert, S::Always},
    {mnuHelp, "mnuHelp", "&Help", "help", kNoMenu, S::Always},
    {mnuHelpAbout, "mnuHelpAbout", "&About", "about", mnuHelp, S::Always},
    {cmdEdit, "cmdEdit", "E&dit", "edit1", kNoMenu, S::Always},
    {cmdNew, "cmdNew", "&New", "nEw", kNoMenu, S::Always},
    {cmdDelete, "cmdDelete", "&Delete", "delete1", kNoMenu, S::Always},
    {cmdPreview, "cmdPreview", "&Preview", "preview1", kNoMenu, S::Always},
    {opDestInfo0, "opDestInfo_0", "De&stination", "destination", kNoMenu, S::Always},
    {opDestInfo1, "opDestInfo_1", "&Information", "information", kNoMenu, S::Always},
    {opDestInfo2, "opDestInfo_2", "&AVL", "avl1", kNoMenu, S::Always},
}};

// Each entry names the item that the line follows; the menu bar adds the line right after that
// item's action.
constexpr std::array<Separator, 9> kSeparators = {{
    {mnuFileLoad, S::Always},                 // mnuSep6
    {mnuFileTransfer, S::NotInOperatorMode},  // mnuSep4
    {mnuLoadFirmware, S::NotInOperatorMode},  // mnuSep5
    {mnuPrintSetup, S::Always},               // mnuFileSep3
    {mnuViewRegLock, S::NotInOperatorMode},   // mnuFileSep1
    {mnuLanguage, S::Always},                 // mnuFileSep2
    {mnuCopyRoute, S::Always},                // mnuRouteGap1
    {mnuDeleteCode, S::Always},               // mnuRouteGap2
    {mnuFind, S::Always},                     // mnuRouteGap3
}};

// Empty while no window shows the captions; SetLanguageCaptions then skips the call and does the
// rest of its work.
std::function<void(const Captions&)>& captionObserver() {
  static std::function<void(const Captions&)> observer;
  return observer;
}

const QString kSetup = QStringLiteral("setup");

// A [setup] key as ReadAppSettingInt reads it. A number beyond 16 bits
// counts as the nearest 16-bit one, so that a stray value in tibro.ini
// gives the menus its plain meaning rather than an error in the middle
// of every command that updates them.
int setupInt(const QString& key) {
  // Once the number has failed to read, only its sign matters: 40000 gives 32767 and -40000 gives
  // -32768. ContainerFileEnable=40000 is thus still above 0 and turns Save As off, as 1 would.
  try {
    return core::ReadAppSettingInt(kSetup, key);
  } catch (const basic::BasicError&) {
    return core::ReadAppSetting(kSetup, key).trimmed().startsWith(u'-') ? std::numeric_limits<int16_t>::min()
                                                                         : std::numeric_limits<int16_t>::max();
  }
}

// The error_code form answers false for a missing file or an unreadable folder, where the other
// form could throw in the middle of a menu update. The name is appended as it is, so DataFolder
// has to end with its own separator.
bool fileInDataFolder(const QString& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(basic::namedFile(core::state().DataFolder + name), ec);
}

bool shownIn(Shown shown, bool operatorMode) {
  switch (shown) {
    case Shown::Always:
      return true;
    case Shown::NotInOperatorMode:
      return !operatorMode;
    case Shown::OnlyInOperatorMode:
      return operatorMode;
    case Shown::Never:
      return false;
  }
  return false;
}

// The caption of a key whose text may be missing from the language file:
// the library then gives a text holding the key itself.
QString optionalText(const char* key) {
  const QString text = LANGUAGE::langStrOLE(key);
  return text.contains(QLatin1String(key)) ? QString() : text;
}

// The rules of UpdateMenus in their order, a later one overriding an
// earlier one.
ItemFlags menuRules(bool configured) {
  // Works on the state as it is at the call and changes nothing. The order of the statements is
  // part of the result: some rules copy a flag set by an earlier one, and the view-only and
  // read-only rules must come after those they override.
  const core::EditorState& s = core::state();
  const project::CodeLists& lists = project::codeLists();
  ItemFlags on;
  // Items that no rule below mentions, such as Exit, Help, Load and the list switches, stay on.
  on.fill(true);

  // 1. Entries in the list shown, and in any of the three.
  const bool loaded = bool(s.ListsLoaded);
  // A list number outside the array falls back to list 0. This covers a negative one as well,
  // since -1 turns into a huge value as size_t.
  const size_t shown = size_t(s.CurrentList) < lists.lists.size() ? size_t(s.CurrentList) : 0;
  // Rows count only once the lists are loaded; until then the list is treated as empty, whatever
  // it holds.
  const bool entries = loaded && !lists.lists[shown].rows.empty();
  bool anyEntries = false;
  for (const project::CodeList& l : lists.lists) anyEntries = anyEntries || !l.rows.empty();
  // Same condition as for the list shown. If list 0 is shown and empty while list 1 has rows,
  // `entries` is false and `anyEntries` true: Edit is off, but Print is on.
  anyEntries = anyEntries && loaded;
  const bool signsAndEntries = configured && anyEntries;

  // 2.
  on[cmdEdit] = on[mnuConfiguration] = on[cmdDelete] = on[cmdPreview] = configured && entries;
  // New needs neither entries nor a configured sign, otherwise the first entry could not be added
  // to an empty list.
  on[cmdNew] = loaded;
  // 3. The operator mode also looks at the project tree's node; that mode
  // comes with its tree.
  on[mnuFileSave] = s.OskaMode ? configured && entries && !oska::specialNodeSelected() : signsAndEntries;
  // 4.
  on[mnuFileSaveAs] = setupInt(QStringLiteral("ContainerFileEnable")) > 0 ? false : on[mnuFileSave];
  // Copied here, before rule 10, so a read-only folder turns Save off but leaves Transfer as it
  // was.
  on[mnuFileTransfer] = on[mnuFileSave];
  // 5.
  on[mnuFilePrinter] = anyEntries;
  on[mnuOptionsEditLEDs] = signsAndEntries;
  // 6. consoleConfigDisable turns Console config. off; Console Edit needs
  // consoleEditDisable present and 0.
  const int configDisable = setupInt(QStringLiteral("consoleConfigDisable"));
  // Both -1 and 0 leave Console config. on, while Console Edit accepts 0 alone. With both keys at
  // -1 the first is on and the second off; with both at 1 both are off.
  on[mnuConsoleConfig] = signsAndEntries && !(configDisable != -1 && configDisable != 0);
  on[mnuConsoleEdit] = signsAndEntries && setupInt(QStringLiteral("consoleEditDisable")) == 0;
  // 7.
  on[mnuFileRegen] = on[mnuViewRegLock] = on[mnuSignEdit] = on[mnuConvert] = on[mnuCopyRoute] = anyEntries;
  on[mnuOptions] = true;
  // Entries alone are not enough: without a log file in the data folder there are no errors to
  // show.
  on[mnuRegenErrors] = anyEntries && fileInDataFolder(QStringLiteral("REGENLOG.DAT"));
  // 8. The AVL list has no codes to insert or delete.
  on[mnuRouteInsert] = on[mnuDeleteCode] = !s.AvlListVisible;
  // 9.
  if (s.ViewOnly) {
    // Turning off the Route and Options menus takes their items along by way of usable(), even
    // where an item's own flag stays on, as with mnuCopyRoute. Preview and Print are not in the
    // list and keep what the earlier rules gave them.
    for (Item i : {mnuConvert, mnuOptions, mnuNewList, mnuFileRegen, mnuRegenErrors, mnuViewRegLock,
                   mnuOptionsEditLEDs, cmdDelete, cmdEdit, cmdNew}) {
      on[i] = false;
    }
  }
  // 10. A read-only folder cannot take the database.
  if (s.DataReadOnly) on[mnuFileSave] = on[mnuFileSaveAs] = false;
  // The operator items that need an open project.
  on[mnuNewCentre] = on[mnuCreateFontLib] = !content::OskaProjectFolder().isEmpty();
  // 11.
  on[mnuLoadFirmware] =
      core::ReadAppSetting(kSetup, QStringLiteral("OldKvGui")).toLower() != QLatin1String("true");
  return on;
}

}  // namespace

const std::array<ItemInfo, kItemCount>& items() { return kItems; }
// at() throws for a value outside the table, so kNoMenu must not be passed on as if it were an
// item.
const ItemInfo& info(Item item) { return kItems.at(size_t(item)); }
const std::array<Separator, 9>& separators() { return kSeparators; }

// The one set of hooks for the whole program, made at the first call. Callers get a reference, so
// a hook set later is seen by the next click and the next UpdateMenus.
Commands& commands() {
  static Commands c;
  return c;
}

// Tells whether a click would have something to run. The cases mirror those of run(), so an item
// added there needs its hook tested here, or it stays enabled with nothing behind it. Where run()
// calls a handler of this file, the hook tested is the one that the handler uses, for example
// showFontEditor for mnuFontEdit.
bool commandSet(Item item) {
  const Commands& c = commands();
  const destlists::ListCommands& lists = destlists::listCommands();
  switch (item) {
    case mnuNewList: return bool(c.mnuNewList_Click);
    case mnuFileSave: return bool(c.mnuFileSave_Click);
    case mnuFileSaveAs: return bool(c.mnuFileSaveAs_Click);
    case mnuFileTransfer: return bool(c.mnuFileTransfer_Click);
    case mnuLoadFirmware: return bool(c.mnuLoadFirmware_Click);
    case mnuFilePrinter: return bool(c.mnuFilePrinter_Click);
    case mnuPrintSetup: return bool(c.mnuPrintSetup_Click);
    case mnuFileRegen: return bool(project::windowHooks().mnuFileRegen_Click);
    case mnuRegenErrors: return bool(project::windowHooks().showRegenErrors);
    case mnuViewRegLock: return bool(c.mnuViewRegLock_Click);
    case mnuLanguage: return bool(c.showLanguage);
    case mnuSignEdit: return bool(c.mnuSignEdit_Click);
    case mnuConsoleConfig: return bool(c.mnuConsoleConfig_Click);
    case mnuConsoleEdit: return bool(c.mnuConsoleEdit_Click);
    case mnuFontEdit: return bool(c.showFontEditor);
    case mnuOptionsEditLEDs: return bool(c.showAdvertConverter);
    case mnuConfiguration: return bool(c.showDatabaseOptions);
    case mnuCopyRoute: return bool(c.mnuCopyRoute_Click);
    case mnuRouteInsert: return bool(c.mnuRouteInsert_Click);
    case mnuDeleteCode: return bool(c.mnuDeleteCode_Click);
    case mnuFind: return bool(c.showFind);
    case mnuConvertAction1:
    case mnuConvertAction2: return bool(c.mnuConvertAction_Click);
    case mnuHelpAbout: return bool(c.showAbout);
    case cmdEdit: return bool(lists.cmdEdit_Click);
    case cmdNew: return bool(c.cmdNew_Click);
    case cmdDelete: return bool(lists.cmdDelete_Click);
    case cmdPreview: return bool(c.cmdPreview_Click);
    // The operator project mode's commands run only in that mode; the
    // hidden items have none.
    case mnuSelectProject:
    case mnuNewProject:
    case mnuNewCentre:
    case mnuCreateFontLib: return bool(core::state().OskaMode);
    case mnuDefaults: return core::state().OskaMode && bool(c.mnuDefaults_Click);
    case mnuNewItem:
    case mnuNewSpecialLines:
    case mnuNewSpecialMissions: return false;
    // Left for this are the menus themselves, the list switches, Exit, which the window handles,
    // and Load, whose handler needs no hook.
    default: return true;
  }
}

ItemFlags UpdateMenus(bool configured) {
  ItemFlags on = menuRules(configured);
  // The mask can turn an item off but never on. With entries and a configured sign the rules allow
  // Preview, yet it stays off while cmdPreview_Click is not set.
  for (int i = 0; i < kItemCount; ++i) on[size_t(i)] = on[size_t(i)] && commandSet(Item(i));
  return on;
}

// An item's own flag says nothing about its menu, so both are asked. One level is enough because a
// menu has kNoMenu as its own menu. In view-only mode mnuCopyRoute may be on, but mnuConvert is
// off, so the answer is false.
bool usable(const ItemFlags& enabled, Item item) {
  const Item menu = info(item).menu;
  return enabled[size_t(item)] && (menu == kNoMenu || enabled[size_t(menu)]);
}

// Only builds and returns the captions; SetLanguageCaptions is what puts them to use.
Captions languageCaptions() {
  const core::EditorState& s = core::state();
  const bool operatorMode = bool(s.OskaMode);
  Captions c;
  for (const ItemInfo& it : kItems) {
    c.shown[size_t(it.item)] = shownIn(it.shown, operatorMode);
    c.text[size_t(it.item)] = it.key ? LANGUAGE::langStrOLE(it.key) : QString::fromUtf8(it.design);
  }
  // Must follow the loop, which has just given these two buttons their texts from the language
  // file.
  if (operatorMode) {
    c.text[cmdEdit] = QStringLiteral("Éditer Pupitre");
    c.text[cmdPreview] = QStringLiteral("Visualiser et Éditer Afficheurs");
  }
  // Translate and Out To Return exist only where tibro.ini names their
  // conversions; a language without their texts leaves them blank.
  c.shown[mnuConvertAction1] = !core::ReadAppSetting(QStringLiteral("convert"), QStringLiteral("conv1")).isEmpty();
  // Replaces the visibility from the table, where both conversions are marked Always.
  c.shown[mnuConvertAction2] = !core::ReadAppSetting(QStringLiteral("convert"), QStringLiteral("conv2")).isEmpty();
  c.text[mnuConvertAction1] = optionalText("conv1");
  c.text[mnuConvertAction2] = optionalText("conv2");
  return c;
}

// Replaces the observer before it; an empty function removes it. The new one is not called at
// once, so it has nothing to show until the next SetLanguageCaptions, and a window needs captions
// of its own until then.
void setCaptionObserver(std::function<void(const Captions&)> observer) { captionObserver() = std::move(observer); }

void SetLanguageCaptions() {
  const Captions captions = languageCaptions();
  if (captionObserver()) captionObserver()(captions);
  core::EditorState& s = core::state();
  // Set before the UpdateCaption hook runs, so that the hook finds the name in the new language.
  // With lists loaded, the project's own name is kept.
  if (!s.ListsLoaded) s.ProjectDbName = LANGUAGE::langStrOLE("nolist");
  project::callHook(project::windowHooks().UpdateCaption);
  project::SetupGrids(false);
}

// The Destination list is chosen before the load, so FileLoad starts with that list as the one
// shown. A hook that is set replaces the choice made by destlists; the two never both run.
void mnuFileLoad_Click() {
  if (commands().opDestInfo_Click) {
    commands().opDestInfo_Click(project::DestinationList);
  } else {
    destlists::opDestInfo_Click(project::DestinationList);
  }
  project::FileLoad();
}

void mnuConfiguration_Click() {
  core::EditorState& s = core::state();
  // The dialog may change the options whatever button ends it.
  s.Modified = basic::True;
  core::WriteCorSetting(QStringLiteral("System"), QStringLiteral("Modified"), QStringLiteral("True"));
  project::callHook(project::windowHooks().UpdateMenus, bool(project::anySignConfigured()));
  project::callHook(commands().showDatabaseOptions);
  // Looked at after the dialog hook has returned, so a reload that became due while it ran is done
  // here.
  if (s.ReloadPending) project::FileLoad();
}

void mnuFontEdit_Click() {
  project::callHook(commands().showFontEditor);
  // Set after each visit to the font editor, whether or not a font was altered, as no result is
  // asked for.
  core::state().FontsChanged = basic::True;
}

void mnuOptionsEditLEDs_Click() { project::callHook(commands().showAdvertConverter); }

void mnuFind_Click() { project::callHook(commands().showFind); }

void mnuHelpAbout_Click() { project::callHook(commands().showAbout); }

void mnuLanguage_Click() {
  core::EditorState& s = core::state();
  // Only a new language clears the flag.
  s.DialogCancelled = basic::True;
  project::callHook(commands().showLanguage);
  if (s.DialogCancelled) return;
  SetLanguageCaptions();
  // SetLanguageCaptions has set the grids up again, so the selection is put back on row 1 of the
  // current list, not on the row selected before.
  project::SelectGridRow(s.CurrentList, 1);
}

// Does not look at the enable flags: a caller other than a greyed-out Qt control has to ask
// usable() first. Items without a case, such as the menus and Exit, do nothing.
void run(Item item) {
  const Commands& c = commands();
  using project::callHook;
  switch (item) {
    case mnuNewList: callHook(c.mnuNewList_Click); break;
    case mnuFileLoad: mnuFileLoad_Click(); break;
    case mnuFileSave: callHook(c.mnuFileSave_Click); break;
    case mnuFileSaveAs: callHook(c.mnuFileSaveAs_Click); break;
    case mnuFileTransfer: callHook(c.mnuFileTransfer_Click); break;
    case mnuLoadFirmware: callHook(c.mnuLoadFirmware_Click); break;
    case mnuFilePrinter: callHook(c.mnuFilePrinter_Click); break;
    case mnuPrintSetup: callHook(c.mnuPrintSetup_Click); break;
    case mnuFileRegen: callHook(project::windowHooks().mnuFileRegen_Click); break;
    case mnuRegenErrors: project::checkRegenLog(); break;
    case mnuViewRegLock: callHook(c.mnuViewRegLock_Click); break;
    case mnuLanguage: mnuLanguage_Click(); break;
    case mnuSignEdit: callHook(c.mnuSignEdit_Click); break;
    case mnuConsoleConfig: callHook(c.mnuConsoleConfig_Click); break;
    case mnuConsoleEdit: callHook(c.mnuConsoleEdit_Click); break;
    case mnuFontEdit: mnuFontEdit_Click(); break;
    case mnuOptionsEditLEDs: mnuOptionsEditLEDs_Click(); break;
    case mnuConfiguration: mnuConfiguration_Click(); break;
    case mnuCopyRoute: callHook(c.mnuCopyRoute_Click); break;
    case mnuRouteInsert: callHook(c.mnuRouteInsert_Click); break;
    case mnuDeleteCode: callHook(c.mnuDeleteCode_Click); break;
    case mnuFind: mnuFind_Click(); break;
    // One hook serves both conversions; the number passed, 1 or 2, tells it which was clicked.
    case mnuConvertAction1: callHook(c.mnuConvertAction_Click, 1); break;
    case mnuConvertAction2: callHook(c.mnuConvertAction_Click, 2); break;
    case mnuHelpAbout: mnuHelpAbout_Click(); break;
    case cmdEdit: callHook(destlists::listCommands().cmdEdit_Click); break;
    case cmdNew: callHook(c.cmdNew_Click); break;
    case cmdDelete: callHook(destlists::listCommands().cmdDelete_Click); break;
    case cmdPreview: callHook(c.cmdPreview_Click); break;
    default: break;
  }
  // The operator items fall through the switch above and are run from here on. No item has a case
  // in both switches, so a click never runs two commands. The mode is read after the first switch,
  // and outside it these items do nothing, in line with commandSet.
  if (!core::state().OskaMode) return;
  switch (item) {
    case mnuSelectProject: oska::mnuSelectProject_Click(); break;
    case mnuNewProject: oska::mnuNewProject_Click(); break;
    case mnuNewCentre: oska::mnuNewCentre_Click(); break;
    case mnuCreateFontLib: oska::mnuCreateFontLib_Click(); break;
    case mnuDefaults: callHook(c.mnuDefaults_Click); break;
    default: break;
  }
}

}  // namespace menus
