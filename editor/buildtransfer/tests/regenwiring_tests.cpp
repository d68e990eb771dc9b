// Regenerate, Regen. Errors and View Regen Lock from the main window's File
// menu: the options, errors and lock windows open over the main window,
// and Regen. Errors is enabled after a run exactly when the run left a log.
#include "regen_fixture.h"

#include "codelists.h"
#include "errorreport.h"
#include "frmDestList.h"
#include "frmRegLock.h"
#include "frmRegenErr.h"
#include "frmRegenSigns.h"
#include "menubar.h"
#include "menus.h"
#include "windowhooks.h"
#include "wiring.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

class RegenWiring : public RegenTest {
 protected:
  void TearDown() override {
    menus::commands().mnuViewRegLock_Click = nullptr;
    project::windowHooks() = project::WindowHooks{};
    RegenTest::TearDown();
  }

  QAction* action(frmDestList& window, menus::Item item) {
    QAction* a = window.menuBarUi()->action(item);
    if (a) a->setEnabled(true);
    return a;
  }
};

TEST_F(RegenWiring, TheFileMenusRegenerationCommandsOpenTheirWindowsOverTheMainWindow) {
  writeRoute("00000002.00r", "0000000200", "[sign0T]\r\nrl2=-1\r\n");
  project::codeLists().lists[0].rows = {{{"0000000200", "", "", ""}, false}};
  frmDestList window;
  wiring::wireRegenCommands(&window);
  // The designer's part: a page of sign 0 that does not fit.
  regen::runHooks().regenerateRoute = [](QString& code) {
    core::logRegenError(designer::regenLogLine(code, 0, 1));
  };
  QAction* regenerate = action(window, menus::mnuFileRegen);
  QAction* errors = action(window, menus::mnuRegenErrors);
  QAction* locks = action(window, menus::mnuViewRegLock);
  ASSERT_TRUE(regenerate && errors && locks);

  // Whatever modal window is up: the options get sign 0 and OK, the
  // errors window is noted and closed.
  std::vector<QString> shown;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    shown.push_back(w->objectName());
    EXPECT_EQ(w->parentWidget(), &window) << w->objectName().toStdString();
    if (auto* options = qobject_cast<frmRegenSigns*>(w)) {
      options->chksign[0]->click();
      options->cmdDone->click();
    } else if (auto* list = qobject_cast<frmRegenErr*>(w)) {
      EXPECT_EQ(list->lstRegenErr->count(), 1);
      list->cmdDone->click();
    } else {
      w->close();
    }
  });
  answer.start(10);

  errors->setEnabled(false);
  regenerate->trigger();
  EXPECT_EQ(shown, (std::vector<QString>{"frmRegenSigns", "frmRegenErr"}));
  EXPECT_TRUE(errors->isEnabled()) << "the run left a log";

  shown.clear();
  errors->trigger();
  EXPECT_EQ(shown, std::vector<QString>{"frmRegenErr"});

  locks->trigger();
  const QList<frmRegLock*> lockWindows = window.findChildren<frmRegLock*>();
  ASSERT_EQ(lockWindows.size(), 1);
  EXPECT_TRUE(lockWindows[0]->isVisible());
  EXPECT_EQ(lockWindows[0]->lstRegenLock->count(), 1);
  lockWindows[0]->cmdClose->click();

  // A run that logs nothing turns Regen. Errors off again.
  regen::runHooks().regenerateRoute = [](QString&) {};
  shown.clear();
  regenerate->trigger();
  EXPECT_EQ(shown, std::vector<QString>{"frmRegenSigns"});
  EXPECT_FALSE(errors->isEnabled());
  answer.stop();
}

}  // namespace
