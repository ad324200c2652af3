#include "pressure/building_codes.h"

#include <algorithm>
#include <cmath>

#include "velocity_pressure/velocity_pressure.h"

namespace windload::pressure {

namespace {

constexpr double kProfileScale = 1.7;
constexpr double kLowGustHeight = 10.0;
constexpr double kHighGustHeight = 40.0;
constexpr double kHalfAirDensity = 0.6;  // ½ρ, air of 1.2 kg/m³

}  // namespace

double speed_profile_factor(double h, const TerrainCategory& terrain) {
  const double z = std::max(h, static_cast<double>(terrain.zb_m));
  return kProfileScale * std::pow(z / terrain.zg_m, terrain.alpha);
}

double gust_factor(double h, const TerrainCategory& terrain) {
  if (h <= kLowGustHeight) return terrain.gf_up_to_10_m;
  if (h >= kHighGustHeight) return terrain.gf_from_40_m;
  const double slope = (terrain.gf_from_40_m - terrain.gf_up_to_10_m) / (kHighGustHeight - kLowGustHeight);
  return terrain.gf_up_to_10_m + slope * (h - kLowGustHeight);
}

double exposure_factor(double h, const TerrainCategory& terrain) {
  const double er = speed_profile_factor(h, terrain);
  return er * er * gust_factor(h, terrain);
}

double velocity_pressure_2000(double h, const TerrainCategory& terrain, int v0) {
  return kHalfAirDensity * exposure_factor(h, terrain) * (v0 * v0);
}

// The table's function is exact for any 32-bit height in the command's reach,
// not only the table's whole metres: the test holds it to the steps in
// extended precision for every hundredth from 0.01 to 9999 m.
float velocity_pressure_1950(float h) { return velocity_pressure(h); }

}  // namespace windload::pressure
