#include "rawedit.h"

#include "consoleparams.h"
#include "settings.h"
#include "state.h"

namespace consoleparams {

QString replaceText(const QString& text, const QString& sought, const QString& replacement) {
  if (sought.isEmpty()) return text;
  QString out;
  qsizetype from = 0;
  for (qsizetype at = text.indexOf(sought, from); at >= 0; at = text.indexOf(sought, from)) {
    out += QStringView(text).mid(from, at - from);
    out += replacement;
    from = at + sought.size();
  }
  out += QStringView(text).mid(from);
  return out;
}

QString RawEditor::Form_Load() {
  changed_ = false;
  return core::state().ConsoleParams;
}

bool RawEditor::cmdOK_Click(const QString& text) {
  if (!changed_) return true;
  core::EditorState& s = core::state();
  // Every line break goes, lone ones too: a settings value holding one
  // cannot be written, so the edit would be lost.
  s.ConsoleParams = replaceText(replaceText(text, QStringLiteral("\r"), QString()), QStringLiteral("\n"), QString());
  consoleState().ConsoleParamsChanged = true;
  s.Modified = basic::True;
  return bool(core::WriteCorSetting(QStringLiteral("System"), QStringLiteral("Modified"), QStringLiteral("True")));
}

}  // namespace consoleparams
