#pragma once

#include "make_test_disc/disc_random.h"
#include "make_test_disc/test_disc.h"

// The font texture set at catalogue row 1684: one DXT1 picture of random glyph blocks, as a
// loose file.
bool add_text_content(TestDisc& disc, DiscRandom& random);
