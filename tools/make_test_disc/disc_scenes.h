#pragma once

#include <cstdint>

#include "make_test_disc/disc_random.h"
#include "make_test_disc/test_disc.h"

// The scene states that get a camera and a root track, and how many trophy pairs come
// before the end mark.
inline constexpr std::uint32_t kTestDiscSceneStates[] = {0, 5, 10, 46};
inline constexpr int kTestDiscTrophyPairs = 6;

// Scene cameras with their curves, the eight camera rails with zones, the bark rules, the
// trophy map and the ending's shots, beeps and route speeds, with the records the tables
// point at in the string pool.
bool add_scenes_content(TestDisc& disc, DiscRandom& random);
