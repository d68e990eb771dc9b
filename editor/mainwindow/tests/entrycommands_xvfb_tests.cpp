// The main window's New, Edit and Delete on a virtual X server: the editor's own
// start procedure shows the window, the demo is opened through File > Load,
// the buttons are clicked through the server, and the windows they open are
// checked on screenshots taken from the server.
#include "codelists.h"
#include "destlists.h"
#include "editor_on_screen.h"
#include "frmDestList.h"
#include "frmIdentifier.h"
#include "frmNewId.h"
#include "language.h"
#include "menubar.h"
#include "menus.h"
#include "msgbox.h"
#include "newid_screen.h"
#include "profile.h"
#include "state.h"
#include "xserver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using screenchecks::darkPixels;

double whiteShare(const QImage& image, const QRect& area) { return screenchecks::shareOf(image, area, qRgb(255, 255, 255)); }

QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// A new user's editor on the demo (EditorOnScreen), its buttons clicked
// through the server.
class EntryOnScreen : public EditorOnScreen {
 protected:
  // A click through the server in the middle of `widget`; while the window
  // it opens is modal, `onModal` runs inside its event loop once a modal
  // window of type W is shown, and must close it. False when none came.
  template <typename W>
  bool clickAndWatch(QWidget* widget, const std::function<void(W*)>& onModal) {
    bool seen = false;
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      W* modal = qobject_cast<W*>(QApplication::activeModalWidget());
      if (seen || modal == nullptr || !modal->isVisible()) return;
      seen = true;
      watch.stop();
      testsupport::settle(300);
      onModal(modal);
    });
    watch.start();
    const QPoint centre = onScreen(widget).center();
    EXPECT_TRUE(testsupport::xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(centre.x()),
                                      QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("1")}));
    QDeadlineTimer deadline(20000);
    while (!seen && !deadline.hasExpired()) testsupport::settle(100);
    testsupport::settle(300);
    return seen;
  }

  static project::CodeList& destinations() { return project::codeLists().lists[0]; }
};

TEST_F(EntryOnScreen, EditOpensTheIdentifierDialogOnTheSelectedEntry) {
  frmDestList* window = openDemo();
  ASSERT_NE(window, nullptr) << "the demo did not open";
  project::SelectGridRow(0, 3);
  const QString code = destinations().rows[2].cells[0];
  QPushButton* edit = window->menuBarUi()->button(menus::cmdEdit);
  ASSERT_TRUE(edit->isVisible() && edit->isEnabled());

  const bool opened = clickAndWatch<frmIdentifier>(edit, [&](frmIdentifier* dialog) {
    const QImage screen = testsupport::virtualScreen().grabWhenStill();
    const QString png = testsupport::saveArtefact(screen, QStringLiteral("entry-edit-identifier"));
    SCOPED_TRACE(png.toStdString());
    // The entry is out of the list while the dialog has it.
    EXPECT_EQ(destinations().rows.size(), 4u);
    EXPECT_EQ(dialog->txtMsgId->text(), code);
    EXPECT_EQ(dialog->txtDrivers->text(), QStringLiteral("34 STATION"));
    EXPECT_TRUE(screen.rect().contains(dialog->frameGeometry()));
    // Outside route-code mode only the destination code box shows, the width
    // of both code boxes, beside the driver's box.
    EXPECT_FALSE(dialog->txtRoute->isVisible());
    // The titles over the boxes show their whole captions in this font.
    for (const QLabel* title : {dialog->lblMsgId, dialog->lblDrivers}) EXPECT_GE(title->width(), title->sizeHint().width());
    screenchecks::checkTextBox(screen, *dialog, *dialog->txtMsgId, QRect(120, 600, 2295, 375));
    screenchecks::checkTextBox(screen, *dialog, *dialog->txtDrivers, QRect(2640, 600, 2895, 375));
    dialog->cmdCancel->click();
  });
  ASSERT_TRUE(opened) << "Edit showed no identifier dialog";
  // Cancel: the entry back in its place, selected, its file where it was.
  EXPECT_EQ(destinations().rows[2].cells[0], code);
  EXPECT_EQ(destinations().selectedRow, 3);
  EXPECT_TRUE(fs::exists(demo_ / "00003400.01r"));
}

TEST_F(EntryOnScreen, DeleteAsksFirstAndNoKeepsTheEntry) {
  frmDestList* window = openDemo();
  ASSERT_NE(window, nullptr) << "the demo did not open";
  project::SelectGridRow(0, 2);
  const size_t rows = destinations().rows.size();
  QPushButton* del = window->menuBarUi()->button(menus::cmdDelete);
  ASSERT_TRUE(del->isVisible() && del->isEnabled());

  const bool asked = clickAndWatch<QMessageBox>(del, [&](QMessageBox* box) {
    const QImage screen = testsupport::virtualScreen().grabWhenStill();
    const QString png = testsupport::saveArtefact(screen, QStringLiteral("entry-delete-question"));
    SCOPED_TRACE(png.toStdString());
    EXPECT_EQ(box->text(), QStringLiteral("Are you sure you want to delete this entry?"));
    EXPECT_TRUE(screen.rect().contains(box->frameGeometry()));
    QAbstractButton* no = box->button(QMessageBox::No);
    QAbstractButton* yes = box->button(QMessageBox::Yes);
    ASSERT_NE(no, nullptr);
    ASSERT_NE(yes, nullptr);
    // The question and both buttons' captions on the screen.
    EXPECT_GT(darkPixels(screen, onScreen(box).adjusted(8, 8, -8, -onScreen(no).height() - 16)), 50);
    EXPECT_GT(darkPixels(screen, onScreen(no).adjusted(4, 4, -4, -4)), 10);
    EXPECT_GT(darkPixels(screen, onScreen(yes).adjusted(4, 4, -4, -4)), 10);
    no->click();
  });
  ASSERT_TRUE(asked) << "Delete asked nothing";
  EXPECT_EQ(destinations().rows.size(), rows);
  EXPECT_TRUE(fs::exists(demo_ / "00001200.02r"));
  EXPECT_TRUE(bool(core::state().Modified));
}

TEST_F(EntryOnScreen, NewOpensTheNewDestinationDialogAndItsOkAddsTheDestination) {
  frmDestList* window = openDemo();
  ASSERT_NE(window, nullptr) << "the demo did not open";
  QPushButton* button = window->menuBarUi()->button(menus::cmdNew);
  ASSERT_TRUE(button->isVisible() && button->isEnabled());

  // New ends by previewing the destination it made: the preview is closed
  // as soon as it shows.
  bool previewShown = false;
  QTimer previewWatch;
  previewWatch.setInterval(100);
  QObject::connect(&previewWatch, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || !modal->inherits("preview::frmPreview")) return;
    previewShown = true;
    modal->close();
  });
  previewWatch.start();
  const bool opened = clickAndWatch<frmNewId>(button, [&](frmNewId* dialog) {
    const QImage screen = testsupport::virtualScreen().grabWhenStill();
    const QString png = testsupport::saveArtefact(screen, QStringLiteral("entry-new-dialog"));
    SCOPED_TRACE(png.toStdString());
    EXPECT_TRUE(screen.rect().contains(dialog->frameGeometry()));
    // New opens it on an empty entry: the code box white and empty, a frame
    // for each of the demo's four signs.
    EXPECT_TRUE(dialog->txtMsgId->isVisible());
    EXPECT_TRUE(dialog->txtMsgId->text().isEmpty());
    EXPECT_GT(whiteShare(screen, onScreen(dialog->txtMsgId).adjusted(3, 3, -3, -3)), 0.9);
    int frames = 0;
    for (const frmNewId::SignControls& sign : dialog->signs) frames += sign.frSign && sign.frSign->isVisible() ? 1 : 0;
    EXPECT_EQ(frames, 4);

    // The user's entry: the code and the front sign's lines, dropped onto
    // the other signs and the driver's message; then OK.
    QTest::keyClicks(dialog->txtMsgId, QStringLiteral("42"));
    dialog->signs[0].txtField[1]->setText(QStringLiteral("42"));
    dialog->signs[0].txtField[2]->setText(QStringLiteral("HARBOUR"));
    dialog->signs[0].txtField[4]->setText(QStringLiteral("VIA PARK"));
    dialog->cmdDrop->click();
    testsupport::settle(300);

    // The four frames where the layout stacks them, each showing the boxes
    // of its first field style with the dropped texts; the code boxes in
    // their places with the code and the driver's message.
    const QImage dropped = testsupport::virtualScreen().grabWhenStill();
    const QString droppedPng = testsupport::saveArtefact(dropped, QStringLiteral("entry-new-dialog-dropped"));
    SCOPED_TRACE(droppedPng.toStdString());
    screenchecks::checkSignFrames(dropped, *dialog, {{1, 2, 4}, {1, 2, 4}, {3}, {1, 3}});
    screenchecks::checkTextBox(dropped, *dialog, *dialog->txtMsgId, QRect(1000, 1440, 1595, 510), 0.5);
    screenchecks::checkTextBox(dropped, *dialog, *dialog->txtDrivers, QRect(2520, 1440, 3460, 510), 0.5);
    dialog->cmdDone->click();
  });
  ASSERT_TRUE(opened) << "New showed no new-destination dialog";
  EXPECT_TRUE(previewShown) << "New did not preview the new destination";

  // Rendered and written, its row sorted in at the top and selected.
  const fs::path file = demo_ / "00000000.42r";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(profile::readString(file, "setup", "id").value_or(""), "0000000042");
  EXPECT_EQ(profile::readString(file, "driver", "d1").value_or(""), "42 HARBOUR");
  EXPECT_EQ(profile::readString(file, "driver", "d2").value_or(""), "42 VIA PARK");
  EXPECT_NE(profile::readString(file, "sign0G", "@1").value_or("A").find_first_not_of('A'), std::string::npos)
      << "the front sign's page has no dots";
  ASSERT_FALSE(destinations().rows.empty());
  EXPECT_EQ(destinations().rows[0].cells[0], QStringLiteral("0000000042"));
  EXPECT_EQ(destinations().rows[0].cells[3], QStringLiteral("42 HARBOUR..."));
  EXPECT_EQ(destinations().selectedRow, 1);
}

}  // namespace
