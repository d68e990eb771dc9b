/*
 * Builds the sign database from the editor by running an external generator program, and opens the
 * pages that the generator reported as blank. fileSave checks the lists and shows the options,
 * then build prepares the appendix, clears old outputs, runs the generator, reads its log and
 * lists the files created. Choices and results pass through the shared buildState, and the windows
 * are reached through buildHooks. A user's refusal travels as Stopped and a failure as BasicError,
 * both caught in fileSave. The order of the steps in build matters, since old files are deleted
 * before new ones are read.
 */
#include "dbbuild.h"

#include "basic.h"
#include "codelists.h"
#include "dbbuildargs.h"
#include "dbbuildlog.h"
#include "designermodel.h"
#include "errorreport.h"
#include "jetbridge.h"
#include "language.h"
#include "mainsupport.h"
#include "msgbox.h"
#include "routecodes.h"
#include "routefile.h"
#include "settings.h"
#include "shell.h"
#include "state.h"
#include "transfer.h"
#include "utils.h"
#include "windowhooks.h"
#include "wraplist.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <sys/wait.h>

#include <cerrno>
#include <filesystem>

namespace dbbuild {

namespace {

namespace fs = std::filesystem;
using LANGUAGE::langStrOLE;

const QString kPlace = QStringLiteral("DESTLIST/fileSave : ");
const QString kTibro = QStringLiteral("Tibro");

// The build ends quietly: what it did so far stays done.
struct Stopped {};

// Nothing is put between folder and name, so DataFolder has to end in a separator.
QString dataFile(const char* name) { return core::state().DataFolder + QLatin1String(name); }

void deleteData(const QString& pattern) { UTILS::DeleteIfExists(core::state().DataFolder + pattern); }

// The outputs of the last build.
void deletePreviousOutputs() {
  deleteData(QStringLiteral("Utak.Bin"));
  for (int n = 0; n <= 15; ++n) deleteData(QStringLiteral("Utak%1.Bin").arg(n));
  deleteData(QStringLiteral("utak.wsp"));
  deleteData(QStringLiteral("utak.wzf"));
}

// Called only at the end of a successful build, after the file sizes were taken. ASE.BIN and the
// user file are inputs and are not in the list.
void deleteIntermediates() {
  for (const char* name : {"DNUTAK.BIN", "DNUTAK.HEX", "ADUTAK.BIN", "AVL++.BIN", "STOPLIST.BIN", "APPEND.BIN",
                           "UTAK.GZ", "TMP.BIN", "ODOT.BIN", "PREAMBLE.LST", "????????.??O"})
    deleteData(QLatin1String(name));
}

// A path cut at its last folder separator ('/' or '\'): the folder with the
// separator, and the name.
std::pair<QString, QString> splitPath(const QString& path) {
  // Without a separator both searches give -1, so cut + 1 is 0: the folder is empty and the name
  // is the whole path.
  const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return {path.left(cut + 1), path.mid(cut + 1)};
}

QString withoutExtension(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? name : name.left(dot);
}

struct SaveAsNames {
  QString image;
  QString radioFile;
};

// Save As: the output name asked for and remembered, its two outputs
// deleted; nullopt when the dialog was cancelled.
std::optional<SaveAsNames> askSaveAsName(bool radioFile) {
  ui::FileDialogRequest request;
  request.save = true;
  request.title = langStrOLE("saveas2");
  // The preselected type comes first, as the dialog opens on it.
  request.filter = radioFile ? QStringLiteral("(*.WZF) (*.WZF);;All Files (*.*) (*);;(*.BIN) (*.BIN)")
                             : QStringLiteral("(*.BIN) (*.BIN);;All Files (*.*) (*)");
  const QString last = core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("LastSaveAsFileName"));
  if (last.contains(u'\\') || last.contains(u'/')) {
    const auto [folder, name] = splitPath(last);
    request.folder = folder;
    request.fileName = withoutExtension(name);
  }
  const std::optional<QString> chosen = ui::fileDialog(request);
  if (!chosen) return std::nullopt;
  const auto [folder, name] = splitPath(*chosen);
  // Both outputs share the chosen base whatever extension was picked: db.WZF gives db.BIN and
  // db.WZF.
  const QString base = folder + withoutExtension(name);
  core::WriteAppSetting(QStringLiteral("setup"), QStringLiteral("LastSaveAsFileName"), *chosen);
  SaveAsNames names{base + QStringLiteral(".BIN"), base + QStringLiteral(".WZF")};
  UTILS::DeleteIfExists(names.image);
  UTILS::DeleteIfExists(names.radioFile);
  return names;
}

struct CreatedFile {
  QString name;
  int64_t kib = 1;
};

CreatedFile createdFile(const QString& path) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(basic::namedFile(path), ec);
  if (ec) basic::throwFileError(ec, basic::namedFile(path));
  // Whole KiB rounded down, but at least 1: 500 bytes show as 1k, 2047 as 1k and 2048 as 2k.
  return {splitPath(path).second, std::max<int64_t>(1, int64_t(size / 1024))};
}

void showCreatedFiles(const std::vector<CreatedFile>& files) {
  QString text;
  for (const CreatedFile& f : files) text += f.name + QStringLiteral("      ") + QString::number(f.kib) + QStringLiteral("k\r\n");
  ui::msgBox(text, ui::Buttons::Ok, ui::Icon::None, langStrOLE("createdfile"));
}

std::string readLog() {
  const fs::path file = basic::namedFile(dataFile("utak.log"));
  std::error_code ec;
  std::optional<std::string> bytes = shell::readFile(file, ec);
  if (!bytes) basic::throwFileError(ec, file);
  return std::move(*bytes);
}

// Steps of the build after the options windows.
bool build(bool saveAs) {
  core::EditorState& st = core::state();
  BuildState& b = buildState();
  BuildHooks& hooks = buildHooks();
  const bool radio = radioTransferFileOn();

  {
    const int16_t level = compressionLevel();
    // The level >= 1 test keeps the question away when compression is off, even if CompressionMax
    // is 0.
    if (level >= 1 && level == st.CompressionMax &&
        ui::msgBox(langStrOLE("timewarning"), ui::Buttons::YesNo, ui::Icon::Exclamation, kTibro) == ui::Result::No)
      throw Stopped{};
  }
  ui::HourglassGuard hourglass;

  QString timed;
  if (st.TimedUpdateEnabled) {
    // DialogCancelled is shared by the windows, so it is cleared before each one opens. A missing
    // calendar counts as cancelled, which drops the timed update but does not stop the build.
    st.DialogCancelled = basic::False;
    if (hooks.showCalendar) hooks.showCalendar();
    else st.DialogCancelled = basic::True;
    if (!st.DialogCancelled) timed = b.TimedUpdateValue;
  }
  // Written in every case: an empty value replaces the one left by an earlier timed build.
  core::WriteCorSetting(QStringLiteral("console"), QStringLiteral("al"), timed);
  const QString appendix = dataFile("APPEND.BIN");
  UTILS::DeleteIfExists(appendix);

  QString image = dataFile("UTAK.BIN");
  QString radioFile = dataFile("UTAK.WZF");
  if (saveAs) {
    const std::optional<SaveAsNames> names = askSaveAsName(radio);
    if (!names) throw Stopped{};
    image = names->image;
    radioFile = names->radioFile;
  }
  // Comes after the last question that can throw Stopped, so cancelling Save As leaves the
  // previous outputs in the data folder.
  deletePreviousOutputs();

  bool withAppendix = false;
  std::optional<QString> extra;
  // Kind 1 adds ADUTAK.BIN only if the conversion hook is set and reports success; otherwise the
  // build goes on without it. Kind 2 takes ASE.BIN as it is.
  if (b.ExtraDataKind == 1) {
    if (hooks.convertAdvert && hooks.convertAdvert(advertSignType())) extra = dataFile("ADUTAK.BIN");
  } else if (b.ExtraDataKind == 2) {
    extra = dataFile("ASE.BIN");
  }
  if (extra) {
    concatenateFiles(appendix, *extra, false);
    withAppendix = true;
  }
  if (b.IncludeUserFile == 1) {
    concatenateFiles(appendix, st.DataFolder + st.UserFile, true);
    withAppendix = true;
  }

  // If the generator writes no log, readLog then throws instead of reading that of the last run.
  UTILS::DeleteIfExists(dataFile("utak.log"));
  const QString program = generatorProgram();
  const std::vector<std::string> args = generatorArguments(image, withAppendix);
  const int exitCode = hooks.runGenerator ? hooks.runGenerator(program, args) : runAndAwait(program, args);
  // -1 means the program could not be started or awaited; whether its file exists decides which
  // error is reported.
  if (exitCode == -1) {
    std::error_code ec;
    throw basic::BasicError(fs::exists(basic::toPath(program), ec) ? basic::kPathFileAccessError : basic::kFileNotFound);
  }

  // The log is examined before the exit code because its error text says more than a number. The
  // code matters only when the log names no error.
  const GeneratorLog log = readGeneratorLog(readLog());
  if (log.error) {
    ui::restoreNormalPointer();
    ui::msgBox(QStringLiteral("Database.Exe: ") + *log.error, ui::Buttons::Ok, ui::Icon::Critical, kTibro);
    return false;
  }
  if (exitCode != 0) throw basic::BasicError(exitCode, langStrOLE("generatorfailed"));
  b.BlankPageList = log.blankPages;
  // The count is 16 bits wide, so 40000 pages would be held as 32767; the list keeps them all.
  b.BlankPageCount = int16_t(std::min<qsizetype>(b.BlankPageList.size(), INT16_MAX));

  std::vector<CreatedFile> created;
  if (radio) {
    if (hooks.saveTransferFile) hooks.saveTransferFile(radioFile);
    else transfer::fileTransfer(radioFile, basic::True);
    created.push_back(createdFile(radioFile));
    created.push_back(createdFile(image));
  } else {
    std::vector<transfer::WrapListEntry> outputs;
    if (transfer::ReadWrapList(outputs) == 0) throw basic::BasicError(0, QString());
    for (const transfer::WrapListEntry& e : outputs) created.push_back(createdFile(e.Path));
  }
  showCreatedFiles(created);
  deleteIntermediates();

  ui::restoreNormalPointer();
  if (b.BlankPageCount > 0 && hooks.showBlankPages) hooks.showBlankPages();
  // Reached only on success: a stopped or failed build leaves the database marked as modified. The
  // menus are updated after the flag so that they can show it.
  st.Modified = basic::False;
  core::WriteCorSetting(QStringLiteral("System"), QStringLiteral("Modified"), QStringLiteral("False"));
  project::callHook(project::windowHooks().UpdateMenus, true);
  return true;
}

}  // namespace

BuildState& buildState() {
  static BuildState state;
  return state;
}

// Any hook may be empty. Without showOptions the build counts as cancelled, and without
// runGenerator the real program is run by runAndAwait.
BuildHooks& buildHooks() {
  static BuildHooks hooks;
  return hooks;
}

// Returns the exit code, 128 plus the signal number if a signal ended the program (9 gives 137),
// or -1 if it could not be started or awaited.
int runAndAwait(const QString& program, const std::vector<std::string>& args) {
  const int pid = shell::startProcess(basic::toPath(program), args, false);
  if (pid <= 0) return -1;
  int status = 0;
  for (;;) {
    // WNOHANG makes waitpid return 0 while the program still runs, which leads to another round of
    // the loop.
    const pid_t done = ::waitpid(pid_t(pid), &status, WNOHANG);
    if (done == pid_t(pid)) break;
    if (done < 0 && errno != EINTR) return -1;
    // The windows repaint while the generator runs; clicks and keys wait.
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    QThread::msleep(2);
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Any saveAs other than 0 asks for a file name. True is returned only for a completed build;
// refusals and reported errors give false.
bool fileSave(int16_t& saveAs) {
  core::EditorState& st = core::state();
  try {
    UTILS::DeleteLongInfFiles(st.DataFolder);
    if (!st.ListsLoaded || project::codeLists().lists[project::DestinationList].rows.empty()) {
      ui::msgBox(langStrOLE("youmust1"), ui::Buttons::Ok);
      return false;
    }
    st.DialogCancelled = basic::False;
    if (buildHooks().showOptions) buildHooks().showOptions();
    else st.DialogCancelled = basic::True;
    if (st.DialogCancelled) return false;
    return build(saveAs != 0);
  } catch (const Stopped&) {
    ui::restoreNormalPointer();
  } catch (const basic::BasicError& e) {
    ui::restoreNormalPointer();
    // The list type goes back to the current list before the error is reported.
    core::setIdType(st.CurrentList);
    core::reportError(kPlace, e);
  }
  return false;
}

void openBlankPage(const QString& line) {
  core::EditorState& st = core::state();
  const std::optional<BlankPageTarget> target = blankPageTarget(line);
  if (target && target->sign >= 0 && target->sign < st.MaxSigns) {
    core::setIdType(target->listMode);
    st.CurrentId = target->code;
    // routeFileName is called just to see whether it throws for this code, so that a code without
    // a usable file name gets its own message.
    bool nameable = true;
    try {
      core::routeFileName(st.CurrentId);
    } catch (const basic::BasicError&) {
      nameable = false;
    }
    if (!nameable) {
      ui::msgBox(LANGUAGE::langStrOLE("routefiledne"), ui::Buttons::Ok);
    } else {
      core::trapped(QStringLiteral("BLANKPAGES/lstBlankPages_DblClick : "), [&] {
        if (!content::loadRouteFile(basic::kTrue, st.CurrentId)) return;
        ui::HourglassGuard hourglass;
        // Set before openDesigner, so that the designer can open on the blank page.
        designer::DesignerStartPage() = target->page;
        project::openDesigner(target->sign);
      });
    }
  }
  // Runs on each normal path, also for a line that names no valid target, and undoes the setIdType
  // above.
  core::setIdType(st.CurrentList);
}

void mnuFileSave_Click() {
  int16_t saveAs = 0;
  try {
    fileSave(saveAs);
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("DESTLIST/mnuFileSave : "), e);
  }
}

void mnuFileSaveAs_Click() {
  int16_t saveAs = -1;
  fileSave(saveAs);
}

}  // namespace dbbuild
