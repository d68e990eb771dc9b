#pragma once
// The raw editor's logic without widgets: the whole parameter text, free
// to change, stored on OK after any edit.
#include <QString>

namespace consoleparams {

// Every occurrence of `sought` (searched from the left, without overlap,
// exact letter case) replaced by `replacement`.
QString replaceText(const QString& text, const QString& sought, const QString& replacement);

class RawEditor {
 public:
  // The text to show: ConsoleParams; no edit yet.
  QString Form_Load();
  // Any change of the text, also one undone again.
  void txtEdit_Change() { changed_ = true; }
  bool changed() const { return changed_; }
  // OK: after an edit, ConsoleParams = `text` without its line breaks,
  // ConsoleParamsChanged, and the project marked modified (also in its
  // settings file). False when that file could not be written.
  bool cmdOK_Click(const QString& text);

 private:
  bool changed_ = false;
};

}  // namespace consoleparams
