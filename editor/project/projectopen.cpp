/*
 * Opens a project as one all-or-nothing change of the shared editor state. FileLoad takes a
 * Snapshot, gets the database from the dialog, from TargetDatabase or from a pending reload, and
 * lets openProject read the settings, the signs and the lists. Unless openProject returns true,
 * the snapshot is put back and the caption refreshed. Inside openProject the order matters: the
 * project's settings are opened before they are read, and the signs load before the lists.
 */
#include "projectopen.h"

#include "codelists.h"
#include "errorreport.h"
#include "jet.h"
#include "jetbridge.h"
#include "language.h"
#include "mainsupport.h"
#include "msgbox.h"
#include "settings.h"
#include "signconfig.h"
#include "signload.h"
#include "state.h"
#include "utils.h"
#include "windowhooks.h"

#include <sys/stat.h>

#include <optional>

namespace project {

namespace fs = std::filesystem;
using LANGUAGE::langStrOLE;

namespace {

const QString kSetup = QStringLiteral("setup");

// What a failed open puts back.
struct Snapshot {
  QString DataFolder, ProjectDbName, ProjectCorName, AdvertPath, FontFile, ConsoleParams;
  basic::Bool16 ViewOnly, DataReadOnly, ListsLoaded, Modified, TimedUpdateEnabled, RnPasteEnabled,
      ValidateImageEnabled, AsymmetricTwoLineMVEnabled, MarvexDefaultOn;
  basic::BasicArray<QString> AltAutoFonts;
  basic::BasicArray<SignConfig> SignConfigs;
  CodeLists lists;

  static Snapshot take() {
    const core::EditorState& s = core::state();
    // The values have to stand in the order in which the members are declared; two of the same
    // type swapped would still compile. A new member needs a place here and in restore().
    return {s.DataFolder, s.ProjectDbName, s.ProjectCorName, s.AdvertPath, s.FontFile, s.ConsoleParams,
            s.ViewOnly, s.DataReadOnly, s.ListsLoaded, s.Modified, s.TimedUpdateEnabled, s.RnPasteEnabled,
            s.ValidateImageEnabled, s.AsymmetricTwoLineMVEnabled, s.MarvexDefaultOn, s.AltAutoFonts,
            project::SignConfigs(), codeLists()};
  }
  void restore() const {
    core::EditorState& s = core::state();
    s.DataFolder = DataFolder;
    s.ProjectDbName = ProjectDbName;
    s.ProjectCorName = ProjectCorName;
    s.AdvertPath = AdvertPath;
    s.FontFile = FontFile;
    s.ConsoleParams = ConsoleParams;
    s.ViewOnly = ViewOnly;
    s.DataReadOnly = DataReadOnly;
    s.ListsLoaded = ListsLoaded;
    s.Modified = Modified;
    s.TimedUpdateEnabled = TimedUpdateEnabled;
    s.RnPasteEnabled = RnPasteEnabled;
    s.ValidateImageEnabled = ValidateImageEnabled;
    s.AsymmetricTwoLineMVEnabled = AsymmetricTwoLineMVEnabled;
    s.MarvexDefaultOn = MarvexDefaultOn;
    s.AltAutoFonts = AltAutoFonts;
    // Inside Snapshot the bare name SignConfigs means the member, so the namespace is needed to
    // reach the live table.
    project::SignConfigs() = SignConfigs;
    codeLists() = lists;
    ListChanged(-1);  // the views show the lists put back
  }
};

// The file's read-only attribute: nobody may write it.
bool hasReadOnlyAttribute(const fs::path& file) {
  struct stat st {};
  // A file that cannot be examined counts as not read-only.
  if (::stat(file.c_str(), &st) != 0) return false;
  // Mode 0444 counts as read-only; 0644 does not, even for a user who is not the owner.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool isTrue(const QString& value) { return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }

void copyOver(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  // A copy left by an earlier open is replaced. A failure is raised with the target's path and
  // ends the open.
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) basic::throwFileError(ec, to);
}

bool fileExists(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

// Steps 4 to 11 on the new project; false when the signs or the lists did
// not load whole.
bool openProject() {
  core::EditorState& s = core::state();
  // The ReadCorSetting calls below name no project, so its settings have to be opened before the
  // first of them.
  core::OpenCorSettings(s.ProjectDbName);

  QString fontSetting = core::ReadCorSetting(QStringLiteral("options"), QStringLiteral("FontFile"));
  if (fontSetting.isEmpty()) fontSetting = core::ReadAppSetting(kSetup, QStringLiteral("FontFile"));
  s.FontFile = fontFileFromSetting(fontSetting);

  // The Chinese list wins when both keyboards are set; with neither, AltAutoFonts keeps what it
  // holds.
  if (s.ChineseKeyboard) {
    readSettingList(s.AltAutoFonts, QStringLiteral("AltChineseAutoFonts"));
  } else if (s.ArabicKeyboard) {
    readSettingList(s.AltAutoFonts, QStringLiteral("AltArabicAutoFonts"));
  }

  // A setting that is empty or anything but "true" in any case switches the option off.
  // Marvexdefault differs: when it is empty, the present value stays.
  s.RnPasteEnabled = isTrue(core::ReadCorSetting(QStringLiteral("options"), QStringLiteral("RNpaste")));
  s.ValidateImageEnabled = isTrue(core::ReadCorSetting(QStringLiteral("options"), QStringLiteral("ValidateImage")));
  const QString marvex = core::ReadCorSetting(QStringLiteral("Options"), QStringLiteral("Marvexdefault"));
  if (!marvex.isEmpty()) s.MarvexDefaultOn = isTrue(marvex);
  s.AsymmetricTwoLineMVEnabled =
      isTrue(core::ReadCorSetting(QStringLiteral("options"), QStringLiteral("AsymmetricTwoLineMV")));

  // The flag is combined, not replaced, so a read-only database file found by FileLoad still
  // counts when its folder is writable.
  s.DataReadOnly = s.DataReadOnly || bool(UTILS::IsFolderReadOnly(s.DataFolder));
  if (s.DataReadOnly) {
    ui::msgBox(langStrOLE("seldata"), ui::Buttons::Ok, ui::Icon::Exclamation);
    s.ViewOnly = basic::True;
    if (s.TempFolder.isEmpty()) s.TempFolder = UTILS::GetTempFolder();
    // Without a temporary folder there is no place for the working copies, so the open fails here.
    if (s.TempFolder.isEmpty()) throw basic::BasicError(basic::kPathNotFound);
    const fs::path db = basic::namedFile(s.DataFolder + s.ProjectDbName);
    // A missing source is passed over, so only files that exist are copied.
    if (fileExists(db)) copyOver(db, basic::toPath(s.TempFolder + s.ProjectDbName));
    const fs::path wrap = basic::namedFile(s.DataFolder + QStringLiteral("Utak.Wsp"));
    if (fileExists(wrap)) copyOver(wrap, basic::toPath(s.TempFolder + QStringLiteral("Utak.Wsp")));
  }

  if (!loadSigns()) return false;
  // LoadLists sets the flag only when the lists are whole.
  s.ListsLoaded = basic::False;
  LoadLists();
  return bool(s.ListsLoaded);
}

}  // namespace

QString fontFileFromSetting(const QString& value) {
  const QString folder = core::state().SettingsFolder;
  // Stored paths may use the backslash as their folder separator.
  QString path = value;
  // Done first, so that the tests below need to know one separator only. ".\big.fdb" and "big.fdb"
  // both end as the settings folder plus "/big.fdb", while "C:\fonts\big.fdb" becomes
  // "C:/fonts/big.fdb" and is returned as a full path.
  path.replace(u'\\', u'/');
  if (path.startsWith(QStringLiteral("./"))) return folder + QLatin1Char('/') + path.mid(2);
  if (path.isEmpty()) return folder + QStringLiteral("/brimsel.fdb");
  if (!path.contains(u':') && !path.contains(u'/')) return folder + QLatin1Char('/') + path;
  return path;
}

QString& TargetDatabase() {
  static QString path;
  return path;
}

void FileLoad() {
  core::EditorState& s = core::state();
  // Taken before the first change, so that it holds the previous project whole.
  const Snapshot before = Snapshot::take();
  const bool reload = bool(s.ReloadPending);
  std::optional<QString> chosenTitle;
  bool ok = false;
  try {
    // Only the exact value -1 allows editing.
    const basic::Bool16 viewOnly = core::ReadAppSettingInt(kSetup, QStringLiteral("ed")) != -1;
    if (!reload) {
      ui::FileDialogRequest request;
      request.title = langStrOLE("loade");
      request.folder = s.DataFolder;
      request.fileName = core::ReadAppSetting(kSetup, QStringLiteral("lastdatabase"));
      request.filter = QStringLiteral("DataBase (*.mdb);;All Files (*)");
      std::optional<QString> chosen =
          s.OskaMode && !TargetDatabase().isEmpty() ? std::optional(TargetDatabase()) : ui::fileDialog(request);
      if (!chosen) return;  // a cancelled dialog ends the command silently
      // "/data/bus/line.mdb" gives the folder "/data/bus/" and the name "line.mdb". The folder
      // keeps its slash because paths are built by plain joining. Without a slash the index is -1,
      // the folder is empty and the whole text is the name.
      const qsizetype slash = chosen->lastIndexOf(u'/');
      s.ProjectDbName = chosen->mid(slash + 1);
      s.DataFolder = chosen->left(slash + 1);
      s.AdvertPath = s.DataFolder + QStringLiteral("ADVERT.TXT");
      s.DataReadOnly = hasReadOnlyAttribute(basic::namedFile(s.DataFolder + s.ProjectDbName));
      chosenTitle = basic::trimBlanks(s.ProjectDbName);
    }
    s.ViewOnly = viewOnly || bool(s.DataReadOnly);
    // Not part of the Snapshot, so it stays cleared whether or not the load succeeds; `reload`
    // keeps the value it had on entry.
    s.ReloadPending = basic::False;
    ok = openProject();
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("DESTLIST/FileLoad : "), e);
  } catch (const jet::JetError& e) {
    core::reportError(QStringLiteral("DESTLIST/FileLoad : "), core::toBasicError(e));
  }
  if (!ok) {
    // Reached after an exception and also when openProject returned false. The caption comes after
    // the restore because it has to show the project put back.
    before.restore();
    callHook(windowHooks().UpdateCaption);
    return;
  }
  // Empty after a reload, where folder and name did not change and need no new entry.
  if (chosenTitle) {
    core::WriteAppSetting(kSetup, QStringLiteral("datapathspec"), s.DataFolder);
    core::WriteAppSetting(kSetup, QStringLiteral("lastdatabase"), *chosenTitle);
  }
  // Replaces whatever loading left in the flag. Unlike isTrue, this comparison is case-sensitive.
  s.Modified = core::ReadCorSetting(QStringLiteral("System"), QStringLiteral("Modified")) == QLatin1String("True");
  callHook(windowHooks().UpdateMenus, bool(anySignConfigured()));
}

}  // namespace project
