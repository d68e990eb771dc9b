// The splash and About window: the choice of the splash picture, its labels,
// the component list and the two modes of the window.
#include "frmSplash.h"
#include "language.h"
#include "splash.h"
#include "state.h"
#include "test_support.h"

#include <tibro_version.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace fs = std::filesystem;
using splash::SplashFiles;
using splash::SplashPicture;

namespace {

// Each test picture has one colour, so a single pixel tells which file was loaded.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);

class SplashTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The tests compare labels with texts from this library, so it is started before any of them.
    LANGUAGE::startLanguageLibrary();
    locale_ = QLocale();
    app_ = tempPath() / "app";
    fs::create_directories(app_);
  }
  void TearDown() override {
    // The splash window is static and would otherwise live on into the next test. The locale is
    // put back for the same reason: it is a setting of the whole process.
    frmSplash::unloadSplash();
    QLocale::setDefault(locale_);
    CoreTest::TearDown();
  }

  QString appFolder() const { return QString::fromStdString(app_.string()); }

  // A picture file of one colour in the given format, whatever its name says.
  void writePicture(const std::string& name, QRgb colour, const char* format) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    // On failure ASSERT_TRUE leaves this helper only; the calling test goes on and fails later on
    // the missing picture.
    ASSERT_TRUE(image.save(QString::fromStdString((app_ / name).string()), format));
  }

  // The default locale before the test, kept for TearDown.
  QLocale locale_;
  // An empty program folder for each test, so that it holds just the pictures and components the
  // test puts there.
  fs::path app_;
};

// ---------------------------------------------------------------------------
// The picture choice

struct ChoiceCase {
  // Shown as the name of the case when it fails.
  const char* what;
  // The splash key of tibro.ini, or -1 if it is absent.
  int32_t setting;
  // In these cases 44 is English, 49 German and 33 French.
  int16_t language;
  // Comes from the locale, apart from the language: 1 is the United States, 44 the United Kingdom.
  int32_t country;
  SplashFiles files;  // P1, P2, P_USA
  // Stored means that no picture file is used and the built-in one stays.
  SplashPicture expected;
};

// GoogleTest finds this overload by argument lookup and prints the text in place of the raw bytes
// of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.what; }

class SplashChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SplashChoice, PicksThePictureWhoseFileExists) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(splash::chooseSplashPicture(c.setting, c.language, c.country, c.files), c.expected) << c.what;
}

// Settings 1, 2 and 3 name P1, P2 and P_USA, and other numbers such as 7 or -2 count as 1. With 0
// or no setting the language decides first: English in the United States takes P_USA, and French
// or German takes P2. If the chosen file is missing, the stored picture stays. The exception is
// setting 0 with P_USA missing, which falls back to P1. With no setting and neither P2 nor P_USA
// present, P1 alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplashChoice,
    ::testing::Values(
        ChoiceCase{"absent, English, US locale, only P1 and P_USA", -1, 44, 1, {true, false, true}, SplashPicture::PUsa},
        ChoiceCase{"absent, English, UK locale, P1 missing", -1, 44, 44, {false, false, true}, SplashPicture::Stored},
        ChoiceCase{"absent, German, only P_USA: P2 missing", -1, 49, 1, {false, false, true}, SplashPicture::Stored},
        ChoiceCase{"7 counts as 1", 7, 49, 49, {true, true, true}, SplashPicture::P1},
        ChoiceCase{"-2 counts as 1", -2, 44, 1, {true, true, true}, SplashPicture::P1},
        ChoiceCase{"1 without P1", 1, 44, 1, {false, true, true}, SplashPicture::Stored},
        ChoiceCase{"2", 2, 44, 1, {true, true, true}, SplashPicture::P2},
        ChoiceCase{"2 without P2", 2, 44, 1, {true, false, true}, SplashPicture::Stored},
        ChoiceCase{"3 whatever the language", 3, 49, 49, {false, false, true}, SplashPicture::PUsa},
        ChoiceCase{"0, English, US locale, P_USA missing", 0, 44, 1, {true, true, false}, SplashPicture::P1},
        ChoiceCase{"0, English, US locale, all present", 0, 44, 1, {true, true, true}, SplashPicture::PUsa},
        ChoiceCase{"absent, French", -1, 33, 1, {true, true, true}, SplashPicture::P2},
        ChoiceCase{"absent, only P1: no country picture installed", -1, 44, 44, {true, false, false},
                   SplashPicture::Stored}));

TEST_F(SplashTest, SettingTooLargeFor16BitsCountsAsOne) {
  // The value is passed on as read, so 7 stays 7 and is judged later by chooseSplashPicture. Only
  // values beyond 16 bits, in either direction, are turned into 1 here.
  struct {
    const char* ini;
    int32_t expected;
  } cases[] = {
      {"[setup]\r\nother=1\r\n", -1},
      {"[setup]\r\nsplash=3\r\n", 3},
      {"[setup]\r\nsplash=7\r\n", 7},
      {"[setup]\r\nsplash=70000\r\n", 1},
      {"[setup]\r\nsplash=-40000\r\n", 1},
  };
  EXPECT_EQ(splash::splashSetting(), -1) << "no tibro.ini";
  for (const auto& c : cases) {
    writeTibroIni(c.ini);
    EXPECT_EQ(splash::splashSetting(), c.expected) << c.ini;
  }
}

TEST_F(SplashTest, PictureFilesAreReadByTheirContent) {
  // A bitmap and a PNG behind the same extension; the names in another case.
  writePicture("p1.spl", kRed, "BMP");
  writePicture("P_USA.SPL", kBlue, "PNG");
  // The files are found although p1.spl is written in small letters and P_USA.SPL in capitals.
  const SplashFiles files = splash::splashFilesIn(appFolder());
  EXPECT_TRUE(files.p1);
  EXPECT_FALSE(files.p2);
  EXPECT_TRUE(files.pUsa);

  // No setting, English and the United States: P_USA is taken, and the address text belongs to the
  // picture.
  splash::SplashBackground usa = splash::loadSplashBackground(appFolder(), -1, 44, 1);
  EXPECT_EQ(usa.picture, SplashPicture::PUsa);
  ASSERT_FALSE(usa.image.isNull());
  EXPECT_EQ(usa.image.pixel(5, 5), kBlue);
  EXPECT_EQ(usa.address, LANGUAGE::langStrOLE("splashaddressusa"));
  EXPECT_EQ(usa.address.count(QLatin1Char('\n')), 2) << "three lines";

  // Setting 1 overrules language and country, which alone would lead to P2.
  splash::SplashBackground one = splash::loadSplashBackground(appFolder(), 1, 49, 49);
  EXPECT_EQ(one.picture, SplashPicture::P1);
  ASSERT_FALSE(one.image.isNull());
  EXPECT_EQ(one.image.pixel(5, 5), kRed);
  EXPECT_EQ(one.address, LANGUAGE::langStrOLE("splashaddress1"));
}

TEST_F(SplashTest, AFileThatHoldsNoPictureKeepsTheStoredOne) {
  writeFile(app_ / "P2.SPL", "this is no picture\r\n");
  // The file exists and setting 2 selects it, but its content cannot be read as an image. The
  // result then has neither image nor address.
  splash::SplashBackground background = splash::loadSplashBackground(appFolder(), 2, 44, 44);
  EXPECT_EQ(background.picture, SplashPicture::Stored);
  EXPECT_TRUE(background.image.isNull());
  EXPECT_TRUE(background.address.isEmpty());
}

TEST_F(SplashTest, WindowTakesThePictureOfTheLocalesCountry) {
  writePicture("P1.SPL", kRed, "BMP");
  writePicture("P2.SPL", kGreen, "PNG");
  writePicture("P_USA.SPL", kBlue, "PNG");
  // The window looks for pictures in this folder, so it is set before the first one is loaded.
  core::state().AppFolder = appFolder();
  struct {
    QLocale locale;
    int16_t language;
    QRgb colour;
    const char* address;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), 44, kBlue, "splashaddressusa"},
      {QLocale(QLocale::English, QLocale::UnitedKingdom), 44, kRed, "splashaddress1"},
      {QLocale(QLocale::English, QLocale::UnitedStates), 49, kGreen, "splashaddress2"},
  };
  for (const auto& c : cases) {
    // Form_Load reads locale and language, so both are set before the window is made.
    QLocale::setDefault(c.locale);
    core::state().LanguageCode = c.language;
    frmSplash window;
    window.setSplashMode(true);
    window.Form_Load();
    ASSERT_FALSE(window.picture().isNull());
    EXPECT_EQ(window.picture().pixel(1, 1), c.colour) << c.address;
    EXPECT_EQ(window.lblAddress->text(), LANGUAGE::langStrOLE(c.address));
  }
}

TEST_F(SplashTest, WithoutPictureFilesTheStoredPictureAndDesignTextStay) {
  // The program folder of the build holds the stored picture and no .SPL file.
  ASSERT_FALSE(core::state().AppFolder.isEmpty());
  // The constructor already gives the stored picture and the design text. They are kept here,
  // before Form_Load, to show that loading changes neither.
  frmSplash window;
  const QString design = window.lblAddress->text();
  const QImage stored = window.picture();
  ASSERT_FALSE(stored.isNull()) << "the build draws " << splash::storedPicturePath(core::state().AppFolder).toStdString();
  window.setSplashMode(true);
  window.Form_Load();
  EXPECT_EQ(window.picture(), stored);
  EXPECT_EQ(window.lblAddress->text(), design);
  EXPECT_EQ(design, LANGUAGE::langStrOLE("splashaddress"));
  EXPECT_FALSE(window.windowIcon().isNull());
}

// ---------------------------------------------------------------------------
// Labels and the component list

TEST_F(SplashTest, ApplicationLabelIsTibrovAndTheMajorAndMinorVersion) {
  // The blank at the end belongs to the label.
  const QString expected =
      QStringLiteral("Tibro version %1.%2 ").arg(TIBRO_VERSION_MAJOR).arg(TIBRO_VERSION_MINOR);
  EXPECT_EQ(splash::applicationLabel(), expected);
  frmSplash window;
  window.setSplashMode(false);
  window.Form_Load();
  EXPECT_EQ(window.lblApplication->text(), expected);
  EXPECT_EQ(window.lblSignEditor->text(), LANGUAGE::langStrOLE("signeditor"));
  EXPECT_FALSE(window.lblNotice->text().isEmpty());
}

TEST_F(SplashTest, ComponentListHasALinePerFileWithItsVersion) {
  // Our files under their own names; one in another case; Vistrel and the
  // zlib library missing.
  for (const char* name : {"Database", "libcorvanelang.so", "tibro", "libQuorda.so", "LIBKELVARIN.SO",
                           "libNevrall.so"}) {
    writeFile(app_ / name, "");
  }
  // Keyed by the names as they are on disk. The third and fourth parts of 1.2.40000.65535 are
  // above 32767, so they must not be treated as signed 16-bit numbers.
  const std::map<QString, QString> versions = {
      {"Database", "3.3.0.1"},       {"libcorvanelang.so", "3.3.0.2"}, {"tibro", "3.3.0.3"},
      {"libQuorda.so", "1.2.40000.65535"}, {"LIBKELVARIN.SO", "3.3.0.5"}, {"libNevrall.so", "3.3.0.6"},
  };
  std::vector<QString> asked;
  // Takes the place of the real version reader. It notes each path it is asked for and gives an
  // empty version for a file that does not exist; "wrong file" in the list would mean that a file
  // outside the map was picked.
  auto version = [&](const QString& path) {
    asked.push_back(path);
    if (!QFileInfo::exists(path)) return QString();
    auto it = versions.find(QFileInfo(path).fileName());
    return it == versions.end() ? QStringLiteral("wrong file") : it->second;
  };
  const QString list = splash::componentList(QStringLiteral("Debian GNU/Linux 12 6.1.0"), appFolder(), version);
  // The list shows fixed display names, not the names on disk: LIBKELVARIN.SO appears as
  // Kelvarin.Dll. A missing file keeps its line with nothing after the tabs, and some names take
  // two tabs to line up the versions.
  EXPECT_EQ(list.toStdString(),
            "Debian GNU/Linux 12 6.1.0\r\n"
            "\r\n"
            "DataBase.exe\t3.3.0.1\r\n"
            "CorvaneLang.dll\t3.3.0.2\r\n"
            "Tibro.exe\t3.3.0.3\r\n"
            "Quorda.dll\t\t1.2.40000.65535\r\n"
            "Kelvarin.Dll\t3.3.0.5\r\n"
            "Vistrel.exe\t\r\n"
            "KVgui.exe\t\r\n"
            "qDisplay.dll\t\r\n"
            "Nevrall.dll\t\t3.3.0.6\r\n"
            "zLib1.dll\t\t\r\n");
  // The missing files were looked for where they would be.
  EXPECT_NE(std::find(asked.begin(), asked.end(), appFolder() + QStringLiteral("/Vistrel")), asked.end());
  // This library is looked for in the Dlls folder below the program folder, not beside the
  // programs.
  EXPECT_NE(std::find(asked.begin(), asked.end(), appFolder() + QStringLiteral("/Dlls/libz.so.1")), asked.end());
}

// ---------------------------------------------------------------------------
// The two modes

TEST_F(SplashTest, AboutModeIsEnabledWithButtonsAndTheList) {
  frmSplash window;
  // The mode is set before Form_Load, which fills the window according to it.
  window.setSplashMode(false);
  window.Form_Load();
  EXPECT_TRUE(window.isEnabled());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("About Tibro"));
  EXPECT_EQ(window.cmdOk->text(), QStringLiteral("&OK"));
  EXPECT_EQ(window.cmdSupport->text(), QStringLiteral("&Support"));
  EXPECT_EQ(window.cmdSend->text(), QStringLiteral("S&end"));
  // The casts give the list one element type, as the buttons and the text box are of different
  // classes.
  for (QWidget* w : {static_cast<QWidget*>(window.cmdOk), static_cast<QWidget*>(window.cmdSupport),
                     static_cast<QWidget*>(window.cmdSend), static_cast<QWidget*>(window.txtNewFeatures)}) {
    // The window itself is not shown, so isVisible() would be false throughout; isVisibleTo asks
    // whether the control would appear with its window.
    EXPECT_TRUE(w->isVisibleTo(&window)) << w->objectName().toStdString();
  }
  EXPECT_TRUE(window.cmdSupport->isEnabled());
  // Sending becomes possible only when the support steps enable it.
  EXPECT_FALSE(window.cmdSend->isEnabled());
  EXPECT_TRUE(window.txtNewFeatures->isReadOnly());
  EXPECT_FALSE(window.txtNewFeatures->accessibleName().isEmpty());
  // The support steps get the list with its CR LF line ends.
  EXPECT_EQ(window.featuresText(), splash::componentList());
  EXPECT_TRUE(window.featuresText().endsWith(QStringLiteral("zLib1.dll\t\t\r\n")));
  const int dpi = window.logicalDpiX();
  // A twip is 1/1440 inch: at 96 dpi the window is 7650 * 96 / 1440 = 510 by 330 pixels. Using the
  // window's own dpi keeps the test independent of the screen.
  EXPECT_EQ(window.size(), QSize(splash::twipsToPixels(7650, dpi), splash::twipsToPixels(4950, dpi)));
}

TEST_F(SplashTest, AskingForTheDescriptionMakesTheBoxEditableWithThePromptSelected) {
  frmSplash window;
  window.setSplashMode(false);
  window.Form_Load();
  // The support steps know the window only through this interface, so the test calls it the same
  // way.
  support::SupportWindow& steps = window;
  steps.askForDescription(QStringLiteral("Describe the problem here."));
  EXPECT_FALSE(window.txtNewFeatures->isReadOnly());
  // The prompt is selected, so the first key typed replaces it.
  EXPECT_EQ(window.txtNewFeatures->textCursor().selectedText(), QStringLiteral("Describe the problem here."));
  steps.setSendEnabled(true);
  steps.setSupportEnabled(false);
  EXPECT_TRUE(window.cmdSend->isEnabled());
  EXPECT_FALSE(window.cmdSupport->isEnabled());
  EXPECT_EQ(steps.window(), &window);
  // What the user types comes back with CR LF line ends.
  window.txtNewFeatures->setPlainText(QStringLiteral("line one\nline two"));
  EXPECT_EQ(steps.featuresText(), QStringLiteral("line one\r\nline two"));
}

TEST_F(SplashTest, OkClosesTheAboutBox) {
  frmSplash window;
  window.setSplashMode(false);
  // open() returns at once, unlike exec(), so the test can go on to press the button.
  window.open();
  ASSERT_TRUE(window.isVisible());
  window.cmdOk->click();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(SplashTest, SplashIsShownDisabledWithoutButtonsAndUnloaded) {
  frmSplash::showSplash();
  frmSplash* window = frmSplash::splashWindow();
  // An assertion that ends the test, because the lines below use the pointer.
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  // Not modal and disabled: the splash neither blocks other windows nor takes input.
  EXPECT_FALSE(window->isModal());
  EXPECT_FALSE(window->isEnabled());
  EXPECT_TRUE(window->windowTitle().isEmpty());
  EXPECT_FALSE(window->txtNewFeatures->isVisible());
  EXPECT_FALSE(window->cmdOk->isVisible());
  EXPECT_FALSE(window->cmdSupport->isVisible());
  EXPECT_FALSE(window->cmdSend->isVisible());
  // Disabled, it keeps its labels white on the picture.
  EXPECT_EQ(window->lblApplication->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(window->lblApplication->text(), splash::applicationLabel());

  // Shown again, it replaces the first.
  frmSplash::showSplash();
  // The old pointer is not used from here on, since the first window has been replaced.
  EXPECT_NE(frmSplash::splashWindow(), nullptr);
  frmSplash::unloadSplash();
  EXPECT_EQ(frmSplash::splashWindow(), nullptr);
  // Unloading with no window left is allowed, which TearDown relies on after tests that never show
  // a splash.
  frmSplash::unloadSplash();
}

}  // namespace
