#pragma once

#include "make_test_disc/disc_random.h"
#include "make_test_disc/test_disc.h"

// How many particle records the made-up effects share; every one is used by some emitter.
inline constexpr int kTestDiscEffectParticles = 6;

// The effects' tables: particle records with their curves, the 62 emitter lists and names,
// the 79 effect sets and the side tables, so that tables/effects.sexp is a complete table.
bool add_effects_content(TestDisc& disc, DiscRandom& random);
