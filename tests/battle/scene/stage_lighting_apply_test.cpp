/*
 * Checks how stage_lighting_apply turns one row of a stage's lighting table into the values of a
 * frame, and how the fighter warp reads its strength and state from draw records. The selector
 * picks the row with its low three bits, and the frame counter drives the fog flicker and the
 * depth of field. Results go into two outputs, FrameLighting for the lights and FrameSettings for
 * fog, gamma, tint and screen effects.
 */
#include "battle/scene/stage_lighting_apply.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "battle/scene/fighter_warp.h"

namespace {

StageLighting apply_test_table()
{
    StageLighting t;
    t.point_light_position[0] = 3.0f;
    t.point_light_colour = 0x123456;
    t.point_light_range = 9.0f;
    // All rows start out the same, so a result differs between selectors only through the selector
    // itself or a row that a test has changed.
    for (LightingRecord& r : t.lighting) {
        r.fog_kind = 1;
        r.fog_colour = 0xFF8040;
        r.fog_start = 5.0f;
        r.fog_end = 200.0f;
        r.fog_density = 0.5f;
        r.light_direction[0] = 0.0f;
        // (0, -3, 4) has length 5, so the normalised direction comes out as (0, -0.6, 0.8).
        r.light_direction[1] = -3.0f;
        r.light_direction[2] = 4.0f;
        r.light_colour = 0xFF8000;
        r.diffuse = 0.5f;
        r.ambient = 0.25f;
        r.tint[0] = 128;
        r.tint[1] = 64;
        r.tint[2] = 32;
        r.tint[3] = 16;
        // Only ramp 1 gets its own limits; the other ramps keep the record's defaults.
        r.gamma_low[1] = 16;
        r.gamma_high[1] = 235;
        r.dof_level = 80.0f;
        r.shadow_colour = 0x404040;
        r.heat_wave = true;
    }
    return t;
}

// The night flicker: r = |(30 - counter mod 30) / 15 - 1| on odd selectors only.
TEST(StageLightingApply, NightFogFlickersEveryThirtyFrames)
{
    struct Case {
        std::int32_t selector;
        std::int32_t counter;
        float red, green, end;
    };
    const Case cases[] = {
        {1, 15, 0.0f, 0.0f, 70.0f},
        {1, 45, 0.0f, 0.0f, 70.0f},
        {1, 0, 1.0f, 128.0f / 255.0f, 200.0f},
        {1, 30, 1.0f, 128.0f / 255.0f, 200.0f},
        // r = 7 / 15, just under it in float: bytes truncated (255 r = 118.99.. -> 118, 128 r -> 59).
        {3, 22, 118.0f / 255.0f, 59.0f / 255.0f, (200.0f - 70.0f) * (7.0f / 15.0f) + 70.0f},
        {2, 15, 1.0f, 128.0f / 255.0f, 200.0f},
        {0, 15, 1.0f, 128.0f / 255.0f, 200.0f},
        {1, -15, 0.0f, 0.0f, 70.0f},
    };
    const StageLighting t = apply_test_table();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector * 1000 + c.counter);
        FrameLighting lighting;
        FrameSettings settings;
        stage_lighting_apply(t, c.selector, c.counter, lighting, settings);
        // The remainder of a negative number is negative in C++, so 30 is added and the remainder
        // taken again: -15 becomes 15, the darkest point, where r = |15 / 15 - 1| = 0.
        const float r = std::fabs((30.0f - static_cast<float>(((c.counter % 30) + 30) % 30)) / 15.0f - 1.0f);
        const float flicker = (c.selector & 1) != 0 ? r : 1.0f;
        EXPECT_FLOAT_EQ(settings.fog_colour[0], std::trunc(255.0f * flicker) / 255.0f);
        EXPECT_FLOAT_EQ(settings.fog_colour[1], std::trunc(128.0f * flicker) / 255.0f);
        EXPECT_FLOAT_EQ(settings.fog_colour[0], c.red);
        EXPECT_FLOAT_EQ(settings.fog_colour[1], c.green);
        // The flicker also pulls in the end of the fog, from 200 at r = 1 to 70 at r = 0. At r =
        // 7/15 it is 130 * 7/15 + 70 = 130.67.
        EXPECT_FLOAT_EQ(settings.fog_end, c.end);
        EXPECT_EQ(settings.fog_colour[3], 1.0f);
        EXPECT_EQ(settings.fog_start, 5.0f);
        EXPECT_EQ(settings.fog_density, 0.5f);
        // The fog start and density do not flicker.
        EXPECT_EQ(lighting.row, c.selector & 7);
    }
}

TEST(StageLightingApply, FogModesByKind)
{
    // Pairs of fog kind and expected mode. Kinds 1 to 3 are reordered, not passed through, and the
    // unknown kinds 7 and -1 get the same mode as kind 1.
    const std::int32_t kinds[][2] = {{0, 0}, {1, 3}, {2, 1}, {3, 2}, {7, 3}, {-1, 3}};
    for (const auto& k : kinds) {
        StageLighting t = apply_test_table();
        t.lighting[4].fog_kind = k[0];
        FrameLighting lighting;
        FrameSettings settings;
        stage_lighting_apply(t, 4, 0, lighting, settings);
        EXPECT_EQ(settings.fog_mode, static_cast<float>(k[1])) << k[0];
    }
}

TEST(StageLightingApply, GammaRampsLightAndTint)
{
    const StageLighting t = apply_test_table();
    FrameLighting lighting;
    FrameSettings settings;
    stage_lighting_apply(t, 12, 3, lighting, settings); // 12 & 7 = row 4
    EXPECT_EQ(lighting.row, 4);
    EXPECT_EQ(lighting.record, &t.lighting[4]);
    EXPECT_EQ(lighting.table, &t);
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        // Values outside 16 to 235 go to the nearest end and those inside stay as they are, with
        // no stretching: 15 gives 0, 100 gives 100 and 236 gives 255.
        const int expected = i == 255 ? 255 : (i < 16 ? 0 : (i > 235 ? 255 : i));
        EXPECT_EQ(settings.gamma_ramps[1][i], expected);
        EXPECT_EQ(settings.gamma_ramps[0][i], i) << "low 0, high 255";
    }
    EXPECT_FLOAT_EQ(lighting.direction[1], -0.6f);
    EXPECT_FLOAT_EQ(lighting.direction[2], 0.8f);
    EXPECT_FLOAT_EQ(lighting.diffuse[0], 0.5f);
    // Each colour byte is scaled to 0..1 and multiplied by the strength: 0.5 * 128 / 255 = 0.251.
    // The fourth value is not a product, being 0 for diffuse and 1 for ambient.
    EXPECT_FLOAT_EQ(lighting.diffuse[1], 0.5f * 128.0f / 255.0f);
    EXPECT_EQ(lighting.diffuse[2], 0.0f);
    EXPECT_EQ(lighting.diffuse[3], 0.0f);
    EXPECT_FLOAT_EQ(lighting.ambient[0], 0.25f);
    EXPECT_EQ(lighting.ambient[3], 1.0f);
    // The table has one point light, and it is copied into each slot of the frame.
    for (const FrameLighting::PointLight& p : lighting.point_lights) {
        EXPECT_EQ(p.position[0], 3.0f);
        EXPECT_EQ(p.colour, 0x123456u);
        EXPECT_EQ(p.range, 9.0f);
    }
    // The four tint values fill the bytes from the top down: 128, 64, 32 and 16 are 0x80, 0x40,
    // 0x20 and 0x10.
    EXPECT_EQ(settings.tint, 0x80402010u);
    EXPECT_EQ(settings.shadow_colour, 0x404040u);
    EXPECT_EQ(settings.shadow_on, 1);
    EXPECT_EQ(settings.heat_wave, 1);
    // u at counter 3 is |(|3 - 5| - 5)| / 5 = 0.6.
    EXPECT_FLOAT_EQ(settings.depth_of_field, (80.0f - 6.0f) * 0.0005f + 0.95f);
    EXPECT_FLOAT_EQ(settings.heat_wave_scale, 1.6f);
    EXPECT_FLOAT_EQ(settings.heat_wave_amount, 1.8f);
}

// The tint packs its four values on their bits: alpha above 127 and a blue beyond 255
// spill as the packed form does, without a signed overflow (the test build checks).
TEST(StageLightingApply, TintPacksOnBits)
{
    StageLighting t = apply_test_table();
    t.lighting[0].tint[0] = 255;
    t.lighting[0].tint[1] = 0x1FF;
    // Moved up eight bits, -1 sets every bit above the lowest byte. The parts are joined with OR,
    // so the overlapping bits of the other values change nothing; adding them would carry.
    t.lighting[0].tint[2] = -1;
    t.lighting[0].tint[3] = 0x100;
    FrameLighting lighting;
    FrameSettings settings;
    stage_lighting_apply(t, 0, 0, lighting, settings);
    EXPECT_EQ(settings.tint, 0xFFFFFF00u | 0x100u);
}

TEST(FighterWarp, StrengthOfTheFrame)
{
    FighterDrawRecord r[3];
    // With no usable record the strength falls back to 0.25, and a count of 0 does the same.
    EXPECT_EQ(warp_strength(r, 3), 0.25f) << "no valid value";
    r[0].present = 1;
    r[0].warp_strength = 0.4f;
    r[1].present = 1;
    // 1.5 is out of range, so this record is passed over and the 0.4 before it still counts.
    r[1].warp_strength = 1.5f;
    EXPECT_EQ(warp_strength(r, 3), 0.4f);
    r[2].warp_strength = 0.9f; // not present
    EXPECT_EQ(warp_strength(r, 3), 0.4f);
    r[2].present = 1;
    EXPECT_EQ(warp_strength(r, 3), 0.9f) << "the last valid one wins";
    EXPECT_EQ(warp_strength(r, 2), 0.4f) << "only the first count";
    EXPECT_EQ(warp_strength(r, 0), 0.25f);

    // Pairs of state and expected answer: 1 to 8 count as in the warp, with 0, 9 and -1 testing
    // just outside both ends.
    const std::int32_t states[][2] = {{0, 0}, {1, 1}, {8, 1}, {9, 0}, {-1, 0}};
    for (const auto& s : states) {
        FighterDrawRecord d;
        d.warp_state = s[0];
        EXPECT_EQ(fighter_in_warp(d), s[1] != 0) << s[0];
    }
}

} // namespace
