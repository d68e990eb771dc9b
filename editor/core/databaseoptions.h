#pragma once
// The configuration dialog as plain code: what its controls show when it
// opens, what a change of the compression level and a double-click on the
// compression text do, and what OK checks and writes. The project's options
// go to section "options" of the project settings file, the upload port to
// [setup] of tibro.ini. The window (frmDatabaseOptions) only copies its
// controls into this record and back.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace dboptions {

// The option buttons of the two option arrays, by index.
enum CaseOption : int { UppercaseOnly = 0, UpperLowerCase = 1 };
enum FileOption : int { StandardFile = 0, RadioTransferFile = 1, ContainerFile = 2 };

inline constexpr int16_t kLowestPort = 1;
inline constexpr int16_t kHighestPort = 256;

// The port that a port text gives: the text must be a number (blanks
// around it allowed) that, rounded with halves to the even neighbour, lies
// from 1 to 256; nullopt for any other text.
std::optional<int16_t> portFromText(const QString& text);

// The entry of `entries` that the configured font database names: its part
// after the last '\' or '/', trimmed, less its last four characters (the
// extension), compared without regard to case and surrounding blanks. -1
// when none matches, and for a name of four characters or fewer.
int fontDatabaseIndex(const QStringList& entries, const QString& configured);

// The font databases of the settings folder (its "*.fdb" files, each
// without its last four characters).
QStringList listFontDatabases();

// The level that a stored "CompressionValue" shows: empty is 0, otherwise
// the number it begins with, rounded, brought into 0..max.
int16_t compressionLevelOf(const QString& stored, int16_t max);

// The text that shows a compression level: none, standard, automatic (the
// top level) or "compressionlevel" and the number. 0 and 1 are tested
// first, so with a top level of 1 the top reads as standard.
QString compressionText(int16_t level, int16_t max);

// The program that edits tibro.ini: $VISUAL (split at its blanks, no
// shell) when it names a program that can be found, else the first desktop
// text editor found on PATH. `file` is the last argument.
struct EditorCommand {
  QString program;  // a full path
  QStringList arguments;
};
std::optional<EditorCommand> textEditorCommand(const QString& file);

class DatabaseOptions {
 public:
  // What the controls hold.
  QStringList fontDatabases;  // cmbFontDBlist's entries
  QString fontDatabase;       // cmbFontDBlist's text
  QStringList ports;          // cmbPortList's entries
  QString port;               // cmbPortList's text
  bool portRefused = false;   // cmbPortList marked red
  int caseOption = UppercaseOnly;
  int fileOption = StandardFile;
  int16_t compression = 0;     // udCompression's value
  int16_t compressionTop = 0;  // udCompression's maximum
  QString compressionString;   // txtCompressionString's text
  bool compressionLocked = true;
  bool rnPaste = false;            // chkRNpaste
  bool marvexAsymmetric = false;   // chkMarvexasymmetric
  // The frames of the project's options; without a project their changes
  // could not be stored.
  bool projectOptionsEnabled = false;

  // The dialog's load: every value read afresh.
  void Form_Load();
  // The up-down moved to `level`: the text shows that level, locked.
  void udCompression_Change(int16_t level);
  // At the top level only: the box opens for editing with the top level's
  // option text from tibro.ini.
  void txtCompressionString_DblClick();
  // The focus entered the port combo: the red mark goes.
  void cmbPortList_GotFocus();
  // Checks the port first: a refused port marks the combo and writes
  // nothing. Otherwise writes every option and returns true (the dialog
  // closes). A failure is reported and keeps the dialog open.
  bool cmdOK_Click();

 private:
  void writeOptions(int16_t port);

  bool validateImage_ = false;  // ValidateImageEnabled as the dialog opened
};

}  // namespace dboptions
