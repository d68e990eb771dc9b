#pragma once
// The controller database build that Save File, Save As and Transfer File
// run: the options the user chose, the generator's run and what it left,
// and the windows and neighbours the build calls through settable hooks.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dbbuild {

// The choices of the options and calendar windows and the blank pages the
// last build found; they live for the whole editor run.
struct BuildState {
  int16_t ExtraDataKind = 0;    // 0 none, 1 advert, 2 AVL data
  int16_t IncludeUserFile = 0;  // 1: the user file goes into the appendix
  int16_t IncludeConfig = 0;    // 1: the console configuration goes into the image
  QString TimedUpdateValue;     // dd:mm:yy:hh:mm, from the calendar
  QStringList BlankPageList;    // one line each, as the blank pages window shows them
  int16_t BlankPageCount = 0;
};
BuildState& buildState();

// What the build asks of the windows and of its neighbours. The main
// window's wiring sets the windows; tests set any of them.
struct BuildHooks {
  // frmSaveFile, modal; it sets DialogCancelled when cancelled. While unset
  // the build ends as if the window had been cancelled.
  std::function<void()> showOptions;
  // frmCalender, modal; as above.
  std::function<void()> showCalendar;
  // frmBlankPages, modal.
  std::function<void()> showBlankPages;
  // The advert conversion into ADUTAK.BIN, without messages of its own.
  std::function<bool(int16_t signType)> convertAdvert;
  // Starts the generator with its argument vector and waits for it: its
  // exit code, -1 when it could not be started.
  std::function<int(const QString& program, const std::vector<std::string>& args)> runGenerator;
  // The radio transfer file written to `outputFile`; while unset, the
  // transfer in its save-to-file mode.
  std::function<void(QString& outputFile)> saveTransferFile;
};
BuildHooks& buildHooks();

// Starts `program` and waits without a time limit, the windows painting
// meanwhile but taking no input: its exit code, -1 when it did not start.
int runAndAwait(const QString& program, const std::vector<std::string>& args);

// Builds the controller database through the generator; saveAs is 0 for
// Save File, -1 for Save As. Afterwards DialogCancelled is set exactly when
// the user cancelled the options window or the calendar. True when the
// build succeeded.
bool fileSave(int16_t& saveAs);

// Opens the line's page in the sign designer: the route loaded (a missing
// file, or a code no route file can have, told in a message), the designer
// started at the page; the list mode is set back from CurrentList after,
// whether or not the page opened.
void openBlankPage(const QString& line);

// File > Save File and File > File Save As.
void mnuFileSave_Click();
void mnuFileSaveAs_Click();

}  // namespace dbbuild
