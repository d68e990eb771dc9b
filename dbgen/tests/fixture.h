// A project folder for one test: files written into a fresh temporary
// folder, the generator run in process, outputs read back as bytes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace dbgen::test {

namespace fs = std::filesystem;

class Project {
 public:
  Project();
  ~Project();
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;

  const fs::path& dir() const { return dir_; }
  // Writes a file; LF in the text becomes CR LF (route and cor files are
  // written that way by the editor) unless raw is set.
  void write(const std::string& name, const std::string& text, bool raw = false);
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const { return fs::exists(dir_ / name); }
  std::vector<std::string> files() const;

  // Runs the generator with the arguments (program name and folder added
  // unless noFolder), in the project folder's parent as starting folder.
  int run(const std::vector<std::string>& args, bool noFolder = false);
  const std::string& console() const { return console_; }
  const std::string& errors() const { return errors_; }
  std::string log() const { return read("utak.log"); }
  std::string image() const { return read("utak.bin"); }

 private:
  fs::path dir_;
  std::string console_;
  std::string errors_;
};

// A minimal cor file; console holds the [console] lines.
std::string corFile(const std::string& console = "al=\ncpparams=\n");

// A route file of one destination: id, sign size lines, driver lines and
// the sign sections as given.
std::string routeFile(const std::string& id, const std::string& setupKeys, const std::string& driver,
                      const std::string& signs);

// Base-64 of columns of a sign (one 32-bit word per column, bit r = row r+1).
std::string base64Columns(const std::vector<uint32_t>& columns, int height);

// Names parameterised cases by their "what" text.
std::string nameOf(const char* what);
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return nameOf(info.param.what);
  }
};

// Bytes written as hex pairs, for failure messages.
std::string hex(const std::string& bytes);

}  // namespace dbgen::test
