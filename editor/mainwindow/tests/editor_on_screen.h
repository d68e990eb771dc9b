#pragma once
// The main window on a virtual X server as a new user meets it: a home of
// its own with the demo installed by the first-run step, the editor started
// by its own start procedure and the demo opened through File > Load.
#include "frmDestList.h"
#include "language.h"
#include "menus.h"
#include "msgbox.h"
#include "state.h"
#include "xserver.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class EditorOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    const QString home = home_.path();
    ::setenv("HOME", qPrintable(home), 1);
    ::setenv("XDG_DATA_HOME", qPrintable(home + "/.local/share"), 1);
    ::setenv("XDG_CONFIG_HOME", qPrintable(home + "/.config"), 1);
    ::setenv("XDG_DOCUMENTS_DIR", qPrintable(home + "/Documents"), 1);
    ::setenv("TMPDIR", qPrintable(home), 1);
    QProcess firstRun;
    firstRun.start(QStringLiteral("bash"),
                   {QStringLiteral(TIBRO_SOURCE_DIR "/scripts/first-run"), qEnvironmentVariable("TIBRO_BIN_DIR")});
    ASSERT_TRUE(firstRun.waitForFinished(30000));
    ASSERT_EQ(firstRun.exitCode(), 0) << firstRun.readAllStandardError().toStdString();
    demo_ = std::filesystem::path(home.toStdString()) / "Documents" / "Tibro Demo";
    ASSERT_TRUE(std::filesystem::exists(demo_ / "demo.mdb"));
    core::state() = core::EditorState();
    ui::setFileDialogAnswerer([this](const ui::FileDialogRequest&) -> std::optional<QString> {
      return QString::fromStdString((demo_ / "demo.mdb").string());
    });
  }
  void TearDown() override {
    if (frmDestList* w = modMain::mainWindow()) {
      w->close();
      QApplication::processEvents();
    }
    modMain::Shutdown();
    ui::setFileDialogAnswerer({});
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name, value->c_str(), 1);
      else
        ::unsetenv(name);
    }
  }

  // The main window, the demo opened through File > Load; null when the
  // demo did not open.
  frmDestList* openDemo() {
    modMain::Main();
    frmDestList* w = modMain::mainWindow();
    if (w == nullptr) return nullptr;
    // This test program lies outside the program folder: the texts of the
    // program folder's language file, as the editor itself shows them.
    core::state().AppFolder = qEnvironmentVariable("TIBRO_BIN_DIR");
    LANGUAGE::startLanguageLibrary();
    menus::SetLanguageCaptions();
    menus::run(menus::mnuFileLoad);
    testsupport::settle(300);
    return core::state().ListsLoaded ? w : nullptr;
  }

  static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "TMPDIR"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
  QTemporaryDir home_;
  std::filesystem::path demo_;
};
