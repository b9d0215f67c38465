#include <gtest/gtest.h>

#include <cstdint>

#include "battle/effects/fx_random.h"

namespace {

// The state before the one given: the recurrence run backwards (214013 is odd, so it has an
// inverse modulo 2^32, found by Newton's iteration).
std::uint32_t fx_random_state_before(std::uint32_t next)
{
    const std::uint32_t a = 214013u;
    std::uint32_t inverse = a;
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - a * inverse;
    return (next - 2531011u) * inverse;
}

// A stream whose next draw is r.
FxRandom fx_random_drawing(std::int32_t r)
{
    return FxRandom{fx_random_state_before(std::uint32_t(r) << 16)};
}

TEST(FxRandom, FromStateZero)
{
    FxRandom stream{0};
    EXPECT_EQ(fx_rand(stream), 38);
    EXPECT_EQ(stream.state, 2531011u);
    EXPECT_EQ(fx_rand(stream), 7719);
    EXPECT_EQ(FxRandom{}.state, 1u);
}

TEST(FxRandom, DrawsAreBitsSixteenToThirty)
{
    for (const std::int32_t r : {0, 1, 12345, 32767}) {
        FxRandom stream = fx_random_drawing(r);
        EXPECT_EQ(fx_rand(stream), r);
        // Bit 31 of the state is not part of the draw.
        FxRandom high{fx_random_state_before((std::uint32_t(r) << 16) | 0x8000ffffu)};
        EXPECT_EQ(fx_rand(high), r);
    }
}

TEST(FxRandom, BetweenReachesBothEnds)
{
    struct Case {
        std::int32_t r;
        float lo, hi, want;
    };
    const Case cases[] = {
        {0, -1.0f, 1.0f, -1.0f},
        {32767, -1.0f, 1.0f, 1.0f},
        {32767, 0.0f, 10.0f, 10.0f},
        {16384, 2.0f, 4.0f, float(16384.0f * 3.0518509e-05f * 2.0f + 2.0f)},
        // hi below lo: the larger of lo and f, or hi when f is above it.
        {0, 1.0f, -1.0f, -1.0f},
        {32767, 1.0f, -1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        FxRandom stream = fx_random_drawing(c.r);
        const std::uint32_t before = stream.state;
        EXPECT_EQ(fx_rand_between(stream, c.lo, c.hi), c.want) << c.r << " " << c.lo << " " << c.hi;
        FxRandom once{before};
        fx_rand(once);
        EXPECT_EQ(stream.state, once.state) << "one draw";
    }
}

TEST(FxRandom, FloatStaysBelowX)
{
    FxRandom top = fx_random_drawing(32767);
    EXPECT_EQ(fx_rand_float(top, 1.0f), 0.999969482421875f);
    FxRandom zero = fx_random_drawing(0);
    EXPECT_EQ(fx_rand_float(zero, 5.0f), 0.0f);
    FxRandom half = fx_random_drawing(16384);
    EXPECT_EQ(fx_rand_float(half, 3.0f), 1.5f);
}

} // namespace
