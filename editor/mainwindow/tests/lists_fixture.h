#pragma once
// The lists' tests: a project's folders and language (ProjectTest), the
// demo project of the program folder copied into the test's folder and
// opened with File > Load's own code, and lists made in the test.
#include "project_fixture.h"

#include "codelists.h"
#include "destlists.h"
#include "projectopen.h"

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

class ListsTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    destlists::listCommands() = destlists::ListCommands{};
    destlists::listState() = destlists::ListState{};
    project::setListObserver({});
    const std::filesystem::path bin = binFolder().toStdString();
    demo_ = tempPath() / "projects" / "demo";
    std::filesystem::create_directories(demo_.parent_path());
    std::filesystem::copy(bin / "demo", demo_, std::filesystem::copy_options::recursive);
    writeTibroIni("[setup]\r\nmaxsigns=16\r\nFontFile=" + (bin / "brimsel.fdb").string() + "\r\n");
    core::state().MaxSigns = 16;
    core::state().ProjectDbName.clear();
    ui::setFileDialogAnswerer([this](const ui::FileDialogRequest&) -> std::optional<QString> {
      return QString::fromStdString((demo_ / "demo.mdb").string());
    });
  }
  void TearDown() override {
    ui::setFileDialogAnswerer({});
    project::setListObserver({});
    destlists::listCommands() = destlists::ListCommands{};
    destlists::listState() = destlists::ListState{};
    ProjectTest::TearDown();
  }

  // Opens the demo through File > Load, its console parameters first set to
  // `cpparams` when given.
  void openDemo(const std::string& cpparams = std::string()) {
    if (!cpparams.empty()) {
      const std::string cor = readFile(demo_ / "demo.cor");
      writeFile(demo_ / "demo.cor", std::regex_replace(cor, std::regex("cpparams=[^\r]*"), "cpparams=" + cpparams));
    }
    project::FileLoad();
    ASSERT_TRUE(bool(core::state().ListsLoaded));
  }

  // A list of entries made in the test: codes and column-3 texts.
  static void makeList(int list, const std::vector<std::pair<QString, QString>>& entries) {
    project::CodeList& l = project::codeLists().lists.at(size_t(list));
    const bool hidden = l.hidden;
    l = project::CodeList{};
    l.hidden = hidden;
    for (const auto& [code, text] : entries) l.rows.push_back({{code, QString(), code.right(4), text}, false});
    l.widths = {0, 0, 1600, 3000};
    l.titles = {QString(), QString(), QStringLiteral("Destination"), QStringLiteral("Driver's message")};
  }

  static project::CodeList& list(int index) { return project::codeLists().lists.at(size_t(index)); }

  static std::vector<QString> column(int index, int col) {
    std::vector<QString> out;
    for (const auto& r : list(index).rows) out.push_back(r.cells.value(col));
    return out;
  }

  // The current cell and the selection: row, col, rowSel, colSel, topRow.
  static std::vector<int> cursor(int index) {
    const project::CodeList& l = list(index);
    return {l.selectedRow, l.col, l.rowSel, l.colSel, l.topRow};
  }

  std::filesystem::path demo_;
};
