#pragma once
// The File menu's Print and Print Setup on the editor's printer.
class QWidget;

namespace printing {

// Print Options shown modally, loaded afresh.
void showPrintOptions(QWidget* parent);
// File > Print: the options, then the listing chosen, on editorPrinter().
void mnuFilePrinter_Click(QWidget* parent);
// File > Print Setup: the printer dialog on editorPrinter(), without a
// selection or page range; cancelling changes nothing.
void mnuPrintSetup_Click(QWidget* parent);

}  // namespace printing
