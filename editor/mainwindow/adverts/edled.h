#pragma once
// The advert converter dialog's state without widgets: the sign type, the
// graphics sign, the source file, the Review button's enable state and the
// state text remembered after a conversion, with the dialog's handlers.
// The window (frmEdled) shows what this holds and forwards its events.
#include "advertconvert.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace adverts {

// The next sign number from `sign` in the direction of `step` (+1 or -1),
// with wrap-around between 0 and MaxSigns - 1, whose width is 2 or more;
// `sign` itself when the walk comes back to it.
int16_t stepGraphicsSign(int16_t sign, int16_t step);

// What the dialog asks of the world outside: the text editor on a file
// (waiting until it ends), the review window, the main window's Transfer
// File item. Tests replace them.
struct EdledHooks {
  // Runs the text editor on the file and returns when it has ended.
  std::function<void(const QString& file)> editText;
  std::function<void()> showReview;
  std::function<void()> disableTransferFile;
};
EdledHooks& edledHooks();

// The project's text editor on `file`: $VISUAL, else the first desktop
// text editor on PATH, started by argument vector; waits for it to end
// while events go on (windows repaint). False when there is none, after a
// message that says so.
bool runTextEditor(const QString& file);

class EdledModel {
 public:
  EdledModel();
  ~EdledModel();
  EdledModel(const EdledModel&) = delete;
  EdledModel& operator=(const EdledModel&) = delete;

  // Option groups: the selected index, -1 for none.
  int optSignType = UpperCase;  // as designed
  int optDBType = -1;
  int optCodeChars = -1;
  int optCodeType = -1;
  bool fraDestCodeVisible = false;
  bool fraCodeTypeVisible = false;
  bool fraSignTypeVisible = true;
  bool fraLedSignAddrVisible = true;
  QString lblSignAddr = QStringLiteral("0");
  QString txtFile;
  bool cmdReviewEnabled = true;

  int16_t signType() const { return signType_; }
  const QString& rememberedState() const { return remembered_; }

  void Form_Load();

  // Selecting an option in code runs its click only when it was not
  // selected before, as the user's click does.
  void selectSignType(int index);
  void selectDBType(int index);
  void selectCodeChars(int index);
  void selectCodeType(int index);

  void optSignType_Click(int index);
  void optDBType_Click(int index);
  void optCodeChars_Click(int index);
  void optCodeType_Click(int index);
  void spnSignAddr_UpClick();
  void spnSignAddr_DownClick();
  void setTxtFile(const QString& caption);  // runs txtFile_Change
  void cmdLocate_Click();
  void cmdEdit_Click();
  void cmdReview_Click();

  bool convertAdvert(int16_t signType, bool showMessage);
  QString convertState() const;
  int16_t graphicsSign() const;

 private:
  void txtFile_Change();
  void prevGraphicsSign();
  void reviewByState();
  void runConversion();

  int16_t signType_ = UpperCase;
  QString remembered_;
};

// The open dialog's model; null while no dialog is loaded.
EdledModel* openEdled();

}  // namespace adverts
