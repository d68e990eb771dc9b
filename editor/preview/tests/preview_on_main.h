#pragma once
// The preview as a new user reaches it: the demo opened in the main window
// (EditorOnScreen), a row of the Destination list selected and the main
// window's Preview button pressed; the test's body runs inside the modal
// window's loop and the window is closed after it.
#include "codelists.h"
#include "editor_on_screen.h"
#include "entrycommands.h"
#include "frmPreview.h"
#include "menubar.h"
#include "menus.h"
#include "state.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <functional>

class PreviewOnMain : public EditorOnScreen {
 protected:
  static project::CodeList& destinations() { return project::codeLists().lists.at(0); }

  // Runs Preview on list row `row`; false when no preview window came.
  bool withPreview(int row, const std::function<void(preview::frmPreview&)>& body) {
    project::SelectGridRow(0, row);
    bool seen = false;
    std::function<void()> look;
    look = [&] {
      auto* w = qobject_cast<preview::frmPreview*>(QApplication::activeModalWidget());
      if (!w) {
        QTimer::singleShot(20, look);
        return;
      }
      seen = true;
      body(*w);
      w->reject();
    };
    QTimer::singleShot(0, look);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
      if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    guard.start(30000);
    // The main window's Preview button, as the user presses it.
    QPushButton* button = modMain::mainWindow()->menuBarUi()->button(menus::cmdPreview);
    if (!button || !button->isEnabled()) return false;
    button->click();
    return seen;
  }

  // Lets the window's timer run for `ms`.
  static void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  }
};
