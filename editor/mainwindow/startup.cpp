#include "startup.h"

#include "basic.h"
#include "corvanelang.h"
#include "frmDestList.h"
#include "language.h"
#include "mainsupport.h"
#include "msgbox.h"
#include "projectopen.h"
#include "remap.h"
#include "settings.h"
#include "shell.h"
#include "signtext.h"
#include "signtype.h"
#include "state.h"
#include "utils.h"

#include <QTime>

#include <thread>
#include <utility>

namespace startup {

namespace {

const QString kSetup = QStringLiteral("setup");

// Step 1: a statement that fails is skipped and the load goes on with the
// next one; nothing is reported.
template <typename Statement>
void skip(Statement&& statement) {
  try {
    statement();
  } catch (...) {
  }
}

QString withSlash(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

QString text(const QString& key) { return core::ReadAppSetting(kSetup, key); }
int16_t integer(const QString& key) { return core::ReadAppSettingInt(kSetup, key); }
bool isTrue(const QString& key) { return text(key).toLower() == QLatin1String("true"); }

// An integer key that stands for `fallback` when it is -1 (absent).
int16_t integerOr(const QString& section, const QString& key, int16_t fallback) {
  const int16_t value = core::ReadAppSettingInt(section, key);
  return value == -1 ? fallback : value;
}

}  // namespace

Folders platformFolders() {
  Folders f;
  f.program = basic::fromPath(shell::programFolder());
  const std::filesystem::path documents = shell::documentsFolder();
  if (!documents.empty()) f.documents = basic::fromPath(documents);
  const std::filesystem::path settings = shell::settingsFolder();
  if (!settings.empty()) f.settings = basic::fromPath(settings);
  return f;
}

Hooks& hooks() {
  static Hooks h;
  return h;
}

SplashWait::SplashWait(double timeOfDay, Clock::time_point at) {
  // Timer's seconds rounded as CLng rounds them; the wait lasts until the
  // time of day is past that plus 2, counted from the reading.
  const double start = double(basic::roundToInt32(timeOfDay));
  const std::chrono::duration<double> left(start + 2.0 - timeOfDay);
  end_ = at + std::chrono::duration_cast<Clock::duration>(left);
}

SplashWait SplashWait::startNow() {
  const Clock::time_point at = Clock::now();
  return SplashWait(QTime::currentTime().msecsSinceStartOfDay() / 1000.0, at);
}

void waitForSplash(const SplashWait& wait, const std::function<void()>& events,
                   const std::function<Clock::time_point()>& now) {
  while (!wait.over(now())) {
    if (events) events();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

int16_t fallbackCode(const QString& text) {
  bool ok = false;
  const short code = basic::trimBlanks(text).toShort(&ok);
  return ok ? int16_t(code) : int16_t(0);
}

Load::Load(Folders folders) : folders_(std::move(folders)), splash_(0.0, Clock::time_point()) {}

bool Load::beforeSplash() {
  core::EditorState& s = core::state();
  const QString& program = folders_.program;

  // 3.
  skip([&] { s.PasteAvailable = basic::False; });
  skip([&] { s.bNewRoute = basic::False; });
  // 4. The documents folder, else the program folder.
  skip([&] { s.DataFolder = withSlash(folders_.documents.isEmpty() ? program : folders_.documents); });
  // 5. On a first start nothing has made the settings folder yet; without
  // it the remap file and the error log would have nowhere to go.
  skip([&] {
    s.SettingsFolder = folders_.settings.isEmpty() ? program + QStringLiteral("/Corvane Voraduvo/Tibro")
                                                   : folders_.settings;
  });
  skip([&] {
    std::error_code ec;
    shell::makePrivateFolders(basic::toPath(s.SettingsFolder), ec);
  });
  // 6, 7.
  skip([&] { modMain::RegisterDLLPath(program); });
  skip([&] { s.AppFolder = program; });
  // 8.
  skip([&] {
    s.TempFolder = UTILS::GetTempFolder();
    if (s.TempFolder.isEmpty()) {
      ui::msgBox(LANGUAGE::langStrOLE("CreateError"), ui::Buttons::Ok, ui::Icon::Exclamation);
    }
  });
  // 9.
  skip([&] { s.DefaultTTFont = QStringLiteral("Arial"); });
  // 10.
  skip([&] {
    const QString userFile = text(QStringLiteral("UserFile"));
    s.UserFile = userFile.isEmpty() ? QStringLiteral("User.bin") : userFile;
  });
  skip([&] { s.EnableTextMode = isTrue(QStringLiteral("enableTextMode")); });
  skip([&] { s.MaxSigns = integerOr(kSetup, QStringLiteral("maxsigns"), 16); });
  skip([&] { s.LastSignIndex = basic::toInt16(int32_t(s.MaxSigns) - 1); });
  skip([&] { s.MaxPages = integerOr(kSetup, QStringLiteral("maxsignpages"), 16); });
  skip([&] { s.MaxMsgIdDigits = integerOr(kSetup, QStringLiteral("maxMsgIdDigits"), 2); });
  skip([&] { s.InfoFilePattern = s.MaxMsgIdDigits == 2 ? QStringLiteral("??.inf") : QStringLiteral("***.inf"); });
  // 11.
  skip([&] { s.OskaMode = basic::False; });
  // 12. A folder that exists and holds at least one ordinary file.
  skip([&] {
    QString dataPath = text(QStringLiteral("datapathspec"));
    if (dataPath.isEmpty()) return;
    dataPath = withSlash(dataPath);
    if (UTILS::dirExists(dataPath)) s.DataFolder = dataPath;
  });
  // 13. The language library; its results are not used.
  skip([&] { setLangCaseSens(basic::kTrue); });
  skip([&] { setLanguageFilename(basic::toPath(s.AppFolder + QStringLiteral("/language.ini")).c_str()); });
  int16_t code = 44;
  skip([&] { code = LANGUAGE::getLanguage(); });
  int16_t fallback = 0;
  skip([&] { fallback = fallbackCode(core::ReadAppSetting(QStringLiteral("Language"), QStringLiteral("langfallback"))); });
  skip([&] { s.LangFallback = fallback; });
  // initLangFallback (code, fallback) when the fallback is not 0, else initLang (code).
  skip([&] { LANGUAGE::initLanguage(code); });
  // 14.
  skip([&] { core::writeRemapTable(); });
  // 15.
  skip([&] { s.ChineseKeyboard = LANGUAGE::keyboardInstalled(4); });
  skip([&] { s.ArabicKeyboard = LANGUAGE::keyboardInstalled(1); });
  skip([&] { s.HebrewKeyboard = LANGUAGE::keyboardInstalled(13); });
  if (s.ChineseKeyboard && s.ArabicKeyboard) {
    // The editor cannot serve both input methods at once: it refuses to run.
    skip([&] {
      ui::msgBox(LANGUAGE::langStrOLE("twokeyboards"), ui::Buttons::Ok, ui::Icon::Critical,
                 QStringLiteral("Tibro"));
    });
    return false;
  }
  return true;
}

void Load::withSplash() {
  core::EditorState& s = core::state();

  // 16, 17. Without a splash window there is nothing to show, nor to wait for.
  splashShown_ = false;
  if (hooks().showSplash) {
    splash_ = SplashWait::startNow();
    splashShown_ = true;
    skip([&] { hooks().showSplash(); });
  }
  // 18.
  skip([&] { SIGNTYPE::initSignTypes(); });
  // 19. Any value of `ed`, also 0 or one that is not a number, makes the
  // editor view-only.
  skip([&] { s.ViewOnly = integer(QStringLiteral("ed")) != -1; });
  skip([&] { s.MaxDrvLen = integerOr(kSetup, QStringLiteral("MaxDrvLen"), 16); });
  skip([&] { s.NoFirstdrvMsg = integer(QStringLiteral("NoFirstdrvMsg")) > 0 ? 1 : 0; });
  skip([&] {
    // Counted from compression_1 up to the first empty key.
    int16_t count = 0;
    for (int n = 1; n < 32767; ++n) {
      if (text(QStringLiteral("compression_%1").arg(n)).isEmpty()) break;
      ++count;
    }
    s.CompressionMax = count;
  });
  // 20.
  skip([&] { s.ListsLoaded = basic::False; });
  skip([&] { s.ProjectDbName = LANGUAGE::langStrOLE("nolist"); });
  // 21.
  skip([&] { s.EngFxCorFont = integer(QStringLiteral("engfxcorfont")) != 0; });
  skip([&] { s.FontFile = project::fontFileFromSetting(text(QStringLiteral("fontfile"))); });
  skip([&] {
    const QString arabic = text(QStringLiteral("ArabicFontName"));
    s.ArabicFontName = arabic.isEmpty() ? QStringLiteral("MS Sans Serif") : arabic;
  });
  skip([&] { s.RegenSideSignWithTT = isTrue(QStringLiteral("RegenSideSignWithTT")); });
  skip([&] { s.InhibitMvEnhancedColours = isTrue(QStringLiteral("inhibitMVenhancedColourFeatures")); });
  skip([&] { s.MarvexDefaultOn = isTrue(QStringLiteral("Marvexdefault")); });
  skip([&] {
    const int16_t mask = integer(QStringLiteral("MaskIgnore"));
    s.MaskIgnore = mask < 0 ? int16_t(0) : mask;
  });
  skip([&] {
    const int16_t link = integer(QStringLiteral("Link"));
    s.Link = link < 0 ? int16_t(1) : link;
  });
  const QString setupCapital = QStringLiteral("Setup");
  skip([&] { s.ThreeLineTopBoxHeight17 = integerOr(setupCapital, QStringLiteral("ThreeLineTopBoxHeight_17"), 5); });
  skip([&] { s.ThreeLineTopBoxHeight19 = integerOr(setupCapital, QStringLiteral("ThreeLineTopBoxHeight_19"), 7); });
  skip([&] { s.ThreeLineTopBoxHeight24 = integerOr(setupCapital, QStringLiteral("ThreeLineTopBoxHeight_24"), 12); });
  skip([&] { s.ThreeLineTopBoxHeight32 = integerOr(setupCapital, QStringLiteral("ThreeLineTopBoxHeight_32"), 14); });
  skip([&] {
    if (s.ChineseKeyboard) {
      project::readSettingList(s.AltAutoFonts, QStringLiteral("AltChineseAutoFonts"));
    } else if (s.ArabicKeyboard) {
      project::readSettingList(s.AltAutoFonts, QStringLiteral("AltArabicAutoFonts"));
    }
  });
  skip([&] { s.SpecialRnWidthMode = !text(QStringLiteral("specialRNwidth")).isEmpty(); });
  if (s.SpecialRnWidthMode) {
    skip([&] {
      ui::msgBox(QStringLiteral("Warning ZPT Special Mode - Remove \"specialRNwidth\" from Tibro.Ini if this "
                                "message is unexpected"),
                 ui::Buttons::Ok, ui::Icon::Exclamation);
    });
  }
}

void Load::finish(const std::function<void()>& events) {
  // 27.
  skip([&] { SIGNTEXT::initTextMasks(); });
  if (!splashShown_) return;
  // 28, 29.
  skip([&] { waitForSplash(splash_, events); });
  skip([&] {
    if (hooks().unloadSplash) hooks().unloadSplash();
  });
}

}  // namespace startup
