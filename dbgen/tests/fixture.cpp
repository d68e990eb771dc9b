/*
 * Gives a test its own project folder inside a fresh temporary folder and runs the generator on it
 * in process. Files go in through write, run passes the folder by its relative name with the
 * parent as starting folder, and read returns the outputs as bytes. Console and error texts are
 * replaced by each run, while the files stay until the destructor removes the parent folder. The
 * free functions build the input texts and printable forms the tests use.
 */
#include "fixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "run.h"

namespace dbgen::test {

Project::Project() {
  std::string pattern = (fs::temp_directory_path() / "dbgen-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X characters, so it needs the string's own
  // writable buffer.
  fs::path base = ::mkdtemp(pattern.data());
  dir_ = base / "project";
  fs::create_directory(dir_);
}

Project::~Project() {
  std::error_code ec;
  fs::remove_all(dir_.parent_path(), ec);
}

void Project::write(const std::string& name, const std::string& text, bool raw) {
  std::string bytes;
  if (raw) {
    bytes = text;
  } else {
    for (char c : text) {
      if (c == '\n') bytes += '\r';
      bytes += c;
    }
  }
  fs::create_directories((dir_ / name).parent_path());
  std::ofstream f(dir_ / name, std::ios::binary);
  f << bytes;
}

std::string Project::read(const std::string& name) const {
  std::ifstream f(dir_ / name, std::ios::binary);
  if (!f) return "<missing>";
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> Project::files() const {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order; the sort makes lists comparable, with capitals before
  // small letters.
  std::sort(names.begin(), names.end());
  return names;
}

int Project::run(const std::vector<std::string>& args, bool noFolder) {
  std::vector<std::string> argv{"Database"};
  argv.insert(argv.end(), args.begin(), args.end());
  if (!noFolder) argv.push_back("project");
  std::ostringstream out, err;
  int rc = runDatabase(argv, out, err, dir_.parent_path());
  console_ = out.str();
  errors_ = err.str();
  return rc;
}

std::string corFile(const std::string& console) { return "[proginfo]\nversion=3.3  \n[console]\n" + console; }

std::string routeFile(const std::string& id, const std::string& setupKeys, const std::string& driver,
                      const std::string& signs) {
  return "[setup]\nversion=3.3  \nid=" + id + "\n" + setupKeys + "[driver]\n" + driver + signs;
}

std::string base64Columns(const std::vector<uint32_t>& columns, int height) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Six rows go into a digit, lowest bits first: 0xB0 at height 10 takes two digits, 48 and 2,
  // giving "wC". From bit 32 on the digit is A, since shifting a 32-bit word that far is
  // undefined.
  const int c = (height + 5) / 6;
  std::string out;
  for (uint32_t col : columns)
    for (int k = 0; k < c; ++k) out.push_back(6 * k < 32 ? digits[(col >> (6 * k)) & 63] : 'A');
  return out;
}

std::string nameOf(const char* what) {
  std::string n = what;
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

std::string hex(const std::string& bytes) {
  static const char d[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += d[c >> 4];
    out += d[c & 15];
    out += ' ';
  }
  return out;
}

}  // namespace dbgen::test
