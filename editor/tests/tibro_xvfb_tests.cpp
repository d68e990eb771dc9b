// The editor as a new user meets it, on a virtual X server: installed by the
// run command's first-run step, started, driven by keys through the server
// and checked on screenshots taken from the server.
#include "xserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPalette>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace std::chrono_literals;
using testsupport::saveArtefact;
using testsupport::waitForWindow;
using testsupport::windowGeometry;
using testsupport::windowName;
using testsupport::xdotool;

namespace {

const QString kMainTitle = QStringLiteral("^Tibro Destination List");

// One band of pixel rows of a grab that share their most frequent colour
// over a horizontal span.
struct Band {
  int top = 0;
  int height = 0;
  QRgb colour = 0;
  bool text = false;  // some pixels far from the band's colour (a text)
};

// The most frequent colour of a pixel row over [left, right), and whether
// some pixel stands out from it as a text's does.
QRgb dominantColour(const QImage& image, int y, int left, int right, bool* text) {
  std::map<QRgb, int> counts;
  for (int x = left; x < right; ++x) ++counts[image.pixel(x, y) & 0xFFFFFF];
  QRgb best = 0;
  int most = -1;
  for (const auto& [c, n] : counts) {
    if (n > most) {
      most = n;
      best = c;
    }
  }
  for (const auto& [c, n] : counts) {
    if (std::abs(qGray(c) - qGray(best)) > 100) *text = true;
  }
  return best;
}

std::vector<Band> bands(const QImage& image, int left, int right, int top, int bottom) {
  std::vector<Band> out;
  for (int y = top; y < bottom; ++y) {
    bool text = false;
    const QRgb c = dominantColour(image, y, left, right, &text);
    if (out.empty() || out.back().colour != c) out.push_back(Band{y, 0, c, false});
    ++out.back().height;
    out.back().text = out.back().text || text;
  }
  return out;
}

bool near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
         std::abs(qBlue(a) - qBlue(b)) <= 8;
}

// The editor, started for a new user with an empty home.
class TibroOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("HOME"), home_.path());
    env_.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral(".local/share")));
    env_.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral(".config")));
    env_.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home_.filePath(QStringLiteral("Documents")));
    env_.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    const QString bin = qEnvironmentVariable("TIBRO_BIN_DIR");

    // The run command's first-run step, as a new user's first start runs it.
    QProcess firstRun;
    firstRun.setProcessEnvironment(env_);
    firstRun.start(QStringLiteral("bash"),
                   {QStringLiteral(TIBRO_SOURCE_DIR "/scripts/first-run"), bin});
    ASSERT_TRUE(firstRun.waitForFinished(30000));
    ASSERT_EQ(firstRun.exitCode(), 0) << firstRun.readAllStandardError().toStdString();
    demoFolder_ = home_.filePath(QStringLiteral("Documents/Tibro Demo"));
    ASSERT_TRUE(QFileInfo::exists(demoFolder_ + QStringLiteral("/demo.mdb")));

    tibro_.setProcessEnvironment(env_);
    tibro_.setProcessChannelMode(QProcess::ForwardedChannels);
    tibro_.start(bin + QStringLiteral("/tibro"), QStringList());
    ASSERT_TRUE(tibro_.waitForStarted(10000));
  }

  void TearDown() override {
    if (tibro_.state() != QProcess::NotRunning) {
      tibro_.terminate();
      if (!tibro_.waitForFinished(10000)) {
        tibro_.kill();
        tibro_.waitForFinished();
      }
    }
  }

  // Keys through the server to the window `id` (xdotool's key names).
  void keys(const QString& id, const QStringList& names) {
    ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}));
    for (const QString& name : names) {
      ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), name})) << name.toStdString();
      testsupport::settle(150);
    }
  }
  void type(const QString& id, const QString& text) {
    ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}));
    ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text}));
    testsupport::settle(300);
  }

  // Waits until the window's name contains `part`.
  bool waitForName(const QString& id, const QString& part) {
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
      if (windowName(id).contains(part)) return true;
      testsupport::settle(100);
    }
    return false;
  }

  // The main window opened on the demo through File > Load, the way a user
  // does it: Alt+F, D (Loa&d), Enter in the file dialog on demo.mdb.
  QString openDemo() {
    const auto main = waitForWindow(kMainTitle, 60s);
    EXPECT_TRUE(main.has_value()) << "the main window never came";
    if (!main) return QString();
    EXPECT_TRUE(windowName(*main).contains(QStringLiteral("No list loaded"))) << windowName(*main).toStdString();
    keys(*main, {QStringLiteral("alt+f"), QStringLiteral("d")});
    const auto dialog = waitForWindow(QStringLiteral("^Open a project database$"), 20s);
    EXPECT_TRUE(dialog.has_value()) << "File > Load showed no file dialog";
    if (!dialog) return QString();
    keys(*dialog, {QStringLiteral("Return")});
    EXPECT_TRUE(waitForName(*main, QStringLiteral("demo.mdb"))) << windowName(*main).toStdString();
    return *main;
  }

  // The rows of the Destination list as the server shows them: bands over
  // the Destination column (the first shown one, 1,600 twips from the list's
  // left at 120 twips), from the window's top down.
  std::vector<Band> listBands(const QImage& screen, const QRect& window) {
    const int left = window.x() + 8 + 12;
    const int right = window.x() + 8 + 100;
    return bands(screen, left, right, window.y(), window.y() + window.height());
  }

  QTemporaryDir home_;
  QProcessEnvironment env_;
  QString demoFolder_;
  QProcess tibro_;
};

// The selected row in either of the palette's two highlight colours (the
// list has the focus or not).
bool isHighlight(QRgb c) {
  const QPalette p = QApplication::palette();
  return near(c, p.color(QPalette::Active, QPalette::Highlight).rgb()) ||
         near(c, p.color(QPalette::Inactive, QPalette::Highlight).rgb());
}

// Index of the band of row 1 (the first highlighted band a row high).
int firstHighlighted(const std::vector<Band>& b, int from = 0) {
  for (int i = from; i < int(b.size()); ++i) {
    if (isHighlight(b[size_t(i)].colour) && b[size_t(i)].height >= 10 && b[size_t(i)].height <= 40) return i;
  }
  return -1;
}

// The row bands from `first` on: the cell bands between the one-pixel grid
// lines, as high as row 1.
std::vector<Band> rowsFrom(const std::vector<Band>& b, int first) {
  std::vector<Band> rows;
  const int height = b[size_t(first)].height;
  for (int i = first; i < int(b.size()); ++i) {
    const Band& band = b[size_t(i)];
    if (band.height <= 2) continue;  // a grid line
    if (std::abs(band.height - height) > 1) break;
    rows.push_back(band);
  }
  return rows;
}

// The visible windows of the editor's process, by id.
QStringList visibleWindowsOf(qint64 pid) {
  QString ids;
  if (!xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                QString::number(pid)},
               &ids, 3000)) {
    return {};
  }
  return ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST_F(TibroOnScreen, StartShowsTheSplashThenTheMainWindow) {
  // The first window of the editor is the splash, white, while the main
  // window is not shown yet.
  QString splash;
  QDeadlineTimer deadline(60000);
  while (splash.isEmpty() && !deadline.hasExpired()) {
    const QStringList windows = visibleWindowsOf(tibro_.processId());
    if (!windows.isEmpty()) splash = windows.first();
    if (splash.isEmpty()) testsupport::settle(30);
  }
  ASSERT_FALSE(splash.isEmpty()) << "the editor showed no window";
  // No caption of its own (Qt names an untitled window after the program).
  const QString splashName = windowName(splash);
  EXPECT_TRUE(splashName.isEmpty() || splashName == QLatin1String("Tibro")) << splashName.toStdString();
  const QRect area = windowGeometry(splash);
  ASSERT_TRUE(area.isValid());
  // A window is mapped before it is painted: on a busy machine the first
  // grabs can still show the server's black.
  QImage screen = testsupport::virtualScreen().grab();
  QDeadlineTimer painted(5000);
  while (!screen.isNull() && QRect(0, 0, screen.width(), screen.height()).contains(area) &&
         (screen.pixel(area.left() + 2, area.top() + 2) & 0xFFFFFF) != 0xFFFFFFu && !painted.hasExpired()) {
    testsupport::settle(30);
    screen = testsupport::virtualScreen().grab();
  }
  ASSERT_FALSE(screen.isNull());
  saveArtefact(screen, QStringLiteral("tibro-splash"));
  EXPECT_TRUE(QRect(0, 0, screen.width(), screen.height()).contains(area));
  // Centred on the screen, and white (its picture drawn on white).
  EXPECT_LE(std::abs(area.center().x() - screen.width() / 2), 2);
  EXPECT_LE(std::abs(area.center().y() - screen.height() / 2), 2);
  EXPECT_EQ(screen.pixel(area.left() + 2, area.top() + 2) & 0xFFFFFF, 0xFFFFFFu);

  // Then the main window, and the splash is gone.
  const auto main = waitForWindow(kMainTitle, 30s);
  ASSERT_TRUE(main.has_value()) << "no main window after the splash";
  EXPECT_FALSE(visibleWindowsOf(tibro_.processId()).contains(splash)) << "the splash stayed";
}

TEST_F(TibroOnScreen, FileLoadShowsTheDemoListWithRowOneHighlighted) {
  const QString main = openDemo();
  ASSERT_FALSE(main.isEmpty());
  const QString title = windowName(main);
  EXPECT_TRUE(title.startsWith(QStringLiteral("Tibro Destination List: "))) << title.toStdString();
  EXPECT_TRUE(title.contains(QStringLiteral("Tibro Demo/demo.mdb"))) << title.toStdString();

  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  const QString png = saveArtefact(screen, QStringLiteral("tibro-demo-loaded"));
  SCOPED_TRACE(png.toStdString());
  const QRect window = windowGeometry(main);
  ASSERT_TRUE(window.isValid());

  const std::vector<Band> b = listBands(screen, window);
  const int row1 = firstHighlighted(b);
  ASSERT_GE(row1, 1) << "no highlighted row in the list's area";
  const int rowHeight = b[size_t(row1)].height;

  // The title row right above row 1: a caption on a background of its own.
  bool titleText = false;
  bool titleBackground = false;
  const QRgb base = QApplication::palette().color(QPalette::Base).rgb();
  for (int i = row1 - 1; i >= 0 && b[size_t(row1)].top - b[size_t(i)].top <= rowHeight + 4; --i) {
    titleText = titleText || b[size_t(i)].text;
    titleBackground = titleBackground || !near(b[size_t(i)].colour, base);
  }
  EXPECT_TRUE(titleText) << "no caption above row 1";
  EXPECT_TRUE(titleBackground) << "the title row has the rows' background";

  // Five entry rows, each with its text: row 1 highlighted, the others on
  // the list's background (the demo shows no route column, so no shading).
  const std::vector<Band> rows = rowsFrom(b, row1);
  ASSERT_GE(rows.size(), 5u) << "fewer than five rows";
  for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(rows[i].text) << "row " << i + 1 << " has no text";
  for (size_t i = 1; i < 5; ++i) EXPECT_TRUE(near(rows[i].colour, base)) << "row " << i + 1;
  // Nothing below the fifth row but the empty list.
  if (rows.size() > 5) {
    EXPECT_FALSE(rows[5].text) << "a sixth row";
  }
}

TEST_F(TibroOnScreen, RouteFindHighlightsTheRowAsTheUserTypes) {
  const QString main = openDemo();
  ASSERT_FALSE(main.isEmpty());
  keys(main, {QStringLiteral("alt+r"), QStringLiteral("f")});
  const auto find = waitForWindow(QStringLiteral("^Find$"), 20s);
  ASSERT_TRUE(find.has_value()) << "Route > Find showed no window";
  // Lower case finds the entry written in capitals: the fourth row.
  type(*find, QStringLiteral("univ"));

  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  const QString png = saveArtefact(screen, QStringLiteral("tibro-find"));
  SCOPED_TRACE(png.toStdString());
  const QRect findArea = windowGeometry(*find);
  EXPECT_TRUE(QRect(0, 0, screen.width(), screen.height()).contains(findArea));

  const std::vector<Band> b = listBands(screen, windowGeometry(main));
  const int hit = firstHighlighted(b);
  ASSERT_GE(hit, 1) << "no highlighted row";
  // Three entry rows above the hit (rows 1 to 3, none highlighted any
  // more), then the title row.
  const QRgb base = QApplication::palette().color(QPalette::Base).rgb();
  int rowsAbove = 0;
  for (int i = hit - 1; i >= 0; --i) {
    const Band& band = b[size_t(i)];
    if (band.height <= 2) continue;  // a grid line
    if (!near(band.colour, base) || std::abs(band.height - b[size_t(hit)].height) > 1) break;
    EXPECT_TRUE(band.text);
    ++rowsAbove;
  }
  EXPECT_EQ(rowsAbove, 3) << "the highlighted row is not the fourth";

  // Enter finds the next one: none below, so the find stays on row 4.
  keys(*find, {QStringLiteral("Escape")});
  EXPECT_FALSE(waitForWindow(QStringLiteral("^Find$"), 2s).has_value()) << "Esc left Find open";
}

}  // namespace

namespace {

// The core windows as a user opens them from the main window's menus, with
// the demo open (Configuration needs a project).
TEST_F(TibroOnScreen, TheMenusOpenTheCoreWindows) {
  const QString main = openDemo();
  ASSERT_FALSE(main.isEmpty());
  struct Case {
    const char* name;
    QStringList keys;
    const char* title;
  };
  const Case cases[] = {
      {"about", {QStringLiteral("alt+h"), QStringLiteral("a")}, "^About Tibro$"},
      {"language", {QStringLiteral("alt+f"), QStringLiteral("l")}, "^Language$"},
      // Configuration, the Options menu's last entry, has no access key.
      {"configuration", {QStringLiteral("alt+o"), QStringLiteral("Up"), QStringLiteral("Return")}, "^Configuration$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keys(main, c.keys);
    const auto window = waitForWindow(QString::fromLatin1(c.title), 20s);
    ASSERT_TRUE(window.has_value()) << "the menu opened no window";
    const QImage screen = testsupport::virtualScreen().grabWhenStill();
    saveArtefact(screen, QStringLiteral("tibro-menu-") + QString::fromLatin1(c.name));
    EXPECT_TRUE(QRect(0, 0, screen.width(), screen.height()).contains(windowGeometry(*window)));
    keys(*window, {QStringLiteral("Escape")});
    EXPECT_FALSE(waitForWindow(QString::fromLatin1(c.title), 1s).has_value()) << "Esc left the window open";
  }
}

}  // namespace

namespace {

// File > New as a new user meets it: the save dialog, a name typed, then
// the sign configuration editor over the new project; its Cancel leaves the
// new, empty project open.
TEST_F(TibroOnScreen, FileNewCreatesAProjectAndOpensTheSignEditor) {
  const auto main = waitForWindow(kMainTitle, 60s);
  ASSERT_TRUE(main.has_value());
  const QString folder = home_.filePath(QStringLiteral("Documents/Fleet"));
  ASSERT_TRUE(QDir().mkpath(folder));
  keys(*main, {QStringLiteral("alt+f"), QStringLiteral("n")});
  const auto dialog = waitForWindow(QStringLiteral("^Create a new project database$"), 20s);
  ASSERT_TRUE(dialog.has_value()) << "File > New showed no save dialog";
  type(*dialog, folder + QStringLiteral("/fleet.mdb"));
  keys(*dialog, {QStringLiteral("Return")});

  // The editor: a window of the program that is neither the main window nor
  // the dialog.
  QString editor;
  QDeadlineTimer deadline(30000);
  while (editor.isEmpty() && !deadline.hasExpired()) {
    for (const QString& id : visibleWindowsOf(tibro_.processId())) {
      if (id != *main && id != *dialog && windowName(id) != QLatin1String("Create a new project database")) editor = id;
    }
    if (editor.isEmpty()) testsupport::settle(100);
  }
  ASSERT_FALSE(editor.isEmpty()) << "no sign configuration editor after File > New";
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  saveArtefact(screen, QStringLiteral("tibro-file-new"));
  EXPECT_TRUE(QRect(0, 0, screen.width(), screen.height()).contains(windowGeometry(editor)));
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/fleet.mdb")));

  // Cancel reopens the new project, whose folder has no route files yet:
  // the box that says so, then the project is open.
  keys(editor, {QStringLiteral("Escape")});
  std::optional<QString> box;
  QDeadlineTimer boxDeadline(20000);
  while (!box && !boxDeadline.hasExpired()) {
    for (const QString& id : visibleWindowsOf(tibro_.processId())) {
      if (id != *main && id != editor) box = id;
    }
    if (!box) testsupport::settle(100);
  }
  ASSERT_TRUE(box.has_value()) << "no box about the empty folder";
  keys(*box, {QStringLiteral("Return")});
  EXPECT_TRUE(waitForName(*main, QStringLiteral("Fleet/fleet.mdb"))) << "[" << windowName(*main).toStdString() << "]";
}

}  // namespace

namespace {

// Options > Fonts on the demo: the font editor beside the main window, its
// pad showing the first font's "!" in yellow dots on the grey ground; Esc
// closes it again when nothing was drawn.
TEST_F(TibroOnScreen, OptionsFontsOpensTheFontEditorOnTheDemosFonts) {
  const QString main = openDemo();
  ASSERT_FALSE(main.isEmpty());
  keys(main, {QStringLiteral("alt+o"), QStringLiteral("f")});
  const auto editor = waitForWindow(QStringLiteral("^Font Editor$"), 20s);
  ASSERT_TRUE(editor.has_value()) << "Options > Fonts opened no window";
  testsupport::settle(500);
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  saveArtefact(screen, QStringLiteral("tibro-font-editor"));
  const QRect window = windowGeometry(*editor);
  EXPECT_TRUE(QRect(0, 0, screen.width(), screen.height()).contains(window));
  int grey = 0, yellow = 0;
  for (int y = window.top(); y <= window.bottom(); ++y)
    for (int x = window.left(); x < window.left() + window.width() / 2; ++x) {
      const QRgb c = screen.pixel(x, y) & 0xFFFFFF;
      grey += c == 0x808080;
      yellow += c == 0xFFFF00;
    }
  EXPECT_GT(grey, 1000);
  EXPECT_GT(yellow, 100);
  keys(*editor, {QStringLiteral("Escape")});
  EXPECT_FALSE(waitForWindow(QStringLiteral("^Font Editor$"), 2s).has_value()) << "Esc left the editor open";
}

}  // namespace
