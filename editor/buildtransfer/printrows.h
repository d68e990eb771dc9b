#pragma once
// The rows of the three listings, built from one code's route texts: what
// each line shows, before it goes to paper or into a text file.
#include "printroute.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace printing {

// The separator between the cells of a text-file line.
inline const QString kCellSeparator = QStringLiteral("    |  ");
// `text` followed by blanks and cut to `width`.
QString padCell(const QString& text, int width);

// ---------------------------------------------------------------------------
// Front sign

// One page of the front sign (sign 0) as a listing line shows it. A field
// is present when its stored value is not empty; it shows what follows the
// value's first comma, untrimmed. Column 2: field 1, else (with the
// fallback) field 5; column 3: field 2, else field 3; column 4: field 4
// when field 2 is present. `any`: something was placed.
struct FrontPage {
  bool any = false;
  std::optional<QString> col2, col3, col4;
};
FrontPage frontPage(const RouteTexts& texts, int page, bool field5Fallback);

// The lines of one code in the front-sign text file (without line ends):
// pages 1 to maxPages, up to and including the first page without any of
// fields 1, 5, 2 and 3.
QStringList frontFileLines(const RouteTexts& texts, const QString& code, int maxPages);

// ---------------------------------------------------------------------------
// Driver's messages

// The line of one code in the driver's-message text file (without its end).
QString driversFileLine(const RouteTexts& texts, const QString& code);

// ---------------------------------------------------------------------------
// All signs

// A row of the all-signs listing in its columns A to E. d and e are
// nullopt where the row ends before them; an empty d is a cell of blanks.
struct AllSignsRow {
  enum Kind { Code, Driver, Sign } kind = Code;
  QString a, b, c;
  std::optional<QString> d, e;
};

// A field's text as the all-signs listing keeps it: after the value's first
// comma, blanks around it dropped; empty counts as absent.
QString allSignsText(const RouteTexts& texts, int sign, int page, int field);

// One sign page's row (nullopt when the page makes none): the field rules.
std::optional<AllSignsRow> allSignsSignRow(const RouteTexts& texts, int sign, int page);

// Every row of one code: the code row with the first driver's line, a row
// for each further driver's line, then the sign rows of signs 0 to
// signs - 1 and pages 1 to 16, sign by sign (signGroup) or page by page.
// The sign number stands on rows of page 1 only. Driver keys d1 to d16 are
// read through, empty ones skipped; with stopAtEmptyDriver reading stops at
// the first empty key.
std::vector<AllSignsRow> allSignsRows(const RouteTexts& texts, const QString& code, QChar initial,
                                      int signs, bool signGroup, bool stopAtEmptyDriver);

// A row as a line of the text file (without its end).
QString allSignsFileLine(const AllSignsRow& row);

}  // namespace printing
