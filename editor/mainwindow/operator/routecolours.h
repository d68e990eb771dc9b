#pragma once
// The route-number colours remembered per route of the Destination list in
// the operator project mode: the new-destination dialog's OK gives a new
// destination of a known route the colours its route already has.
#include <QString>

#include <cstdint>
#include <vector>

namespace project {
struct SignConfig;
}

namespace oska {

struct RouteColours {
  QString Route;  // the route code (characters 3 to 6 of a destination code)
  QString FC, BC, OC, OT;  // fore, back, outline colour, outline type; empty when unset
  QString IC;              // inset colour
  QString ImageItem;
  int16_t Star = 0;  // the route field shows "*"
};

// Empty until LoadRouteNumberColours runs.
std::vector<RouteColours>& RouteColourList();

// The field holding the route number: field 3 on a sign 42 columns wide or
// less, else field 1.
int routeField(const project::SignConfig& sign);

// Rebuilds RouteColourList from the Destination list: one entry per distinct
// route code of its route column, taken from page 1 of sign 0 of the route
// file of the route's first row (a route whose file is missing or does not
// read is left out). The route model in memory is kept as it was.
void LoadRouteNumberColours();

}  // namespace oska
