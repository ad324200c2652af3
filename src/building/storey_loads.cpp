#include "building/storey_loads.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "building/storeys.h"

namespace windload::building {

namespace {

constexpr double kWindwardScale = 0.8;
constexpr double kLeewardSuction = 0.4;  // the leeward wall's -0.4, taken off the windward's
constexpr double kNewtonsPerKilonewton = 1000.0;

// Below Zb the profile is that of Zb. The quotient is of the exact
// hundredths, and the power the double 2·α.
double profile_factor(Hundredths z, Hundredths h, const pressure::TerrainCategory& terrain) {
  const Hundredths zb = terrain.zb_m * pressure::kHundredthsPerMetre;
  if (h <= zb) return 1.0;
  return std::pow(std::max(z, zb) / static_cast<double>(h), 2 * terrain.alpha);
}

// Half of each storey that the level stands between, or of the top storey
// and twice the parapet: a whole number of half-hundredths, which the
// band's three decimals show whole.
double band_of(const Building& building, std::size_t i) {
  const Hundredths above = i + 1 < building.storeys.size() ? building.storeys[i + 1] : 2 * building.parapet;
  return (building.storeys[i] + above) / (2.0 * pressure::kHundredthsPerMetre);
}

StoreyLoad storey_load(const Building& building, double q, std::size_t i, Hundredths level) {
  StoreyLoad load{static_cast<int>(i + 1), level, 0, 0, 0, 0, {}, {}};
  load.kz = profile_factor(level, building.height, *building.terrain);
  load.cf = kWindwardScale * load.kz + kLeewardSuction;
  load.w = q * load.cf;
  load.band = band_of(building, i);
  for (const Hundredths width : building.widths) {
    load.loads.push_back(load.w * pressure::height_metres(width) * load.band / kNewtonsPerKilonewton);
  }
  return load;
}

}  // namespace

BuildingLoads storey_loads(const Building& building) {
  const double h = pressure::height_metres(building.height);
  BuildingLoads result{pressure::velocity_pressure_2000(h, *building.terrain, building.v0), {}};
  const std::vector<Hundredths> levels = levels_of(building.storeys);
  std::vector<double> shears(building.widths.size(), 0.0);
  for (std::size_t i = levels.size(); i-- > 0;) {
    StoreyLoad load = storey_load(building, result.q, i, levels[i]);
    for (std::size_t d = 0; d < shears.size(); ++d) shears[d] += load.loads[d];
    load.shears = shears;
    result.storeys.push_back(std::move(load));
  }
  return result;
}

}  // namespace windload::building
