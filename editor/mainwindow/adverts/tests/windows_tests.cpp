// The converter dialog and the review window offscreen: the real widgets
// show the models' state, their clicks reach the models, and each window's
// way of opening (one modeless converter, a modal review).
#include "advert_fixture.h"

#include "farend.h"
#include "frmEdled.h"
#include "frmReview.h"
#include "ports.h"
#include "settings.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each test starts with default hooks and an empty port map, both shared by the whole process. A
// test that needs a port sets its own map afterwards.
class AdvertWindows : public AdvertTest {
 protected:
  void SetUp() override {
    AdvertTest::SetUp();
    adverts::edledHooks() = adverts::EdledHooks{};
    serial::setPortMap({});
  }
  void TearDown() override {
    // The converter belongs to no test body and would outlive it, so it is deleted here, before
    // the hooks and the fixture beneath it are reset. After a test that has already unloaded it,
    // instance() is null and the delete does nothing.
    delete frmEdled::instance();
    adverts::edledHooks() = adverts::EdledHooks{};
    serial::clearPortMap();
    AdvertTest::TearDown();
  }
};

TEST_F(AdvertWindows, ConverterOpensOnceModelessWithItsEnglishCaptions) {
  frmEdled* d = frmEdled::showDialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(frmEdled::showDialog(), d);
  EXPECT_FALSE(d->isModal());
  EXPECT_EQ(d->windowTitle(), QStringLiteral("LED Advert/Stop List Converter"));
  EXPECT_EQ(d->fraSignType->title(), QStringLiteral("LED Sign Type"));
  EXPECT_EQ(d->optSignType[0]->text(), QStringLiteral("AN&SI"));
  EXPECT_EQ(d->optSignType[1]->text(), QStringLiteral("Upper + Lower Case"));
  EXPECT_EQ(d->optSignType[2]->text(), QStringLiteral("&Upper Case"));
  EXPECT_EQ(d->fraLedSignAddr->title(), QStringLiteral("LED Graphics Sign Addr."));
  EXPECT_EQ(d->fraSourceText->title(), QStringLiteral("Source Text File"));
  EXPECT_EQ(d->cmdLocate->text(), QStringLiteral("&Locate..."));
  EXPECT_EQ(d->cmdEdit->text(), QStringLiteral("E&dit"));
  EXPECT_EQ(d->cmdReview->text(), QStringLiteral("Review"));
  EXPECT_EQ(d->cmdExit->text(), QStringLiteral("E&xit"));
  EXPECT_TRUE(d->optSignType[2]->isChecked());
  EXPECT_FALSE(d->cmdReview->isEnabled());
  EXPECT_EQ(d->txtFile->text(), core::state().DataFolder + QStringLiteral("ADVERT.TXT"));
  EXPECT_FALSE(d->fraDBType->isVisible());
  EXPECT_FALSE(d->fraDestCode->isVisible());
  EXPECT_FALSE(d->spnSignAddrUp->accessibleName().isEmpty());
  EXPECT_FALSE(d->spnSignAddrDown->accessibleName().isEmpty());

  // Exit unloads it: the next use loads it again.
  d->cmdExit->click();
  QApplication::processEvents();
  // processEvents() does not deliver a deferred delete posted at this loop level, so it is sent
  // explicitly. Without this line instance() could still return the old dialog.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(frmEdled::instance(), nullptr);
  EXPECT_EQ(adverts::openEdled(), nullptr);
}

TEST_F(AdvertWindows, ClicksReachTheModelAndTheWidgetsFollow) {
  core::state().MaxSigns = 3;
  project::newSignConfigs();
  // Signs 0 and 2 are set up and sign 1 is left out, so one click on Up must go from 0 straight to
  // 2.
  setSign(0, 8, 8);
  setSign(2, 8, 8);
  writeSource("HELLO\\*");
  frmEdled* d = frmEdled::showDialog();
  EXPECT_EQ(d->lblSignAddr->text(), QStringLiteral("0"));
  d->spnSignAddrUp->click();
  EXPECT_EQ(d->lblSignAddr->text(), QStringLiteral("2"));
  d->optSignType[0]->click();
  EXPECT_EQ(d->model().signType(), 0);
  EXPECT_TRUE(d->cmdReview->isEnabled());
  EXPECT_EQ(core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("ledsigntype")), QStringLiteral("0"));

  // Review converts and shows the review window modally over the dialog.
  bool reviewWasModal = false;
  QString reviewEntry;
  // The click on Review does not return until the modal window closes, so the checks are queued
  // first and run inside that window's event loop. They only record what they see; if no review is
  // found, reviewWasModal stays false and the expectation after the click fails.
  QTimer::singleShot(0, [&] {
    auto* review = qobject_cast<frmReview*>(QApplication::activeModalWidget());
    if (!review) return;
    reviewWasModal = review->isModal();
    if (review->lstResults->count() > 0) reviewEntry = review->lstResults->item(0)->text();
    review->close();
  });
  d->cmdReview->click();
  EXPECT_TRUE(reviewWasModal);
  EXPECT_EQ(reviewEntry, QStringLiteral("01  HELLO"));
  // Seven bytes are expected: the five letters, 0x19 and a closing zero. The zero is added as a
  // char because appending it as a literal would add nothing.
  EXPECT_EQ(output(), std::string("HELLO\x19", 6) + '\0');
  // A conversion leaves its own state remembered, so the two agree until something changes.
  EXPECT_EQ(d->model().rememberedState(), d->model().convertState());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.endsWith(QStringLiteral("with 1 messages.")));
}

TEST_F(AdvertWindows, ReviewWindowStartsWithEnterAndStops) {
  serialtest::PtyFarEnd far;
  ASSERT_FALSE(far.path().empty());
  // Only port 3 exists, which is why the window enables and selects option 3 and disables option
  // 1.
  serial::setPortMap({{3, far.path()}});
  adverts::AdvertState& a = adverts::advertState();
  // Codes are padded to two digits, so 7 becomes "07". All 99 get a code but only two get a
  // message, and the list must show just those two, in number order although they are set in
  // reverse.
  for (int k = 1; k <= 99; ++k) a.AdvertCodes(k) = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
  a.AdvertMessages(2) = QStringLiteral("SECOND");
  a.AdvertMessages(1) = QStringLiteral("FIRST");
  {
    frmReview w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Review Messages"));
    EXPECT_EQ(w.cmdStop->text(), QStringLiteral("&Stop Sending"));
    EXPECT_EQ(w.fraSendPort->title(), QStringLiteral("Upload Port"));
    ASSERT_EQ(w.lstResults->count(), 2);
    EXPECT_EQ(w.lstResults->item(0)->text(), QStringLiteral("01  FIRST"));
    EXPECT_EQ(w.lstResults->font().pointSizeF(), 9.75);
    EXPECT_FALSE(w.optCom[1]->isEnabled());
    EXPECT_TRUE(w.optCom[3]->isEnabled());
    EXPECT_TRUE(w.optCom[3]->isChecked());
    EXPECT_FALSE(w.cmdStop->isEnabled());

    QTest::keyClick(w.lstResults, Qt::Key_Return);  // nothing selected
    EXPECT_FALSE(w.tmrComms.isActive());
    // Rows count from zero, so row 1 is the entry "SECOND".
    w.lstResults->setCurrentRow(1);
    QTest::keyClick(w.lstResults, Qt::Key_Return);
    EXPECT_TRUE(w.tmrComms.isActive());
    EXPECT_TRUE(w.cmdStop->isEnabled());
    EXPECT_EQ(w.model().lines(), QStringList{QStringLiteral("SECOND")});
    w.cmdStop->click();
    EXPECT_FALSE(w.tmrComms.isActive());
    EXPECT_FALSE(w.cmdStop->isEnabled());
    // Stop ends the timer but keeps the port open; closing the window releases it. The window is a
    // local variable, so its model can still be read after close().
    EXPECT_TRUE(w.model().portSign().PortOpen());
    w.close();
    EXPECT_FALSE(w.model().portSign().PortOpen());
  }
}

}  // namespace
