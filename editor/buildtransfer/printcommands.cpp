/*
 * Opens the modal printing dialogs, and passes the options dialog with a surface factory to the
 * overload that runs the chosen listing.
 */
#include "printcommands.h"

#include "frmPrintOpt.h"
#include "printerqt.h"
#include "printlistings.h"

#include <QPrintDialog>
#include <QPrinter>

namespace printing {

void showPrintOptions(QWidget* parent) {
  frmPrintOpt window(parent);
  window.exec();
}

void mnuFilePrinter_Click(QWidget* parent) {
  mnuFilePrinter_Click([parent] { showPrintOptions(parent); }, editorPrinterSurface());
}

void mnuPrintSetup_Click(QWidget* parent) {
  // The dialog works on the shared printer itself, so later listings use its settings.
  QPrintDialog dialog(&editorPrinter(), parent);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.exec();
}

}  // namespace printing
