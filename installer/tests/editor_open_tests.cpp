// What the installer leaves behind is what the editor starts with: the
// shipped layout of the program folder installed, then the editor's own
// start-up and project opening (no window) find and open the demo.
#include "codelists.h"
#include "install.h"
#include "projectopen.h"
#include "shell.h"
#include "signconfig.h"
#include "startup.h"
#include "state.h"
#include "test_support.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

class InstalledProjectTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    for (const char* name : {"XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "HOME"}) {
      const char* value = std::getenv(name);
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    ::setenv("XDG_DATA_HOME", (tempPath() / "xdg").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (tempPath() / "docs").c_str(), 1);
    ::setenv("HOME", (tempPath() / "home").c_str(), 1);
    fs::create_directories(tempPath() / "docs");
    dest_ = tempPath() / "docs" / "Corvane" / "Tibro";
    fs::create_directories(dest_);
  }
  void TearDown() override {
    ui::setFileDialogAnswerer({});
    project::codeLists() = project::CodeLists{};
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    CoreTest::TearDown();
  }

  fs::path dest_;
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(InstalledProjectTest, TheEditorOpensTheInstalledDemo) {
  ASSERT_TRUE(fs::exists(fs::path(binFolder().toStdString()) / "setup" / "Custom" / "Database" / "demo" / "demo.mdb"));
  custom::InstallContext context;
  context.programFolder = binFolder();
  context.askDestination = [this] { return QString::fromStdString(dest_.string()) + "/"; };
  ASSERT_EQ(custom::installMain(context), custom::kRunOk);
  ASSERT_TRUE(boxes_.empty()) << boxes_[0].text.toStdString();

  // The editor's start-up: its settings folder, the data folder from there.
  startup::Folders folders;
  folders.program = binFolder();
  folders.documents = QString::fromStdString(shell::documentsFolder().string());
  folders.settings = QString::fromStdString(shell::settingsFolder().string());
  startup::Load load(folders);
  ASSERT_TRUE(load.beforeSplash());
  core::EditorState& s = core::state();
  const QString installed = QString::fromStdString((dest_ / "demo").string()) + "/";
  EXPECT_EQ(s.DataFolder, installed);

  // File > Load offers the installed database; the user takes it.
  std::vector<ui::FileDialogRequest> offered;
  ui::setFileDialogAnswerer([&](const ui::FileDialogRequest& r) -> std::optional<QString> {
    offered.push_back(r);
    return r.folder + r.fileName;
  });
  project::FileLoad();
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].folder, installed);
  EXPECT_EQ(offered[0].fileName, "demo.mdb");
  EXPECT_TRUE(boxes_.empty()) << boxes_[0].text.toStdString();
  EXPECT_EQ(s.ProjectDbName, "demo.mdb");
  EXPECT_EQ(s.DataFolder, installed);
  EXPECT_FALSE(bool(s.ViewOnly));
  EXPECT_TRUE(bool(s.ListsLoaded));
  EXPECT_FALSE(project::codeLists().lists[0].rows.empty());
  // Its fonts come from the font database the installer put beside the settings.
  EXPECT_EQ(s.FontFile, QString::fromStdString((shell::settingsFolder() / "brimsel.fdb").string()));
  EXPECT_GT(project::SignConfigs()(0).Width, 0);
}

}  // namespace
