#pragma once
// Signs for the new-destination dialog's tests: the slots given, every
// other slot without a sign, and the route reset with every driver's page
// blank.
#include "routemodel.h"
#include "signconfig.h"
#include "state.h"

#include <vector>

namespace newidtest {

inline constexpr int32_t kInternalLed = 1;
inline constexpr int32_t kExternalLed = 2;
inline constexpr int32_t kFullColour = 5;

struct Sign {
  int16_t width, height;
  int32_t technology = kExternalLed;
  int32_t justify = 0;
};

inline void useSigns(const std::vector<Sign>& signs, int16_t pages) {
  auto& s = core::state();
  s.MaxSigns = 16;
  s.LastSignIndex = 15;
  s.MaxPages = pages;
  project::newSignConfigs();
  for (int i = 0; i < 16; ++i) {
    project::SignConfig& c = project::SignConfigs()(i);
    c.Width = 1;
    if (size_t(i) >= signs.size()) continue;
    c.Width = signs[size_t(i)].width;
    c.Height = signs[size_t(i)].height;
    c.Technology = signs[size_t(i)].technology;
    c.Justify = signs[size_t(i)].justify;
  }
  core::ResetRouteData();
  for (int k = 1; k <= core::kDriverPages; ++k) core::routeModel().DriverPages(k) = QString();
}

}  // namespace newidtest
