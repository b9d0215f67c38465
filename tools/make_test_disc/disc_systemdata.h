#pragma once

#include "make_test_disc/disc_random.h"
#include "make_test_disc/test_disc.h"

// The system pictures: a few small uncompressed files of noise in Media/systemdata, TGA at
// 24 and 32 bits, stored bottom row first and top row first (each named ".tga" in lower
// case, the one ending the family reads as TGA), and 24-bit BMP; the fight's four among them.
bool add_systemdata_content(TestDisc& disc, DiscRandom& random);
