// The wind load on each storey of a closed building by the code of 2000
// (notification No. 1454 of 2000), the wind perpendicular to a face, and the
// storey shears it gives: a pure function over the whole building.
#pragma once

#include <vector>

#include "pressure/building_codes.h"
#include "pressure/heights.h"

namespace windload::building {

using pressure::Hundredths;

struct Building {
  const pressure::TerrainCategory* terrain;
  int v0;                           // m/s
  std::vector<Hundredths> storeys;  // h1, the lowest, to hn; each above 0
  std::vector<Hundredths> widths;   // of the faces the wind meets: BX, and BY where given
  Hundredths height;                // H, the code's reference height, 0 < H <= ZG
  Hundredths parapet;               // P, what stands above the top level and loads it
};

// Level i's figures, each a double as computed; a length of hundredths is
// hundredths / 100.0.
struct StoreyLoad {
  int storey;                  // i, 1 the lowest
  Hundredths level;            // Z_i = h1 + ... + hi
  double kz;                   // the windward wall's profile of pressure at Z_i
  double cf;                   // 0.8·kz + 0.4, windward less leeward
  double w;                    // q·Cf, N/m²
  double band;                 // m of wall that the level carries
  std::vector<double> loads;   // P_i = w·B·band/1000, kN, for each width
  std::vector<double> shears;  // Q_i = P_n + ... + P_i, kN, summed from the top down
};

struct BuildingLoads {
  double q;                         // 0.6·E·V0² at H, N/m²
  std::vector<StoreyLoad> storeys;  // from the top down
};

// kz = 1 where H <= Zb; else (max(Z, Zb)/H)^(2α). The band of level i runs
// from the middle of storey i to the middle of storey i + 1, the top one's
// to the top of the parapet; the lower half of the first storey goes to the
// ground.
BuildingLoads storey_loads(const Building& building);

}  // namespace windload::building
