// The font editor and its two dialogs shown for real on a virtual X server
// and checked on screenshots taken from the server: the pad's dots where
// the character has them, and each dialog's area as the dialog draws it.
#include "fonteditor_fixture.h"

#include "frmFParamEd.h"
#include "frmFontEd.h"
#include "frmNewFont.h"
#include "xserver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QGroupBox>
#include <QPushButton>
#include <QListWidget>

#include <chrono>

namespace {

using namespace std::chrono_literals;

class FontEditorOnScreen : public FontEditorTest {
 protected:
  void SetUp() override {
    FontEditorTest::SetUp();
    QApplication::setCursorFlashTime(0);  // no blinking caret between two grabs
  }

  // The window's area of a grab from the server, once it has painted.
  QImage shown(const QString& title, const QString& artefact) {
    const std::optional<QString> id = testsupport::waitForWindow(title, 10s);
    EXPECT_TRUE(id.has_value()) << title.toStdString();
    if (!id) return {};
    testsupport::settle(300);
    const QImage screen = testsupport::virtualScreen().grabWhenStill();
    testsupport::saveArtefact(screen, artefact);
    return screen.copy(testsupport::windowGeometry(*id)).convertToFormat(QImage::Format_RGB32);
  }

  // Pixels in which the server's picture differs from the widget's own.
  static int differences(const QImage& onScreen, QWidget& w) {
    const QImage own = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (own.size() != onScreen.size()) return own.width() * own.height();
    int n = 0;
    for (int y = 0; y < own.height(); ++y)
      for (int x = 0; x < own.width(); ++x)
        if (own.pixel(x, y) != onScreen.pixel(x, y)) ++n;
    return n;
  }
};

TEST_F(FontEditorOnScreen, PadShowsTheDotsYellowAndBlackOnGrey) {
  // An "A"-like character of 5 x 7: column words by column.
  const std::vector<uint32_t> a = {0x7E, 0x09, 0x09, 0x09, 0x7E};
  makeFont("Latin", 2, 5, 7, {{65, a}});
  frmFontEd w;
  w.show();
  w.editor.setScrollValue(65 - 32768);
  w.showState();
  const QImage screen = shown(QStringLiteral("^Font Editor$"), QStringLiteral("frmFontEd"));
  ASSERT_FALSE(screen.isNull());
  EXPECT_EQ(screen.size(), w.size());
  const QPoint pad = w.pctChar->mapTo(&w, QPoint(0, 0));
  const int p = w.pctChar->pitch;
  ASSERT_GE(p, 8);
  int lit = 0;
  for (int c = 1; c <= 5; ++c)
    for (int r = 1; r <= 7; ++r) {
      SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
      const bool on = (a[size_t(c - 1)] >> (r - 1)) & 1u;
      lit += on;
      EXPECT_EQ(QColor(screen.pixel(pad + w.pctChar->centreOf(c, r))), on ? QColor(255, 255, 0) : QColor(0, 0, 0));
      // The corner of each dot's square is the pad's grey ground.
      EXPECT_EQ(QColor(screen.pixel(pad + QPoint(1 + (c - 1) * p, 1 + (r - 1) * p))), QColor(128, 128, 128));
    }
  EXPECT_EQ(lit, 18);
  // The list and the code box show the font and the code.
  EXPECT_EQ(w.lstFonts->item(0)->text(), QStringLiteral("Latin"));
  EXPECT_EQ(w.tbCharCode->text(), QStringLiteral("0065"));
  EXPECT_LT(differences(screen, w), screen.width() * screen.height() / 100);
  w.hide();
}

TEST_F(FontEditorOnScreen, NewFontDialogOnScreenIsItsOwnRendering) {
  makeFont("Latin", 2, 5, 7);
  frmNewFont dialog;
  dialog.open();
  const QImage screen = shown(QStringLiteral("^New Font$"), QStringLiteral("frmNewFont"));
  ASSERT_FALSE(screen.isNull());
  EXPECT_EQ(differences(screen, dialog), 0);
  // Centred on the screen.
  const QPoint off = dialog.frameGeometry().center() - QRect(0, 0, 1024, 768).center();
  EXPECT_LE(off.manhattanLength(), 4);
  dialog.cmdCancel->click();
}

TEST_F(FontEditorOnScreen, HeaderEditorOnScreenIsItsOwnRendering) {
  makeFont("Latin", 2, 5, 7);
  ASSERT_TRUE(fontdb::readFontHeader("Latin"));
  frmFParamEd dialog;
  dialog.open();
  const QImage screen = shown(QStringLiteral("^Font Parameters$"), QStringLiteral("frmFParamEd"));
  ASSERT_FALSE(screen.isNull());
  EXPECT_EQ(differences(screen, dialog), 0);
  dialog.reject();
}

TEST_F(FontEditorOnScreen, UnicodeFontShowsThePlaneListAndTheSurrogatesInPlaceOfTheButtons) {
  makeFont("Uni", 4, 8, 16, {{0x1F600, {0xFFFF, 0x8001}}});
  frmFontEd w;
  w.show();
  w.cmbPlane->setCurrentIndex(1);
  w.editor.setPlane(1);
  w.editor.setScrollValue(0xF600 - 32768);
  w.showState();
  const QImage screen = shown(QStringLiteral("^Font Editor$"), QStringLiteral("frmFontEd-unicode"));
  ASSERT_FALSE(screen.isNull());
  EXPECT_FALSE(w.fraCharSel->isVisible());
  const QRect inside(QPoint(0, 0), w.size());
  for (QWidget* c : std::initializer_list<QWidget*>{w.cmbPlane, w.txtSurPairH, w.txtSurPairL, w.txtUni, w.scrCharCode,
                                                     w.lstFonts, w.frCurrentFont, w.frCharCode}) {
    SCOPED_TRACE(c->accessibleName().toStdString() + c->objectName().toStdString());
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(inside.contains(QRect(c->mapTo(&w, QPoint(0, 0)), c->size())));
  }
  EXPECT_EQ(w.txtSurPairH->text(), QStringLiteral("D83D"));
  EXPECT_EQ(w.txtSurPairL->text(), QStringLiteral("DE00"));
  EXPECT_EQ(w.tbCharCode->text(), QStringLiteral("F600"));
  // The frames stand apart.
  EXPECT_FALSE(w.frCharCode->geometry().intersects(w.frCurrentFont->geometry()));
  EXPECT_FALSE(w.scrCharCode->geometry().intersects(w.frCharCode->geometry()));
  const QPoint pad = w.pctChar->mapTo(&w, QPoint(0, 0));
  EXPECT_EQ(QColor(screen.pixel(pad + w.pctChar->centreOf(1, 16))), QColor(255, 255, 0));
  EXPECT_EQ(QColor(screen.pixel(pad + w.pctChar->centreOf(2, 2))), QColor(0, 0, 0));
  EXPECT_EQ(QColor(screen.pixel(pad + w.pctChar->centreOf(2, 16))), QColor(255, 255, 0));
  w.hide();
}

}  // namespace
