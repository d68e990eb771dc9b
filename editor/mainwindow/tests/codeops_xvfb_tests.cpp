// Route > Insert Code on a virtual X server: the editor's own start
// procedure shows the main window over a copy of the demo whose route files
// are codes 5, 6, 7 and 9, the menu is opened and its item clicked through
// the server, and the question is checked on a screenshot from the server
// before Yes renumbers the files.
#include "codelists.h"
#include "editor_on_screen.h"
#include "menubar.h"
#include "profile.h"
#include "screen_checks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using screenchecks::darkPixels;

QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

bool clickAt(const QPoint& p) {
  return testsupport::xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                               QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")});
}

const std::vector<std::string> kCodes = {"0000000005", "0000000006", "0000000007", "0000000009"};

// A new user's editor on the demo (EditorOnScreen) whose route files are
// only those of kCodes, each a copy of a demo route that names its first
// code in its driver's page.
class CodeOpsOnScreen : public EditorOnScreen {
 protected:
  void SetUp() override {
    EditorOnScreen::SetUp();
    const fs::path model = demo_ / "00001200.01r";
    ASSERT_TRUE(fs::exists(model));
    for (const std::string& code : kCodes) {
      const fs::path file = demo_ / (code.substr(0, 8) + "." + code.substr(8) + "r");
      fs::copy_file(model, file);
      ASSERT_EQ(profile::writeString(file, "setup", "id", code), profile::WriteStatus::Ok);
      ASSERT_EQ(profile::writeString(file, "driver", "d1", "ROUTE " + code), profile::WriteStatus::Ok);
    }
    for (const char* demoFile : {"00001200.01r", "00001200.02r", "00003400.01r", "00003400.02r", "00005600.01r"})
      fs::remove(demo_ / demoFile);
  }
};

TEST_F(CodeOpsOnScreen, InsertCodeThroughTheMenuAsksOverTheMainWindowAndYesRenumbers) {
  frmDestList* window = openDemo();
  ASSERT_NE(window, nullptr) << "the demo did not open";
  project::CodeList& destinations = project::codeLists().lists[0];
  ASSERT_EQ(destinations.rows.size(), kCodes.size());
  project::SelectGridRow(0, 1);
  testsupport::settle(200);

  // Route on the menu bar, then its Insert Code item, clicked on the server.
  menus::MainMenusUi& ui = *window->menuBarUi();
  QAction* route = ui.action(menus::mnuConvert);
  QAction* insert = ui.action(menus::mnuRouteInsert);
  ASSERT_TRUE(route->isEnabled() && insert->isEnabled());
  QMenuBar* bar = window->menuBar();
  ASSERT_TRUE(clickAt(bar->mapToGlobal(bar->actionGeometry(route).center())));
  QMenu* menu = route->menu();
  QDeadlineTimer opened(10000);
  while (!menu->isVisible() && !opened.hasExpired()) testsupport::settle(100);
  ASSERT_TRUE(menu->isVisible()) << "the Route menu did not open";
  testsupport::settle(200);

  bool asked = false;
  QTimer watch;
  watch.setInterval(100);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (asked || box == nullptr || !box->isVisible()) return;
    asked = true;
    watch.stop();
    testsupport::settle(300);
    const QImage screen = testsupport::virtualScreen().grabWhenStill();
    const QString png = testsupport::saveArtefact(screen, QStringLiteral("codeops-insert-question"));
    SCOPED_TRACE(png.toStdString());
    EXPECT_EQ(box->text(), QStringLiteral("Are you sure? The codes that follow this entry will be renumbered."));
    QAbstractButton* yes = box->button(QMessageBox::Yes);
    QAbstractButton* no = box->button(QMessageBox::No);
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    // The question lies over the main window, on the screen, with its text
    // and both buttons' captions; the menu has closed.
    const QRect boxArea = box->frameGeometry();
    const QRect mainArea = window->frameGeometry();
    EXPECT_TRUE(screen.rect().contains(boxArea));
    EXPECT_TRUE(mainArea.intersects(boxArea));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_GT(darkPixels(screen, onScreen(box).adjusted(8, 8, -8, -onScreen(no).height() - 16)), 50);
    EXPECT_GT(darkPixels(screen, onScreen(yes).adjusted(4, 4, -4, -4)), 10);
    EXPECT_GT(darkPixels(screen, onScreen(no).adjusted(4, 4, -4, -4)), 10);
    // The main window's list still shows above the box: its rows' text.
    const QRect list = onScreen(window->centralWidget());
    const QRect above(list.left(), list.top(), list.width(), boxArea.top() - list.top());
    EXPECT_GT(darkPixels(screen, above), 200) << "no list rows above the question";
    yes->click();
  });
  watch.start();
  ASSERT_TRUE(clickAt(menu->mapToGlobal(menu->actionGeometry(insert).center())));
  QDeadlineTimer deadline(20000);
  while (!asked && !deadline.hasExpired()) testsupport::settle(100);
  testsupport::settle(300);
  ASSERT_TRUE(asked) << "Insert Code asked nothing";

  // 7 to 8, 6 to 7, 5 to 6; 9 stays; each id its file's code, 5 free.
  struct Moved {
    const char* file;
    const char* id;
    const char* madeFor;
  };
  for (const Moved& m : {Moved{"00000000.06r", "0000000006", "ROUTE 0000000005"},
                         Moved{"00000000.07r", "0000000007", "ROUTE 0000000006"},
                         Moved{"00000000.08r", "0000000008", "ROUTE 0000000007"},
                         Moved{"00000000.09r", "0000000009", "ROUTE 0000000009"}}) {
    SCOPED_TRACE(m.file);
    EXPECT_EQ(profile::readString(demo_ / m.file, "setup", "id").value_or("<none>"), m.id);
    EXPECT_EQ(profile::readString(demo_ / m.file, "driver", "d1").value_or("<none>"), m.madeFor);
  }
  EXPECT_FALSE(fs::exists(demo_ / "00000000.05r"));
  std::vector<QString> codes;
  for (const project::ListRow& r : destinations.rows) codes.push_back(r.cells.value(0));
  EXPECT_EQ(codes, (std::vector<QString>{"0000000006", "0000000007", "0000000008", "0000000009"}));
}

}  // namespace
