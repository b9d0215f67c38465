#pragma once

#include <cstdint>

#include "make_test_disc/disc_random.h"
#include "make_test_disc/test_disc.h"

// The menu pictures' texture set: its first slot; two 64 x 64 DXT1 pictures in container 0.
inline constexpr std::int32_t kTestDiscUiFirstSlot = 100;
// Registry rows that name its slots: the sprite ids the cook cuts its letters and digits from.
inline constexpr std::int32_t kTestDiscUiLetters = 1600; // to 1632, on the first picture
inline constexpr std::int32_t kTestDiscUiDigits = 3734;  // to 3756, on the second
inline constexpr int kTestDiscUiSprites = 33 + 23;

// The texture set, the registry rows and their sheet records, and the eight loose pictures
// of Media/systemdata the menu family converts.
bool add_ui_content(TestDisc& disc, DiscRandom& random);
