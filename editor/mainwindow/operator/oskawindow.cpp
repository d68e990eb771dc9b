/*
 * Builds the project tree and the selection box on the main window and ties them to the shared
 * project state in state(). Changes flow outwards through the hooks: a routine alters state(),
 * calls a hook, and the hook redraws the widget from it. A click flows back as a node key handed
 * to ProjectView_NodeClick. makeProjectView has to run before showMode, whose load step reports
 * through the hooks installed there.
 */
#include "oskawindow.h"
#include "oskaproject.h"
#include "frmOskaDefaults.h"

#include "fontdb.h"

#include "menubar.h"
#include "state.h"
#include "uilayout.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>

#include <map>

namespace oska {

class ProjectViewUi : public QObject {
 public:
  ProjectViewUi(QMainWindow* window, menus::MainMenusUi* menus) : QObject(window), window_(window), menus_(menus) {
    QWidget* parent = window->centralWidget() ? window->centralWidget() : window;
    tree_ = new QTreeWidget(parent);
    tree_->setObjectName(QStringLiteral("ProjectView"));
    tree_->setAccessibleName(QStringLiteral("ProjectView"));
    tree_->setHeaderHidden(true);
    tree_->setGeometry(consoleparams::twipsRect(window, 5880, 4440, 3615, 7215));
    tree_->hide();
    box_ = new QLineEdit(parent);
    box_->setObjectName(QStringLiteral("txtSelected"));
    box_->setAccessibleName(QStringLiteral("txtSelected"));
    box_->setAlignment(Qt::AlignCenter);
    box_->setGeometry(consoleparams::twipsRect(window, 5880, 360, 3495, 375));
    box_->hide();
    // The key is copied out before the call, since a treeChanged during the click clears the tree
    // and deletes the item.
    QObject::connect(tree_, &QTreeWidget::itemClicked, this, [](QTreeWidgetItem* item, int) {
      ProjectView_NodeClick(item->data(0, Qt::UserRole).toString());
    });
    Hooks& h = hooks();
    h.treeChanged = [this] { rebuild(); };
    h.selectedChanged = [this] { box_->setText(state().txtSelected); };
    // An item may have an action, a button, both or neither, so each is checked for null.
    h.setEnabled = [this](menus::Item item, bool on) {
      if (QAction* a = menus_->action(item)) a->setEnabled(on);
      if (QPushButton* b = menus_->button(item)) b->setEnabled(on);
    };
    h.focusTree = [this] { tree_->setFocus(); };
    h.widen = [this] { window_->resize(consoleparams::twipsToPixels(window_, 9900), window_->height()); };
    menus::commands().mnuDefaults_Click = [this] {
      QStringList fonts;
      try {
        fonts = fontdb::listFonts();
      } catch (...) {
        // Without a font database the boxes offer the stored names alone.
      }
      frmOskaDefaults dialog(fonts, window_);
      dialog.exec();
    };
  }
  // The hooks and the menu command capture this, so they must not outlive it. The tree and the box
  // belong to their parent widget and are not deleted here.
  ~ProjectViewUi() override {
    hooks() = Hooks{};
    menus::commands().mnuDefaults_Click = nullptr;
  }

  void rebuild() {
    tree_->clear();
    tree_->setRootIsDecorated(state().treeLines);
    std::map<QString, QTreeWidgetItem*> byKey;
    // A parent has to come before its children in nodes: a node whose parent key has not been met
    // yet lands at the top level.
    for (const TreeNode& n : state().nodes) {
      QTreeWidgetItem* item = n.parent.isEmpty() || !byKey.count(n.parent) ? new QTreeWidgetItem(tree_)
                                                                          : new QTreeWidgetItem(byKey[n.parent]);
      item->setText(0, n.text);
      item->setData(0, Qt::UserRole, n.key);
      byKey[n.key] = item;
    }
    // Expansion waits for a second pass, when the items have their children.
    for (const TreeNode& n : state().nodes) byKey[n.key]->setExpanded(n.expanded);
    // clear() dropped the current item, so it is found again by key; a key no longer among the
    // nodes leaves nothing current.
    if (byKey.count(state().selectedKey)) tree_->setCurrentItem(byKey[state().selectedKey]);
  }

  QMainWindow* window_;
  menus::MainMenusUi* menus_;
  QTreeWidget* tree_ = nullptr;
  QLineEdit* box_ = nullptr;
};

ProjectViewUi* makeProjectView(QMainWindow* window, menus::MainMenusUi* menus) {
  return new ProjectViewUi(window, menus);
}

void showMode(ProjectViewUi* ui) {
  const bool on = bool(core::state().OskaMode);
  ui->tree_->setVisible(on);
  ui->box_->setVisible(on);
  // The operator's projects use the Destination list alone: no list switch.
  if (auto* lists = ui->window_->findChild<QWidget*>(QStringLiteral("frInfoDest"))) lists->setVisible(!on);
  loadStep();
}

QTreeWidget* projectView(const ProjectViewUi* ui) { return ui->tree_; }
QLineEdit* txtSelected(const ProjectViewUi* ui) { return ui->box_; }

}  // namespace oska
