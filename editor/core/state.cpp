/*
 * Creates the shared record on the first call of state() and returns that same object afterwards.
 */
#include "state.h"

#include "shell.h"

namespace core {

EditorState& state() {
  static EditorState record = [] {
    EditorState s;
    s.AppFolder = basic::fromPath(shell::programFolder());
    return s;
  }();
  return record;
}

}  // namespace core
