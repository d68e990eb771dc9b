/*
 * Gives each test its own settings and data folders, a fresh editor state that points at them, and
 * message boxes that are recorded and answered Ok. State and answerer are shared by the whole
 * program, so a derived fixture calls this SetUp before its own work and this TearDown after it.
 */
#include "test_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

QString binFolder() {
  const char* bin = std::getenv("TIBRO_BIN_DIR");
  return bin ? QString::fromUtf8(bin) : QString();
}

void CoreTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  fs::create_directories(settingsPath());
  fs::create_directories(dataPath());
  core::state() = core::EditorState{};
  core::EditorState& s = core::state();
  s.AppFolder = binFolder();
  s.SettingsFolder = QString::fromStdString(settingsPath().string());
  // The slash is needed because file names are appended to DataFolder directly.
  s.DataFolder = QString::fromStdString(dataPath().string()) + QLatin1Char('/');
  boxes_.clear();
  ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& request) {
    boxes_.push_back(request);
    return ui::Result::Ok;
  });
}

void CoreTest::TearDown() {
  // The answerer holds a pointer to this fixture and must not outlive it.
  ui::setMessageBoxAnswerer({});
  core::state() = core::EditorState{};
}

fs::path CoreTest::settingsPath() const { return fs::path(dir_.path().toStdString()) / "settings"; }
fs::path CoreTest::dataPath() const { return fs::path(dir_.path().toStdString()) / "data"; }
fs::path CoreTest::tempPath() const { return fs::path(dir_.path().toStdString()); }

void CoreTest::writeTibroIni(const std::string& bytes) { writeFile(settingsPath() / "tibro.ini", bytes); }

void CoreTest::writeFile(const fs::path& file, const std::string& bytes) {
  // Binary mode keeps CR LF and single bytes exactly as given.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string CoreTest::readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool CoreTest::exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}
