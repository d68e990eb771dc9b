// The preview window offscreen, reached through the main window's Preview
// on the demo project: its pictures and counters, the arrow keys through the
// list, the double-clicks, the tool tips and the stepping to a destination
// whose file is missing.
#include "preview_on_main.h"

#include "destlists.h"
#include "msgbox.h"
#include "routecodes.h"
#include "routemodel.h"
#include "signconfig.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using preview::frmPreview;

// The destination code in a list row. Rows count from 1, as ListRow does, so row 1 is element 0;
// the code is the first IdLength characters of the first cell without blanks.
QString code(int row) {
  return project::codeLists().lists.at(0).rows.at(size_t(row - 1)).cells.value(0).left(core::state().IdLength).trimmed();
}

void key(frmPreview& w, int k) { QTest::keyClick(&w, Qt::Key(k)); }

// Sends the double-click event alone, without the press and release around it. sendEvent returns
// after the handler has run, so its effects can be checked at once. For a text box the target has
// to be the viewport, which is where its mouse events arrive.
void doubleClick(QWidget* target) {
  QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

// The checks sit in a callback, so withPreview's result is tested too: if the window never
// appeared, they would be skipped and the test would pass without having looked at anything.
TEST_F(PreviewOnMain, ShowsEverySignOfTheSelectedDestination) {
  ASSERT_NE(openDemo(), nullptr);
  ASSERT_GE(destinations().rows.size(), 2u);
  const bool seen = withPreview(1, [&](frmPreview& w) {
    EXPECT_EQ(core::state().CurrentId, code(1));
    EXPECT_TRUE(w.windowTitle().contains(code(1))) << w.windowTitle().toStdString();
    // Lets the page timer tick, since the counters are filled by a tick.
    runFor(300);
    int shown = 0;
    for (int s = 0; s <= w.cycle().state().LastSign; ++s) {
      const project::SignConfig& c = project::SignConfigs()(int16_t(s));
      if (c.Width <= 1) continue;
      ++shown;
      EXPECT_TRUE(w.pctSign(s)->isVisibleTo(&w)) << s;
      // A picture that holds an emulator is sized differently, so only drawn ones are held to 4
      // pixels a dot plus 2.
      if (!w.cycle().slotHeld(s)) {
        EXPECT_EQ(w.pctSign(s)->size(), QSize(c.Width * 4 + 2, c.Height * 4 + 2)) << s;
      }
      EXPECT_TRUE(w.lblPage(s)->text().contains(QStringLiteral(" \\ "))) << s;
    }
    // Keeps the test from passing on a project in which the loop skipped every sign.
    EXPECT_GE(shown, 1);
  });
  EXPECT_TRUE(seen);
}

// Down and Right step forward, Up and Left step back, and the list's selection and the current
// code follow. With two rows the steps are 2, 1, 2, 1, 2; with five they are 2, 3, 2, 1, 5.
TEST_F(PreviewOnMain, ArrowKeysStepThroughTheListAndWrap) {
  ASSERT_NE(openDemo(), nullptr);
  const int rows = int(destinations().rows.size());
  ASSERT_GE(rows, 2);
  EXPECT_TRUE(withPreview(1, [&](frmPreview& w) {
    key(w, Qt::Key_Down);
    EXPECT_EQ(w.cycle().state().ListRow, 2);
    EXPECT_EQ(destinations().selectedRow, 2);
    EXPECT_EQ(core::state().CurrentId, code(2));
    EXPECT_TRUE(w.windowTitle().contains(code(2)));
    key(w, Qt::Key_Right);
    EXPECT_EQ(w.cycle().state().ListRow, rows >= 3 ? 3 : 1);
    key(w, Qt::Key_Left);
    key(w, Qt::Key_Up);
    EXPECT_EQ(w.cycle().state().ListRow, 1);
    key(w, Qt::Key_Up);  // from the first row back to the last
    EXPECT_EQ(w.cycle().state().ListRow, rows);
    EXPECT_EQ(core::state().CurrentId, code(rows));
  }));
}

// In a list of one row both directions wrap onto the same row, so neither may leave row 1 or
// change the code.
TEST_F(PreviewOnMain, AOneRowListStaysOnItsRow) {
  ASSERT_NE(openDemo(), nullptr);
  destinations().rows.resize(1);
  EXPECT_TRUE(withPreview(1, [&](frmPreview& w) {
    for (int k : {Qt::Key_Down, Qt::Key_Up}) {
      key(w, k);
      EXPECT_EQ(w.cycle().state().ListRow, 1);
      EXPECT_EQ(core::state().CurrentId, code(1));
    }
  }));
}

// A step to a destination without its file keeps the one shown, its code
// and its caption with its pages.
TEST_F(PreviewOnMain, SteppingToAMissingFileKeepsTheDestinationShown) {
  ASSERT_NE(openDemo(), nullptr);
  ASSERT_GE(destinations().rows.size(), 2u);
  std::filesystem::remove(core::routeFileName(code(2)).toStdString());
  EXPECT_TRUE(withPreview(1, [&](frmPreview& w) {
    const QString title = w.windowTitle();
    key(w, Qt::Key_Down);
    // The row moves on although the destination does not, so a further key press steps on from the
    // missing entry instead of trying it again.
    EXPECT_EQ(w.cycle().state().ListRow, 2);
    EXPECT_EQ(core::state().CurrentId, code(1));
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_TRUE(w.tmrScroll().isActive());
  }));
}

// A file that fails to load part way leaves the model holding part of it:
// the destination on show is read again.
TEST_F(PreviewOnMain, SteppingToAFileThatFailsToLoadReadsTheShownOneAgain) {
  ASSERT_NE(openDemo(), nullptr);
  ASSERT_GE(destinations().rows.size(), 2u);
  const std::filesystem::path second = core::routeFileName(code(2)).toStdString();
  {
    // Appends an entry that makes loading fail only after the valid part of the file has been
    // read, which leaves the model half changed.
    std::ofstream out(second, std::ios::app | std::ios::binary);
    out << "\r\n[sign0T]\r\nms999=-1\r\n";
  }
  QStringList boxes;
  // Answers the message box in the user's place, as it would otherwise wait for a click, and keeps
  // its text so that the boxes can be counted.
  ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest& r) {
    boxes << r.text;
    return ui::Result::Ok;
  });
  EXPECT_TRUE(withPreview(1, [&](frmPreview& w) {
    const QString title = w.windowTitle();
    const QString driver = core::routeModel().DriverPages(1).text();
    key(w, Qt::Key_Down);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(core::state().CurrentId, code(1));
    EXPECT_EQ(w.windowTitle(), title);
    // The driver's text was taken before the step, so finding it again shows that the first
    // destination's data is back in the model, not just its code and title.
    EXPECT_EQ(core::routeModel().DriverPages(1).text(), driver);
    EXPECT_TRUE(w.tmrScroll().isActive());
  }));
  // The answerer refers to the local boxes, so it has to be removed before the test returns.
  ui::setMessageBoxAnswerer({});
}

// Both targets are tried, the picture and the driver's text, and neither hook may run.
TEST_F(PreviewOnMain, ViewOnlyIgnoresDoubleClicks) {
  ASSERT_NE(openDemo(), nullptr);
  int designers = 0, edits = 0;
  entry::windows().openDesigner = [&](int16_t) { ++designers; };
  entry::windows().showIdentifier = [&](const QString&) {
    ++edits;
    return 0;
  };
  core::state().ViewOnly = basic::True;
  EXPECT_TRUE(withPreview(1, [&](frmPreview& w) {
    doubleClick(w.pctSign(0));
    doubleClick(w.txtDriver()->viewport());
  }));
  EXPECT_EQ(designers, 0);
  EXPECT_EQ(edits, 0);
}

// The double-click stops the live messages, opens the designer for that sign and then reads the
// destination from its file again, so the text the hook leaves in the model must be gone
// afterwards.
TEST_F(PreviewOnMain, APictureDoubleClickOpensTheDesignerAndRedrawsThatSign) {
  ASSERT_NE(openDemo(), nullptr);
  std::vector<int16_t> designed;
  // What the designer leaves in the model is read again from the file.
  entry::windows().openDesigner = [&](int16_t sign) {
    designed.push_back(sign);
    core::routeModel().DriverPages(1) = QStringLiteral("LEFT BY THE DESIGNER");
  };
  EXPECT_TRUE(withPreview(1, [&](frmPreview& w) {
    runFor(200);
    const QString driver = core::routeModel().DriverPages(1).text();
    // Ticked with signals blocked, so that the click handler does not try to open a serial port;
    // only the tick mark matters here.
    w.chkMsgs()->blockSignals(true);
    w.chkMsgs()->setChecked(true);
    w.chkMsgs()->blockSignals(false);
    doubleClick(w.pctSign(0));
    EXPECT_FALSE(w.chkMsgs()->isChecked());
    EXPECT_TRUE(w.cycle().state().SignDirty[0]);
    EXPECT_TRUE(w.tmrScroll().isActive());
    // Far below the shortest page time of 100, so the redrawn sign appears almost at once instead
    // of after a full page.
    EXPECT_EQ(w.tmrScroll().interval(), 10);
    EXPECT_EQ(core::state().CurrentId, code(1));
    EXPECT_EQ(core::routeModel().DriverPages(1).text(), driver);
  }));
  EXPECT_EQ(designed, std::vector<int16_t>{0});
}

// The code on show is handed to the identifier window, and the page timer must be running again
// once that window has returned.
TEST_F(PreviewOnMain, ADriverDoubleClickRunsEdit) {
  ASSERT_NE(openDemo(), nullptr);
  QStringList edited;
  entry::windows().showIdentifier = [&](const QString& c) {
    edited << c;
    return 0;
  };
  EXPECT_TRUE(withPreview(1, [&](frmPreview& w) {
    doubleClick(w.txtDriver()->viewport());
    EXPECT_TRUE(w.tmrScroll().isActive());
  }));
  EXPECT_EQ(edited, QStringList{code(1)});
}

TEST_F(PreviewOnMain, ToolTipsNameTheSignAndItsSizeExceptOnTft) {
  ASSERT_NE(openDemo(), nullptr);
  project::SignConfig& tft = project::SignConfigs()(1);
  tft.Technology = project::TFT;
  // Sign 1 needs a picture to point at, and signs of width 1 or less have none.
  if (tft.Width <= 1) tft.Width = 40, tft.Height = 20;
  const project::SignConfig& first = project::SignConfigs()(0);
  EXPECT_TRUE(withPreview(1, [&](frmPreview& w) {
    for (int s : {0, 1}) {
      // A move without a button is enough: the tip is set while the pointer passes over the
      // picture. The TFT sign's tip keeps its number but leaves out the size.
      QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), w.pctSign(s)->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(w.pctSign(s), &move);
    }
    EXPECT_TRUE(w.pctSign(0)->toolTip().startsWith(QStringLiteral("Sign 0  ")));
    EXPECT_TRUE(w.pctSign(0)->toolTip().endsWith(QStringLiteral(" %1 x %2").arg(first.Width).arg(first.Height)))
        << w.pctSign(0)->toolTip().toStdString();
    EXPECT_TRUE(w.pctSign(1)->toolTip().startsWith(QStringLiteral("Sign 1  ")));
    EXPECT_FALSE(w.pctSign(1)->toolTip().contains(QStringLiteral(" x "))) << w.pctSign(1)->toolTip().toStdString();
  }));
}

}  // namespace
