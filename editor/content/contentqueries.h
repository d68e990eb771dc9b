#pragma once
// Small queries over the pages of the current destination (pages in use,
// a page's content as one line, its last used column) and the case changes
// of destination texts.
#include "basic.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace content {

// The title-case options of the regeneration: the separators (a blank
// first), the exception words and whether they are used.
struct TitleCaseOptions {
  QStringList TitleDelimiters{QStringLiteral(" ")};
  QStringList TitleExceptions;
  basic::Bool16 TitleExceptionsOn;
};
TitleCaseOptions& titleCaseOptions();

// PagesPerSign anew: for every sign wider than 1 dot, and every TFT sign,
// the number of its pages that hold a text page, an attribute text, a field
// text, markup or dots in layer 0. Failures are reported
// ("UTILS/howManyPages : ") and keep the counts made so far.
void howManyPages();
// The page's content as one line of text.
QString ContentCaption(int16_t sign, int16_t page);
// The last column (from 255 down) with a dot in layer 0; 1 for a blank page.
int16_t LastUsedColumn(int16_t sign, int16_t page);
// 0 unchanged, 1 upper case, 2 lower case, 3 Tcase; any other mode empty.
QString ApplyCaseMode(const QString& text, int32_t mode);
// Title case by the separators and exception words of titleCaseOptions();
// `text` is changed in place as well. Failures are reported
// ("UTILS/Tcase : ") and give the empty text.
QString Tcase(QString& text);

}  // namespace content
