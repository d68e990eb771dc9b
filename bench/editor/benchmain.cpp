/*
 * Runs a benchmark program inside a Qt application. The single counter behind failures() is shared
 * by the message box handler and the benchmarks, and it decides the exit code.
 */
#include "benchmain.h"

#include "msgbox.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace benchmain {

int& failures() {
  static int count = 0;
  return count;
}

int run(int argc, char** argv, const Options& options) {
  // Must come before the QApplication, whose constructor picks the platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::setMessageBoxAnswerer([&options](const ui::MessageBoxRequest& r) {
    if (!options.expected || !options.expected(r.text)) {
      std::fprintf(stderr, "%s: %s\n", options.tool, r.text.toLocal8Bit().constData());
      ++failures();
    }
    return ui::Result::Ok;
  });
  if (options.setUp && !options.setUp()) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return failures() == 0 ? 0 : 1;
}

}  // namespace benchmain
