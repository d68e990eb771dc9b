/*
 * Shows message boxes and file dialogs through Qt, or hands the request to a replaceable function
 * when one is set, and manages the wait cursor. Each dialog function checks its answerer first, so
 * no widget is built when one answers. Boxes translate the request to Qt's buttons and icons and
 * the pressed button back to a Result. The cursor part shares a count of pushed cursors and a
 * generation number between the guards and the global restore, which keeps Qt's cursor stack
 * balanced.
 */
#include "msgbox.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace ui {

namespace {

// Returns a reference to a static, so the setter assigns through it and the dialog function reads
// the same object. It starts empty, which selects the real dialog.
std::function<Result(const MessageBoxRequest&)>& boxAnswerer() {
  static std::function<Result(const MessageBoxRequest&)> answerer;
  return answerer;
}

std::function<std::optional<QString>(const FileDialogRequest&)>& dialogAnswerer() {
  static std::function<std::optional<QString>(const FileDialogRequest&)> answerer;
  return answerer;
}

std::function<std::optional<QString>(const FolderDialogRequest&)>& folderAnswerer() {
  static std::function<std::optional<QString>(const FolderDialogRequest&)> answerer;
  return answerer;
}

// Override cursors pushed by live guards; restoreNormalPointer pops them all
// and bumps the generation so that older guards do not pop someone else's.
int& pushedCursors() {
  static int n = 0;
  return n;
}
int& cursorGeneration() {
  static int g = 0;
  return g;
}

QMessageBox::Icon qtIcon(Icon icon) {
  switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonSet {
  QMessageBox::StandardButtons buttons;
  // What Escape or closing the box answers; it has to be one of `buttons`, since Qt looks it up in
  // the box.
  QMessageBox::StandardButton escape;
};

ButtonSet qtButtons(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return {QMessageBox::Ok, QMessageBox::Ok};
    case Buttons::OkCancel: return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
    case Buttons::YesNo: return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    case Buttons::YesNoCancel:
      return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel};
    case Buttons::RetryCancel: return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel};
    case Buttons::AbortRetryIgnore:
      return {QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort};
  }
  // Reached only for a value outside the enum, as each enumerator returns above; the box then
  // still has a button to close it.
  return {QMessageBox::Ok, QMessageBox::Ok};
}

Result fromQt(int button) {
  switch (button) {
    case QMessageBox::Ok: return Result::Ok;
    case QMessageBox::Cancel: return Result::Cancel;
    case QMessageBox::Abort: return Result::Abort;
    case QMessageBox::Retry: return Result::Retry;
    case QMessageBox::Ignore: return Result::Ignore;
    case QMessageBox::Yes: return Result::Yes;
    case QMessageBox::No: return Result::No;
    default: return Result::Cancel;
  }
}

QMessageBox::StandardButton toQt(Result result) {
  switch (result) {
    case Result::Ok: return QMessageBox::Ok;
    case Result::Cancel: return QMessageBox::Cancel;
    case Result::Abort: return QMessageBox::Abort;
    case Result::Retry: return QMessageBox::Retry;
    case Result::Ignore: return QMessageBox::Ignore;
    case Result::Yes: return QMessageBox::Yes;
    case Result::No: return QMessageBox::No;
  }
  return QMessageBox::NoButton;
}

}  // namespace

Result msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
              QWidget* parent, std::optional<Result> defaultButton) {
  MessageBoxRequest request{text, title, icon, buttons, defaultButton};
  // The answerer gets text and title as the caller passed them, before the caption fallback and
  // the line break conversion below.
  if (boxAnswerer()) return boxAnswerer()(request);

  // The application's name stands in a box without a title, as on Windows.
  QString caption = title.isEmpty() ? QApplication::applicationName() : title;
  // Windows boxes take CR as a line break; Qt wants LF.
  QString shown = text;
  // The pair goes first: "a\r\nb" becomes "a\nb". Replacing single CRs first would turn it into
  // "a\n\nb", with an empty line between.
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  ButtonSet set = qtButtons(buttons);
  QMessageBox box(qtIcon(icon), caption, shown, set.buttons, parent);
  box.setEscapeButton(set.escape);
  if (defaultButton) box.setDefaultButton(toQt(*defaultButton));
  // A box shown while the hourglass is up must still get a normal pointer.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  // Runs a nested event loop until the box closes, so timers and other events of the application
  // are still handled meanwhile.
  int pressed = box.exec();
  // Takes the arrow off Qt's cursor stack, so a wait cursor below it shows again. The arrow is not
  // counted in pushedCursors().
  QApplication::restoreOverrideCursor();
  return fromQt(pressed);
}

std::optional<QString> fileDialog(const FileDialogRequest& request, QWidget* parent) {
  if (dialogAnswerer()) return dialogAnswerer()(request);
  QString start = request.folder;
  if (!request.fileName.isEmpty()) {
    // Folder "/data" and name "x.mdb" give "/data/x.mdb"; without a folder the name stands alone,
    // as a leading "/" would point it at the root.
    start = request.folder.isEmpty() ? request.fileName : request.folder + QLatin1Char('/') + request.fileName;
  }
  QString chosen = request.save
                       ? QFileDialog::getSaveFileName(parent, request.title, start, request.filter)
                       : QFileDialog::getOpenFileName(parent, request.title, start, request.filter);
  // Qt reports a cancelled dialog as an empty string.
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

std::optional<QString> folderDialog(const FolderDialogRequest& request, QWidget* parent) {
  if (folderAnswerer()) return folderAnswerer()(request);
  QString chosen = QFileDialog::getExistingDirectory(parent, request.title, request.folder,
                                                     QFileDialog::ShowDirsOnly);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

void setMessageBoxAnswerer(std::function<Result(const MessageBoxRequest&)> answerer) {
  boxAnswerer() = std::move(answerer);
}

void setFileDialogAnswerer(std::function<std::optional<QString>(const FileDialogRequest&)> answerer) {
  dialogAnswerer() = std::move(answerer);
}

void setFolderDialogAnswerer(std::function<std::optional<QString>(const FolderDialogRequest&)> answerer) {
  folderAnswerer() = std::move(answerer);
}

HourglassGuard::HourglassGuard() : active_(false) {
  // Override cursors need a QApplication. Without one active_ stays false and the destructor pops
  // nothing.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ++pushedCursors();
  generation_ = cursorGeneration();
  active_ = true;
}

HourglassGuard::~HourglassGuard() {
  // A guard made in generation 0 finds generation 1 after restoreNormalPointer, which has already
  // popped its cursor; popping again would take one that belongs to someone else.
  if (!active_ || generation_ != cursorGeneration()) return;
  QApplication::restoreOverrideCursor();
  --pushedCursors();
}

void restoreNormalPointer() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  // Pops as many cursors as guards have pushed and not yet popped, rather than emptying Qt's whole
  // stack.
  while (pushedCursors() > 0) {
    QApplication::restoreOverrideCursor();
    --pushedCursors();
  }
  // Marks the guards still alive as outdated; new ones record the new number and pop as usual.
  ++cursorGeneration();
}

}  // namespace ui
