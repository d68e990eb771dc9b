/*
 * Hands the arguments, the output streams and the starting directory to runDatabase; without a
 * readable current directory it ends with 1.
 */
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  std::error_code ec;
  std::filesystem::path start = std::filesystem::current_path(ec);
  if (ec) {
    std::cerr << "_getcwd error of current directory: " << ec.message() << "\n";
    return 1;
  }
  return dbgen::runDatabase(args, std::cout, std::cerr, start);
}
