/*
 * Checks that lamps fill a ring of FxState slots in which a new lamp replaces the oldest once the
 * ring is full.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/effects/fx_lamps.h"
#include "battle/effects/fx_state.h"
#include "battle/scene/scene_services.h"

namespace {

TEST(FxLamps, TheSeventhTakesTheFirstSlot)
{
    const std::unique_ptr<FxState> fx = effects_state_create();
    for (int k = 0; k < 7; ++k)
        fx_lamp_add(*fx, Vec3f{float(k), 2.0f, -3.0f}, 0xff000000u + std::uint32_t(k), 0.5f + float(k));
    // Lamp 6 wraps to slot 0 and the next index moves on to 1, while slots 1 to 5 keep lamps 1 to
    // 5.
    EXPECT_EQ(fx->lamp_next, 1);
    EXPECT_EQ(fx->lamps[0].position, (Vec3f{6.0f, 2.0f, -3.0f}));
    EXPECT_EQ(fx->lamps[0].colour, 0xff000006u);
    EXPECT_EQ(fx->lamps[0].radius, 6.5f);
    EXPECT_TRUE(fx->lamps[0].on);
    for (int k = 1; k < FxState::kLamps; ++k) {
        EXPECT_EQ(fx->lamps[k].position.x, float(k)) << k;
        EXPECT_EQ(fx->lamps[k].colour, 0xff000000u + std::uint32_t(k)) << k;
        EXPECT_TRUE(fx->lamps[k].on) << k;
    }
}

} // namespace
