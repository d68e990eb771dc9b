#pragma once
// What the destination dialogs' windows share: running a handler under its
// error trap, and telling typed characters (the ones a box's key filter
// sees) from the keys that belong to the dialog.
#include "basic.h"
#include "errorreport.h"

#include <QKeyEvent>
#include <QString>

#include <cstdint>
#include <exception>

namespace IDENTIFY {

// Runs `fn`, reporting a failure under `place`; false when it failed.
template <typename Fn>
bool trap(const QString& place, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const basic::BasicError& e) {
    core::reportError(place, e);
  } catch (const std::exception& e) {
    core::reportError(place, basic::BasicError(5, QString::fromLocal8Bit(e.what())));
  }
  return false;
}

// Enter, Esc and Tab belong to the dialog, Delete to the box; every other
// key with a text is typed.
inline bool isTypedCharacter(const QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return false;
    default:
      return !key->text().isEmpty();
  }
}

// The character code the key types: Ctrl with a letter types the control
// character of that letter (Ctrl+V is 22) whatever text the platform gives.
inline int32_t typedCode(const QKeyEvent* key) {
  if (key->key() == Qt::Key_Backspace) return 8;
  if ((key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
    return key->key() - Qt::Key_A + 1;
  return key->text().at(0).unicode();
}

}  // namespace IDENTIFY
