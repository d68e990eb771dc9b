/*
 * Decides which picture the splash window shows and builds the texts around it.
 * loadSplashBackground ties the picture half together: it checks the program folder for the
 * picture files, lets chooseSplashPicture pick one, reads that file and adds the matching contact
 * text. The numbers it needs come in as arguments, and splashSetting and localeCountry produce two
 * of them without letting a BasicError out. The label and component list are separate; only the
 * componentList without arguments reads the shared editor state.
 */
#include "splash.h"

#include "basic.h"
#include "language.h"
#include "settings.h"
#include "state.h"
#include "utils.h"

#include <tibro_version.h>

#include <QImageReader>

#include <cmath>

namespace splash {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// One row of the component list: the label shown, the tabs after it and
// the file of the program folder whose version follows (none: no such file
// in this system, the row keeps an empty version).
struct ComponentRow {
  const char* label;
  int tabs;
  const char* file;
};

constexpr ComponentRow kComponents[] = {
    {"DataBase.exe", 1, "Database"},
    {"CorvaneLang.dll", 1, "libcorvanelang.so"},
    {"Tibro.exe", 1, "tibro"},
    {"Quorda.dll", 2, "libQuorda.so"},
    {"Kelvarin.Dll", 1, "libKelvarin.so"},
    {"Vistrel.exe", 1, "Vistrel"},
    {"KVgui.exe", 1, nullptr},
    {"qDisplay.dll", 1, nullptr},
    {"Nevrall.dll", 2, "libNevrall.so"},
    {"zLib1.dll", 2, "Dlls/libz.so.1"},
};

}  // namespace

// Settings 2 and 3 name one picture outright and do not fall back to another file: 2 without
// P2.SPL gives Stored even when P1.SPL is there. Settings -1 and 0 go by language and country.
// With P1.SPL and P2.SPL installed, language 44 and country 1 give P1, because P_USA.SPL is
// missing, while language 33 gives P2.
SplashPicture chooseSplashPicture(int32_t setting, int16_t languageCode, int32_t country,
                                  const SplashFiles& files) {
  auto ifPresent = [](bool present, SplashPicture picture) {
    return present ? picture : SplashPicture::Stored;
  };
  switch (setting) {
    case 2:
      return ifPresent(files.p2, SplashPicture::P2);
    case 3:
      return ifPresent(files.pUsa, SplashPicture::PUsa);
    case -1:
    case 0:
      // Automatic, and only once a picture of some country is installed.
      if (!files.p2 && !files.pUsa) return SplashPicture::Stored;
      // Languages other than 44 end here, so the country counts for 44 alone. With only P_USA.SPL
      // installed they get the stored picture.
      if (languageCode != 44) return ifPresent(files.p2, SplashPicture::P2);
      if (country == 1 && files.pUsa) return SplashPicture::PUsa;
      return ifPresent(files.p1, SplashPicture::P1);
    default:
      // 1, and every value below -1 or above 3.
      return ifPresent(files.p1, SplashPicture::P1);
  }
}

// The two fallbacks take different branches of chooseSplashPicture: 1 asks for P1.SPL, while -1
// leaves the choice to language and country.
int32_t splashSetting() {
  try {
    return core::ReadAppSettingInt(QStringLiteral("setup"), QStringLiteral("splash"));
  } catch (const basic::BasicError& e) {
    // Too large for 16 bits is above 3; anything else unreadable is no setting.
    return e.number() == basic::kOverflow ? 1 : -1;
  }
}

int32_t localeCountry() {
  try {
    return basic::valInt32(UTILS::GetLocaleText(UTILS::LOCALE_ICOUNTRY));
  } catch (const basic::BasicError&) {
    // Zero is not 1, the one country chooseSplashPicture tests for, so a failed conversion cannot
    // select P_USA.SPL.
    return 0;
  }
}

SplashFiles splashFilesIn(const QString& appFolder) {
  const QString folder = appFolder + QLatin1Char('/');
  SplashFiles files;
  files.p1 = bool(UTILS::dirExists(folder + pictureFileName(SplashPicture::P1)));
  files.p2 = bool(UTILS::dirExists(folder + pictureFileName(SplashPicture::P2)));
  files.pUsa = bool(UTILS::dirExists(folder + pictureFileName(SplashPicture::PUsa)));
  return files;
}

QString pictureFileName(SplashPicture picture) {
  switch (picture) {
    case SplashPicture::P1: return QStringLiteral("P1.SPL");
    case SplashPicture::P2: return QStringLiteral("P2.SPL");
    case SplashPicture::PUsa: return QStringLiteral("P_USA.SPL");
    case SplashPicture::Stored: break;
  }
  // Stored has no file. loadSplashBackground returns before it asks for this name, since an empty
  // one would leave just the folder as the path.
  return QString();
}

QString addressText(SplashPicture picture) {
  switch (picture) {
    case SplashPicture::P1: return LANGUAGE::langStrOLE("splashaddress1");
    case SplashPicture::P2: return LANGUAGE::langStrOLE("splashaddress2");
    case SplashPicture::PUsa: return LANGUAGE::langStrOLE("splashaddressusa");
    case SplashPicture::Stored: break;
  }
  return LANGUAGE::langStrOLE("splashaddress");
}

QImage readPictureFile(const QString& path) {
  QImageReader reader(basic::fromPath(basic::namedFile(path)));
  // The .SPL extension names no format: the bytes say which one it is.
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

SplashBackground loadSplashBackground(const QString& appFolder, int32_t setting, int16_t languageCode,
                                      int32_t country) {
  SplashBackground background;
  const SplashPicture choice =
      chooseSplashPicture(setting, languageCode, country, splashFilesIn(appFolder));
  if (choice == SplashPicture::Stored) return background;
  QImage image = readPictureFile(appFolder + QLatin1Char('/') + pictureFileName(choice));
  // The three fields are set together, and only once the image is known to be readable, so
  // picture, image and address always belong to the same choice.
  if (image.isNull()) return background;
  background.picture = choice;
  background.image = std::move(image);
  background.address = addressText(choice);
  return background;
}

QString storedPicturePath(const QString& appFolder) {
  return appFolder + QStringLiteral("/tibro-splash.png");
}

QString iconPath(const QString& appFolder) { return appFolder + QStringLiteral("/tibro-icon.png"); }

QString applicationLabel() {
  return LANGUAGE::langStrOLE("tibrov") + QLatin1Char(' ') + QString::number(TIBRO_VERSION_MAJOR) +
         QLatin1Char('.') + QString::number(TIBRO_VERSION_MINOR) + QLatin1Char(' ');
}

QString componentList(const QString& osVersion, const QString& appFolder, const VersionFunction& version) {
  QString list = osVersion + kCrLf + kCrLf;
  for (const ComponentRow& row : kComponents) {
    list += QString::fromLatin1(row.label) + QString(row.tabs, QLatin1Char('\t'));
    // Calling an empty std::function throws std::bad_function_call, hence the second test. A
    // skipped row still gets its label, tabs and line end.
    if (row.file && version) {
      const QString path = appFolder + QLatin1Char('/') + QString::fromLatin1(row.file);
      list += version(basic::fromPath(basic::namedFile(path)));
    }
    list += kCrLf;
  }
  return list;
}

QString componentList() {
  return componentList(UTILS::OSVersion(), core::state().AppFolder,
                       [](const QString& path) { return UTILS::VersionInformation(path); });
}

// Multiplying as double keeps the fraction for the rounding and avoids int overflow. 330 twips
// give 22 pixels at 96 dpi; at 120 dpi they give 27.5, which lround takes away from zero to 28.
int twipsToPixels(int twips, int dpi) { return int(std::lround(double(twips) * dpi / 1440.0)); }

}  // namespace splash
