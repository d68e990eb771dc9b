// The installation folder window shown for real on a virtual X server over
// another window, checked on a screenshot taken from the server: the
// banner with its heading, the texts, the folder box and the buttons where
// the layout puts them, and the window above the other one; then the
// folder browser that Browse opens in its place.
#include "frmDia.h"
#include "installer_fixture.h"
#include "xserver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

bool isColour(QRgb pixel, QRgb colour) { return (pixel & 0xFFFFFF) == (colour & 0xFFFFFF); }

double shareOf(const QImage& image, const QRect& area, QRgb colour) {
  int hits = 0;
  int all = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      ++all;
      if (isColour(image.pixel(x, y), colour)) ++hits;
    }
  }
  return all == 0 ? 0.0 : double(hits) / all;
}

int darkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++dark;
  return dark;
}

QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

TEST(FolderWindowOnScreen, LaidOutAboveTheOtherWindow) {
  // Another program's window across the whole screen, in a colour the
  // dialog never paints.
  const QRgb magenta = qRgb(255, 0, 255);
  QWidget other;
  other.setAutoFillBackground(true);
  QPalette palette = other.palette();
  palette.setColor(QPalette::Window, magenta);
  other.setPalette(palette);
  other.setGeometry(0, 0, testsupport::VirtualScreen::kWidth, testsupport::VirtualScreen::kHeight);
  other.show();
  testsupport::settle(300);

  frmDia dialog;
  dialog.setFolderText(QStringLiteral("/home/user/Documents/Corvane/Tibro/"));
  dialog.show();
  testsupport::settle(300);
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  const QString png = testsupport::saveArtefact(screen, QStringLiteral("installer-folder-window"));
  SCOPED_TRACE(png.toStdString());

  // Centred, whole on the screen, and nothing of the other window shows
  // through it.
  const QRect window = onScreen(&dialog);
  EXPECT_TRUE(screen.rect().contains(window));
  EXPECT_LE((window.center() - screen.rect().center()).manhattanLength(), 4);
  EXPECT_EQ(shareOf(screen, window, magenta), 0.0);
  EXPECT_GT(shareOf(screen, QRect(0, 0, 50, 50), magenta), 0.99) << "the other window is not on the screen";

  // The window asks to stay above the others.
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-id"), QString::number(dialog.winId()), QStringLiteral("_NET_WM_STATE")});
  ASSERT_TRUE(xprop.waitForFinished(10000));
  EXPECT_TRUE(QString::fromLocal8Bit(xprop.readAllStandardOutput()).contains("_NET_WM_STATE_ABOVE"));

  // The banner: white across the top, the bold heading dark on it.
  const QRect banner = onScreen(dialog.Picture1).intersected(window);
  EXPECT_EQ(banner.topLeft(), window.topLeft());
  EXPECT_EQ(banner.height(), dialog.px(1095));
  EXPECT_GT(shareOf(screen, banner, qRgb(255, 255, 255)), 0.9);
  const QRect heading = onScreen(dialog.lblTitle);
  EXPECT_EQ(heading.topLeft() - window.topLeft(), QPoint(dialog.px(240), dialog.px(360)));
  EXPECT_GT(darkPixels(screen, heading), 150);

  // Each text where it is laid out, with its text in it.
  struct Place {
    const char* name;
    const QWidget* widget;
    int left, top, width, height;
  } places[] = {
      {"lblDia1", dialog.lblDia1, 240, 1320, 5895, 255},
      {"lblDia2", dialog.lblDia2, 240, 1680, 7095, 480},
      {"lblFolder", dialog.lblFolder, 360, 2160, 1095, 255},
      {"txtPath", dialog.txtPath, 360, 2520, 5295, 315},
      {"cmdBrowse", dialog.cmdBrowse, 5880, 2520, 1455, 375},
      {"cmdCancel", dialog.cmdCancel, 4080, 4920, 1455, 375},
      {"cmdNext", dialog.cmdNext, 5760, 4920, 1455, 375},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const QRect at = onScreen(p.widget);
    EXPECT_EQ(at, QRect(window.topLeft() + QPoint(dialog.px(p.left), dialog.px(p.top)),
                        QSize(dialog.px(p.width), dialog.px(p.height))));
    EXPECT_TRUE(window.contains(at));
    EXPECT_GT(darkPixels(screen, at.adjusted(3, 3, -3, -3)), 20);
  }
  // The second explanation is too long for one line: it wraps rather than
  // being cut at the window's edge.
  const QRect dia2 = onScreen(dialog.lblDia2);
  EXPECT_GT(darkPixels(screen, QRect(dia2.left(), dia2.center().y(), dia2.width(), dia2.height() / 2)), 20);
  // The folder box is white inside.
  EXPECT_GT(shareOf(screen, onScreen(dialog.txtPath).adjusted(3, 3, -3, -3), qRgb(255, 255, 255)), 0.5);

  dialog.cmdCancel->click();
  EXPECT_FALSE(dialog.isVisible());
}

// Browse: the installation window goes away and the folder browser comes
// up in its place, with its title, open at the documents folder and showing
// the folders in it; cancelled, the window comes back with the offer.
// The documents folder (with a sub-folder) and the message boxes come from
// the installer tests' fixture; the folder browser is the real one.
class FolderBrowserOnScreen : public InstallerTest {};

TEST_F(FolderBrowserOnScreen, BrowseShowsTheFolderBrowserInsteadOfTheWindow) {
  const QString docs = q(root_ / "docs");
  std::filesystem::create_directories(root_ / "docs" / "Projects");
  const QString title = QStringLiteral("Please select a folder for installing the default database");

  // What the script saw while the browser was up.
  QImage screen;
  QString browserTitle, browserFolder;
  QRect browserAt, projectsAt;
  bool windowHidden = false;
  bool windowOnScreen = false;
  std::vector<QString> offered;

  int step = 0;
  bool busy = false;
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (busy) return;
    busy = true;
    frmDia* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = dynamic_cast<frmDia*>(w); d && d->isVisible()) window = d;
    auto* browser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if ((step == 0 || step == 2) && window != nullptr) {
      offered.push_back(window->txtPath->text());
      (step == 0 ? window->cmdBrowse : window->cmdCancel)->click();
      ++step;
    } else if (step == 1 && browser != nullptr && browser->isVisible()) {
      testsupport::settle(300);
      screen = testsupport::virtualScreen().grabWhenStill();
      browserTitle = browser->windowTitle();
      browserFolder = browser->directory().absolutePath();
      browserAt = QRect(browser->mapToGlobal(QPoint(0, 0)), browser->size());
      windowHidden = true;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<frmDia*>(w) && w->isVisible()) windowHidden = false;
      windowOnScreen = testsupport::waitForWindow(QStringLiteral("^Tibro$"), std::chrono::milliseconds(0)).has_value();
      // The browser's list or detail view, whichever it shows.
      for (QAbstractItemView* view : browser->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || view->model() == nullptr) continue;
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
          const QModelIndex index = view->model()->index(row, 0, root);
          const QRect r = view->visualRect(index);
          if (index.data().toString() == QLatin1String("Projects") && !r.isEmpty() && projectsAt.isEmpty())
            projectsAt = QRect(view->viewport()->mapToGlobal(r.topLeft()), r.size());
        }
      }
      browser->reject();
      ++step;
    }
    busy = false;
  });
  poll.start();
  const QString result = custom::GetDestPath();
  poll.stop();

  EXPECT_EQ(result, QString());
  ASSERT_EQ(step, 3) << "the browser or the window did not come";
  ASSERT_FALSE(screen.isNull());
  const QString png = testsupport::saveArtefact(screen, QStringLiteral("installer-folder-browser"));
  SCOPED_TRACE(png.toStdString());
  const QString offer = docs + QStringLiteral("/Corvane/Tibro/");
  EXPECT_EQ(offered, (std::vector<QString>{offer, offer}));
  EXPECT_EQ(browserTitle, title);
  EXPECT_EQ(QDir(browserFolder).canonicalPath(), QDir(docs).canonicalPath());
  EXPECT_TRUE(boxes_.empty()) << boxTexts();
  EXPECT_TRUE(windowHidden);
  EXPECT_FALSE(windowOnScreen) << "the installation window is still mapped";
  // The browser is on the screen, painted, with the documents folder's
  // sub-folder written in its list.
  EXPECT_TRUE(screen.rect().contains(browserAt));
  EXPECT_GT(darkPixels(screen, browserAt), 500);
  ASSERT_FALSE(projectsAt.isEmpty()) << "no Projects row in the browser's list";
  EXPECT_TRUE(browserAt.contains(projectsAt));
  EXPECT_GT(darkPixels(screen, projectsAt), 20);
}

}  // namespace
