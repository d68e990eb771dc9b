/*
 * Keeps the print options consistent as they are clicked: listing all signs or printing to a file
 * forces all pages, and only OK copies the whole state into the shared choices(). Cancel sets just
 * the cancelled flag there, so the other choices keep their last values.
 */
#include "printoptions.h"

#include "printlistings.h"

namespace printing {

void PrintOptions::disableCurrent() {
  currentEnabled_ = false;
  allPages_ = true;
}

void PrintOptions::optFront_Click() {
  text_ = Front;
  currentEnabled_ = !(printToFile_ && allPages_);
}

void PrintOptions::optDrivers_Click() {
  text_ = Drivers;
  currentEnabled_ = !(printToFile_ && allPages_);
}

void PrintOptions::optAllSigns_Click() {
  text_ = AllSigns;
  disableCurrent();
}

void PrintOptions::selectAllPages(bool all) {
  // Refusing "Current" while it is disabled keeps allPages_ true whenever currentEnabled_ is
  // false.
  if (!all && !currentEnabled_) return;
  allPages_ = all;
}

void PrintOptions::selectSignGroup(bool signGroup) { signGroup_ = signGroup; }

void PrintOptions::chkPrinttoFile_Click(bool ticked) {
  printToFile_ = ticked;
  if (ticked) {
    disableCurrent();
  } else {
    currentEnabled_ = text_ != AllSigns;
  }
}

void PrintOptions::cmdOK_Click() const {
  PrintChoices& c = choices();
  c.PrintCancelled = false;
  c.PrintAllPages = allPages_;
  c.PrintKind = text_ == Front ? QStringLiteral("front") : text_ == Drivers ? QStringLiteral("drivers")
                                                                            : QStringLiteral("allsigns");
  c.PrintSignGroup = signGroup_;
  // The suffix turns "drivers" into "driversF", the kind for the text file.
  if (printToFile_) c.PrintKind += QLatin1Char('F');
}

void PrintOptions::cmdCancel_Click() const { choices().PrintCancelled = true; }

}  // namespace printing
