/*
 * Lays out one code's route texts as the lines of three listings. The front-sign and driver's
 * functions build finished text lines, while allSignsRows collects AllSignsRow records that
 * allSignsFileLine turns into text. Optional cells carry the difference between a blank cell and
 * one that is not there at all.
 */
#include "printrows.h"

#include "basic.h"

namespace printing {

namespace {

constexpr int kAllSignsPages = 16;  // examined whatever the project's page count
// Takes the place of the code cell on a code's later lines, with the bar where it falls after a
// 10-character code.
const QString kContinuation = QStringLiteral("              |  ");

std::optional<QString> frontField(const RouteTexts& texts, int page, int field) {
  const QString& v = texts.value(0, page, field);
  // The whole stored value is tested, not its text: "1," counts as present with an empty text, and
  // so prevents a fallback to another field.
  if (v.isEmpty()) return std::nullopt;
  return textOf(v);
}

}  // namespace

QString padCell(const QString& text, int width) {
  if (text.size() >= width) return text.left(width);
  return text + QString(width - text.size(), QLatin1Char(' '));
}

FrontPage frontPage(const RouteTexts& texts, int page, bool field5Fallback) {
  FrontPage p;
  p.col2 = frontField(texts, page, 1);
  if (!p.col2 && field5Fallback) p.col2 = frontField(texts, page, 5);
  p.col3 = frontField(texts, page, 2);
  if (p.col3) {
    // Field 4 is looked at only beside field 2; it neither shows with field 3 nor makes a page
    // count as filled.
    p.col4 = frontField(texts, page, 4);
  } else {
    p.col3 = frontField(texts, page, 3);
  }
  p.any = p.col2 || p.col3;
  return p;
}

QStringList frontFileLines(const RouteTexts& texts, const QString& code, int maxPages) {
  QStringList lines;
  QString line = code + kCellSeparator;
  for (int p = 1; p <= maxPages; ++p) {
    const FrontPage page = frontPage(texts, p, true);
    line += padCell(page.col2.value_or(QString()), 4) + kCellSeparator;
    line += padCell(page.col3.value_or(QString()), 20) + kCellSeparator;
    if (page.col4) line += padCell(*page.col4, 20);
    lines << line;
    // The line is added before this test, so the first empty page still gives a line of blank
    // cells. With pages 1 and 2 filled and maxPages 5, three lines come out, and pages 4 and 5 are
    // not examined.
    if (!page.any) return lines;
    line = kContinuation;
  }
  // No page to examine at all: the code still takes its line.
  if (lines.isEmpty()) lines << line;
  return lines;
}

QString driversFileLine(const RouteTexts& texts, const QString& code) {
  return code + kCellSeparator + padCell(texts.driver(1), 16) + kCellSeparator + texts.driver(2);
}

QString allSignsText(const RouteTexts& texts, int sign, int page, int field) {
  return basic::trimBlanks(textOf(texts.value(sign, page, field)));
}

// Fields 1, 2 and 4 fill c, d and e; without fields 1 and 5, fields 2 and 4 move left into c and
// d. Field 3 beats field 2 in that second case but yields to it in the first. Field 4 alone makes
// no row.
std::optional<AllSignsRow> allSignsSignRow(const RouteTexts& texts, int sign, int page) {
  QString f[6];
  for (int i = 1; i <= 5; ++i) f[i] = allSignsText(texts, sign, page, i);
  AllSignsRow row;
  row.kind = AllSignsRow::Sign;
  if (!f[1].isEmpty() || !f[5].isEmpty()) {
    row.c = !f[1].isEmpty() ? f[1] : f[5];
    if (!f[2].isEmpty()) {
      row.d = f[2];
      if (!f[4].isEmpty()) row.e = f[4];
    } else if (!f[3].isEmpty()) {
      row.d = f[3];
    }
  } else if (!f[3].isEmpty()) {
    row.c = f[3];
    // A d that is set but empty makes allSignsFileLine write 20 blanks and a separator; nullopt
    // would end the line after c.
    row.d = QString();
  } else if (!f[2].isEmpty()) {
    row.c = f[2];
    if (!f[4].isEmpty()) row.d = f[4];
  } else {
    return std::nullopt;
  }
  if (page == 1) row.b = QString::number(sign);
  return row;
}

std::vector<AllSignsRow> allSignsRows(const RouteTexts& texts, const QString& code, QChar initial,
                                      int signs, bool signGroup, bool stopAtEmptyDriver) {
  std::vector<AllSignsRow> rows;
  AllSignsRow first;
  first.kind = AllSignsRow::Code;
  first.a = code;
  first.b = QString(initial);
  first.d = QString();
  rows.push_back(first);
  bool firstLine = true;
  for (int k = 1; k <= kDriverLines; ++k) {
    const QString& line = texts.driver(k);
    if (line.isEmpty()) {
      if (stopAtEmptyDriver) break;
      continue;
    }
    // The first line that is not empty joins the code row, whatever its key: with d1 empty and d3
    // filled, d3 goes there unless stopAtEmptyDriver ended the loop at d1.
    if (firstLine) {
      rows.front().c = line;
      firstLine = false;
    } else {
      AllSignsRow r;
      r.kind = AllSignsRow::Driver;
      r.c = line;
      r.d = QString();
      rows.push_back(r);
    }
  }
  auto add = [&](int sign, int page) {
    if (auto r = allSignsSignRow(texts, sign, page)) rows.push_back(*r);
  };
  // With two signs, grouping gives sign 0 pages 1 to 16 and then sign 1; otherwise page 1 of both
  // signs comes before page 2.
  if (signGroup) {
    for (int n = 0; n < signs; ++n)
      for (int p = 1; p <= kAllSignsPages; ++p) add(n, p);
  } else {
    for (int p = 1; p <= kAllSignsPages; ++p)
      for (int n = 0; n < signs; ++n) add(n, p);
  }
  return rows;
}

QString allSignsFileLine(const AllSignsRow& row) {
  QString line = padCell(row.a, 12) + kCellSeparator + padCell(row.b, 2) + kCellSeparator +
                 padCell(row.c, 20) + kCellSeparator;
  if (row.d) {
    line += padCell(*row.d, 20) + kCellSeparator;
    if (row.e) line += *row.e;
  }
  return line;
}

}  // namespace printing
