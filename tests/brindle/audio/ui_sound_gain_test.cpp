/*
 * Runs a table through ui_sound_gain, which limits the volume and both gains one by one before
 * multiplying.
 */
#include <gtest/gtest.h>

#include "brindle/audio/ui_sounds.h"

namespace {

struct GainCase {
    std::int32_t volume;
    float master;
    float sfx;
    float gain;
};

TEST(UiSoundGain, VolumeAndGainsAreClampedThenMultiplied)
{
    // For {96, 2, 2} the gains drop to 1, giving 96 / 128 = 0.75, not 3. A negative volume counts
    // as full.
    const GainCase cases[] = {
        {128, 1.0f, 1.0f, 1.0f},   {64, 0.5f, 1.0f, 0.25f},  {-1, 1.0f, 1.0f, 1.0f},
        {200, 1.0f, 1.0f, 1.0f},   {0, 1.0f, 1.0f, 0.0f},    {128, 1.5f, 1.0f, 1.0f},
        {128, -0.2f, 1.0f, 0.0f},  {128, 1.0f, -3.0f, 0.0f}, {32, 1.0f, 0.5f, 0.125f},
        {-100, 0.5f, 0.5f, 0.25f}, {96, 2.0f, 2.0f, 0.75f},
    };
    for (const GainCase& c : cases)
        EXPECT_FLOAT_EQ(ui_sound_gain(c.volume, c.master, c.sfx), c.gain)
            << "volume " << c.volume << " master " << c.master << " sfx " << c.sfx;
}

} // namespace
