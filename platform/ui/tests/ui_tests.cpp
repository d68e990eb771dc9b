/*
 * Exercises message boxes, dialogs, the wait cursor and the keyboard layouts through their public
 * functions. Some tests install an answerer and look at the request it receives; others open a
 * real Qt dialog and drive it from a zero timer that fires inside the dialog's own event loop. The
 * code under test keeps its state per process, so the fixture resets answerers and cursor after
 * each test. The layout list is not reset, which makes the order of the layout tests matter.
 */
#include "keyboard.h"
#include "msgbox.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class UiTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so an answerer whose lambda refers to a finished test's
  // locals is not left behind for the next one.
  void TearDown() override {
    ui::setMessageBoxAnswerer({});
    ui::setFileDialogAnswerer({});
    ui::setFolderDialogAnswerer({});
    ui::restoreNormalPointer();
  }
};

TEST_F(UiTest, AnswererSeesTheBoxAndChoosesTheButton) {
  ui::MessageBoxRequest seen;
  ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest& r) {
    seen = r;
    return ui::Result::No;
  });
  EXPECT_EQ(ui::msgBox("Save?", ui::Buttons::YesNo, ui::Icon::Question, "Tibro"), ui::Result::No);
  EXPECT_EQ(seen.text, "Save?");
  EXPECT_EQ(seen.title, "Tibro");
  EXPECT_EQ(seen.icon, ui::Icon::Question);
  EXPECT_EQ(seen.buttons, ui::Buttons::YesNo);
}

// Escape in a real box answers with the box's cancel button.
TEST_F(UiTest, EscapeInARealBoxGivesItsCancelAnswer) {
  struct Case {
    ui::Buttons buttons;
    ui::Result escape;
  } cases[] = {
      {ui::Buttons::Ok, ui::Result::Ok},
      {ui::Buttons::OkCancel, ui::Result::Cancel},
      {ui::Buttons::YesNo, ui::Result::No},
      {ui::Buttons::YesNoCancel, ui::Result::Cancel},
  };
  for (const Case& c : cases) {
    // Queued before msgBox blocks, the timer fires once the box's event loop runs, and by then the
    // box is the active modal widget. Set after the call, it would never get the chance to close
    // the box.
    QTimer::singleShot(0, [] {
      QWidget* box = QApplication::activeModalWidget();
      // A fatal assertion returns from this lambda only, not from the test.
      ASSERT_NE(box, nullptr);
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(box, &press);
    });
    EXPECT_EQ(ui::msgBox("text", c.buttons), c.escape);
  }
}

TEST_F(UiTest, EnterInARealBoxPressesItsDefaultButton) {
  struct Case {
    std::optional<ui::Result> defaultButton;
    // Yes is the first button of a Yes/No box, so it is expected when no default is named; the
    // second case moves the default to No.
    ui::Result pressed;
  } cases[] = {{std::nullopt, ui::Result::Yes}, {ui::Result::No, ui::Result::No}};
  for (const Case& c : cases) {
    QTimer::singleShot(0, [] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(box, &press);
    });
    EXPECT_EQ(ui::msgBox("text", ui::Buttons::YesNo, ui::Icon::Question, QString(), nullptr, c.defaultButton),
              c.pressed);
  }
}

TEST_F(UiTest, FileDialogAnswererCancelsOrChooses) {
  ui::FileDialogRequest seen;
  ui::setFileDialogAnswerer([&](const ui::FileDialogRequest& r) -> std::optional<QString> {
    seen = r;
    // One answerer plays both outcomes: the save request is cancelled, the open request gets a
    // path.
    if (r.save) return std::nullopt;
    return QString("/data/bus.mdb");
  });
  ui::FileDialogRequest open{false, "Load", "/data", "", "Databases (*.mdb)"};
  // The empty fallback turns an unexpected cancel into a plain mismatch instead of a read of an
  // empty optional.
  EXPECT_EQ(ui::fileDialog(open).value_or(""), "/data/bus.mdb");
  EXPECT_EQ(seen.filter, "Databases (*.mdb)");
  ui::FileDialogRequest save{true, "Save", "/data", "x.mdb", ""};
  EXPECT_FALSE(ui::fileDialog(save).has_value());
}

TEST_F(UiTest, FolderDialogAnswererSeesTitleAndStartFolder) {
  ui::FolderDialogRequest seen;
  ui::setFolderDialogAnswerer([&](const ui::FolderDialogRequest& r) -> std::optional<QString> {
    seen = r;
    return QString("/data/projects");
  });
  EXPECT_EQ(ui::folderDialog({"Pick a folder", "/data"}).value_or(""), "/data/projects");
  EXPECT_EQ(seen.title, "Pick a folder");
  EXPECT_EQ(seen.folder, "/data");
}

// The real dialog opens at the start folder: accepting it as it stands
// gives that folder; Escape gives nothing.
TEST_F(UiTest, RealFolderDialogOpensAtItsFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The temporary path may run through a symbolic link, so both sides are compared in canonical
  // form.
  const QString start = QDir(dir.path()).canonicalPath();
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "accept" : "escape");
    QString title;
    // Capturing by reference works because the lambda runs while folderDialog below is still
    // blocking, with `title` and `accept` alive.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      title = dialog->windowTitle();
      if (accept) {
        // QFileDialog declares accept() as protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
      } else {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog, &press);
      }
    });
    std::optional<QString> chosen = ui::folderDialog({"Pick a folder", start});
    EXPECT_EQ(title, "Pick a folder");
    if (accept) {
      ASSERT_TRUE(chosen.has_value());
      EXPECT_EQ(QDir(*chosen).canonicalPath(), start);
    } else {
      EXPECT_FALSE(chosen.has_value());
    }
  }
}

TEST_F(UiTest, HourglassComesAndGoesAlsoOnException) {
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  try {
    ui::HourglassGuard guard;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Unwinding destroys the guard before the handler is entered, which is what pops the cursor.
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// After a report restores the pointer, a guard that ends later must not
// take away a pointer that was set after the restore.
TEST_F(UiTest, RestoreNormalPointerEndsEveryGuard) {
  // Held by pointer so that it can be ended in mid-test with reset(); `inner` lives until the end
  // of the scope.
  auto outer = std::make_unique<ui::HourglassGuard>();
  ui::HourglassGuard inner;
  ui::restoreNormalPointer();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  QApplication::setOverrideCursor(Qt::CrossCursor);
  // The guard belongs to the generation before the restore, so its destructor must leave the cross
  // cursor in place.
  outer.reset();
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
  // The test pushed this cursor itself, so no guard counts it and TearDown would not pop it.
  QApplication::restoreOverrideCursor();
}

// Declared before any test replaces the list (the list is process-wide).
TEST_F(UiTest, DesktopInputLanguageGivesOneLayout) {
  std::vector<uint32_t> installed = ui::installedKeyboardLayouts();
  ASSERT_EQ(installed.size(), 1u);
  // The low byte is the primary language, and even an unknown language falls back to English, so
  // it cannot be 0.
  EXPECT_NE(installed[0] & 0xFFu, 0u);
  EXPECT_EQ(ui::activeKeyboardLayout(), installed[0]);
}

TEST_F(UiTest, KeyboardLayoutsFromTheInstalledList) {
  // From here on the desktop's list is out of use for the process, as no call brings it back.
  ui::setInstalledKeyboardLayouts({0x04090409u, 0x04010401u});
  EXPECT_EQ(ui::installedKeyboardLayouts().size(), 2u);
  EXPECT_EQ(ui::activeKeyboardLayout(), 0x04090409u);
  EXPECT_EQ(ui::defaultKeyboardLayout(), 0x04090409u);
  EXPECT_TRUE(ui::activateKeyboardLayout(0x04010401u));
  EXPECT_EQ(ui::activeKeyboardLayout(), 0x04010401u);
  // A refused layout must leave the earlier choice untouched, which the next line checks.
  EXPECT_FALSE(ui::activateKeyboardLayout(0x04040404u));
  EXPECT_EQ(ui::activeKeyboardLayout(), 0x04010401u);
}

TEST_F(UiTest, AnEmptyInstalledListMeansNoLayout) {
  ui::setInstalledKeyboardLayouts({});
  EXPECT_TRUE(ui::installedKeyboardLayouts().empty());
  // 0 stands for no layout, also after an earlier test has activated one.
  EXPECT_EQ(ui::activeKeyboardLayout(), 0u);
  EXPECT_FALSE(ui::activateKeyboardLayout(0x04090409u));
}

}  // namespace
