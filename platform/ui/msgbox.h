#pragma once
// Message boxes and file dialogs that tests can answer. Without a test
// answerer they are real Qt dialogs; with one, nothing is shown: the
// answerer sees what would have been shown and gives the button or file.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace ui {

enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Result { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
  QString text;
  QString title;
  Icon icon = Icon::None;
  Buttons buttons = Buttons::Ok;
  std::optional<Result> defaultButton;  // the one Enter presses; nullopt: the first
};

// Shows the box modally and returns the button pressed (Escape or closing
// the box gives Cancel, or No for Yes/No, or Ok for a box with one button).
Result msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = QString(), QWidget* parent = nullptr,
              std::optional<Result> defaultButton = std::nullopt);

struct FileDialogRequest {
  bool save = false;
  QString title;
  QString folder;
  QString fileName;
  QString filter;  // "Databases (*.mdb);;All files (*)"
};

// The chosen path, or nullopt when the user cancelled.
std::optional<QString> fileDialog(const FileDialogRequest& request, QWidget* parent = nullptr);

struct FolderDialogRequest {
  QString title;
  QString folder;  // where the dialog opens; empty: the current folder
};

// The chosen folder (as the dialog gives it, no "/" added), or nullopt
// when the user cancelled.
std::optional<QString> folderDialog(const FolderDialogRequest& request, QWidget* parent = nullptr);

// Test hooks: while set, the boxes and dialogs call these instead of
// showing anything. Pass an empty function to restore the real dialogs.
void setMessageBoxAnswerer(std::function<Result(const MessageBoxRequest&)> answerer);
void setFileDialogAnswerer(std::function<std::optional<QString>(const FileDialogRequest&)> answerer);
void setFolderDialogAnswerer(std::function<std::optional<QString>(const FolderDialogRequest&)> answerer);

// While alive, the application shows the hourglass (wait) pointer; the
// previous pointer comes back when it ends, also after an exception.
class HourglassGuard {
 public:
  HourglassGuard();
  ~HourglassGuard();
  HourglassGuard(const HourglassGuard&) = delete;
  HourglassGuard& operator=(const HourglassGuard&) = delete;
 private:
  bool active_;
  int generation_ = 0;
};

// Restores the normal pointer for the whole application, whatever guards
// are still alive (their destructors then do nothing more).
void restoreNormalPointer();

}  // namespace ui
