/*
 * Checks build_resolve, which turns the slot numbers of a GarageBuild into the catalogue rows and
 * tunes of a ResolvedBuild. Slot numbers that lead nowhere become row -1 with tune 0, while colour
 * and sticker are copied as numbers within limits.
 */
#include "tables/resolved_build.h"

#include <gtest/gtest.h>

#include <array>

namespace {

std::array<OwnedPart, kOwnedPartSlotCount> test_slots()
{
    std::array<OwnedPart, kOwnedPartSlotCount> slots{};
    slots.fill(empty_owned_part());
    // Row and tune both follow from the slot number, so a result names its source: slot 254 gives
    // row 354 and tune 254 % 100 - 50 = 4.
    for (int i = 0; i < kOwnedPartSlotCount; ++i) {
        slots[size_t(i)] = OwnedPart{.garage = 0,
                                     .tune = int8_t(i % 100 - 50),
                                     .kind = int16_t(i % 8),
                                     .part = int16_t(i + 100),
                                     .name = {}};
    }
    return slots;
}

TEST(BuildResolve, CopiesRowsAndTunesOfOccupiedSlots)
{
    const auto slots = test_slots();
    GarageBuild build = empty_garage_build();
    build.body = 0;
    build.leg = 1;
    build.arm[0] = 2;
    build.arm[1] = -1;
    build.back[0] = 254;
    build.back[1] = 255;
    build.chip = 4;
    build.option = {5, -1, 300, 7, -1, -1, -1, -1, -1, 9};
    build.color = 12;
    build.sticker = 3;

    ResolvedBuild out;
    // Stale values from an earlier use; resolving must replace the body and clear the name glyphs.
    out.body = 42;
    out.name_glyphs = {1, -1};
    build_resolve(out, slots, build);
    EXPECT_TRUE(out.name_glyphs.empty());
    EXPECT_EQ(out.body, 100);
    EXPECT_EQ(out.body_tune, -50);
    EXPECT_EQ(out.leg, 101);
    EXPECT_EQ(out.leg_tune, -49);
    EXPECT_EQ(out.chip, 104);
    // The order is both arms, then both backs. Slot 255 counts as empty, like -1.
    EXPECT_EQ(out.weapon_rows, (std::array<int32_t, 4>{102, -1, 354, -1}));
    EXPECT_EQ(out.weapon_tunes, (std::array<int32_t, 4>{-48, 0, 4, 0}));
    // Empty entries keep their place instead of closing up. The kind isn't checked: slot 7 has
    // kind 7 and still resolves as an option.
    EXPECT_EQ(out.option_rows, (std::array<int32_t, 10>{105, -1, -1, 107, -1, -1, -1, -1, -1, 109}));
    EXPECT_EQ(out.color, 12);
    EXPECT_EQ(out.sticker, 3);
}

TEST(BuildResolve, ColourAndStickerLimits)
{
    const auto slots = test_slots();
    struct Case {
        uint8_t color, sticker;
        int32_t expected_color, expected_sticker;
    };
    // The two limits act differently: a colour above 56 falls back to 0, while a sticker above 205
    // is held at 205.
    const Case cases[] = {{56, 205, 56, 205}, {57, 206, 0, 205}, {255, 255, 0, 205}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        GarageBuild build = empty_garage_build();
        build.color = c.color;
        build.sticker = c.sticker;
        ResolvedBuild out;
        build_resolve(out, slots, build);
        EXPECT_EQ(out.color, c.expected_color) << int(c.color);
        EXPECT_EQ(out.sticker, c.expected_sticker) << int(c.sticker);
        EXPECT_EQ(out.body, -1);
        EXPECT_EQ(out.body_tune, 0);
    }
}

TEST(BuildResolve, ShortSlotArraysNeverReadPastTheirEnd)
{
    const std::array<OwnedPart, 3> few = {
        OwnedPart{.garage = 0, .tune = 3, .kind = 0, .part = 7, .name = {}},
        OwnedPart{.garage = 0, .tune = 4, .kind = 1, .part = 8, .name = {}},
        OwnedPart{.garage = 0, .tune = 5, .kind = 2, .part = 9, .name = {}}};
    GarageBuild build = empty_garage_build();
    build.body = 2;
    // One past the last of the three slots, so it has to resolve to no leg instead of reading
    // beyond the array.
    build.leg = 3;
    ResolvedBuild out;
    build_resolve(out, few, build);
    EXPECT_EQ(out.body, 9);
    EXPECT_EQ(out.leg, -1);
    EXPECT_EQ(owned_part_at(few, 3), nullptr);
    EXPECT_EQ(owned_part_at(few, -1), nullptr);
}

} // namespace
