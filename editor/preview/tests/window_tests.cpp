// The preview window on its own: a controller-format page plays in its own
// vistrel process inside the sign's picture, and the window's close lets go
// of it; the Messages box on a port that cannot open.
#include "frmPreview.h"
#include "preview_fixture.h"
#include "ports.h"
#include "surfaceview.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The environment variable belongs to the whole process, so TearDown removes it and later tests do
// not inherit it.
class PreviewWindow : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    setenv("CORVANE_COM_REGISTRY", VISTREL_REGISTRY, 1);
  }
  void TearDown() override {
    unsetenv("CORVANE_COM_REGISTRY");
    PreviewTest::TearDown();
  }
};

TEST_F(PreviewWindow, AControllerPagePlaysInThePictureAndItsPictureChanges) {
  sign(0, project::ExternalLED, 128, 17);
  pages(0, 1);
  controllerPage(0, 1, QStringLiteral("{\\sl Corvane scrolling}"));
  preview::frmPreview w(preview::PreviewHost{});
  w.show();
  qdisplay::SurfaceView* view = nullptr;
  // The surface and its first frame arrive through the event loop, which qWait runs. The view is
  // fetched anew on each pass, for at most 300 waits of 10 ms, about three seconds.
  for (int i = 0; i < 300 && !(view && !view->image().isNull()); ++i) {
    QTest::qWait(10);
    view = w.pctSign(0)->surface();
  }
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->image().isNull());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(w.cycle().slotHeld(0));
  // The picture takes the emulated display's size.
  EXPECT_EQ(w.pctSign(0)->size(), view->image().size());
  const QImage first = view->image();
  bool changed = false;
  for (int i = 0; i < 100 && !changed; ++i) {
    QTest::qWait(10);
    changed = view->image() != first;
  }
  EXPECT_TRUE(changed) << "the scrolling message moved within a second";
  // The slot and the surface must be gone as soon as done returns; the checks give the event loop
  // no further turn.
  w.done(0);
  EXPECT_FALSE(w.cycle().slotHeld(0));
  EXPECT_EQ(w.pctSign(0)->surface(), nullptr);
}

TEST_F(PreviewWindow, APortThatCannotOpenIsToldAndTheBoxUnticked) {
  writeTibroIni("[setup]\r\nuploadport=7\r\n");
  // The map knows port 1 alone, and on a path that does not exist, so the configured port 7 cannot
  // be found.
  serial::setPortMap({{1, "/nonexistent/tty"}});  // no COM7 whatever the machine has
  sign(0, project::ExternalLED, 20, 8);
  preview::frmPreview w(preview::PreviewHost{});
  // The window is never shown in this test, so visibility is asked relative to it; isVisible would
  // be false for every child.
  ASSERT_TRUE(w.chkMsgs()->isVisibleTo(&w));
  w.chkMsgs()->click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("No serial port and no radio base station was found. 8002"));
  EXPECT_EQ(boxes_[0].title, QStringLiteral("Tibro"));
  EXPECT_FALSE(w.chkMsgs()->isChecked());
  // After the message the failure flag is down again and the timer runs, so the pages keep turning
  // without the port.
  EXPECT_FALSE(w.cycle().state().PortFailed);
  EXPECT_TRUE(w.tmrScroll().isActive());
  EXPECT_FALSE(w.shape1()->isVisibleTo(&w));
  serial::clearPortMap();
}

TEST_F(PreviewWindow, ThePageTimeSliderSetsTheTimeAndZeroStopsTheCycle) {
  // 25 tenths give 2500 ms. The slider shows the whole seconds, 2, while PageInterval keeps the
  // half second until the slider is moved.
  writeTibroIni("[display]\r\npagespeed=25\r\n");
  sign(0, project::ExternalLED, 20, 8);
  preview::frmPreview w(preview::PreviewHost{});
  EXPECT_EQ(w.sldRate()->value(), 2);
  EXPECT_EQ(w.cycle().state().PageInterval, 2500);
  EXPECT_EQ(w.tmrScroll().interval(), 100);  // the first tick comes at once
  w.sldRate()->setValue(4);
  EXPECT_EQ(w.cycle().state().PageInterval, 4000);
  EXPECT_EQ(w.lblRate()->text(), QStringLiteral("4"));
  EXPECT_TRUE(w.tmrScroll().isActive());
  // Zero stops the timer, and the next value above zero must start it again, not merely change its
  // interval.
  w.sldRate()->setValue(0);
  EXPECT_FALSE(w.tmrScroll().isActive());
  w.sldRate()->setValue(1);
  EXPECT_TRUE(w.tmrScroll().isActive());
}

}  // namespace
