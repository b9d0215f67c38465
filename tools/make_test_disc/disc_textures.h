#pragma once

#include "make_test_disc/disc_random.h"
#include "make_test_disc/test_disc.h"

// The texture sets: two sets in the container "tex", one of a DXT1 and a DXT5 texture and
// one with a palette table of a P8 and an A8R8G8B8 texture, each of one level. Their texels
// vary a little about one colour, so the cook's compression keeps them close.
bool add_textures_content(TestDisc& disc, DiscRandom& random);
