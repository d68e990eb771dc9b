/*
 * Keeps the one hook table, made on the first call.
 */
#include "windowhooks.h"

namespace project {

WindowHooks& windowHooks() {
  static WindowHooks hooks;
  return hooks;
}

}  // namespace project
