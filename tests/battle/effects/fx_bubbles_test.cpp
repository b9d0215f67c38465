/*
 * Checks how a fighter's shield bubble fades, how the phases shared by the bubbles move, and what
 * reaches the draw list. The tests build a small world and a fresh FxState, run one update or
 * capture, and compare the fighter's own bubble entry with the shared counters. Capture fills in
 * placement, update fills in opacity and phases, and bubbles_draw then blends the captured
 * positions into draw items. World input is 16.16 fixed point, and z changes sign on its way into
 * FxState.
 */
#include "battle/effects/fx_bubbles.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

#include "battle/effects/fx_bubbles_draw.h"
#include "battle/effects/fx_pass_assets.h"
#include "battle/effects/fx_state.h"
#include "world/fighter/fighter_queries.h"
#include "world/support/world_builder.h"

namespace {

constexpr std::int32_t kBubbleOne = 65536;

// One fighter's inputs and the bubble expected after a single update. A step up adds 0.015 and
// stops at 0.3; a step down takes 0.03 and stops at 0, so 0.29 becomes 0.3, and 0.02 becomes 0 and
// hidden. Rising needs a shield above 10 and some durability, unless dev is set. A hidden row
// whose opacity is unchanged was passed over, not faded.
struct BubbleCase {
    const char* name;
    bool present;
    std::int32_t seat;
    std::uint32_t ai_word;
    std::int32_t entry_kind;
    std::int32_t shield; // 16.16
    std::int32_t durability;
    bool dev;
    float opacity_before;
    float opacity_after;
    bool shown;
};

TEST(ShieldBubbles, OpacityRule)
{
    const BubbleCase cases[] = {
        {"fades in", true, 0, 0, 0, 11 * kBubbleOne, 5, false, 0.0f, 0.015f, true},
        {"clamped at 0.3", true, 0, 0, 0, 11 * kBubbleOne, 5, false, 0.29f, 0.3f, true},
        {"shield of exactly 10", true, 0, 0, 0, 10 * kBubbleOne, 5, false, 0.1f, 0.07f, true},
        {"durability gone", true, 0, 0, 0, 11 * kBubbleOne, 0, false, 0.3f, 0.27f, true},
        {"faded out", true, 0, 0, 0, 0, 5, false, 0.02f, 0.0f, false},
        {"the developer switch", true, 0, 0, 0, 0, 5, true, 0.0f, 0.015f, true},
        {"absent", false, 0, 0, 0, 11 * kBubbleOne, 5, false, 0.2f, 0.2f, false},
        {"pilot word set, seated", true, 1, 7, 0, 11 * kBubbleOne, 5, false, 0.2f, 0.2f, false},
        {"pilot word set, computer, fixed opponent", true, -1, 7, 2, 11 * kBubbleOne, 5, false, 0.2f, 0.2f,
         false},
        {"pilot word set, computer", true, -1, 7, 1, 11 * kBubbleOne, 5, false, 0.2f, 0.215f, true},
    };
    for (const BubbleCase& c : cases) {
        SCOPED_TRACE(c.name);
        WorldBuilder builder;
        FighterSlot& f = builder.fighter(4, c.seat, {});
        f.index = 4;
        f.in_use = c.present ? 1 : 0;
        f.combat.shield_fraction = c.shield;
        f.combat.durability = c.durability;
        std::unique_ptr<World> world = builder.build();
        // The AI word and entry kind belong to the built world, so they are set after build(). In
        // these rows a nonzero word hides a seated fighter and an unseated one of entry kind 2,
        // but not one of kind 1.
        world->ai[4].flags = c.ai_word;
        battle_slot_entry(*world, 4)->ticket.kind = c.entry_kind;
        std::unique_ptr<FxState> fx = effects_state_create();
        fx->bubbles[4].opacity = c.opacity_before;
        fx->bubble_phase = 1.5f;
        bubbles_update_switched(*fx, *world, c.dev);
        EXPECT_FLOAT_EQ(fx->bubbles[4].opacity, c.opacity_after);
        EXPECT_EQ(fx->bubbles[4].shown, c.shown);
        // A shown bubble takes the shared phase as it stood before this update, and the shared
        // value then moves on by 0.02. With nothing shown it stays at 1.5.
        EXPECT_EQ(fx->bubbles[4].phase, c.shown ? 1.5f : 0.0f);
        EXPECT_FLOAT_EQ(fx->bubble_phase, c.shown ? 1.52f : 1.5f);
    }
}

TEST(ShieldBubbles, SharedPhasesWrap)
{
    struct PhaseCase {
        float phase, scroll, wave;
        float phase_after, scroll_after, wave_after;
    };
    // One update adds 0.02 to the phase and takes 0.01 from the scroll and 0.03 from the wave. Row
    // two wraps all three: 6.29 loses a full turn, -0.005 gains 1, and a wave of -1.01 restarts at
    // 1. Row three stops just short, with -1.0 still allowed.
    const PhaseCase cases[] = {
        {1.0f, 0.5f, 0.5f, 1.02f, 0.49f, 0.47f},
        {6.27f, 0.005f, -0.98f, 6.29f - 6.2831855f, 0.995f, 1.0f},
        {6.26f, 0.0f, -0.97f, 6.28f, 0.99f, -1.0f},
    };
    for (const PhaseCase& c : cases) {
        WorldBuilder builder;
        FighterSlot& f = builder.fighter(0, 0, {});
        f.combat.shield_fraction = 11 * kBubbleOne;
        f.combat.durability = 1;
        std::unique_ptr<World> world = builder.build();
        std::unique_ptr<FxState> fx = effects_state_create();
        fx->bubble_phase = c.phase;
        fx->bubble_scroll = c.scroll;
        fx->bubble_wave = c.wave;
        bubbles_update_switched(*fx, *world, false);
        EXPECT_NEAR(fx->bubble_phase, c.phase_after, 1e-5f);
        EXPECT_NEAR(fx->bubble_scroll, c.scroll_after, 1e-5f);
        EXPECT_NEAR(fx->bubble_wave, c.wave_after, 1e-5f);
        EXPECT_EQ(fx->bubbles[0].wave, c.wave);
    }
    // Without a fight nothing moves.
    WorldBuilder builder;
    builder.fighter(0, 0, {}).combat.shield_fraction = 11 * kBubbleOne;
    std::unique_ptr<World> orbit = builder.without_fight().build();
    std::unique_ptr<FxState> fx = effects_state_create();
    bubbles_update(*fx, *orbit);
    EXPECT_EQ(fx->bubbles[0].opacity, 0.0f);
    EXPECT_EQ(fx->bubble_phase, 0.0f);
}

TEST(ShieldBubbles, CaptureAndDraw)
{
    WorldBuilder builder;
    FighterSlot& f = builder.fighter(2, -1, {});
    f.combat.lock_point[0] = kBubbleOne;
    f.combat.lock_point[1] = 2 * kBubbleOne;
    f.combat.lock_point[2] = 3 * kBubbleOne;
    f.heading = 0x40000000u;
    f.leg_radius = kBubbleOne / 2;
    std::unique_ptr<World> world = builder.build();
    std::unique_ptr<FxState> fx = effects_state_create();
    fx->bubbles[2].position = {5, 5, 5};
    fx->bubbles[3].position = {1, 1, 1};
    bubbles_capture(*fx, *world);
    const FxBubble& b = fx->bubbles[2];
    EXPECT_EQ(b.prev_position, (Vec3f{5, 5, 5}));
    EXPECT_EQ(b.position, (Vec3f{1, 2, -3}));
    // A quarter turn is 102944 in 16.16 radians; it is negated, as z is.
    EXPECT_FLOAT_EQ(b.heading, -(102944.0f / 65536.0f));
    EXPECT_FLOAT_EQ(b.size, 1.6f);
    // Fighter 3 was never built, so capture clears its old position.
    EXPECT_EQ(fx->bubbles[3].position, Vec3f{});

    fx_pass_test::pass_assets(fx->assets, {1051});
    fx->bubbles[2].shown = true;
    fx->bubbles[2].opacity = 0.25f;
    fx->bubbles[2].scroll = 0.5f;
    fx->bubbles[2].wave = -0.75f;
    fx->bubbles[2].phase = -fx->bubbles[2].heading; // no turn left
    std::vector<DrawItem> items;
    bubbles_draw(*fx, kMat4Identity, items, 0.25f);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].bucket, 9);
    EXPECT_EQ(items[0].draw_flags, 0x100020u);
    EXPECT_EQ(std::uint32_t(items[0].tint), 0x64FFFFFFu);
    EXPECT_FLOAT_EQ(items[0].world[0], 1.6f);
    EXPECT_FLOAT_EQ(items[0].world[12], 4.0f);  // 5 + (1 - 5) / 4
    EXPECT_FLOAT_EQ(items[0].world[14], -3.0f); // -(5 + (-3 - 5) / 4), mirrored
    EXPECT_EQ(items[0].effect_params[0], std::bit_cast<std::uint32_t>(0.25f));
    EXPECT_EQ(items[0].effect_params[1], std::bit_cast<std::uint32_t>(0.5f));
    EXPECT_EQ(items[0].effect_params[2], std::bit_cast<std::uint32_t>(-0.75f));
}

} // namespace
