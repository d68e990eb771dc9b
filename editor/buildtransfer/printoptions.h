#pragma once
// The print options window as plain code: which listing, which pages, the
// all-signs grouping and Print to File, the rules between them, and OK and
// Cancel, which hand the choice to the listings (choices()). The window
// (frmPrintOpt) shows this state and forwards its clicks here.
#include <QString>

namespace printing {

class PrintOptions {
 public:
  enum Text { Front, Drivers, AllSigns };

  // The states the window opens with.
  PrintOptions() = default;

  Text text() const { return text_; }
  bool allPages() const { return allPages_; }  // "All" selected, else "Current"
  bool currentEnabled() const { return currentEnabled_; }
  bool signGroup() const { return signGroup_; }
  bool printToFile() const { return printToFile_; }

  // The option buttons and the check box as the user sets them.
  void optFront_Click();
  void optDrivers_Click();
  void optAllSigns_Click();
  void selectAllPages(bool all);  // optAllPages / optCurrent; a disabled "Current" stays off
  void selectSignGroup(bool signGroup);
  void chkPrinttoFile_Click(bool ticked);

  void cmdOK_Click() const;
  void cmdCancel_Click() const;

 private:
  void disableCurrent();
  Text text_ = Front;
  bool allPages_ = true;
  bool currentEnabled_ = true;
  bool signGroup_ = true;
  bool printToFile_ = false;
};

}  // namespace printing
