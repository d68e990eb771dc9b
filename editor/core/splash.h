#pragma once
// What the splash and About window decides, without the window: which
// splash picture it shows and the contact text that goes with it, its
// labels, the component list of the About box, and where its controls sit.
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

namespace splash {

// The pictures the window can show: the one stored with the window, or one
// of the picture files of the program folder.
enum class SplashPicture { Stored, P1, P2, PUsa };

// Which of the picture files the program folder holds.
struct SplashFiles {
  bool p1 = false;
  bool p2 = false;
  bool pUsa = false;
};

// The choice from the "splash" setting (-1 when absent), the interface
// language and the telephone country code of the user's locale. A choice
// whose file is missing keeps the stored picture.
SplashPicture chooseSplashPicture(int32_t setting, int16_t languageCode, int32_t localeCountry,
                                  const SplashFiles& files);

// The [setup] "splash" key of tibro.ini: -1 when absent; a number too large
// for 16 bits counts as 1, as every value above 3 does.
int32_t splashSetting();
// The locale's telephone country code as a number (0 when it has none).
int32_t localeCountry();
// Which picture files `appFolder` (no trailing '/') holds, in any case.
SplashFiles splashFilesIn(const QString& appFolder);

// "P1.SPL", "P2.SPL", "P_USA.SPL"; empty for the stored picture.
QString pictureFileName(SplashPicture picture);
// The contact text of lblAddress that belongs to a picture (the stored
// picture's is the design text).
QString addressText(SplashPicture picture);
// A picture file read by its content, whatever its extension says; a null
// image when the file is missing or holds no picture the loader knows.
QImage readPictureFile(const QString& path);

// The picture the window shows and its contact text.
struct SplashBackground {
  SplashPicture picture = SplashPicture::Stored;
  QImage image;     // null for the stored picture
  QString address;  // empty for the stored picture
};
// The window's first load step: the choice, then the chosen file read. A
// chosen file that holds no picture leaves the stored picture and the
// design text, as a missing one does.
SplashBackground loadSplashBackground(const QString& appFolder, int32_t setting, int16_t languageCode,
                                      int32_t country);

// The files the build writes into the program folder: the picture stored
// with the window and its icon.
QString storedPicturePath(const QString& appFolder);
QString iconPath(const QString& appFolder);

// lblApplication: the "tibrov" text, a blank, major "." minor, a blank.
QString applicationLabel();

// The version text of the file at a path (empty for a missing file or one
// without a version).
using VersionFunction = std::function<QString(const QString& path)>;
// The About box's component list: the system's version text, an empty
// line, then one line per component (label, one or two tabs, version),
// every line ended by CR LF. Files are looked up in `appFolder` (no
// trailing '/') without regard to case.
QString componentList(const QString& osVersion, const QString& appFolder, const VersionFunction& version);
// The list with the real version texts of the program folder.
QString componentList();

// The window's design, in twips: its inside (7,770 by 5,340 outside, less
// a fixed dialog's borders and title bar), the two dark bands of the stored
// picture behind the white labels, and its controls.
struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};
inline constexpr int kInsideWidth = 7770 - 120;
inline constexpr int kInsideHeight = 5340 - 390;
inline constexpr TwipsRect kSignBand{150, 150, 7350, 1755};
inline constexpr TwipsRect kLabelBand{150, 1995, 7350, 780};
inline constexpr TwipsRect kApplicationRect{300, 2055, 3450, 330};
inline constexpr TwipsRect kSignEditorRect{300, 2400, 3450, 330};
inline constexpr TwipsRect kNoticeRect{3900, 2055, 3450, 690};
inline constexpr TwipsRect kFeaturesRect{300, 2865, 5550, 1290};
inline constexpr TwipsRect kOkRect{6000, 2865, 1500, 360};
inline constexpr TwipsRect kSupportRect{6000, 3285, 1500, 360};
inline constexpr TwipsRect kSendRect{6000, 3705, 1500, 360};
inline constexpr TwipsRect kAddressRect{300, 4245, 7050, 645};

// Twips to pixels at `dpi` dots per inch (1,440 twips an inch), rounded.
int twipsToPixels(int twips, int dpi);

}  // namespace splash
