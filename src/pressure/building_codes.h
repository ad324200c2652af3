// The velocity pressure of the building code as revised in 2000 and of the
// code of 1950, as pure functions of the height.
#pragma once

#include <array>
#include <string_view>

namespace windload::pressure {

// A terrain category of the notification of 2000: below Zb the wind speed's
// profile is constant, at the gradient height ZG it reaches its top; α is its
// power, and the gust factor Gf is given up to 10 m and from 40 m.
struct TerrainCategory {
  std::string_view name;
  int zb_m;
  int zg_m;
  double alpha;
  double gf_up_to_10_m;
  double gf_from_40_m;
};

inline constexpr std::array<TerrainCategory, 4> kTerrainCategories = {{
    {"I", 5, 250, 0.10, 2.0, 1.8},
    {"II", 5, 350, 0.15, 2.2, 2.0},
    {"III", 5, 450, 0.20, 2.5, 2.1},
    {"IV", 10, 550, 0.27, 3.1, 2.3},
}};

// The base wind speeds V0 (m/s) that the notification gives the regions.
inline constexpr std::array<int, 9> kBaseWindSpeeds = {30, 32, 34, 36, 38, 40, 42, 44, 46};

inline constexpr double kNewtonsPerKilogramForce = 9.80665;

// The code of 2000 at a height h in metres, 0 < h ≤ ZG.
// Er = 1.7·(max(h, Zb)/ZG)^α.
double speed_profile_factor(double h, const TerrainCategory& terrain);
// Gf: its value up to 10 m, its value from 40 m, the straight line between.
double gust_factor(double h, const TerrainCategory& terrain);
// E = Er²·Gf.
double exposure_factor(double h, const TerrainCategory& terrain);
// q = 0.6·E·V0² in N/m², V0 in m/s.
double velocity_pressure_2000(double h, const TerrainCategory& terrain, int v0);

// The code of 1950: the dialogue's table's own q in kgf/m² (60·√h up to 16 m,
// 120·⁴√h above), h a 32-bit real above 0, at most 9999 m.
float velocity_pressure_1950(float h);

}  // namespace windload::pressure
