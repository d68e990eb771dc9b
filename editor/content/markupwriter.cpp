/*
 * Builds one page's markup in two steps: the Writer constructor turns page flags, settings and
 * state into ready-made words, then markup() picks the template for the layout and joins them with
 * the field contents. A field is written as its control words, the repeat word and any alignment,
 * then its content in braces. A word that does not apply is kept as an empty string, so the
 * templates can join it without testing. Writer holds references to the sign and the page, and may
 * write one colour back to the page.
 */
#include "markupwriter.h"

#include "errorreport.h"
#include "params.h"
#include "rncolour.h"
#include "settings.h"
#include "signconfig.h"
#include "state.h"

#include <QStringList>

namespace content {

namespace {

constexpr int32_t kAmber = 0x00AAFF;  // RGB(255, 170, 0)

QString num(int64_t value) { return QString::number(value); }

// Finds the key anywhere in the list, so a longer item that happens to hold these letters counts
// as well.
bool hasKey(const QString& params, const char* key) {
  return params.contains(QLatin1String(key), Qt::CaseInsensitive);
}

// Works on copies because GetParamNumber trims the list and key it is given; the page's stored
// parameters stay as they are.
QString paramNumber(const QString& params, const char* key) {
  QString list = params, name = QLatin1String(key);
  return GetParamNumber(list, name);
}

// "\ot" with the outline spacing that goes with it: an image keeps its own
// columns, a text gets the spaced outline.
QString outlinePart(int64_t outlineType, bool image) {
  if (outlineType == 0) return QStringLiteral("\\ot0\\osp0");
  return QStringLiteral("\\ot") + num(outlineType) +
         (image ? QStringLiteral("\\osp0") : QStringLiteral("\\osp1"));
}

class Writer {
 public:
  // fullColour_ must be set before routeColourGroup runs at the end, as that chooses its format by
  // it. The page is writable because the same call may store amber in RnForeColour, even when
  // markup() then returns empty text.
  Writer(const project::SignConfig& sign, core::PageRecord& page) : sign_(sign), page_(page) {
    const core::EditorState& s = core::state();
    fullColour_ = project::isFullColour(sign.Technology);
    layout_ = page.FieldMask;

    repeat_ = page.MvSync != 0 ? QStringLiteral("\\rep1") : QString();
    const QString align =
        core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("SpecialAlign")).toLower();
    if (align == u"left") align_ = QStringLiteral("\\al");
    else if (align == u"right") align_ = QStringLiteral("\\ar");
    const QString blank =
        core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("mvBlankCols")).trimmed();
    // Only the first character counts: "12" gives "\hs1", while "0" or a word gives nothing.
    if (!blank.isEmpty() && blank[0] >= u'1' && blank[0] <= u'9') {
      blankCols_ = QStringLiteral("\\hs") + blank[0];
    }
    autoSize_ = page.MsFlag != 0 ? QStringLiteral("\\afs0") : QString();
    // With Justify 1 the route number lies right of X1, so Width 120 and X1 95 give 120 - 95 - 1 =
    // 24 columns; otherwise X1 is the width itself.
    routeWidth_ = sign.Justify == 1 ? int32_t(sign.Width) - sign.X1 - 1 : sign.X1;
    right_ = sign.Justify == 1 ? QStringLiteral("\\rh") : QString();
    mss_ = page.MsFlag == -1 ? QStringLiteral("\\mss1")
                             : QStringLiteral("\\mss0\\rw") + num(routeWidth_);
    // The line height is stated only when Y1 is past the limit: height 17 with Y1 9 gives "\dh9",
    // with Y1 8 nothing.
    if ((layout_ == 10 || layout_ == 11) &&
        ((sign.Height == 17 && sign.Y1 > 8) || (sign.Height == 19 && sign.Y1 > 9))) {
      lineHeight_ = QStringLiteral("\\dh") + num(sign.Y1);
    }
    // The two words exclude each other: link_ stays empty once a line height is set.
    if (lineHeight_.isEmpty()) {
      link_ = page.MvLink2 == -1 ? QStringLiteral("\\link2") : QStringLiteral("\\link") + num(s.Link);
    }
    routeColours_ = routeColourGroup(bool(s.InhibitMvEnhancedColours));
  }

  // A layout gives nothing only when all its fields are empty; if just one is filled, the others
  // still get their empty braces, which keeps each field in its place.
  QString markup() {
    const QString c1 = content(1), c2 = content(2), c3 = content(3), c4 = content(4);
    const bool asymmetric = bool(core::state().AsymmetricTwoLineMVEnabled);
    switch (layout_) {
      case 4:
        // A lone "%" in field 3 is turned into "\prn" here, since content() does that for field 1
        // only.
        if (c3 == u"%") {
          if (sign_.Width > 42) return QStringLiteral("{\\mode0\\prn") + routeColours_ + u'}';
          return QStringLiteral("{\\mode0\\prn\\rw") + num(routeWidth_) + routeColours_ + u'}';
        }
        if (c3.isEmpty()) return QString();
        return QStringLiteral("{\\mode0") + kFit + routeColours_ + fieldWords(3) + repeat_ +
               braced(c3) + u'}';
      case 5:
        if (c1.isEmpty() && c3.isEmpty()) return QString();
        return QStringLiteral("{\\mode1") + routeColours_ + autoSize_ + blankCols_ + mss_ +
               right_ + routeField() + kFs + kFit + fieldWords(3) + repeat_ + braced(c3) + u'}';
      case 10:
        if (c2.isEmpty() && c4.isEmpty()) return QString();
        return (asymmetric ? QStringLiteral("{\\mode4") : QStringLiteral("{\\mode2")) +
               lineHeight_ + routeColours_ + link_ + kFit + fieldWords(2) + repeat_ + align_ +
               alternate(2) + braced(c2) + kFs + kFit + fieldWords(4) + repeat_ + align_ +
               alternate(4) + braced(c4) + u'}';
      case 11:
        if (c1.isEmpty() && c2.isEmpty() && c4.isEmpty()) return QString();
        return (asymmetric ? QStringLiteral("{\\mode5") : QStringLiteral("{\\mode3")) +
               lineHeight_ + routeColours_ + autoSize_ + link_ + blankCols_ + mss_ + right_ +
               routeField() + kFs + kFit + fieldWords(2) + repeat_ + align_ + braced(c2) + kFs +
               kFit + fieldWords(4) + repeat_ + align_ + braced(c4) + u'}';
      default:
        return QString();
    }
  }

 private:
  static inline const QString kFit = QStringLiteral("\\fit2");
  static inline const QString kFs = QStringLiteral("\\fs");

  const core::TextField& field(int f) const { return page_.Fields(f); }
  bool hasImage(int f) const { return !field(f).ImageItem.isEmpty(); }

  QString content(int f) const {
    const QString text = hasImage(f) ? field(f).ImageItem : field(f).Text;
    if (f == 1 && text == u"%") return QStringLiteral("\\prn");
    return text;
  }

  static QString braced(const QString& content) { return u'{' + content + u'}'; }

  // Scroll, spacing, font and colour words of a field.
  QString fieldWords(int f) const {
    const QString& params = field(f).Params;
    QString words;
    // "sl" wins when both keys are present, and only "sl" carries a number.
    if (hasKey(params, "sl")) words += QStringLiteral("\\sl") + paramNumber(params, "sl");
    else if (hasKey(params, "sr")) words += QStringLiteral("\\sr");
    if (!hasImage(f)) {
      const QString spacing = paramNumber(params, "isp");
      if (!spacing.isEmpty()) words += QStringLiteral("\\isp") + spacing;
      if (hasKey(params, "fts")) {
        const QString font = paramNumber(params, "fts");
        if (!font.isEmpty()) words += QStringLiteral("\\f") + font;
      }
    }
    if (f == 1 && hasKey(params, "inset")) words += QStringLiteral("\\inset");
    // The pens come from the field but the inset type from the page, so "\it" is the same for
    // every field.
    if (fullColour_) {
      const core::TextField& t = field(f);
      words += QStringLiteral("\\fc") + num(t.ForePen) + QStringLiteral("\\oc") + num(t.OutlinePen) +
               QStringLiteral("\\ic") + num(t.StripePen) + QStringLiteral("\\bc") + num(t.BackPen) +
               QStringLiteral("\\it") + num(page_.RnInsetType) + outlinePart(t.Outline, hasImage(f));
    }
    return words;
  }

  // The route-number field of layouts 5 and 11.
  QString routeField() const { return fieldWords(1) + repeat_ + braced(content(1)); }

  QString alternate(int f) const {
    if (layout_ != 10) return QString();
    const QString n = paramNumber(field(f).Params, "alt");
    return n.isEmpty() ? QString() : QStringLiteral("\\alt") + n;
  }

  // Chooses among three forms: four pens for a full-colour sign, old colour codes alone, or old
  // codes followed by full colour values. A sign without a colour panel gets no group.
  QString routeColourGroup(bool inhibitEnhanced) {
    if (sign_.ColourPanelWidth == 0) return QString();
    core::PageRecord& p = page_;
    if (fullColour_) {
      int32_t pens[4];
      // One non-zero pen is enough to use all four as they are; the route-number colours count
      // only when every pen is 0.
      const bool anyPen = p.RnPens(0) != 0 || p.RnPens(1) != 0 || p.RnPens(2) != 0 || p.RnPens(3) != 0;
      if (anyPen) {
        for (int i = 0; i < 4; ++i) pens[i] = p.RnPens(i);
      } else {
        if (p.RnForeColour == 0 && p.RnOutlineColour == 0 && p.RnInsetColour == 0 &&
            p.RnBackColour == 0) {
          p.RnForeColour = kAmber;
        }
        pens[0] = p.RnForeColour;
        pens[1] = p.RnOutlineColour;
        pens[2] = p.RnInsetColour;
        pens[3] = p.RnBackColour;
      }
      return QStringLiteral("{\\pa") + num(pens[0]) + QStringLiteral("\\pb") + num(pens[1]) +
             QStringLiteral("\\pc") + num(pens[2]) + QStringLiteral("\\pd") + num(pens[3]) + u'}';
    }
    // Bit 7 of "\st" turns the outline on, bit 7 of "\sc" makes it white.
    const int32_t outlineBit = p.RnOutlineType == 1 ? 128 : 0;
    // With outline type 1, inset type 3 becomes 3 | 128 = 131 in "\st". Codes from RGBtoOld reach
    // 63 at most, so bit 7 of "\sc" is free for the outline colour.
    const int32_t outlineColourBit = p.RnOutlineType == 1 && p.RnOutlineColour != 0 ? 128 : 0;
    const int32_t fore = RnColour::RGBtoOld(p.RnForeColour);
    const int32_t back = RnColour::RGBtoOld(p.RnBackColour);
    const int32_t inset = RnColour::RGBtoOld(p.RnInsetColour) | outlineColourBit;
    const int32_t insetType = p.RnInsetType | outlineBit;
    // In this short form the outline colour survives only as the bit set above, not as a value.
    if (p.RnColoursSet == 0 || inhibitEnhanced) {
      if (p.RnForeColour == 0 && p.RnBackColour == 0 && p.RnInsetType == 0 && p.RnInsetColour == 0) {
        return QString();
      }
      return QStringLiteral("{\\*\\mrn\\fg") + num(fore) + QStringLiteral("\\bg") + num(back) +
             QStringLiteral("\\st") + num(insetType) + QStringLiteral("\\sc") + num(inset) + u'}';
    }
    if (p.RnForeColour == 0 && p.RnBackColour == 0 && p.RnInsetType == 0 && p.RnInsetColour == 0 &&
        p.RnOutlineColour == 0 && p.RnOutlineType == 0) {
      return QString();
    }
    return QStringLiteral("{\\*\\mrn\\fg") + num(fore) + QStringLiteral("\\bg") + num(back) +
           QStringLiteral("\\sc") + num(inset) + QStringLiteral("\\st") + num(insetType) +
           QStringLiteral("\\fc") + num(p.RnForeColour) + QStringLiteral("\\bc") + num(p.RnBackColour) +
           QStringLiteral("\\it") + num(p.RnInsetType) + QStringLiteral("\\ic") + num(p.RnInsetColour) +
           QStringLiteral("\\oc") + num(p.RnOutlineColour) + outlinePart(p.RnOutlineType, hasImage(1)) +
           u'}';
  }

  const project::SignConfig& sign_;
  core::PageRecord& page_;
  bool fullColour_ = false;
  int32_t layout_ = 0;
  int32_t routeWidth_ = 0;
  QString repeat_, align_, blankCols_, autoSize_, right_, mss_, lineHeight_, link_, routeColours_;
};

}  // namespace

QString CreateMVstring(const project::SignConfig& sign, core::PageRecord& page) {
  try {
    return Writer(sign, page).markup();
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("UTILS/CreateMVstring : "), e);
    return QString();
  }
}

}  // namespace content
