#pragma once
// The regeneration options window (frmRegenSigns) and its exception words
// (frmExceptions) as plain code: the state of every control and what each
// event does to it and to the regeneration options. The windows show this
// state and forward their events.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace regen {

inline constexpr int kSignBoxes = 16;  // chksign(0..15)

struct Box {
  bool checked = false;
  bool enabled = true;
};

class RegenSignsModel {
 public:
  // The window's load: exceptions and page-lock removal off, no case
  // change, the sign boxes of fitted signs usable and clear, the range and
  // source lists filled, the title-case delimiters read.
  void Form_Load();

  // The range lists from the route files that belong to the shown list.
  void fillRegenRange();
  // TitleDelimiters: a blank, [setup] delimiters split at "|", and an
  // apostrophe last for language 33.
  static void loadTitleDelimiters();

  // Event handlers. A box's handler takes its state as the user left it in
  // the box.
  void cmbNewSign_Click();
  void optCaseChange_Click(int index);
  void chkExceptions_Click();
  void chkBlankOnly_Click();
  void chkSinglePage_Click();
  void chkPageLock_Click();
  void chkMarvex_Click();
  void chkText_Click();
  void chkCleanUp_Click();
  void cmdReset_Click();
  // OK: true when the window is to close; false when no usable sign box is
  // checked (the "youneedto1" message was shown).
  bool cmdDone_Click();
  // Cancel and the close box.
  void cmdCancel_Click();

  // The exceptions window, modal; OK runs it while exceptions are on.
  std::function<void()> showExceptions;

  std::array<Box, kSignBoxes> chksign;
  bool FraSigns = true;  // enabled
  bool fraCaseChange = true;
  QStringList Combo1List, Combo2List;  // sorted
  QString Combo1, Combo2;              // the texts shown (or typed)
  QStringList cmbNewSignList;
  QString cmbNewSign = QStringLiteral("-");
  bool cmbNewSignEnabled = true;
  int optCaseChange = 0;
  Box chkExceptions, chkBlankOnly, chkSinglePage, chkPageLock, chkCleanUp, chkMarvex, chkText;

 private:
  // The sign that a source entry names, or -1 for "-" and for a text that
  // does not end in the number of a sign slot.
  int sourceSign(const QString& entry) const;
  int usableBoxes() const;  // the boxes 0..MaxSigns-1 there are
};

class ExceptionsModel {
 public:
  // The stored words, one a line (CR LF between them).
  void Form_Load();
  // The box's lines trimmed, empty ones left out, become TitleExceptions
  // and [setup] exceptions (joined by ",").
  void cmdOK_Click();
  // This run goes without exceptions; the words stay.
  void cmdCancel_Click();

  QString txtExceptions;
};

// Text of digits only, shorter than 10: with leading zeros to 10. Other
// text as it is.
QString rangeCode(const QString& text);

}  // namespace regen
