#pragma once
// Asking for the folder the shipped projects go to: the logic of the
// installation folder window, over a view that the window (or a test)
// provides.
#include <QString>

#include <cstdint>

namespace custom {

// The button the user pressed last: 0 Cancel, 1 Next, 2 Browse. Each button
// sets it and hides the window.
inline constexpr int16_t kChoiceCancel = 0;
inline constexpr int16_t kChoiceNext = 1;
inline constexpr int16_t kChoiceBrowse = 2;
int16_t& FolderChoice();

class DestPathView {
 public:
  virtual ~DestPathView() = default;
  virtual void setFolderText(const QString& text) = 0;
  virtual QString folderText() const = 0;
  // Shows the window modally until a button hides it.
  virtual void showModal() = 0;
};

// "<documents>/Corvane/Tibro/".
QString defaultDestination();

// Shows the view again and again until the user accepts a folder that
// exists or could be made (given absolute, with one trailing "/") or
// cancels (an empty text).
QString GetDestPath(DestPathView& view);

}  // namespace custom
