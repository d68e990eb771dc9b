#include "frmDestList.h"

#include "basic.h"
#include "contentqueries.h"
#include "language.h"
#include "modmain.h"
#include "remap.h"
#include "settings.h"
#include "shell.h"
#include "signtext.h"
#include "state.h"
#include "utils.h"
#include "msgbox.h"
#include "windowhooks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QScreen>

#include <cstdlib>
#include <memory>

namespace {

// The load passes failing statements over without a report: each step runs
// on its own and whatever it throws is dropped.
template <typename Step>
void skipOnFailure(Step&& step) {
  try {
    step();
  } catch (...) {
  }
}

QString withSlash(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

frmDestList*& theMainWindow() {
  static frmDestList* window = nullptr;
  return window;
}

}  // namespace

frmDestList::frmDestList(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmDestList"));
  // The project code reaches the window and the content module through hooks.
  project::WindowHooks& hooks = project::windowHooks();
  hooks.UpdateCaption = [this] { UpdateCaption(); };
  hooks.howManyPages = [] { content::howManyPages(); };
}

frmDestList::~frmDestList() {
  project::WindowHooks& hooks = project::windowHooks();
  hooks.UpdateCaption = nullptr;
  hooks.howManyPages = nullptr;
}

void frmDestList::Show() {
  if (!loaded_) {
    loaded_ = true;
    Form_Load();
  }
  show();
}

void frmDestList::Form_Load() {
  core::EditorState& s = core::state();

  skipOnFailure([&] {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      resize(width() > 0 ? width() : 640, int(screen->geometry().height() * 0.8));
    }
    UTILS::CentreForm(this);
  });

  const QString programFolder = basic::fromPath(shell::programFolder());

  skipOnFailure([&] {
    std::filesystem::path documents = shell::documentsFolder();
    s.DataFolder = withSlash(documents.empty() ? programFolder : basic::fromPath(documents));
  });
  skipOnFailure([&] {
    std::filesystem::path settings = shell::settingsFolder();
    s.SettingsFolder = settings.empty()
                           ? programFolder + QStringLiteral("/Corvane Voraduvo/Tibro")
                           : basic::fromPath(settings);
    // On a first start nothing has made the folder yet; without it the remap
    // file and the error log would have nowhere to go.
    std::error_code ec;
    shell::makePrivateFolders(basic::toPath(s.SettingsFolder), ec);
  });
  skipOnFailure([&] { modMain::RegisterDLLPath(programFolder); });
  s.AppFolder = programFolder;
  skipOnFailure([&] {
    s.TempFolder = UTILS::GetTempFolder();
    if (s.TempFolder.isEmpty()) {
      ui::msgBox(LANGUAGE::langStrOLE("CreateError"), ui::Buttons::Ok, ui::Icon::Exclamation);
    }
  });

  skipOnFailure([&] {
    int16_t maxSigns = core::ReadAppSettingInt(QStringLiteral("setup"), QStringLiteral("maxsigns"));
    s.MaxSigns = maxSigns == -1 ? 16 : maxSigns;
  });
  skipOnFailure([&] {
    int16_t maxPages = core::ReadAppSettingInt(QStringLiteral("setup"), QStringLiteral("maxsignpages"));
    s.MaxPages = maxPages == -1 ? 16 : maxPages;
  });
  skipOnFailure([&] {
    int16_t digits = core::ReadAppSettingInt(QStringLiteral("setup"), QStringLiteral("maxMsgIdDigits"));
    s.MaxMsgIdDigits = digits == -1 ? 2 : digits;
    s.InfoFilePattern = s.MaxMsgIdDigits == 2 ? QStringLiteral("??.inf") : QStringLiteral("***.inf");
  });

  skipOnFailure([&] {
    QString dataPath = core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("datapathspec"));
    if (dataPath.isEmpty()) return;
    dataPath = withSlash(dataPath);
    if (UTILS::dirExists(dataPath)) s.DataFolder = dataPath;
  });

  skipOnFailure([&] { LANGUAGE::startLanguageLibrary(); });
  skipOnFailure([&] { core::writeRemapTable(); });

  skipOnFailure([&] {
    s.ChineseKeyboard = LANGUAGE::keyboardInstalled(4);
    s.ArabicKeyboard = LANGUAGE::keyboardInstalled(1);
    s.HebrewKeyboard = LANGUAGE::keyboardInstalled(13);
  });
  if (s.ChineseKeyboard && s.ArabicKeyboard) {
    // The editor cannot serve both input methods at once: it refuses to run.
    ui::msgBox(LANGUAGE::langStrOLE("twokeyboards"), ui::Buttons::Ok, ui::Icon::Critical,
               QStringLiteral("Tibro"));
    shell::removePrivateTempFolder();
    std::exit(0);
  }

  skipOnFailure([&] {
    int16_t count = 0;
    for (int n = 1; n < 32767; ++n) {
      QString key = QStringLiteral("compression_%1").arg(n);
      if (core::ReadAppSetting(QStringLiteral("setup"), key).isEmpty()) break;
      ++count;
    }
    s.CompressionMax = count;
  });

  s.ListsLoaded = basic::False;
  skipOnFailure([&] { s.ProjectDbName = LANGUAGE::langStrOLE("nolist"); });

  skipOnFailure([&] {
    s.MarvexDefaultOn =
        core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("Marvexdefault")).toLower() ==
        QLatin1String("true");
  });
  skipOnFailure([&] {
    s.InhibitMvEnhancedColours =
        core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("inhibitMVenhancedColourFeatures")).toLower() ==
        QLatin1String("true");
  });
  skipOnFailure([&] {
    const int16_t link = core::ReadAppSettingInt(QStringLiteral("setup"), QStringLiteral("Link"));
    s.Link = link < 0 ? int16_t(1) : link;
  });
  skipOnFailure([&] {
    s.SpecialRnWidthMode = !core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("specialRNwidth")).isEmpty();
    if (s.SpecialRnWidthMode) {
      ui::msgBox(QStringLiteral("Warning ZPT Special Mode - Remove \"specialRNwidth\" from Tibro.Ini if this message is unexpected"),
                 ui::Buttons::Ok, ui::Icon::Exclamation);
    }
  });

  skipOnFailure([&] { UpdateCaption(); });
  skipOnFailure([&] { SIGNTEXT::initTextMasks(); });
}

void frmDestList::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  const core::EditorState& s = core::state();

  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != this && w->isVisible()) w->close();
  }
  // Copies of a read-only project's database and wrap list go with the
  // temporary folder; delete them first, as a failure must not stop the exit.
  if (!s.TempFolder.isEmpty()) {
    skipOnFailure([&] { UTILS::DeleteIfExists(s.TempFolder + QStringLiteral("*.mdb")); });
    skipOnFailure([&] { UTILS::DeleteIfExists(s.TempFolder + QStringLiteral("*.wsp")); });
  }
  modMain::freeLibraries();
}

void frmDestList::UpdateCaption() {
  const core::EditorState& s = core::state();
  QString title = LANGUAGE::langStrOLE("tibrodl") + QStringLiteral(": ");
  if (s.ListsLoaded) {
    title += s.DataFolder + s.ProjectDbName;
  } else {
    title += LANGUAGE::langStrOLE("nolist");
  }
  setWindowTitle(title);
}

void frmDestList::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}

namespace modMain {

void Main() {
  loadLibraries();
  frmDestList* window = new frmDestList();
  window->setAttribute(Qt::WA_DeleteOnClose);
  theMainWindow() = window;
  QObject::connect(window, &QObject::destroyed, [] { theMainWindow() = nullptr; });
  window->Show();
}

void Shutdown() { shell::removePrivateTempFolder(); }

frmDestList* mainWindow() { return theMainWindow(); }

void RegisterDLLPath(const QString& path) {
  const char* old = std::getenv("PATH");
  if (old == nullptr) return;
  std::string value = path.toStdString() + ":" + old;
  ::setenv("PATH", value.c_str(), 1);
}

}  // namespace modMain
