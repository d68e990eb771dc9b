/*
 * Keeps the state of the advert converter dialog and carries out its events. The select methods
 * run a click handler only on a change; the handlers update the shared AdvertPath, the stored sign
 * type and the Review button. A review runs the conversion and, on success, remembers the choices
 * as one text, against which later changes are compared. The open model registers itself, so that
 * a conversion started elsewhere uses the sign chosen in the dialog.
 */
#include "edled.h"

#include "Module1.h"
#include "databaseoptions.h"
#include "language.h"
#include "msgbox.h"
#include "settings.h"
#include "shell.h"
#include "signconfig.h"
#include "state.h"

#include <QEventLoop>
#include <QProcess>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace adverts {

namespace fs = std::filesystem;

namespace {

// Returns a reference to the one pointer, so that constructor and destructor can set it.
EdledModel*& openModel() {
  static EdledModel* model = nullptr;
  return model;
}

bool signWideEnough(int sign) {
  const auto& signs = project::SignConfigs();
  // The bounds are tested before the element is read, since callers may pass a number with no sign
  // configured.
  if (!signs.dimensioned() || sign < signs.lbound() || sign > signs.ubound()) return false;
  return signs(sign).Width >= 2;
}

// The file that a path names, found without regard to the case of its name.
std::optional<fs::path> existingFile(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  const std::optional<fs::path> found = shell::resolveNoCase(basic::toPath(path));
  // With an error code the test gives false instead of throwing; a folder of that name does not
  // count as a file.
  std::error_code ec;
  if (!found || !fs::is_regular_file(*found, ec)) return std::nullopt;
  return found;
}

QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace

// With four signs, sign 1 and step -1 the walk tries 0, 3 and 2, and gives 1 back if none is wide
// enough.
int16_t stepGraphicsSign(int16_t sign, int16_t step) {
  const int count = core::state().MaxSigns;
  if (count <= 0) return sign;
  int k = sign;
  // The limit ends the walk when `sign` lies outside the range and k can never meet it, as with
  // sign 1 when MaxSigns is 1.
  for (int i = 0; i <= count; ++i) {
    k += step;
    if (k > count - 1) k = 0;
    if (k < 0) k = count - 1;
    if (k == sign) return sign;
    if (signWideEnough(k)) return static_cast<int16_t>(k);
  }
  return sign;
}

// The hooks are empty until someone sets them, so callers test each one before the call.
EdledHooks& edledHooks() {
  static EdledHooks hooks;
  return hooks;
}

bool runTextEditor(const QString& file) {
  const std::optional<dboptions::EditorCommand> command = dboptions::textEditorCommand(file);
  if (!command) {
    ui::msgBox(LANGUAGE::langStrInStr(QStringLiteral("advertnoeditor@"), file), ui::Buttons::Ok,
               ui::Icon::Exclamation);
    return false;
  }
  QProcess editor;
  editor.setProgram(command->program);
  editor.setArguments(command->arguments);
  editor.setStandardInputFile(QProcess::nullDevice());
  editor.setProcessChannelMode(QProcess::ForwardedChannels);
  QEventLoop wait;
  // A program that fails to start reports only errorOccurred, so both signals end the wait. A quit
  // before exec() has no effect, which is why the process state is tested before the loop is
  // entered.
  QObject::connect(&editor, &QProcess::finished, &wait, &QEventLoop::quit);
  QObject::connect(&editor, &QProcess::errorOccurred, &wait, &QEventLoop::quit);
  editor.start();
  // A program that does not start is passed over: the file is looked at
  // all the same.
  if (!editor.waitForStarted(-1)) return true;
  // Windows repaint meanwhile, but the editor takes no input until the
  // text editor ends, as with any program it waits for.
  if (editor.state() != QProcess::NotRunning) wait.exec(QEventLoop::ExcludeUserInputEvents);
  return true;
}

int16_t storedSignType() {
  const int16_t type = core::ReadAppSettingInt(QStringLiteral("setup"), QStringLiteral("ledsigntype"));
  return type < Ansi || type > UpperCase ? int16_t(UpperCase) : type;
}

int16_t advertGraphicsSign() {
  if (EdledModel* model = openEdled()) return model->graphicsSign();
  // The same step that Form_Load takes: sign 0 if it is wide enough, else down from the last.
  return stepGraphicsSign(1, -1);
}

bool convertAdvert(int16_t signType, bool showMessage) {
  ConvertOptions options;
  options.signType = signType;
  options.showMessage = showMessage;
  options.graphicsSign = advertGraphicsSign();
  return convertAdvertFile(options);
}

EdledModel* openEdled() { return openModel(); }

EdledModel::EdledModel() { openModel() = this; }

EdledModel::~EdledModel() {
  // A model created later has taken the place over and must stay registered.
  if (openModel() == this) openModel() = nullptr;
}

void EdledModel::Form_Load() {
  Module1::initPlainAscii();
  // Comes before the sign type, whose click handler reads the AdvertPath set here.
  selectDBType(0);
  selectCodeChars(core::ReadAppSettingInt(QStringLiteral("setup"), QStringLiteral("utakidlen")) == 10 ? 1 : 0);
  selectCodeType(0);
  const int16_t type = storedSignType();
  // UpperCase is selected from the start, so that stored type runs no click and is not written
  // back.
  selectSignType(type);
  signType_ = type;
  lblSignAddr = QStringLiteral("1");
  prevGraphicsSign();
}

void EdledModel::selectSignType(int index) {
  if (optSignType == index) return;
  optSignType = index;
  optSignType_Click(index);
}

void EdledModel::selectDBType(int index) {
  if (optDBType == index) return;
  optDBType = index;
  optDBType_Click(index);
}

void EdledModel::selectCodeChars(int index) {
  if (optCodeChars == index) return;
  optCodeChars = index;
  optCodeChars_Click(index);
}

void EdledModel::selectCodeType(int index) {
  if (optCodeType == index) return;
  optCodeType = index;
  optCodeType_Click(index);
}

void EdledModel::optSignType_Click(int index) {
  optSignType = index;
  signType_ = static_cast<int16_t>(index);
  cmdReviewEnabled = existingFile(core::state().AdvertPath).has_value();
  core::WriteAppSetting(QStringLiteral("setup"), QStringLiteral("ledsigntype"), QString::number(index));
}

void EdledModel::optDBType_Click(int index) {
  optDBType = index;
  const bool stopList = index == 1;
  fraDestCodeVisible = fraCodeTypeVisible = stopList;
  fraSignTypeVisible = fraLedSignAddrVisible = !stopList;
  // The folder keeps its case; the file is found without regard to case.
  setTxtFile(core::state().DataFolder + (stopList ? QStringLiteral("NSLIST.TXT") : QStringLiteral("ADVERT.TXT")));
  // setTxtFile does nothing for an unchanged name, so the path is set here in either case. The
  // next line then replaces the plain "enabled" of txtFile_Change by whether the file exists.
  core::state().AdvertPath = txtFile;
  cmdReviewEnabled = existingFile(core::state().AdvertPath).has_value();
}

void EdledModel::optCodeChars_Click(int index) {
  optCodeChars = index;
  reviewByState();
}

void EdledModel::optCodeType_Click(int index) {
  optCodeType = index;
  reviewByState();
}

void EdledModel::spnSignAddr_UpClick() {
  lblSignAddr = QString::number(stepGraphicsSign(graphicsSign(), 1));
  reviewByState();
}

void EdledModel::spnSignAddr_DownClick() { lblSignAddr = QString::number(stepGraphicsSign(graphicsSign(), -1)); }

void EdledModel::setTxtFile(const QString& caption) {
  if (caption == txtFile) return;
  txtFile = caption;
  txtFile_Change();
}

void EdledModel::txtFile_Change() {
  core::state().AdvertPath = txtFile;
  if (!txtFile.isEmpty()) cmdReviewEnabled = true;
}

void EdledModel::cmdLocate_Click() {
  ui::FileDialogRequest request;
  request.title = LANGUAGE::langStrOLE("locatesource");
  request.filter = QStringLiteral("Text Files (*.txt);;All Files (*)");
  request.fileName = QStringLiteral("*.txt");
  request.folder = core::state().DataFolder;
  const std::optional<QString> chosen = ui::fileDialog(request);
  // A cancelled dialog changes nothing.
  if (!chosen || chosen->isEmpty()) return;
  core::state().AdvertPath = *chosen;
  setTxtFile(*chosen);
}

void EdledModel::cmdEdit_Click() {
  core::EditorState& s = core::state();
  try {
    fs::path file = basic::toPath(s.AdvertPath);
    if (const std::optional<fs::path> found = existingFile(s.AdvertPath)) {
      file = *found;
    } else {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      // Three bytes, below the limit of four tested after editing, so a new file left as it is
      // gets removed again.
      out << " \r\n";
      // Closed before the test, so that an error in writing out the buffer is seen.
      out.close();
      if (!out) throw basic::BasicError(basic::kPathFileAccessError,
                                        basic::errorDescription(basic::kPathFileAccessError) +
                                            QStringLiteral(": ") + s.AdvertPath);
    }
    if (edledHooks().editText) {
      edledHooks().editText(basic::fromPath(file));
    } else {
      runTextEditor(basic::fromPath(file));
    }
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // An existing file cut down to less than four bytes is removed as well, and Review is switched
    // off.
    if (ec || size < 4) {
      fs::remove(file, ec);
      cmdReviewEnabled = false;
      return;
    }
    // Set whenever the file is kept, without comparing its text with the earlier one.
    s.Modified = basic::True;
    core::WriteCorSetting(QStringLiteral("System"), QStringLiteral("Modified"), QStringLiteral("True"));
    if (edledHooks().disableTransferFile) edledHooks().disableTransferFile();
    cmdReviewEnabled = true;
  } catch (const basic::BasicError& e) {
    ui::msgBox(QStringLiteral("Error: ") + e.description());
  }
}

void EdledModel::cmdReview_Click() {
  if (existingFile(txtFile)) runConversion();
}

void EdledModel::runConversion() {
  const bool ok = convertAdvert(signType_, true);
  // Shown after a failure too, when it follows the message box and advertState() holds the
  // messages collected up to the failing line.
  if (edledHooks().showReview) edledHooks().showReview();
  if (ok) {
    cmdReviewEnabled = true;
    remembered_ = convertState();
  } else {
    // convertState() is never empty, so a cleared text matches no choice and reviewByState()
    // disables Review.
    remembered_.clear();
  }
}

bool EdledModel::convertAdvert(int16_t signType, bool showMessage) {
  ConvertOptions options;
  options.signType = signType;
  options.showMessage = showMessage;
  options.graphicsSign = graphicsSign();
  return convertAdvertFile(options);
}

// One text of all the choices: first options in every group but sign type 2, and sign 0, give
// "True20TrueTrue" and then the path.
QString EdledModel::convertState() const {
  return boolText(optDBType == 0) + QString::number(signType_) + lblSignAddr + boolText(optCodeType == 0) +
         boolText(optCodeChars == 0) + txtFile;
}

// A label that is not a number counts as sign 0.
int16_t EdledModel::graphicsSign() const { return lblSignAddr.toShort(); }

void EdledModel::prevGraphicsSign() { lblSignAddr = QString::number(stepGraphicsSign(graphicsSign(), -1)); }

// Going back to the choices of the last successful conversion enables the button again.
void EdledModel::reviewByState() { cmdReviewEnabled = convertState() == remembered_; }

}  // namespace adverts
