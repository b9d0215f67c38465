/*
 * Plays short scripts against the sprite, mark, trail and debris pools of an effects state and
 * compares the slots they leave. Each script in the table gets its own freshly reset state, so it
 * can name slots from 0 up without caring what ran before it. The scripts start things, step them
 * with the update calls and read the pool arrays directly between steps. Two further tests give
 * the pools extreme sprite kinds and marks whose normal is straight up or down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "battle/effects/fx_debris.h"
#include "battle/effects/fx_marks.h"
#include "battle/effects/fx_random.h"
#include "battle/effects/fx_reset.h"
#include "battle/effects/fx_sprites.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/fx_trails.h"

namespace {

// Sprite kinds 0 (fade), 1 (drift), 2 (pulse) and 3 (no behaviour) of the fixtures.
std::unique_ptr<FxState> fx_pools_state(int frames0, int frames1, int frames3, int step3)
{
    std::unique_ptr<FxState> fx = effects_state_create();
    // Seed 0 puts the state's own stream at 0, the value the case of unknown kinds expects to find
    // unchanged.
    fx_reset(*fx, 0, 0);
    fx->tables.sprite_kinds = {SpriteKind{100, frames0, 1}, SpriteKind{200, frames1, 1},
                               SpriteKind{300, 1000, 1}, SpriteKind{400, frames3, step3}};
    return fx;
}

int fx_pools_active_sprites(const FxState& fx)
{
    int n = 0;
    for (const FxSprite& s : fx.sprites)
        n += s.active ? 1 : 0;
    return n;
}

void fx_pools_expect_column(const Mat4& m, int column, float x, float y, float z)
{
    EXPECT_NEAR(m[std::size_t(4 * column)], x, 1e-6f) << column;
    EXPECT_NEAR(m[std::size_t(4 * column + 1)], y, 1e-6f) << column;
    EXPECT_NEAR(m[std::size_t(4 * column + 2)], z, 1e-6f) << column;
}

struct FxPoolsCase {
    const char* name;
    std::function<void(FxState&)> run;
};

const FxPoolsCase kFxPoolsCases[] = {
    {"a kind of 10 frames and step 3 draws frames 0, 3, 6, 9 and ends after its fourth update",
     [](FxState& fx) {
         fx_sprite_start(fx, 3, {1, 2, 3}, 1.0f);
         const int drawn[] = {0, 3, 6, 9};
         for (int u = 0; u < 4; ++u) {
             // A failed ASSERT returns from this lambda alone, so the later cases of the table
             // still run.
             ASSERT_TRUE(fx.sprites[0].active) << u;
             fx_sprites_update(fx);
             EXPECT_TRUE(fx.sprites[0].visible) << u;
             EXPECT_EQ(fx.sprites[0].previous_age, drawn[u]) << u;
         }
         // The age after the fourth update is 9 + 3 = 12, past the 10 frames. The slot is free at
         // once but stays visible, since frame 9 has still to be drawn; the next update hides it.
         EXPECT_FALSE(fx.sprites[0].active);
         fx_sprites_update(fx);
         EXPECT_FALSE(fx.sprites[0].visible);
     }},
    {"a fading sprite of 20 frames: 255 to age 5, 238 at 6, 17 less a frame down to 17",
     [](FxState& fx) {
         fx_sprite_start(fx, 0, {}, 1.0f);
         for (int age = 0; age < 20; ++age) {
             fx_sprites_update(fx);
             // The ramp meets the flat part without a jump: 17 * (20 - 5) is 255 at age 5, 17 * 14
             // is 238 at age 6, and the last frame, age 19, has 17.
             const std::uint32_t alpha = age <= 5 ? 255u : std::uint32_t(17 * (20 - age));
             EXPECT_EQ(fx.sprites[0].colour, (alpha << 24) | 0xFFFFFFu) << age;
         }
         EXPECT_FALSE(fx.sprites[0].active);
     }},
    {"a drifting sprite moves by its own stream's draws, growing, and fades from 0x70",
     [](FxState& fx) {
         fx_sprite_start(fx, 1, {5, 0, 0}, 1.0f);
         // Copied before the first update, so this stream replays the very draws the sprite is
         // about to make.
         FxRandom own{fx.sprites[0].seed};
         // A draw of 0 gives -0.06 and the top draw 32767 gives 0.06, so the drift has no
         // preferred side.
         const auto offset = [&own] { return float(fx_rand(own)) / 32767.0f * 0.12f - 0.06f; };
         // The initialisers of one declaration run from left to right, which fixes the order of
         // the draws: x then z for the first update, x then z for the second.
         const float dx1 = offset(), dz1 = offset(), dx2 = offset(), dz2 = offset();
         fx_sprites_update(fx); // age 0: scale 1
         EXPECT_EQ(fx.sprites[0].colour, 0x70FFFFFFu);
         fx_sprites_update(fx); // age 1 of 8: scale 1 + 1/16, alpha 0x70 - 14
         const float s = 1.0f + 1.0f / 16.0f;
         const Mat4& m = fx.sprites[0].matrix;
         EXPECT_NEAR(m[12], 5.0f + dx1 + dx2, 1e-5f);
         // The rise takes no draw: it is 0.12 an update, twice.
         EXPECT_NEAR(m[13], 0.24f, 1e-5f);
         EXPECT_NEAR(m[14], dz1 + dz2, 1e-5f);
         EXPECT_NEAR(m[0], s, 1e-6f);
         // The alpha falls by 0x70 / 8, which is 112 / 8 = 14, for each frame of age.
         EXPECT_EQ(fx.sprites[0].colour, std::uint32_t(0x70 - 14) << 24 | 0xFFFFFFu);
         // The previous matrix is the one of the update before, so it holds the first x offset and
         // not yet the second.
         EXPECT_FLOAT_EQ(fx.sprites[0].previous_matrix[12], 5.0f + dx1);
     }},
    {"three pulsing sprites move the shared phase by 0.6 an update and blink",
     [](FxState& fx) {
         for (int i = 0; i < 3; ++i)
             fx_sprite_start(fx, 2, {}, 1.0f);
         fx_sprites_update(fx);
         EXPECT_NEAR(fx.sprite_spin, 0.6f, 1e-6f);
         EXPECT_EQ(fx.sprites[0].colour, 0x7FFFFFFFu);
         // Each sprite moves the phase on by 0.2 as it is updated, so the second one sees 0.2
         // after the first. The result therefore depends on the order of the slots.
         EXPECT_FLOAT_EQ(fx.sprites[1].scale, std::sin(0.2f) * 0.5f + 1.0f);
         fx_sprites_update(fx);
         EXPECT_NEAR(fx.sprite_spin, 1.2f, 1e-6f);
         EXPECT_EQ(fx.sprites[0].colour, 0xFFFFFFFFu);
     }},
    {"a full pool of 128 sprites refuses the 129th; a kind the tables lack starts nothing",
     [](FxState& fx) {
         fx_sprite_start(fx, -1, {}, 1.0f);
         fx_sprite_start(fx, 4, {}, 1.0f);
         EXPECT_EQ(fx_pools_active_sprites(fx), 0);
         // A refused start must not draw from the state's stream, or an unknown kind would change
         // the seeds of the sprites started after it.
         EXPECT_EQ(fx.random.state, 0u);
         for (int i = 0; i < 129; ++i)
             fx_sprite_start(fx, 3, {}, 1.0f);
         EXPECT_EQ(fx_pools_active_sprites(fx), 128);
     }},
    {"the 101st mark overwrites the first and the count stays 100",
     [](FxState& fx) {
         // The x of a mark is its number, so a slot tells which add wrote it: slot 0 ends with
         // 100, and slot 1 still has 1.
         for (int i = 0; i < 101; ++i)
             fx_mark_add(fx, i == 100 ? 7 : 0, {0, 0, 1}, {float(i), 0, 0}, 1.0f);
         EXPECT_EQ(fx.mark_count, 100);
         EXPECT_EQ(fx.mark_next, 1);
         EXPECT_EQ(fx.marks[0].kind, 7);
         EXPECT_EQ(fx.marks[0].matrix[12], 100.0f);
         EXPECT_EQ(fx.marks[1].matrix[12], 1.0f);
     }},
    {"the mark spin goes 0, 1, ..., 6, then 7 - 2 pi",
     [](FxState& fx) {
         for (int i = 0; i < 7; ++i) {
             EXPECT_FLOAT_EQ(fx.mark_angle, float(i));
             fx_mark_add(fx, 0, {0, 0, 1}, {}, 1.0f);
         }
         // The angle wraps once it passes a full turn: 7 is above 6.283, which leaves about 0.717.
         EXPECT_NEAR(fx.mark_angle, 7.0 - 2.0 * std::numbers::pi, 1e-5);
     }},
    {"a mark lies across the surface, z along -normal, spun before it is sized",
     [](FxState& fx) {
         fx_mark_add(fx, 0, {0, 0, 1}, {1, 2, 3}, 0.25f);
         const Mat4& first = fx.marks[0].matrix;
         // The first mark has spin 0, so the columns show the bare frame: x is reversed along with
         // z, which keeps the frame right-handed, and each column has the length 0.25.
         fx_pools_expect_column(first, 0, -0.25f, 0, 0);
         fx_pools_expect_column(first, 1, 0, 0.25f, 0);
         fx_pools_expect_column(first, 2, 0, 0, -0.25f);
         fx_pools_expect_column(first, 3, 1, 2, 3);
         fx_mark_add(fx, 0, {0, 0, 1}, {}, 0.25f); // spin 1 radian
         const float c = std::cos(1.0f) * 0.25f, s = std::sin(1.0f) * 0.25f;
         // Spinning turns the x and y columns in their own plane: both keep the length 0.25, since
         // c and s come from the same angle, and z would be untouched.
         fx_pools_expect_column(fx.marks[1].matrix, 0, -c, s, 0);
         fx_pools_expect_column(fx.marks[1].matrix, 1, s, c, 0);
     }},
    {"a trail pushed with hold 0 puts the new position in all 33 points",
     [](FxState& fx) {
         const std::int32_t t = fx_trail_start(fx, {1, 1, 1}, 0, 4);
         ASSERT_EQ(t, 0);
         fx_trail_push(fx, t, {2, 0, 0});
         for (const Vec3f& p : fx.trails[0].points)
             EXPECT_EQ(p, (Vec3f{2, 0, 0}));
         // The head from before the push is kept apart, because with hold 0 no point of the trail
         // still has it.
         EXPECT_EQ(fx.trails[0].previous_head, (Vec3f{1, 1, 1}));
     }},
    {"a trail with hold 32 moves only its head; the rest shift back by one",
     [](FxState& fx) {
         const std::int32_t t = fx_trail_start(fx, {0, 0, 0}, 32, -1);
         for (int i = 1; i <= 40; ++i)
             fx_trail_push(fx, t, {float(i), 0, 0});
         const FxTrail& trail = fx.trails[0];
         EXPECT_EQ(trail.count, 33);
         // After 40 pushes the head has x 40 and point 32 has x 8; the older positions have
         // dropped off the end.
         for (int k = 0; k < FxTrail::kPoints; ++k)
             EXPECT_EQ(trail.points[k].x, float(40 - k)) << k;
         EXPECT_EQ(trail.style, 0);
         EXPECT_EQ(trail.colour, -1);
         EXPECT_EQ(trail.params[2], 255.0f);
     }},
    {"a negative hold fills all 33 points and no further; a larger one fills none",
     [](FxState& fx) {
         // The hold is clamped to 0..33. A push writes the new position into 33 - hold points at
         // the tail end of the shift: 33 for hold 0, one for hold 32 and none for hold 33.
         const std::int32_t a = fx_trail_start(fx, {0, 0, 0}, -1000, -1);
         const std::int32_t b = fx_trail_start(fx, {0, 0, 0}, 40, -1);
         fx_trail_push(fx, a, {9, 9, 9});
         fx_trail_push(fx, b, {9, 9, 9});
         for (int k = 0; k < FxTrail::kPoints; ++k) {
             EXPECT_EQ(fx.trails[a].points[k], (Vec3f{9, 9, 9})) << k;
             EXPECT_EQ(fx.trails[b].points[k], (Vec3f{})) << k;
         }
         EXPECT_EQ(fx.trails[a].hold, 0);
         EXPECT_EQ(fx.trails[b].hold, 33);
         // The trail after the two used ones must still have its reset values, which shows that
         // filling 33 points did not run on into the next slot.
         FxTrail untouched;
         untouched.colour = -1;
         untouched.hold = 32;
         untouched.owner = -1;
         EXPECT_EQ(fx.trails[b + 1], untouched);
     }},
    {"a styled push keeps the style value unless the style is 2; a plain push resets the look",
     [](FxState& fx) {
         const std::int32_t t = fx_trail_start(fx, {}, 32, -1);
         const float params[4] = {1, 2, 3, 4};
         fx_trail_push_styled(fx, t, {}, 0x11223344, 2, 77, params);
         // Style 1 replaces the colour, the style and the parameters, but its value 99 is dropped
         // and 77 from the style 2 push stays.
         fx_trail_push_styled(fx, t, {}, 0x55, 1, 99, params);
         EXPECT_EQ(fx.trails[0].style, 1);
         EXPECT_EQ(fx.trails[0].style_value, 77);
         EXPECT_EQ(fx.trails[0].colour, 0x55);
         EXPECT_EQ(fx.trails[0].params[3], 4.0f);
         EXPECT_EQ(fx.trails[0].count, 2);
         fx_trail_push(fx, t, {});
         EXPECT_EQ(fx.trails[0].style, 0);
         EXPECT_EQ(fx.trails[0].params[0], 0.1f);
         EXPECT_EQ(fx.trails[0].style_value, 77);
     }},
    {"a trail finished at update u is freed at u + 31 and loses its owner",
     [](FxState& fx) {
         const std::int32_t t = fx_trail_start(fx, {}, 32, 5);
         fx_trail_finish(fx, t);
         for (int u = 1; u <= 30; ++u) {
             // Updates 1 to 30 leave the trail in place, giving it time to fade, and the 31st
             // frees the slot.
             fx_trails_age(fx);
             EXPECT_TRUE(fx.trails[0].active) << u;
         }
         fx_trails_age(fx);
         EXPECT_FALSE(fx.trails[0].active);
         EXPECT_EQ(fx.trails[0].owner, -1);
         EXPECT_EQ(fx_trail_start(fx, {}, 32, 1), 0); // free again
     }},
    {"trail operations on index 50 or -1 change nothing; 51 starts find no trail",
     [](FxState& fx) {
         const float params[4] = {};
         // 50 is the first index past the pool, while the negative ones would reach memory in
         // front of it.
         for (const std::int32_t bad : {50, -1, INT32_MIN}) {
             fx_trail_push(fx, bad, {1, 1, 1});
             fx_trail_push_styled(fx, bad, {1, 1, 1}, 0, 2, 3, params);
             fx_trail_finish(fx, bad);
         }
         for (int i = 0; i < FxState::kTrails; ++i) {
             // The count is read before the trail is started, so it shows that none of the calls
             // with a bad index reached this slot.
             EXPECT_EQ(fx.trails[i].count, 0);
             EXPECT_EQ(fx_trail_start(fx, {}, 32, i), i);
         }
         EXPECT_EQ(fx_trail_start(fx, {}, 32, 50), -1);
     }},
    {"a piece with life 1 moves once more by two steps and ends free; free pieces stay",
     [](FxState& fx) {
         FxShell& piece = fx.debris[3];
         piece.life = 1.0f;
         piece.velocity = {0.5f, 1.0f, -0.25f};
         piece.matrix[12] = 10.0f;
         // This piece has a velocity but no life, so the update must leave it where it is.
         fx.debris[4].velocity = {1, 1, 1};
         debris_update(fx);
         EXPECT_EQ(piece.previous_position, (Vec3f{10, 0, 0}));
         // The move is two steps of velocity: 10 + 2 * 0.5 = 11 in x and 2 * 1 = 2 in y. Gravity
         // comes off the velocity after the move, or y would fall short of 2.
         EXPECT_EQ(piece.matrix[12], 11.0f);
         EXPECT_EQ(piece.matrix[13], 2.0f);
         EXPECT_EQ(piece.matrix[14], -0.5f);
         EXPECT_FLOAT_EQ(piece.velocity.y, 1.0f - 0.010888889f);
         EXPECT_EQ(piece.life, 0.0f);
         // The life is now 0, so a second update must not move the piece although it still has a
         // velocity.
         debris_update(fx);
         EXPECT_EQ(piece.matrix[12], 11.0f);
         EXPECT_EQ(fx.debris[4].matrix[12], 0.0f);
     }},
};

TEST(FxPools, SpritesMarksTrailsAndDebris)
{
    for (const FxPoolsCase& c : kFxPoolsCases) {
        SCOPED_TRACE(c.name);
        // The cases count on these numbers: 20 frames for the fade, 8 for the drift, and 10 in
        // steps of 3 for the kind without behaviour.
        std::unique_ptr<FxState> fx = fx_pools_state(20, 8, 10, 3);
        c.run(*fx);
    }
}

TEST(FxPools, HostileSpriteKindsEndWithoutAFault)
{
    // Kinds 0 and 1 have no frames at all, and kind 3 has -5 with a step of INT32_MAX, which would
    // overflow a signed int if it were added to an age above 0.
    std::unique_ptr<FxState> fx = fx_pools_state(0, 0, -5, INT32_MAX);
    // Kind 2 is left out, because its 1000 frames would keep it active past the two updates and
    // spoil the count of 0.
    for (const int kind : {0, 1, 3})
        fx_sprite_start(*fx, kind, {}, 1.0f);
    fx_sprites_update(*fx);
    fx_sprites_update(*fx);
    EXPECT_EQ(fx_pools_active_sprites(*fx), 0);
    // Slot 1 has the drifting kind, whose fade divides by the life; with a life of 0 it must keep
    // its starting alpha.
    EXPECT_EQ(fx->sprites[1].colour >> 24, 0x70u); // no number of a zero life
}

} // namespace

// A hit on level ground or a ceiling has its normal along the up axis: the mark still gets
// two unit sides at right angles to each other and to the normal.
TEST(FxPools, MarksOnLevelGroundKeepTheirSides)
{
    // Both signs are tried, because a side made by crossing the normal with the up axis has length
    // 0 for either.
    for (const float up : {1.0f, -1.0f}) {
        std::unique_ptr<FxState> fx = effects_state_create();
        fx_reset(*fx, 0, 0);
        fx->mark_angle = 0.0f;
        fx_mark_add(*fx, 0, Vec3f{0.0f, up, 0.0f}, Vec3f{1.0f, 2.0f, 3.0f}, 1.0f);
        const Mat4& m = fx->marks[0].matrix;
        const float x[3] = {m[0], m[1], m[2]}, y[3] = {m[4], m[5], m[6]}, z[3] = {m[8], m[9], m[10]};
        const auto dot = [](const float* a, const float* b) {
            return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        };
        EXPECT_NEAR(dot(x, x), 1.0f, 1e-5f) << up;
        EXPECT_NEAR(dot(y, y), 1.0f, 1e-5f) << up;
        EXPECT_NEAR(dot(x, y), 0.0f, 1e-5f) << up;
        EXPECT_NEAR(dot(x, z), 0.0f, 1e-5f) << up;
        EXPECT_NEAR(dot(y, z), 0.0f, 1e-5f) << up;
        // The z column runs against the normal, so its sign changes with up and the check takes
        // its size alone.
        EXPECT_NEAR(std::fabs(z[1]), 1.0f, 1e-5f) << up;
        EXPECT_EQ(m[12], 1.0f);
        EXPECT_EQ(m[14], 3.0f);
    }
}
