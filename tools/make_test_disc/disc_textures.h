#pragma once

#include <cstdint>

#include "make_test_disc/disc_random.h"
#include "make_test_disc/test_disc.h"

// The texture sets: two sets in the container "tex", one of a DXT1 and a DXT5 texture and
// one with a palette table of a P8 and an A8R8G8B8 texture, each of one level. Their texels
// vary a little about one colour, so the cook's compression keeps them close.
bool add_textures_content(TestDisc& disc, DiscRandom& random);

// The larger copy's pictures: for each step of scale past the first, five more sets of four
// textures, each 256, 512 or 1024 texels a side, DXT1, DXT5 or P8, of one level, each set a loose
// file Media/Tex/scaled_<n>.tex (about 7.5 MB a step). Nothing at scale 1.
bool add_scaled_textures(TestDisc& disc, DiscRandom& random, std::uint32_t scale);
