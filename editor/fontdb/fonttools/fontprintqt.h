#pragma once
// The font editor's printer: one QPrinter that Print Setup chooses and sets
// up and Print prints the loaded font on.
class QPrinter;
class QWidget;

namespace fontdb {

// Lives as long as the program.
QPrinter& fontPrinter();

// File > Print Setup: the printer dialog without a selection or page
// numbers; Cancel changes nothing.
void mnuPrintSetup_Click(QWidget* parent = nullptr);

// File > Print: every character of the working copy as blocks of "@" and
// "." in Courier New, 10 points, one job with a page break between pages.
// Nothing without a font set up; a page too small for one block is said
// ("fontpagesmall"); failures are reported ("FONTEDIT/mnuPrint : ").
void mnuPrint_Click(QPrinter& printer);

}  // namespace fontdb
