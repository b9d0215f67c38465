#pragma once

#include "make_test_disc/disc_random.h"
#include "make_test_disc/test_disc.h"

// The event section and in it one minimal conversation per talk state: a text command, the
// end command and the text, at the addresses the executable keeps them.
bool add_scripts_content(TestDisc& disc, DiscRandom& random);
