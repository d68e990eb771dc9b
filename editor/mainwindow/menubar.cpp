/*
 * Turns the item table of menus.h into Qt actions and push buttons and keeps them in step with
 * what the menu code works out. The constructor walks the table once, then puts this object behind
 * the caption observer and the UpdateMenus hook; captions and enable flags arrive through those
 * two, and clicks go the other way through run(). Both hooks are program-wide, so activeUi()
 * remembers which object holds them, and the destructor releases them for that object alone. The
 * list switches are not built here but looked up by object name.
 */
#include "menubar.h"

#include "destlists.h"
#include "windowhooks.h"

#include <QAction>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace menus {

namespace {

// The button frame sits under the list switch, beside the lists (twips).
constexpr int kFrameLeft = destlists::kSideFrameLeft;
constexpr int kFrameTop = destlists::kCommandsTop;
constexpr int kFrameWidth = destlists::kSideFrameWidth;
constexpr int kButtonLeft = 120;
constexpr int kButtonTop = 240;
constexpr int kButtonStep = 540;
constexpr int kButtonWidth = 1455;
constexpr int kButtonHeight = 420;
// The order is the one from top to bottom in the frame and also the index into buttons_.
constexpr Item kButtons[4] = {cmdEdit, cmdNew, cmdDelete, cmdPreview};

MainMenusUi*& activeUi() {
  static MainMenusUi* ui = nullptr;
  return ui;
}

bool isButton(Item item) { return item == cmdEdit || item == cmdNew || item == cmdDelete || item == cmdPreview; }
bool isSwitch(Item item) { return item == opDestInfo0 || item == opDestInfo1 || item == opDestInfo2; }
// Buttons and switches carry kItemCount as their menu too, so they must be ruled out before that
// value can mark a menu.
bool isMenu(Item item) { return !isButton(item) && !isSwitch(item) && info(item).menu == kItemCount; }

}  // namespace

MainMenusUi::MainMenusUi(QMainWindow* window) : QObject(window), window_(window) {
  setObjectName(QStringLiteral("MainMenusUi"));
  QMenuBar* bar = window->menuBar();
  QMenu* menu = nullptr;
  // `menu` is the menu added last, so a menu's row must come before the rows of its items; an item
  // ahead of its menu would meet a null pointer.
  for (const ItemInfo& it : items()) {
    if (isButton(it.item) || isSwitch(it.item)) continue;
    const QString caption = QString::fromUtf8(it.design);
    QAction* action = nullptr;
    if (isMenu(it.item)) {
      menu = bar->addMenu(caption);
      menu->setObjectName(QString::fromLatin1(it.name));
      action = menu->menuAction();
    } else {
      action = menu->addAction(caption);
      const Item item = it.item;
      if (item == mnuExit) {
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        // run() has no case for Exit: it goes through the window's close(), so a close event
        // handler still has its say.
        connect(action, &QAction::triggered, window, &QWidget::close);
      } else {
        connect(action, &QAction::triggered, this, [item] { run(item); });
      }
      for (const Separator& sep : separators()) {
        if (sep.after == item) menu->addSeparator();
      }
    }
    action->setObjectName(QString::fromLatin1(it.name));
    actions_[size_t(it.item)] = action;
  }

  if (!window->centralWidget()) window->setCentralWidget(new QWidget(window));
  QWidget* area = window->centralWidget();
  const int dpi = area->logicalDpiX();
  auto px = [dpi](int twips) { return destlists::twipsToPixels(twips, dpi); };
  frame_ = new QGroupBox(area);
  frame_->setObjectName(QStringLiteral("frCommands"));
  frame_->setAccessibleName(QStringLiteral("Commands"));
  // The height is 240 + 4 * 540 = 2400 twips. The last button ends at 240 + 3 * 540 + 420 = 2280,
  // which leaves 120 below it.
  frame_->setGeometry(px(kFrameLeft), px(kFrameTop), px(kFrameWidth),
                      px(kButtonTop + 4 * kButtonStep));
  for (size_t i = 0; i < 4; ++i) {
    const Item item = kButtons[i];
    QPushButton* button = new QPushButton(QString::fromUtf8(info(item).design), frame_);
    button->setObjectName(QString::fromLatin1(info(item).name));
    button->setGeometry(px(kButtonLeft), px(kButtonTop + int(i) * kButtonStep), px(kButtonWidth), px(kButtonHeight));
    connect(button, &QPushButton::clicked, this, [item] { run(item); });
    buttons_[i] = button;
  }

  // Every item starts hidden or shown as designed: the load sets them again.
  Captions design;
  for (const ItemInfo& it : items()) {
    design.text[size_t(it.item)] = QString::fromUtf8(it.design);
    design.shown[size_t(it.item)] = it.shown == Shown::Always || it.shown == Shown::NotInOperatorMode;
  }
  applyCaptions(design);

  // The lambdas below hold a plain `this`, so they must be taken out before the object goes. A
  // MainMenusUi built later replaces them and becomes the active one.
  activeUi() = this;
  setCaptionObserver([this](const Captions& c) { applyCaptions(c); });
  project::windowHooks().UpdateMenus = [this](bool configured) { UpdateMenus(configured); };
}

MainMenusUi::~MainMenusUi() {
  // Once a later object has taken the hooks over, clearing them here would cut that one off.
  if (activeUi() == this) {
    activeUi() = nullptr;
    setCaptionObserver({});
    project::windowHooks().UpdateMenus = nullptr;
  }
}

QPushButton* MainMenusUi::button(Item item) const {
  for (size_t i = 0; i < 4; ++i) {
    if (kButtons[i] == item) return buttons_[i];
  }
  return nullptr;
}

QWidget* MainMenusUi::control(Item item) const {
  if (QPushButton* b = button(item)) return b;
  if (isSwitch(item)) {
    // The difference gives the 0, 1 or 2 in the radio button's name. While no such button exists
    // the result is null and the callers skip the item.
    return window_->findChild<QRadioButton*>(QStringLiteral("opDestInfo_%1").arg(int(item - opDestInfo0)));
  }
  return nullptr;
}

void MainMenusUi::UpdateMenus(bool configured) { applyEnabled(menus::UpdateMenus(configured)); }

void MainMenusUi::applyEnabled(const ItemFlags& enabled) {
  for (int i = 0; i < kItemCount; ++i) {
    const Item item = Item(i);
    if (QAction* a = action(item)) {
      a->setEnabled(enabled[size_t(i)]);
    } else if (QWidget* w = control(item)) {
      w->setEnabled(enabled[size_t(i)]);
    }
  }
}

void MainMenusUi::applyCaptions(const Captions& captions) {
  for (int i = 0; i < kItemCount; ++i) {
    const Item item = Item(i);
    if (QAction* a = action(item)) {
      a->setText(captions.text[size_t(i)]);
      a->setVisible(captions.shown[size_t(i)]);
    } else if (QPushButton* b = button(item)) {
      b->setText(captions.text[size_t(i)]);
      b->setVisible(captions.shown[size_t(i)]);
    } else if (QWidget* w = control(item)) {
      // button() was tried above, so control() can only give a switch's radio button here; its
      // visibility is left alone.
      static_cast<QRadioButton*>(w)->setText(captions.text[size_t(i)]);
    }
  }
}

}  // namespace menus
