#pragma once

#include <array>

#include "make_test_disc/disc_random.h"
#include "make_test_disc/test_disc.h"

// The catalogue rows of the stage collision grids, one of which every selector's scene
// names, and of the route graphs, under the rows and names the game's route-graph reader
// looks for (selectors 0 and 1 use the first, 2 and 3 the second, and so on).
inline constexpr std::array<int, 4> kTestDiscGridRows = {1700, 1701, 1702, 1703};
inline constexpr std::array<int, 4> kTestDiscRouteGraphRows = {1687, 1688, 1689, 1690};
inline constexpr std::array<const char*, 4> kTestDiscRouteGraphNames = {
    "b00_shinjuku", "b01_shibuya", "b02_umihotaru", "vidud_es_01_enepath"};

// The stage assets: the four collision grids in the container "stage" (a floor of two
// triangles under every cell), the surface-bit words, the four ENPT route graphs as loose
// files in Media/Nav (a ring of nodes, each linked to both neighbours) and the selectors'
// route-graph table.
bool add_stage_assets_content(TestDisc& disc, DiscRandom& random);
