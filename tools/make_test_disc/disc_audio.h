#pragma once

#include "make_test_disc/disc_random.h"
#include "make_test_disc/test_disc.h"

// The eight stages' ambience entries, each one the reverb table knows, picked at random.
bool add_audio_content(TestDisc& disc, DiscRandom& random);
