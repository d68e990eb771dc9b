#pragma once
// A fresh editor state per test with the settings and data folders in a
// temporary folder, message boxes answered (and kept) instead of shown.
#include "msgbox.h"
#include "state.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // settings/ (SettingsFolder, no trailing '/') and data/ (DataFolder, with it).
  std::filesystem::path settingsPath() const;
  std::filesystem::path dataPath() const;
  std::filesystem::path tempPath() const;

  // tibro.ini with these bytes (ANSI; the tests use CR LF lines).
  void writeTibroIni(const std::string& bytes);

  static void writeFile(const std::filesystem::path& file, const std::string& bytes);
  static std::string readFile(const std::filesystem::path& file);
  static bool exists(const std::filesystem::path& file);

  QTemporaryDir dir_;
  std::vector<ui::MessageBoxRequest> boxes_;
};

// The program folder of the build (libraries and language.ini).
QString binFolder();
