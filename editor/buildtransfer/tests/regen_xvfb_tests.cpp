// The regeneration's four windows shown for real on a virtual X server and
// checked on screenshots taken from the server: each window inside the
// 1024 x 768 screen, every control inside its window and drawn.
#include "frmExceptions.h"
#include "frmRegLock.h"
#include "frmRegenErr.h"
#include "frmRegenSigns.h"

#include "regen_fixture.h"
#include "xserver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <set>

namespace {

class RegenOnScreen : public RegenTest {
 protected:
  void SetUp() override {
    RegenTest::SetUp();
    writeTibroIni("[setup]\r\nmaxsigns=16\r\nexceptions=of,the,USA\r\n");
    core::state().MaxSigns = 16;
    // Comes after MaxSigns has become 16 and before fit() touches sign 12.
    project::newSignConfigs();
    for (int16_t j : {0, 1, 2, 12}) fit(j);
    // The names give the codes 0000000100 and 0000000200; the second is the one the options window
    // must show in Combo2.
    for (const char* name : {"00000001.00r", "00000002.00r"}) writeFile(dataPath() / name, "");
    // Two lines in this file and two in the next, one for a route and one for an information id,
    // which the list counts below rely on.
    writeFile(dataPath() / "REGENLOG.DAT", " 0000000100  0    1\r\n I-07        12    4\r\n");
    writeFile(dataPath() / "REGLOCK.DAT", "0000000100      12      3\r\nI-07            0      2\r\n");
  }

  // The window on the screen, grabbed once it is still; every control of
  // it inside the window and the screen, not of one colour, and holding
  // dark pixels where it shows a text.
  void checkOnScreen(QWidget& window, const QString& artefact) {
    // Shows the window, waits until the server has it, lets it settle and only then takes the
    // screenshot. Positions are read after that, when the window has its final place.
    window.show();
    // The title is used as a pattern, so its special characters are escaped.
    ASSERT_TRUE(testsupport::waitForWindow(QRegularExpression::escape(window.windowTitle()),
                                           std::chrono::seconds(10)))
        << window.windowTitle().toStdString();
    testsupport::settle(300);
    const QImage screen = testsupport::virtualScreen().grabWhenStill();
    ASSERT_FALSE(screen.isNull());
    const QString png = testsupport::saveArtefact(screen, artefact);
    SCOPED_TRACE(png.toStdString());

    // Global coordinates serve directly as pixel positions in the screenshot of the whole screen.
    const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());
    EXPECT_TRUE(screen.rect().contains(window.frameGeometry()));
    EXPECT_TRUE(screen.rect().contains(inside));
    int controls = 0;
    for (QWidget* w : window.findChildren<QWidget*>()) {
      // Other child widgets, such as the inner parts of a list, are passed over.
      const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                           qobject_cast<QLabel*>(w) || qobject_cast<QListWidget*>(w) ||
                           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QGroupBox*>(w);
      if (!control || !w->isVisibleTo(&window)) continue;
      ++controls;
      SCOPED_TRACE(w->objectName().toStdString());
      const QRect place(w->mapToGlobal(QPoint(0, 0)), w->size());
      EXPECT_TRUE(inside.contains(place));
      std::set<QRgb> colours;
      int dark = 0;
      // QRect's bottom() and right() are the last row and column inside the control, hence <=. The
      // place must lie on the screen, which the check above covers through the window.
      for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
          const QRgb p = screen.pixel(x, y);
          colours.insert(p & 0xFFFFFF);
          dark += qGray(p) < 100 ? 1 : 0;
        }
      }
      // A control that was not painted shows as a single flat colour.
      EXPECT_GE(colours.size(), 2u) << "not drawn";
      const auto* label = qobject_cast<QLabel*>(w);
      const auto* button = qobject_cast<QAbstractButton*>(w);
      const bool text = (label && !label->text().trimmed().isEmpty()) || (button && !button->text().isEmpty());
      // A disabled control may draw its text in a grey too light to count as dark.
      if (text && w->isEnabled()) {
        EXPECT_GT(dark, 5) << "its text is not drawn";
      }
      if (qobject_cast<QListWidget*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
        EXPECT_GT(dark, 20) << "no lines";
      }
    }
    // Keeps the loop from passing on a window in which it found hardly anything to check.
    EXPECT_GE(controls, 3);
  }
};

TEST_F(RegenOnScreen, OptionsWindow) {
  frmRegenSigns w;
  checkOnScreen(w, QStringLiteral("regen-options"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Regenerate Signs"));
  EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("0000000200"));
}

TEST_F(RegenOnScreen, ExceptionsWindow) {
  frmExceptions w;
  checkOnScreen(w, QStringLiteral("regen-exceptions"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Exceptions"));
}

TEST_F(RegenOnScreen, ErrorsWindow) {
  frmRegenErr w;
  checkOnScreen(w, QStringLiteral("regen-errors"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Regeneration Errors"));
  EXPECT_EQ(w.lstRegenErr->count(), 2);
}

TEST_F(RegenOnScreen, LockWindow) {
  frmRegLock w;
  checkOnScreen(w, QStringLiteral("regen-locks"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Regeneration Locks"));
  EXPECT_EQ(w.lstRegenLock->count(), 2);
  // The headings stand over their columns: the sign's over the 17th character.
  const int column = w.lstRegenLock->fontMetrics().horizontalAdvance(QLatin1Char('0'));
  // An id of 10 characters and 6 blanks come before the sign number in the lock file's first line,
  // which makes 16. With characters 8 pixels wide the headings would stand 128 pixels apart.
  EXPECT_NEAR(w.lblSign->x() - w.lblID->x(), 16 * column, 2);
  // Closing removes the lock file, so the list is checked before this.
  w.cmdClose->click();
  EXPECT_FALSE(exists(dataPath() / "REGLOCK.DAT"));
}

}  // namespace
