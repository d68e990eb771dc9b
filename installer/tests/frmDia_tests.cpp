// The installation folder window driven for real (offscreen): each time
// the window shows, the test's next step acts on it.
#include "frmDia.h"
#include "installer_fixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

namespace fs = std::filesystem;

using Step = std::function<void(frmDia&)>;

// Runs the steps in turn, one each time a frmDia is shown.
class Script : public QObject {
 public:
  // Installed on the application, the filter sees the events of its objects in general, and so
  // finds the frmDia shown inside GetDestPath, to which the test holds no pointer.
  explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) { qApp->installEventFilter(this); }
  ~Script() override { qApp->removeEventFilter(this); }
  size_t done() const { return next_; }
  size_t total() const { return steps_.size(); }
  std::vector<QString> shownTexts;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = dynamic_cast<frmDia*>(watched);
    if (dialog != nullptr && event->type() == QEvent::Show) {
      shownTexts.push_back(dialog->txtPath->text());
      // The step waits for the event loop, because a click during the Show event would act on a
      // window still being shown. With `dialog` as the context, the call is dropped if the window
      // is destroyed first.
      QTimer::singleShot(0, dialog, [this, dialog] {
        if (next_ < steps_.size()) {
          // next_ moves on before the step runs, so if the step makes the window show again, that
          // Show gets the following step.
          steps_[next_++](*dialog);
        } else {
          ADD_FAILURE() << "the window came back once more than the test expected";
          // With no step left nothing would close the window and GetDestPath would go on waiting;
          // Cancel ends it, and the failure above names the cause.
          dialog->cmdCancel->click();
        }
      });
    }
    return false;
  }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
};

// Gives a step that replaces the box's text by simulated key presses and then clicks Next. `text`
// is captured by value, since the step runs after type() has returned; an empty text just leaves
// the box cleared.
Step type(const QString& text) {
  return [text](frmDia& d) {
    d.txtPath->clear();
    QTest::keyClicks(d.txtPath, text);
    d.cmdNext->click();
  };
}
const Step next = [](frmDia& d) { d.cmdNext->click(); };
const Step cancel = [](frmDia& d) { d.cmdCancel->click(); };
const Step browse = [](frmDia& d) { d.cmdBrowse->click(); };
const Step closeBox = [](frmDia& d) { d.close(); };

class FolderWindowTest : public InstallerTest {
 protected:
  void SetUp() override {
    InstallerTest::SetUp();
    docs_ = q(root_ / "docs");
    offer_ = docs_ + "/Corvane/Tibro/";
    // The answerer reads browseAnswer_ when it is called, so a test can set a new answer between
    // two runs; nullopt, the starting value, stands for a cancelled dialog.
    ui::setFolderDialogAnswerer([this](const ui::FolderDialogRequest& r) {
      browsed_.push_back(r);
      return browseAnswer_;
    });
  }

  // Runs GetDestPath once under the given steps. The script must exist before the window shows,
  // and its end removes the filter again. Steps left over mean the window closed sooner than
  // expected; a show too many fails inside the script.
  QString ask(std::vector<Step> steps, std::vector<QString>* shown = nullptr) {
    Script script(std::move(steps));
    const QString result = custom::GetDestPath();
    EXPECT_EQ(script.done(), script.total()) << "steps left over";
    if (shown) *shown = script.shownTexts;
    return result;
  }

  QString docs_, offer_;
  std::optional<QString> browseAnswer_;
  std::vector<ui::FolderDialogRequest> browsed_;
};

TEST_F(FolderWindowTest, OffersTheDefaultAndNextMakesItLevelByLevel) {
  std::vector<QString> shown;
  EXPECT_EQ(ask({next}, &shown), offer_);
  EXPECT_EQ(shown, std::vector<QString>{offer_});
  EXPECT_TRUE(fs::is_directory(root_ / "docs" / "Corvane" / "Tibro"));
  EXPECT_TRUE(boxes_.empty()) << boxTexts();
}

TEST_F(FolderWindowTest, NextOnAnEmptyTextRestoresTheOfferAndMakesNothing) {
  std::vector<QString> shown;
  EXPECT_EQ(ask({type(""), cancel}, &shown), "");
  // The second show holds the offer again instead of the emptied text.
  EXPECT_EQ(shown, (std::vector<QString>{offer_, offer_}));
  EXPECT_FALSE(fs::exists(root_ / "docs" / "Corvane"));
}

// A typed folder comes back absolute with one "/"; a relative one lies
// below the current folder.
TEST_F(FolderWindowTest, NextReturnsTheTypedFolderWithSlash) {
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  struct Case {
    QString typed;
    QString result;
  } cases[] = {
      {dir_.path() + "/a/b", dir_.path() + "/a/b/"},
      {dir_.path() + "/a/b/", dir_.path() + "/a/b/"},  // found, not made
      {"rel/x", dir_.path() + "/rel/x/"},
  };
  // The order matters: the second case needs the folder that the first one made.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    EXPECT_EQ(ask({type(c.typed)}), c.result);
    EXPECT_TRUE(QDir(c.result).exists());
  }
  QDir::setCurrent(previous);
  EXPECT_TRUE(boxes_.empty()) << boxTexts();
}

TEST_F(FolderWindowTest, AnInvalidNameShowsTheMessageThenTheTypedText) {
  std::vector<QString> shown;
  const QString typed = dir_.path() + "/a*b";
  EXPECT_EQ(ask({type(typed), cancel}, &shown), "");
  ASSERT_EQ(boxes_.size(), 1u) << boxTexts();
  EXPECT_EQ(boxes_[0].text, "Invalid file name: a*b");
  EXPECT_EQ(boxes_[0].title, "Tibro");
  EXPECT_EQ(boxes_[0].icon, ui::Icon::Exclamation);
  // The window comes back with the text exactly as typed, neither replaced by the offer nor given
  // a trailing "/", so the user can correct it.
  EXPECT_EQ(shown, (std::vector<QString>{offer_, typed}));
  EXPECT_FALSE(fs::exists(root_ / "a*b"));
}

TEST_F(FolderWindowTest, BrowsePutsTheChosenFolderOrTheOffer) {
  fs::create_directories(root_ / "docs" / "Projects");
  std::vector<QString> shown;
  // Cancelled: the offer again.
  EXPECT_EQ(ask({browse, cancel}, &shown), "");
  EXPECT_EQ(shown, (std::vector<QString>{offer_, offer_}));
  ASSERT_EQ(browsed_.size(), 1u);
  EXPECT_EQ(browsed_[0].folder, docs_);
  EXPECT_EQ(browsed_[0].title, "Please select a folder for installing the default database");

  // Chosen: in the box with "/", returned only by Next.
  browseAnswer_ = docs_ + "/Projects";
  EXPECT_EQ(ask({browse, next}, &shown), docs_ + "/Projects/");
  EXPECT_EQ(shown, (std::vector<QString>{offer_, docs_ + "/Projects/"}));
  // Chosen but gone by now: the box holds what Browse last put there.
  browseAnswer_ = docs_ + "/Vanished";
  EXPECT_EQ(ask({browse, cancel}, &shown), "");
  // An empty text here, not the offer that a cancelled dialog brings back.
  EXPECT_EQ(shown, (std::vector<QString>{offer_, ""}));
  EXPECT_FALSE(fs::exists(root_ / "docs" / "Corvane"));
}

// The close box and Esc are Cancel, before Browse and after it.
TEST_F(FolderWindowTest, CloseBoxAndEscapeAreCancel) {
  const Step escape = [](frmDia& d) { QTest::keyClick(&d, Qt::Key_Escape); };
  EXPECT_EQ(ask({closeBox}), "");
  EXPECT_EQ(ask({browse, closeBox}), "");
  EXPECT_EQ(ask({browse, escape}), "");
  // browseAnswer_ is unset, so both Browse steps met a cancelled dialog; two requests show that
  // each run got that far before its window was closed.
  EXPECT_EQ(browsed_.size(), 2u);
  EXPECT_FALSE(fs::exists(root_ / "docs" / "Corvane"));
}

TEST_F(FolderWindowTest, WindowTextsMnemonicsAndPlaces) {
  frmDia d;
  EXPECT_EQ(d.windowTitle(), "Tibro");
  EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(d.lblTitle->text(), "Select Installation Folder");
  EXPECT_TRUE(d.lblTitle->font().bold());
  EXPECT_EQ(d.lblTitle->font().pointSize(), 12);
  EXPECT_EQ(d.lblDia1->text(), "The installer will install your database to the following folder.");
  EXPECT_EQ(d.lblDia2->text(),
            "To install in this folder, click \"Next\". To install to a different folder, enter it below or "
            "click \"Browse\"");
  EXPECT_EQ(d.lblFolder->text(), "Folder");
  EXPECT_EQ(d.txtPath->accessibleName(), "Folder");
  EXPECT_FALSE(d.Picture1->accessibleName().isEmpty());
  EXPECT_EQ(d.cmdBrowse->text(), "B&rowse");
  EXPECT_EQ(d.cmdCancel->text(), "&Cancel");
  EXPECT_EQ(d.cmdNext->text(), "&Next >");
  // Alt with the marked letter presses the button.
  EXPECT_EQ(d.cmdBrowse->shortcut(), QKeySequence(Qt::ALT | Qt::Key_R));
  EXPECT_EQ(d.cmdCancel->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
  EXPECT_EQ(d.cmdNext->shortcut(), QKeySequence(Qt::ALT | Qt::Key_N));
  // 15 twips a pixel at 96 dpi.
  const double scale = d.logicalDpiX() / 1440.0;
  // Turns twips into pixels, rounding each value on its own. At 96 dpi the scale is 96 / 1440 =
  // 1/15, so the window's 7440 x 5520 becomes 496 x 368 and a button's 1455 x 375 becomes 97 x 25.
  auto at = [&](int left, int top, int width, int height) {
    return QRect(qRound(left * scale), qRound(top * scale), qRound(width * scale), qRound(height * scale));
  };
  EXPECT_EQ(d.size(), at(0, 0, 7440, 5520).size());
  EXPECT_EQ(d.txtPath->geometry(), at(360, 2520, 5295, 315));
  EXPECT_EQ(d.cmdBrowse->geometry(), at(5880, 2520, 1455, 375));
  EXPECT_EQ(d.cmdCancel->geometry(), at(4080, 4920, 1455, 375));
  EXPECT_EQ(d.cmdNext->geometry(), at(5760, 4920, 1455, 375));
  EXPECT_EQ(d.lblTitle->geometry(), at(240, 360, 3495, 375));

  // The window was never shown, so FloatWindow changes the flag and leaves it hidden.
  custom::FloatWindow(&d, false);
  EXPECT_FALSE(d.windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace
