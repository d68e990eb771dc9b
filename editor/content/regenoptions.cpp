/*
 * Keeps one options record, built on first use and shared.
 */
#include "regenoptions.h"

namespace content {

RegenOptions& regenOptions() {
  static RegenOptions options;
  return options;
}

}  // namespace content
