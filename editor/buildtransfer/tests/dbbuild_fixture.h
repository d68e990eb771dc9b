#pragma once
// The database build's tests: the regeneration's project folder (four sign
// slots, 0 and 1 fitted) with a project settings file, one destination in
// the list, the build's state and hooks reset, and a generator stand-in
// that records its words and leaves the log, image and wrap list a test
// gives it.
#include "dbbuild.h"
#include "dbbuildargs.h"
#include "regen_fixture.h"
#include "wraplist.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class BuildTest : public RegenTest {
 protected:
  void SetUp() override {
    RegenTest::SetUp();
    writeCor("");
    core::EditorState& s = core::state();
    s.ProjectCorName = QStringLiteral("demo.cor");
    s.ListsLoaded = basic::True;
    project::codeLists().lists[project::DestinationList].rows.push_back(
        project::ListRow{QStringList{QStringLiteral("0000000203")}, false});
    dbbuild::buildState() = dbbuild::BuildState{};
    dbbuild::buildHooks() = dbbuild::BuildHooks{};
    dbbuild::buildHooks().showOptions = [this] { ++optionWindows_; if (onOptions_) onOptions_(); };
    dbbuild::buildHooks().saveTransferFile = [](QString& file) { writeFile(basic::toPath(file), "WZF"); };
    dbbuild::buildHooks().runGenerator = [this](const QString& program, const std::vector<std::string>& args) {
      program_ = program;
      runs_.push_back(args);
      appendixAtRun_ = exists(dataPath() / "APPEND.BIN") ? std::optional(readFile(dataPath() / "APPEND.BIN"))
                                                          : std::nullopt;
      if (log_) writeFile(dataPath() / "utak.log", *log_);
      if (!image_.empty()) {
        const std::string out = args.at(args.size() - 2).substr(2);
        writeFile(out, image_);
        writeFile(dataPath() / "utak.wsp", out + std::string("\0" "0\0\0\0\n", 6));
      }
      return exitCode_;
    };
  }
  void TearDown() override {
    dbbuild::buildState() = dbbuild::BuildState{};
    dbbuild::buildHooks() = dbbuild::BuildHooks{};
    RegenTest::TearDown();
  }

  // The project settings file: its stamp and these lines (CR LF each).
  void writeCor(const std::string& lines) {
    writeFile(corPath(), "[proginfo]\r\nversion=3.3  \r\n[System]\r\nModified=True\r\n" + lines);
  }

  // The generator's words of the last run with the settings of the test.
  static std::vector<std::string> words(const QString& output = QString(), bool appendix = false) {
    return dbbuild::generatorArguments(output.isEmpty() ? core::state().DataFolder + QStringLiteral("UTAK.BIN") : output,
                                       appendix);
  }

  bool save(int16_t saveAs = 0) { return dbbuild::fileSave(saveAs); }

  std::string dataFolder() const { return dataPath().string(); }
  std::string settingsFolder() const { return settingsPath().string(); }

  // What the stand-in generator leaves: the log (nullopt: none), the image
  // (empty: none, and no wrap list either) and its exit code.
  std::optional<std::string> log_ = std::string("Database.exe \n");
  std::string image_ = std::string(3000, 'I');
  int exitCode_ = 0;

  std::function<void()> onOptions_;
  int optionWindows_ = 0;
  QString program_;
  std::vector<std::vector<std::string>> runs_;
  std::optional<std::string> appendixAtRun_;
};
