/*
 * Carries the two menu commands as far as the transfer window. Transfer File has the database
 * built where needed, resets the library and calls fileTransfer, which checks the wrap list and
 * port, loads the words into the library and then saves a file or opens the window; an outside
 * tool can take the place of the library. Load Firmware only resets the library and opens the
 * window. The window hook takes no arguments, so TransferMode has to be set before it is called.
 * BasicError is caught at the public entry points and reported there.
 */
#include "transfer.h"

#include "errorreport.h"
#include "kelvarin.h"
#include "language.h"
#include "modmain.h"
#include "msgbox.h"
#include "settings.h"
#include "shell.h"
#include "state.h"
#include "transferargs.h"
#include "transferlink.h"
#include "utils.h"
#include "wraplist.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace transfer {

int32_t& TransferMode() {
  static int32_t mode = 0;
  return mode;
}

int16_t& UploadPort() {
  static int16_t port = 1;
  return port;
}

// Both hooks start out empty and are tested before each call. Without fileSave a needed build
// counts as failed, and without showTransferWindow nothing opens.
Hooks& hooks() {
  static Hooks h;
  return h;
}

namespace {

void fileError() {
  ui::msgBox(LANGUAGE::langStrOLE("fileerror"), ui::Buttons::OkCancel, ui::Icon::Critical, QStringLiteral("Tibro"));
}

// The pointers borrow the text of the given words, so the vector must outlive the result and stay
// unchanged while it is used; a temporary passed here would leave them dangling.
std::vector<const char*> argvOf(const std::vector<std::string>& words) {
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  return argv;
}

// The outside tool of the program folder, awaited; its exit code is not read.
void runOutsideTool(const std::vector<std::string>& args) {
  const fs::path tool = basic::toPath(core::state().AppFolder) / "kvgui";
  std::error_code ec;
  // Checked before the start so that a missing tool is reported as file not found, and a tool that
  // is there but won't start as an access error.
  if (!fs::is_regular_file(tool, ec))
    throw basic::BasicError(basic::kFileNotFound,
                            basic::errorDescription(basic::kFileNotFound) + QStringLiteral(": ") + basic::fromPath(tool));
  if (shell::startProcess(tool, args, true) == -1)
    throw basic::BasicError(basic::kPathFileAccessError,
                            basic::errorDescription(basic::kPathFileAccessError) + QStringLiteral(": ") +
                                basic::fromPath(tool));
}

// The order matters: nothing reaches the library or the outside tool until the wrap list and the
// port have been accepted. The default output name is written back to the caller even when a later
// step gives up.
void runFileTransfer(QString& outputFile, bool saveToFile) {
  core::EditorState& s = core::state();
  if (outputFile.isEmpty()) outputFile = s.DataFolder + QStringLiteral("UTAK.WZF");

  const PreparedWrapList list = prepareWrapList(saveToFile);
  if (!list.listPath) return fileError();

  const int16_t baseStation = UTILS::GetPavixAddress();
  // Only sending needs somewhere to send to: a serial port or a base station address will do.
  // Saving to a file goes on without either.
  if (!saveToFile && KV_GetNumCommPorts() == 0 && baseStation == 0) {
    ui::msgBox(LANGUAGE::langStrOLE("serialporterror"), ui::Buttons::Ok, ui::Icon::Exclamation);
    return;
  }
  // Set for a save as well, because the port is part of the words in both cases. The transfer
  // window can read the same value later.
  UploadPort() = uploadPortFor(core::ReadAppSettingInt(QStringLiteral("setup"), QStringLiteral("uploadport")),
                               baseStation);

  TransferSettings settings = readTransferSettings();
  settings.port = UploadPort();
  settings.saveToFile = saveToFile;
  settings.outputFile = outputFile;
  settings.wrapList = *list.listPath;
  const TransferWords words = transferWords(settings);

  // The tool replaces the library altogether, for saving too, since its words carry the output
  // file. The library is not touched on this path.
  if (settings.outsideTool) return runOutsideTool(words.outsideTool);

  KV_Reset();
  const std::vector<const char*> argv = argvOf(words.library);
  kv_error r = KV_ProcessCmdLineArgs(static_cast<int32_t>(argv.size()), argv.data());
  // The header follows only once the words have been accepted, so r keeps the first failure and
  // the message below belongs to it.
  if (r == KV_NOERROR && words.headerByCall) {
    r = KV_SetContainerFile(-1);
    if (r == KV_NOERROR) r = KV_SetContainerHeader(words.headerByCall->c_str());
  }
  if (r != KV_NOERROR) {
    const QString text = takeOleString(KV_GetLastErrorMessageOLE()) + QStringLiteral("\r\n\r\n") + takeOleString(KV_GetUsageTextOLE("KVgui"));
    ui::msgBox(text, ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Usage"));
  }

  // The library's words never name the output file, so this call is where the path is given.
  if (saveToFile) {
    if (KV_SaveOutput(basic::toAnsi(outputFile).c_str()) != KV_NOERROR)
      ui::msgBox(LANGUAGE::langStrOLE("wzfsavefailed") + QStringLiteral(": ") + takeOleString(KV_GetLastErrorMessageOLE()),
                 ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Tibro"));
    return;
  }
  KV_SetCommsEventWait(-1);
  TransferMode() = 1;
  if (hooks().showTransferWindow) hooks().showTransferWindow();
}

// The error callback is registered after the reload, so that it is handed to the freshly loaded
// library, and before the reset.
void resetLibrary() {
  modMain::reloadLibraries();
  KV_SetErrorCallback(&modMain::commsErrorCallback);
  KV_Reset();
}

// One match is enough: UTAK1.BIN alone counts as an image. Whether every listed image exists is
// left to prepareWrapList.
bool imageMissing() {
  std::error_code ec;
  return shell::listFiles(basic::toPath(core::state().DataFolder), "UTAK*.BIN", ec).empty();
}

}  // namespace

void fileTransfer(QString& outputFile, basic::Bool16 saveToFile) {
  try {
    runFileTransfer(outputFile, bool(saveToFile));
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("DESTLIST.FRM/fileTransfer : "), e);
  }
}

void mnuFileTransfer_Click() {
  core::EditorState& s = core::state();
  try {
    if (imageMissing() || s.Modified) {
      // Cleared first because cancelling is told through this flag and not through the result of
      // fileSave. A value left from an earlier dialog would otherwise end the transfer without a
      // word.
      s.DialogCancelled = basic::False;
      int16_t saveAs = 0;
      const bool built = hooks().fileSave ? hooks().fileSave(saveAs) : false;
      if (s.DialogCancelled) return;
      // Sending an image older than the project needs the user's word.
      if (!built && ui::msgBox(LANGUAGE::langStrOLE("buildfailedsend"), ui::Buttons::YesNo, ui::Icon::Question,
                               QStringLiteral("Tibro"), nullptr, ui::Result::No) != ui::Result::Yes)
        return;
    }
    resetLibrary();
    // Left empty so that fileTransfer fills in its default name.
    QString output;
    fileTransfer(output, basic::False);
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("DESTLIST.FRM/mnuFileTransfer : "), e);
  }
}

void mnuLoadFirmware_Click() {
  try {
    resetLibrary();
    TransferMode() = 0;
    if (hooks().showTransferWindow) hooks().showTransferWindow();
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("DESTLIST.FRM/mnuLoadFirmware : "), e);
  }
}

}  // namespace transfer
