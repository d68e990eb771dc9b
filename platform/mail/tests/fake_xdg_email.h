#pragma once
// A stand-in xdg-email for the tests: a script put first on PATH that
// records its arguments (NUL-separated) and ends with a chosen exit code.
// PATH comes back as it was when the object ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

class FakeXdgEmail {
 public:
  // With install false the folder goes first on PATH without a script in
  // it, so that no xdg-email is found there (PATH is then only that folder).
  explicit FakeXdgEmail(bool install = true) {
    char pattern[] = "/tmp/fakexdgXXXXXX";
    if (::mkdtemp(pattern)) dir_ = pattern;
    const char* path = std::getenv("PATH");
    if (path) oldPath_ = path;
    if (install) {
      std::ofstream script(dir_ / "xdg-email");
      script << "#!/bin/sh\n"
                "dir=$(dirname \"$0\")\n"
                ": > \"$dir/args\"\n"
                "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$dir/args\"; done\n"
                "exit $(cat \"$dir/exitcode\")\n";
      script.close();
      std::filesystem::permissions(dir_ / "xdg-email", std::filesystem::perms::owner_all);
      setExit(0);
      ::setenv("PATH", (dir_.string() + ":" + oldPath_.value_or("/usr/bin:/bin")).c_str(), 1);
    } else {
      ::setenv("PATH", dir_.string().c_str(), 1);
    }
  }
  ~FakeXdgEmail() {
    if (oldPath_)
      ::setenv("PATH", oldPath_->c_str(), 1);
    else
      ::unsetenv("PATH");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  FakeXdgEmail(const FakeXdgEmail&) = delete;
  FakeXdgEmail& operator=(const FakeXdgEmail&) = delete;

  void setExit(int code) { std::ofstream(dir_ / "exitcode") << code << "\n"; }
  bool ran() const { return std::filesystem::exists(dir_ / "args"); }
  // The arguments of the last run (after the program name).
  std::vector<std::string> arguments() const {
    std::ifstream in(dir_ / "args", std::ios::binary);
    std::vector<std::string> out;
    std::string arg;
    while (std::getline(in, arg, '\0')) out.push_back(arg);
    return out;
  }
  void forget() {
    std::error_code ec;
    std::filesystem::remove(dir_ / "args", ec);
  }

 private:
  std::filesystem::path dir_;
  std::optional<std::string> oldPath_;
};
