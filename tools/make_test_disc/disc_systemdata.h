#pragma once

#include "make_test_disc/disc_random.h"
#include "make_test_disc/test_disc.h"

// The system pictures: a few small uncompressed TGA files of noise in Media/systemdata,
// 24- and 32-bit, stored bottom row first and top row first (each named ".tga" in lower
// case, the one ending the family reads as TGA).
bool add_systemdata_content(TestDisc& disc, DiscRandom& random);
