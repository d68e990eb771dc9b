/*
 * Collects one colour record per route by loading route files one after another into the shared
 * route model and copying out what page 1 holds. Each load overwrites that model, so coloursOf has
 * to run straight after a successful load, and LoadRouteNumberColours saves and restores the model
 * and the current id around its loop.
 */
#include "routecolours.h"

#include "basic.h"
#include "codelists.h"
#include "routecodes.h"
#include "routefile.h"
#include "routemodel.h"
#include "signconfig.h"
#include "state.h"

#include <utility>

namespace oska {

std::vector<RouteColours>& RouteColourList() {
  static std::vector<RouteColours> list;
  return list;
}

int routeField(const project::SignConfig& sign) { return sign.Width <= 42 ? 3 : 1; }

namespace {

RouteColours coloursOf(const QString& route) {
  RouteColours c;
  c.Route = route;
  const core::PageRecord& page = core::routeModel().PageRecords(0, 1);
  const core::TextField& field = page.Fields(routeField(project::SignConfigs()(0)));
  // Without set colours the strings stay empty, which keeps "unset" apart from a colour whose
  // number is 0.
  if (page.RnColoursSet) {
    c.FC = QString::number(page.RnForeColour);
    c.BC = QString::number(page.RnBackColour);
    c.OC = QString::number(page.RnOutlineColour);
    c.OT = QString::number(page.RnOutlineType);
    c.IC = QString::number(page.RnInsetColour);
  }
  c.ImageItem = field.ImageItem;
  c.Star = field.Text.trimmed() == QStringLiteral("*") ? basic::kTrue : basic::kFalse;
  return c;
}

}  // namespace

void LoadRouteNumberColours() {
  auto& list = RouteColourList();
  list.clear();
  auto& s = core::state();
  // Reading a route file replaces the route model; the one being edited
  // comes back afterwards.
  core::RouteModel kept = core::routeModel();
  const QString keptId = s.CurrentId;
  const auto& rows = project::codeLists().lists.at(project::DestinationList).rows;
  for (const project::ListRow& row : rows) {
    if (row.cells.size() < 2) continue;
    const QString route = row.cells.at(1).trimmed();
    if (route.isEmpty()) continue;
    bool known = false;
    for (const RouteColours& c : list) known = known || c.Route == route;
    if (known) continue;
    const QString code = row.cells.at(0).left(s.IdLength).trimmed();
    // A route is listed only after a successful load, so a failed row leaves the next row of the
    // same route its turn: with route 12 on two rows and the first file missing, the second
    // supplies the entry.
    if (core::idFileMissing(code)) continue;
    if (!content::loadRouteFile(basic::kFalse, code)) continue;
    list.push_back(coloursOf(route));
  }
  core::routeModel() = std::move(kept);
  s.CurrentId = keptId;
}

}  // namespace oska
