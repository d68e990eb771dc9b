#pragma once
// The sign-message markup of one controller-format page: the page's content
// layout (4, 5, 10 or 11) with its field texts or image items, the fields'
// parameter lists, the route-number colours and a few settings, as one text
// the sign's controller compiles.
#include "routemodel.h"

#include <QString>

namespace project {
struct SignConfig;
}

namespace content {

// The markup of `page` on `sign`; empty for any other layout code or when
// the layout's fields are all empty. Reads [setup] SpecialAlign and
// mvBlankCols on every call, and the Link, InhibitMvEnhancedColours and
// AsymmetricTwoLineMVEnabled state. On a full-colour sign with a colour
// panel whose pens and route-number colours are all 0, page.RnForeColour
// becomes amber (43775). Failures are reported ("UTILS/CreateMVstring : ")
// and give the empty text.
QString CreateMVstring(const project::SignConfig& sign, core::PageRecord& page);

}  // namespace content
