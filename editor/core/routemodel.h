#pragma once
// The route model: the one destination the editor works on, for every sign
// and page its page record, its dots in up to four layers, its attribute
// text and route-number colour map, and the driver's console pages. Every
// array checks its indexes against the bounds below (BasicError 9).
#include "basic.h"

#include <QString>

#include <cstdint>

namespace core {

inline constexpr int32_t kPageColumns = 255;      // bitmap columns 1..255
inline constexpr int32_t kPageRows = 32;          // one 32-bit word a column
inline constexpr int32_t kLayers = 4;             // layers 0..3
inline constexpr int32_t kTextFields = 5;         // fields 1..5
inline constexpr int32_t kPens = 4;               // RnPens 0..3
inline constexpr int32_t kColourMapRows = 38;     // RnColourMap rows 1..38
inline constexpr int32_t kColourMapColumns = 42;  // and columns 1..42
inline constexpr int32_t kDriverPages = 16;       // driver pages 1..16
inline constexpr int32_t kDriverPageLength = 32;
inline constexpr int32_t kPlaneColumns = 512;     // plane work arrays: columns 0..512

struct TrueTypeFont {
  QString Name;
  float Size = 0;  // points; 0 fits the text to the field
};

struct TextField {
  QString FontName;
  QString Text;  // line breaks are CR LF
  int16_t FontParam = 0;
  int32_t FontKind = 0;  // 0 font database, 1 Arabic, 3 Windows font
  QString Params;
  QString ImageItem;
  TrueTypeFont TrueType;
  int16_t ForePen = 0;
  int16_t BackPen = 0;
  int16_t OutlinePen = 0;
  int16_t StripePen = 0;
  int16_t Outline = 0;
  int16_t Charset = 0;
};

struct PageRecord {
  int32_t FieldMask = 0;
  int16_t MsFlag = 0;
  int16_t PageLock = 0;
  int16_t TextMode = 0;
  basic::BasicArray<TextField> Fields{1, kTextFields};
  QString ExtText;
  int16_t MvManual = 0;
  int16_t MvPage = 0;
  int16_t MvLink2 = 0;
  int32_t RnForeColour = 0;
  int32_t RnBackColour = 0;
  int32_t RnInsetType = 0;
  int32_t RnInsetColour = 0;
  int32_t RnOutlineType = 0;
  int32_t RnOutlineColour = 0;
  basic::BasicArray<int32_t> RnPens{0, kPens - 1};
  basic::BasicArray<int32_t> RnStripe{1, kPageColumns};
  int16_t RnColoursSet = 0;
  QString ImageRef;
  int16_t RnWidth = 0;
  int16_t MvSync = 0;  // memory only
};

// A text of exactly N characters: what is stored is cut to N characters or
// padded with blanks, as a fixed-length string does; never stored, it holds
// N NUL characters.
template <qsizetype N>
class FixedText {
 public:
  FixedText() : text_(N, QChar(0)) {}
  FixedText(const QString& text) : text_(fit(text)) {}
  FixedText& operator=(const QString& text) {
    text_ = fit(text);
    return *this;
  }
  operator const QString&() const { return text_; }
  const QString& text() const { return text_; }
  friend bool operator==(const FixedText& a, const QString& b) { return a.text_ == b; }

 private:
  static QString fit(const QString& text) { return text.left(N).leftJustified(N, u' '); }
  QString text_;
};

using DriverPage = FixedText<kDriverPageLength>;

// Column words indexed (column, sign, page, layer); bit r is dot row r+1.
using PageBitmapArray = basic::BasicArray<uint32_t, 4>;

struct RouteModel {
  basic::BasicArray<PageRecord, 2> PageRecords;   // (sign, page)
  PageBitmapArray PageBitmaps;                    // (column 1..255, sign, page, layer 0..3)
  basic::BasicArray<QString, 2> RouteColourTexts;  // (sign, page)
  basic::BasicArray<int32_t, 4> RnColourMap;      // (sign, page, row 1..38, column 1..42)
  basic::BasicArray<DriverPage> DriverPages;      // 1..16
  basic::BasicArray<int16_t> PagesPerSign;        // sign 0..MaxSigns-1
};

// The one route model of the editor.
RouteModel& routeModel();

// Every array anew for the present MaxSigns and MaxPages (driver pages
// unfilled: 32 NUL characters), then InitContentRecord for every page
// record. PagesPerSign is left alone.
void ResetRouteData();
void InitContentRecord(PageRecord& record);

// A plane array (column 0..512, sign, page, plane 0..1) for the present
// MaxSigns and MaxPages, all 0.
PageBitmapArray makePlaneArray();

// A driver page that was never filled.
QString unfilledDriverPage();

}  // namespace core
