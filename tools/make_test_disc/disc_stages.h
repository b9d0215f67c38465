#pragma once

#include "make_test_disc/disc_random.h"
#include "make_test_disc/test_disc.h"

// How many routes the made-up route-choice rows and sky routes share.
inline constexpr int kTestDiscStageRoutes = 3;

// The stage tables: every selector's scene (model set, collision grid, entry points,
// objects), lighting record and lamps, props with their shapes and types, the routes the
// route-choice rows and sky routes name, and the random table.
bool add_stages_content(TestDisc& disc, DiscRandom& random);
