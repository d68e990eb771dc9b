#pragma once
// The thin Qt side of the main window's menus (menus.h): the menu bar File,
// Options, Route and Help with one QAction for each item, and the button
// frame frCommands with Edit, New, Delete and Preview. Each click runs the
// item's command (menus::run); File > Exit (Ctrl+Q) closes the window. The
// window's captions, visibility and enable state are whatever
// SetLanguageCaptions and UpdateMenus last gave.
#include "menus.h"

#include <QObject>

#include <array>

class QAction;
class QGroupBox;
class QMainWindow;
class QMenu;
class QPushButton;
class QWidget;

namespace menus {

class MainMenusUi : public QObject {
  Q_OBJECT

 public:
  // Builds the menus and buttons on the window and takes over the project
  // code's UpdateMenus and the captions while it lives.
  explicit MainMenusUi(QMainWindow* window);
  ~MainMenusUi() override;

  // The action of a menu item (a menu's own action for a menu), null for a
  // button or a switch.
  QAction* action(Item item) const { return actions_.at(size_t(item)); }
  // The button of cmdEdit, cmdNew, cmdDelete or cmdPreview, else null.
  QPushButton* button(Item item) const;
  QGroupBox* frCommands() const { return frame_; }

  // UpdateMenus (configured): the enable map on the actions and buttons.
  void UpdateMenus(bool configured);
  void applyEnabled(const ItemFlags& enabled);
  void applyCaptions(const Captions& captions);

 private:
  QWidget* control(Item item) const;

  QMainWindow* window_;
  std::array<QAction*, kItemCount> actions_{};
  std::array<QPushButton*, 4> buttons_{};
  QGroupBox* frame_ = nullptr;
};

}  // namespace menus
