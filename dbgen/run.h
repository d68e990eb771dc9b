// One run of the generator: command line, readers, image and wrap list.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace dbgen {

// argv holds the program name and the arguments. Console texts go to out
// (name, usage) and err (system errors). startFolder is the folder the
// program was started in. Returns the exit code: 0 for a complete run, -1
// after the usage text, 1 for a run that ended early (its outputs removed).
int runDatabase(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err,
                const std::filesystem::path& startFolder);

}  // namespace dbgen
