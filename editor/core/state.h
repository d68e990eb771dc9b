#pragma once
// The editor's current state: the values and flags that the main window's
// load, the project opening and the editors set and every subsystem reads.
// Folders keep the separator rules the code relies on when it joins names:
// DataFolder and TempFolder end with '/', SettingsFolder and AppFolder do not.
#include "basic.h"

#include <QString>

#include <cstdint>

namespace core {

struct EditorState {
  // Folders and files.
  QString AppFolder;       // the program folder
  QString SettingsFolder;  // tibro.ini, ERRLOG.DAT, REMAP.BIN
  QString DataFolder;      // the project folder
  QString TempFolder;      // this process's private temporary folder
  QString ProjectDbName;   // the project database's file name
  QString ProjectCorName;  // the project settings file's name (OpenCorSettings)
  QString FontFile;        // the font database
  QString UserFile = QStringLiteral("User.bin");  // the user file: [setup] UserFile
  QString AdvertPath;

  // Signs and the current destination.
  int16_t MaxSigns = 16;
  int16_t LastSignIndex = 15;  // MaxSigns - 1, the highest sign number
  int16_t MaxPages = 0;
  int16_t MaxDrvLen = 16;  // the driver's message length: [setup] MaxDrvLen
  int16_t CurrentSign = 0;
  int16_t CurrentPage = 0;
  int16_t CurrentList = 0;
  QString CurrentId;
  int16_t IdLength = 0;
  int16_t MaxMsgIdDigits = 2;
  // Destination codes: 0 (Destination) and 2 (AVL) use letter-and-digit
  // codes, any other value (1, Information) digit codes.
  int16_t IdMode = 0;
  basic::Bool16 NextNameIsFontFile;  // the next routeFileName names a font text file
  basic::Bool16 AvlListVisible;      // the main window shows its AVL list grid
  QString InfoFilePattern = QStringLiteral("??.inf");

  // Project state.
  basic::Bool16 ViewOnly;
  basic::Bool16 DataReadOnly;
  basic::Bool16 Modified;
  basic::Bool16 ListsLoaded;
  basic::Bool16 ReloadPending;  // also called ReloadNeeded
  basic::Bool16 FontsChanged;  // also called FontMetricsDue, AutoFontDataDue
  QString ConsoleParams;
  basic::Bool16 TimedUpdateEnabled;  // also called TimedUpdate
  basic::Bool16 RnPasteEnabled;
  basic::Bool16 ValidateImageEnabled;
  basic::Bool16 AsymmetricTwoLineMVEnabled;
  basic::Bool16 MarvexDefaultOn;  // also called DefaultMarvex
  basic::BasicArray<QString> AltAutoFonts;  // 1-based
  QString CustomCompressionString;  // also called CustomCompression
  int16_t CompressionMax = 0;  // also called MaxCompressionLevel, CompressionOptionCount
  basic::Bool16 CleanUpMode;  // also called RegenCleanUp
  basic::Bool16 RouteColumnShown;  // also called RouteCodeMode
  int16_t DestColumnLength = 4;  // also called DestCodeWidth
  // Content: [setup] specialRNwidth not empty (-1), [setup] Link (1 when
  // absent or negative), inhibitMVenhancedColourFeatures.
  basic::Bool16 SpecialRnWidthMode;  // also called the specialRNwidth flag
  int16_t Link = 1;
  basic::Bool16 InhibitMvEnhancedColours;  // also called the inhibitMVenhancedColourFeatures flag
  // The rest of the start-up settings of tibro.ini.
  basic::Bool16 EnableTextMode;       // also called the enableTextMode flag
  int16_t NoFirstdrvMsg = 0;          // 1 when [setup] NoFirstdrvMsg > 0, else 0
  basic::Bool16 EngFxCorFont = basic::True;  // also called the engfxcorfont flag
  // The Windows fonts of the entry boxes of the destination dialogs.
  QString ArabicFontName = QStringLiteral("MS Sans Serif");
  QString DefaultTTFont = QStringLiteral("Arial");
  basic::Bool16 RegenSideSignWithTT;  // [setup] RegenSideSignWithTT
  int16_t MaskIgnore = 0;
  // Also called the three-line top box heights: [Setup]
  // ThreeLineTopBoxHeight_17, _19, _24 and _32.
  int16_t ThreeLineTopBoxHeight17 = 5;
  int16_t ThreeLineTopBoxHeight19 = 7;
  int16_t ThreeLineTopBoxHeight24 = 12;
  int16_t ThreeLineTopBoxHeight32 = 14;
  // The new destination's pages still have to be rendered.
  basic::Bool16 NewDestinationPending;  // also called NewEntryFlag
  // New has regenerateRoute render a destination just made by the
  // new-destination dialog.
  basic::Bool16 bNewRoute;  // kept by the main window
  basic::Bool16 PasteAvailable;  // the sign designer's paste flag
  basic::Bool16 OskaMode;        // the operator project mode (nothing sets it)

  // Language and keyboards.
  int16_t LanguageCode = 44;
  int16_t LangFallback = 0;
  basic::Bool16 ChineseKeyboard;  // also called ChineseKeyboardInstalled
  basic::Bool16 ArabicKeyboard;
  basic::Bool16 HebrewKeyboard;

  // Dialogs and long operations.
  basic::Bool16 DialogCancelled;
  basic::Bool16 CancelRequested;  // also called ProgressCancelled
  basic::Bool16 ProgressDoEvents;
};

// The one state record of the editor. AppFolder starts as the folder of the
// running program; everything else starts as above.
EditorState& state();

}  // namespace core
