// The language dialog shown for real on a virtual X server, with the
// shipped texts and flags of the program folder, checked on a screenshot
// taken from the server.
#include "frmLanguage.h"

#include "language.h"
#include "test_support.h"
#include "xserver.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <set>

using core::state;

namespace {

class LanguageDialogOnScreen : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    state().LanguageCode = 44;
    LANGUAGE::startLanguageLibrary();
  }
};

QRect onScreen(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

// The share of the pixels of `area` (inside `image`) that are `colour`.
double shareOf(const QImage& image, const QRect& area, QRgb colour) {
  int hits = 0;
  int all = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      ++all;
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++hits;
    }
  }
  return all == 0 ? 0.0 : double(hits) / all;
}

std::set<QRgb> coloursOf(const QImage& image, const QRect& area) {
  std::set<QRgb> colours;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) colours.insert(image.pixel(x, y) & 0xFFFFFF);
  }
  return colours;
}

TEST_F(LanguageDialogOnScreen, TheYellowLabelAndTheFlagsAreWhereTheyBelong) {
  frmLanguage dialog;
  dialog.open();
  testsupport::settle(300);
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  const QString png = testsupport::saveArtefact(screen, QStringLiteral("language-dialog"));
  SCOPED_TRACE(png.toStdString());

  // The whole window on the 1024 x 768 screen, centred.
  const QRect window = dialog.frameGeometry();
  EXPECT_TRUE(screen.rect().contains(window)) << window.x() << "," << window.y();
  EXPECT_NEAR(window.center().x(), screen.width() / 2, 2);
  EXPECT_NEAR(window.center().y(), screen.height() / 2, 2);

  // The label: yellow across the top of the window, inside its border, with
  // its text in it.
  const QRect label = onScreen(dialog.lblLanguage);
  EXPECT_LT(label.top() - window.top(), 20);
  EXPECT_GT(label.width(), window.width() * 3 / 4);
  const QRect inside = label.adjusted(2, 2, -2, -2);
  const double yellow = shareOf(screen, inside, qRgb(255, 255, 0));
  EXPECT_GT(yellow, 0.6) << "the label is not yellow on the screen";
  EXPECT_LT(yellow, 1.0) << "no text on the label";
  // Its single border is not yellow.
  EXPECT_NE(screen.pixel(label.left(), label.center().y()) & 0xFFFFFF, 0xFFFF00u);

  // The English flag, left of the English option on the same row: a
  // picture of several colours, not one flat colour.
  const QRect flag = onScreen(dialog.Picflag.at(44));
  const QRect option = onScreen(dialog.optLangName.at(44));
  EXPECT_LT(flag.right(), option.left());
  EXPECT_LT(std::abs(flag.center().y() - option.center().y()), 4);
  EXPECT_GE(coloursOf(screen, flag).size(), 3u) << "no flag beside English";

  // Every flag shows a picture of its own (the disabled ones greyed).
  for (const auto& [code, picture] : dialog.Picflag) {
    EXPECT_GE(coloursOf(screen, onScreen(picture)).size(), 2u) << code;
  }

  dialog.cmdCancel->click();
  EXPECT_TRUE(state().DialogCancelled);
}

}  // namespace
