/*
 * Gives each test a private folder tree and a scripted user for the message boxes. SetUp saves the
 * environment before redirecting it, then installs an answerer that records requests and takes
 * replies from a queue; TearDown undoes both. A derived fixture that overrides SetUp must call
 * this one first, since the root path is empty until then.
 */
#pragma once
// A temporary folder per test with the XDG variables pointing into it, and
// the message boxes answered (and kept) instead of shown: Yes/No questions
// get the answers queued in `answers_` (No when none is left).
#include "msgbox.h"
#include "services.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = std::filesystem::path(dir_.path().toStdString());
    for (const char* name : {"XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // nullopt marks a variable that was unset, as distinct from one set to "", so TearDown knows
      // to unset it again.
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    setEnv("XDG_DATA_HOME", (root_ / "xdg").string());
    setEnv("XDG_DOCUMENTS_DIR", (root_ / "docs").string());
    setEnv("HOME", (root_ / "home").string());
    ::unsetenv("XDG_CONFIG_HOME");
    // The lambda captures this, so TearDown must replace it before the fixture is destroyed.
    ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      // Other boxes use up no queued answer: with {Yes} queued, an OK box and then two questions
      // get Ok, Yes, No.
      if (r.buttons != ui::Buttons::YesNo) return ui::Result::Ok;
      if (answers_.empty()) return ui::Result::No;
      const ui::Result answer = answers_.front();
      answers_.pop_front();
      return answer;
    });
    custom::resetFailures();
  }
  void TearDown() override {
    ui::setMessageBoxAnswerer({});
    ui::setFolderDialogAnswerer({});
    for (const auto& [name, value] : saved_) {
      if (value)
        setEnv(name.c_str(), *value);
      else
        ::unsetenv(name.c_str());
    }
  }

  static void setEnv(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

  static void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the caller goes on.
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // A missing file reads as "", the same as an empty one.
  static std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static mode_t modeOf(const std::filesystem::path& path) {
    struct stat st;
    // lstat reports a link's own mode, not its target's; the mask drops the file type, so 0100644
    // becomes 0644.
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
  }
  static QString q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

  std::string boxTexts() const {
    std::string all;
    for (const auto& b : boxes_) all += "[" + b.text.toStdString() + "]";
    return all;
  }

  QTemporaryDir dir_;
  std::filesystem::path root_;
  std::vector<ui::MessageBoxRequest> boxes_;
  std::deque<ui::Result> answers_;
  std::map<std::string, std::optional<std::string>> saved_;
};
