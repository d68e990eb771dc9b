#pragma once
// The operator project mode as plain code: a project is a folder tree of bus
// centres, special lines and special missions, each a data folder with its
// own project database, sharing fonts, colours and sign defaults. The main
// window shows it as a tree; these routines keep the tree's model, the
// selection box's text and the enable state of the items they change, and
// tell the window through hooks(). Nothing here runs unless OskaMode is set,
// and nothing sets it.
#include "menus.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace oska {

// One node of the project tree.
struct TreeNode {
  QString key;
  QString text;
  QString parent;  // the parent's key; empty for the root
  bool expanded = false;
};

struct ProjectState {
  QString FontLibFile;       // the font library the database build uses
  QString NewProjectFolder;  // set only while New bus centre makes a database
  std::vector<TreeNode> nodes;
  bool treeLines = false;    // line style 0
  QString selectedKey;       // the node selected in the tree
  QString txtSelected;       // the centre or special folder whose database is open
};
ProjectState& state();

// What the window shows of it.
struct Hooks {
  std::function<void()> treeChanged;      // nodes or selection changed
  std::function<void()> selectedChanged;  // txtSelected changed
  std::function<void(menus::Item, bool)> setEnabled;
  std::function<void()> focusTree;
  std::function<void()> widen;  // the window 9900 twips wide
  // The text editor on a file, waiting for it; unset: the project's text editor.
  std::function<void(const QString& file)> editText;
};
Hooks& hooks();

// The load's operator step: with the flag set the window is widened and
// the project last started (tibro.ini [setup] LastOskaProject) started.
// Nothing happens with the flag off.
void loadStep();

// Starts the project in `folder`, or closes the open one when it is empty.
void InitOskaProject(const QString& folder);
// Rebuilds the tree from the open project's folder: empty unless all four
// folders of a project are there; the centres in name order.
void RefreshTreeView();
// The four folders of a project are in `folder`.
bool isOperatorProject(const QString& folder);

// The File items and the tree's node click.
void mnuNewProject_Click();
void mnuSelectProject_Click();
void mnuNewCentre_Click();
void mnuCreateFontLib_Click();
void ProjectView_NodeClick(const QString& key);

// The bus centres of the open project (its "Centres bus" folders), in name
// order, and the folder of one of them.
std::vector<QString> centreNames();
std::filesystem::path centreFolder(const QString& centre);

// The node selected in the tree is "Lignes spéciales" or "Missions spéciales".
bool specialNodeSelected();

// A bus centre name that can be a folder: not "." or "..", no "/", "\" or
// control character.
bool centreNameAllowed(const QString& name);

// The font-library tool's arguments for the fonts folder `fonts`, one item
// a piece of its command line, the pattern left to the tool.
std::vector<std::string> fontLibArguments(const QString& fonts);
// Starts a program and waits for it (the tool, then the text editor on its
// log); tests set their own.
std::function<int(const std::string& program, const std::vector<std::string>& args)>& processStarter();

}  // namespace oska
