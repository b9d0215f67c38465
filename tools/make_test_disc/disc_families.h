#pragma once

#include <cstdint>
#include <vector>

#include "make_test_disc/disc_random.h"
#include "make_test_disc/test_disc.h"

// One family's made-up records and assets, in a file of its own (disc_<family>.cpp).
struct TestDiscFamily {
    const char* name; // owner of its bytes in the executable
    bool (*add)(TestDisc& disc, DiscRandom& random);
};

// Every family's content, in the order it is added.
const std::vector<TestDiscFamily>& test_disc_families();

// Adds every family's content, each from its own stream of the seed.
bool add_test_disc_content(TestDisc& disc, std::uint32_t seed);
// The same, then for a scale past 1 the larger copy's texture sets (add_scaled_textures)
// from a stream of their own, so the families' bytes stay those of scale 1.
bool add_test_disc_content(TestDisc& disc, std::uint32_t seed, std::uint32_t scale);
