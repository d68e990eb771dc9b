#pragma once
// For tests of component servers: a folder of its own whose components.ini
// the process uses (CORVANE_COM_REGISTRY), with a server program registered
// in it by its own --regserver.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace comtest {

inline std::string readAll(const std::filesystem::path& f) {
  std::ifstream in(f);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RegistryFixture : public ::testing::Test {
 protected:
  explicit RegistryFixture(std::string server) : server_(std::move(server)) {}
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "comreg-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    registry_ = dir_ / "components.ini";
    ::setenv("CORVANE_COM_REGISTRY", registry_.c_str(), 1);
    ASSERT_EQ(std::system((server_ + " --regserver").c_str()), 0);
  }
  void TearDown() override {
    ::unsetenv("CORVANE_COM_REGISTRY");
    std::filesystem::remove_all(dir_);
  }

  std::string server_;
  std::filesystem::path dir_, registry_;
};

}  // namespace comtest
