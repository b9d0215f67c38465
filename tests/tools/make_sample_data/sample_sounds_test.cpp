#include "make_sample_data/sample_sounds.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct LevelCase {
    std::vector<std::int16_t> samples;
    const char* clause;
};

TEST(SampleSounds, LevelClauses)
{
    const LevelCase cases[] = {
        {{}, "(silent)"},
        {{0, 0, 0}, "(silent)"},
        {{-32768}, "(peak-db 0.00) (rms-db 0.00) (clipped 1)"},
        {{32767}, "(peak-db -0.00) (rms-db -0.00) (clipped 1)"},
        {{32766, 0}, "(peak-db -0.00) (rms-db -3.01)"},
        {{16384}, "(peak-db -6.02) (rms-db -6.02)"},
        {{1}, "(peak-db -90.31) (rms-db -90.31)"},
        // Stereo counts samples, not frames; a clipped sample in one channel counts once.
        {{32767, -32768, 32767, -32768}, "(peak-db 0.00) (rms-db -0.00) (clipped 4)"},
    };
    for (const LevelCase& c : cases) {
        EXPECT_EQ(level_clause(c.samples), c.clause) << c.samples.size();
    }
}

} // namespace
