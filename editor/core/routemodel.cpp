/*
 * Owns the editor's single route model and sizes its arrays from MaxSigns and MaxPages in the
 * editor state. The arrays keep their old bounds when those limits change, until ResetRouteData
 * runs again.
 */
#include "routemodel.h"

#include "state.h"

namespace core {

using basic::Bounds;

RouteModel& routeModel() {
  static RouteModel model;
  return model;
}

QString unfilledDriverPage() { return QString(kDriverPageLength, QChar(0)); }

// -1 sets a new record apart from the member's default of 0.
void InitContentRecord(PageRecord& record) { record.MsFlag = -1; }

void ResetRouteData() {
  const EditorState& s = state();
  const Bounds signs{0, s.MaxSigns - 1};
  const Bounds pages{1, s.MaxPages};
  RouteModel& m = routeModel();
  m.PageRecords.redim({signs, pages});
  m.PageBitmaps.redim({Bounds{1, kPageColumns}, signs, pages, Bounds{0, kLayers - 1}});
  m.RouteColourTexts.redim({signs, pages});
  m.RnColourMap.redim({signs, pages, Bounds{1, kColourMapRows}, Bounds{1, kColourMapColumns}});
  m.DriverPages.redim(1, kDriverPages);
  // The text already has the full 32 characters, so storing it pads nothing with blanks.
  for (int32_t k = 1; k <= kDriverPages; ++k) m.DriverPages(k) = unfilledDriverPage();
  for (int32_t sign = signs.lower; sign <= signs.upper; ++sign)
    for (int32_t page = pages.lower; page <= pages.upper; ++page)
      InitContentRecord(m.PageRecords(sign, page));
}

PageBitmapArray makePlaneArray() {
  const EditorState& s = state();
  // Column 0 exists here, unlike in PageBitmaps, whose columns start at 1.
  return PageBitmapArray(PageBitmapArray::Extents{Bounds{0, kPlaneColumns}, Bounds{0, s.MaxSigns - 1},
                                                  Bounds{1, s.MaxPages}, Bounds{0, 1}});
}

}  // namespace core
