#pragma once
// What the engine tests share: a library bound to the system's zlib, the
// shipped language texts, and a private folder for input files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "corvanelang.h"
#include "kv_library.h"

namespace kelvarin::testing {

using Bytes = std::vector<uint8_t>;

inline Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

inline std::string shippedLanguageFile() {
  const char* bin = std::getenv("TIBRO_BIN_DIR");
  return std::string(bin ? bin : KELVARIN_TEST_BIN_DIR) + "/language.ini";
}

class LibraryTest : public ::testing::Test {
 public:
  void SetUp() override {
    setLangCaseSens(1);
    setLanguageFilename(shippedLanguageFile().c_str());
    initLang(44);
    dir = std::filesystem::temp_directory_path() /
          ("kelvarin-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    lib = std::make_unique<Library>(loader);
    ASSERT_EQ(lib->kv_ensure_init(), KV_NOERROR) << lib->state().lastErrorText;
  }
  void TearDown() override {
    lib.reset();
    std::filesystem::remove_all(dir);
  }

  std::string write(const std::string& name, const Bytes& content) {
    std::filesystem::path p = dir / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(content.data()), content.size());
    return p.string();
  }
  static Bytes read(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }

  State& s() { return lib->state(); }
  kv_error lastError() { return lib->state().lastError; }
  std::string lastText() { return lib->state().lastErrorText; }

  DlModuleLoader loader;
  std::unique_ptr<Library> lib;
  std::filesystem::path dir;
};

// A database image as the generator writes one: optional stamp, sign kinds,
// key-size field, console configuration, 0x19, then the driver and sign
// sections as zero-terminated strings.
inline Bytes databaseImage(const std::string& stamp, int signs, const std::string& keyZeros, const std::string& config,
                           const std::string& body = "1234\x19") {
  Bytes b = bytes(stamp);
  for (int i = 0; i < signs; ++i) b.push_back(static_cast<uint8_t>(i % 3));
  for (char c : keyZeros + config) b.push_back(static_cast<uint8_t>(c));
  b.push_back(0x19);
  for (char c : body) b.push_back(static_cast<uint8_t>(c));
  b.push_back(0);
  // the rest of the 2 (signs + 1) strings
  for (int i = 1; i < 2 * (signs + 1); ++i) {
    for (char c : std::string("0000\x19")) b.push_back(static_cast<uint8_t>(c));
    b.push_back(0);
  }
  return b;
}

}  // namespace kelvarin::testing
