#pragma once
// The main program every editor benchmark shares: the offscreen platform
// unless another is asked for, the application object, and a message box
// answerer that tells each box on stderr and counts it as a failure unless
// `expected` takes it.
#include <QString>

#include <functional>

namespace benchmain {

struct Options {
  const char* tool = "bench";
  // A box whose text this accepts is no failure (a closing message, say).
  std::function<bool(const QString& text)> expected;
  // Runs once the application exists, before the benchmarks; false ends
  // the run at once with 1.
  std::function<bool()> setUp;
};

// Failures counted so far: the boxes not expected, and what the benchmarks
// add themselves.
int& failures();

// Runs the benchmarks named on the command line; 0 when nothing failed.
int run(int argc, char** argv, const Options& options);

}  // namespace benchmain
