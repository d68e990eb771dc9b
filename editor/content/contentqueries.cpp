/*
 * Answers questions about stored pages and changes the case of texts. howManyPages runs a page
 * test over the signs in use and leaves the counts in the route model, while the caption and
 * last-column queries only read it. ApplyCaseMode picks the case change and hands title case to
 * Tcase, which works from the one option set that titleCaseOptions keeps for the whole program.
 */
#include "contentqueries.h"

#include "errorreport.h"
#include "routemodel.h"
#include "routeformat.h"
#include "signconfig.h"
#include "state.h"
#include "utils.h"

namespace content {

namespace {

QString singleLine(const QString& text) {
  return basic::trimBlanks(core::EncodeLineBreaks(text, QStringLiteral("  ")));
}

bool pageCounts(int16_t sign, int16_t page, int16_t width) {
  const core::RouteModel& m = core::routeModel();
  const core::PageRecord& r = m.PageRecords(sign, page);
  // The cheap tests come first and the scan of up to 255 columns last. A TFT sign of width 0 has
  // no columns to scan, so its pages count by the other tests alone.
  if (r.TextMode != 0) return true;
  if (!m.RouteColourTexts(sign, page).isEmpty()) return true;
  for (int32_t f = 1; f <= 4; ++f)
    if (!UTILS::IsBlankText(r.Fields(f).Text)) return true;
  if (!r.ExtText.isEmpty()) return true;
  for (int32_t c = 1; c <= width; ++c)
    if (m.PageBitmaps(c, sign, page, 0) != 0) return true;
  return false;
}

// The first character and every letter after a control character that
// separates words, upper case; the other letters lower case.
QString properCase(const QString& word) {
  QString out = word.toLower();
  bool start = true;
  for (QChar& c : out) {
    if (start) c = c.toUpper();
    const char16_t u = c.unicode();
    start = u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r' || u == 0;
  }
  return out;
}

}  // namespace

TitleCaseOptions& titleCaseOptions() {
  static TitleCaseOptions options;
  return options;
}

void howManyPages() {
  core::RouteModel& m = core::routeModel();
  const core::EditorState& s = core::state();
  try {
    // Dimensioned anew first, since the loop below only adds to the counts.
    m.PagesPerSign.redim(0, s.MaxSigns - 1);
    for (int16_t sign = 0; sign < s.MaxSigns; ++sign) {
      const project::SignConfig& c = project::SignConfigs()(sign);
      if (c.Width <= 1 && c.Technology != project::TFT) continue;
      // A page holds at most 255 columns.
      const int16_t width = int16_t(std::min<int32_t>(c.Width, core::kPageColumns));
      for (int16_t page = 1; page <= s.MaxPages; ++page)
        if (pageCounts(sign, page, width)) ++m.PagesPerSign(sign);
    }
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("UTILS/howManyPages : "), e);
  }
}

QString ContentCaption(int16_t sign, int16_t page) {
  const core::PageRecord& r = core::routeModel().PageRecords(sign, page);
  if (r.MvPage != 0) return r.ExtText;
  // Tested before TextMode, so page 1 of a TFT sign has a caption even with TextMode 0.
  if (page == 1 && project::SignConfigs()(sign).Technology == project::TFT)
    return singleLine(r.Fields(3).Text);
  if (r.TextMode == 0) return QString();
  const QString& f1 = r.Fields(1).Text;
  const QString& f2 = r.Fields(2).Text;
  const QString& f3 = r.Fields(3).Text;
  const QString& f4 = r.Fields(4).Text;
  switch (r.FieldMask) {
    case 4: return singleLine(f3);
    case 5: return f1 + u'%' + f3;
    case 10: return f2 + u'<' + f4;
    case 11: return f1 + u'<' + f2 + u'<' + f4;
    default: return f3.isEmpty() ? f1 + u'<' + f2 + u'<' + f4 : singleLine(f3);
  }
}

int16_t LastUsedColumn(int16_t sign, int16_t page) {
  const core::PageBitmapArray& bits = core::routeModel().PageBitmaps;
  const int32_t n = std::min<int32_t>(core::kPageColumns, bits.ubound(1));
  for (int32_t c = n; c >= 1; --c)
    if (bits(c, sign, page, 0) != 0) return int16_t(c);
  return 1;
}

QString ApplyCaseMode(const QString& text, int32_t mode) {
  switch (mode) {
    case 0: return text;
    case 1: return text.toUpper();
    case 2: return text.toLower();
    case 3: {
      QString copy = text;
      return Tcase(copy);
    }
    default: return QString();
  }
}

QString Tcase(QString& text) {
  try {
    const TitleCaseOptions& o = titleCaseOptions();
    text = basic::trimBlanks(text);
    if (text.isEmpty()) return QString();
    // The added blank closes the last word, so the loop needs no special end: in "NEW STREET" the
    // words end at 3 and at the added blank at 10. The caller's text keeps this blank.
    text += u' ';
    // A blank splits words in every pass. The blank pass turns "STOKE-ON-TRENT" into
    // "Stoke-on-trent" and a later "-" pass makes it "Stoke-On-Trent"; in the other order the
    // blank pass would lower the parts again.
    for (const QString& d : o.TitleDelimiters) {
      if (!d.isEmpty() && !text.contains(d, Qt::CaseInsensitive)) continue;
      const qsizetype n = text.size();
      qsizetype w = 0;
      for (qsizetype p = 0; p < n && p < text.size(); ++p) {
        const QChar c = text[p];
        if (c != u' ' && !(d.size() == 1 && c == d[0])) continue;
        QString word = properCase(text.mid(w, p - w));
        if (o.TitleExceptionsOn) {
          for (const QString& e : o.TitleExceptions) {
            if (e.toLower() == word.toLower()) {
              word = e;
              break;
            }
          }
        }
        // Replaced only at equal length, so n, p and w stay valid for the rest of the pass.
        if (word.size() == p - w) text.replace(w, p - w, word);
        w = p + 1;
      }
    }
    return basic::trimBlanks(text);
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("UTILS/Tcase : "), e);
  }
  return QString();
}

}  // namespace content
