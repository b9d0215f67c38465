/*
 * Checks the byte layout of Garages and PilotProfile and the values their reset functions write.
 * The layout tests fill a record with a byte pattern and compare each field with a raw read at a
 * fixed offset. The reset tests start from the same pattern, so a checked field that the reset
 * skipped would show up as leftover pattern. The last test covers pair_zero_mask on its own.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "world/game_state/game_state_reset.h"
#include "world/game_state/garages.h"
#include "world/game_state/pilot_profile.h"

namespace {

// Copies the bytes out instead of casting the pointer, so the offset need not suit the alignment
// of T. The caller must keep at + sizeof(T) within the record.
template <class T>
T read_at(const void* record, std::size_t at)
{
    T value{};
    std::memcpy(&value, static_cast<const unsigned char*>(record) + at, sizeof value);
    return value;
}

// Distinct bytes everywhere, so a field read at the wrong place shows.
template <class T>
std::unique_ptr<T> patterned()
{
    auto record = std::make_unique<T>();
    auto* bytes = reinterpret_cast<unsigned char*>(record.get());
    // Bytes 0, 1 and 2 become 0, 7 and 14. i * 7 alone would repeat every 256 bytes; the i / 251
    // term shifts later stretches, so byte 256 holds 1 where byte 0 holds 0.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
    return record;
}

TEST(SavedRecords, GarageFieldsReadTheBytesOfTheLandedOffsets)
{
    const auto g = patterned<Garages>();
    EXPECT_EQ(g->selected, read_at<std::int32_t>(g.get(), kGaragesSelectedAt));
    EXPECT_EQ(g->unlocked, read_at<std::uint32_t>(g.get(), kGaragesUnlockedAt));
    for (std::size_t b = 0; b < std::size_t(kGaragesCount); ++b) {
        for (std::size_t k = 0; k < kGaragesNameCodes; ++k) {
            EXPECT_EQ(g->builds[b].name[k],
                      read_at<std::int16_t>(g.get(), kGaragesBuildsAt + b * kGaragesBuildBytes +
                                                         kGaragesBuildNameAt + k * 2));
        }
        // The sticker is the last byte of a 54-byte build, so build 1 has it at kGaragesBuildsAt +
        // 107.
        EXPECT_EQ(g->builds[b].sticker, read_at<std::uint8_t>(g.get(), kGaragesBuildsAt + b * 54 + 53));
    }
    // The hash's walk: slot k at k * 24, garage and tune bytes, then eleven 16-bit words.
    EXPECT_EQ(g->owned[254].tune, read_at<std::int8_t>(g.get(), 254 * 24 + 1));
    // The last of the eleven words: they start at byte 2 of the slot, so the eleventh is at 2 + 10
    // * 2 = 22 and the slot ends at 24.
    EXPECT_EQ(g->owned[254].name[8], read_at<std::int16_t>(g.get(), 254 * 24 + 22));
    EXPECT_EQ(g->colors_owned[56], read_at<std::uint8_t>(g.get(), 6668 + 56));
    // Index 205 at byte 6930 puts the start of the sticker array at 6725, right behind colour 56
    // at 6724.
    EXPECT_EQ(g->stickers_owned[205], read_at<std::uint8_t>(g.get(), 6930));
}

TEST(SavedRecords, ProfileFieldsReadTheBytesOfTheLandedOffsets)
{
    const auto p = patterned<PilotProfile>();
    EXPECT_EQ(p->pilot_name[9], read_at<std::int16_t>(p.get(), 18));
    EXPECT_EQ(p->battles, read_at<std::int32_t>(p.get(), 28));
    EXPECT_EQ(p->kills, read_at<std::int32_t>(p.get(), 36));
    EXPECT_EQ(p->drones_shot_down, read_at<std::int32_t>(p.get(), 40));
    EXPECT_EQ(p->play_clock, read_at<std::int32_t>(p.get(), 68));
    // Playlists are stored row after row, twelve entries each: 7 * 12 + 11 = 95, so the last entry
    // is at byte 452 and the table ends at 456, where random sits.
    EXPECT_EQ(p->music.playlists[7][11], read_at<std::int32_t>(p.get(), 72 + 95 * 4));
    EXPECT_EQ(p->music.random, read_at<std::uint8_t>(p.get(), 456));
    EXPECT_EQ(p->music.selected, read_at<std::int32_t>(p.get(), 460));
    EXPECT_EQ(p->music.names[0][0], read_at<std::int16_t>(p.get(), 464));
    EXPECT_EQ(p->music.sonic_amp_stock[9], read_at<std::int16_t>(p.get(), 626));
    EXPECT_EQ(p->camera_view, read_at<std::int32_t>(p.get(), 628));
    EXPECT_EQ(p->buttons.control, read_at<std::int32_t>(p.get(), 632));
    EXPECT_EQ(p->buttons.buttons[7], read_at<std::int32_t>(p.get(), 672));
}

TEST(SavedRecords, ResetGaragesEmptiesEverySlotAndBuild)
{
    const auto g = patterned<Garages>();
    reset_garages(*g);
    for (const OwnedPart& part : g->owned) {
        EXPECT_EQ(part.garage, -1);
        EXPECT_EQ(part.tune, 0);
        EXPECT_EQ(part.kind, -1);
        EXPECT_EQ(part.part, -1);
        for (const std::int16_t code : part.name)
            EXPECT_EQ(code, -1);
    }
    for (const GarageBuild& build : g->builds) {
        EXPECT_EQ(build.body, -1);
        EXPECT_EQ(build.leg, -1);
        EXPECT_EQ(build.arm[1], -1);
        EXPECT_EQ(build.back[0], -1);
        EXPECT_EQ(build.chip, -1);
        EXPECT_EQ(build.option[9], -1);
        EXPECT_EQ(build.name[8], -1);
        EXPECT_EQ(build.color, 0);
        // A reset build carries colour 0 and sticker 205, the same two that the reset marks as
        // owned further down.
        EXPECT_EQ(build.sticker, 205);
    }
    EXPECT_EQ(g->unlocked, 7u);
    EXPECT_EQ(g->selected, -1);
    for (std::size_t i = 0; i < g->colors_owned.size(); ++i)
        EXPECT_EQ(g->colors_owned[i], i == 0 ? 1 : 0) << i;
    for (std::size_t i = 0; i < g->stickers_owned.size(); ++i)
        EXPECT_EQ(g->stickers_owned[i], i == 205 ? 1 : 0) << i;
}

TEST(SavedRecords, ResetOptionsGivesTheNewPilot)
{
    const auto p = patterned<PilotProfile>();
    reset_options(*p);
    // Six codes, then -1 in the unused places, the same filler the reset leaves in playlist names.
    const std::int16_t name[10] = {169, 200, 4, 177, 175, 157, -1, -1, -1, -1};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p->pilot_name[std::size_t(i)], name[i]) << i;
    EXPECT_EQ(p->total_earned, 0);
    EXPECT_EQ(p->play_clock, 0);
    EXPECT_EQ(p->shortest_battle, 215996400);
    for (std::size_t k = 0; k < 8; ++k) {
        for (std::size_t i = 0; i < 12; ++i)
            EXPECT_EQ(p->music.playlists[k][i], k == 0 && i == 0 ? 77 : -1) << k << " " << i;
        for (const std::int16_t code : p->music.names[k])
            EXPECT_EQ(code, -1);
    }
    EXPECT_EQ(p->music.random, 0);
    EXPECT_EQ(p->music.selected, 0);
    for (const std::int16_t song : p->music.sonic_amp_stock)
        EXPECT_EQ(song, -1);
    EXPECT_EQ(p->camera_view, 1);
    // The eight button entries hold each number from 0 to 7 once.
    const PlayerButtons want{0, 0, 0, {5, 4, 1, 3, 7, 6, 0, 2}};
    EXPECT_EQ(p->buttons, want);
}

TEST(SavedRecords, PairZeroMaskOfTheControlAndViewChange)
{
    const struct {
        std::int32_t control, view_change, mask;
    } cases[] = {{0, 0, 3}, {1, 0, 2}, {0, 1, 1}, {1, 1, 0}, {2, -1, 0}};
    // Control at zero adds 1 to the mask and view_change at zero adds 2, so both at zero give 3.
    // Other values add nothing, including negative ones: {2, -1} gives 0.
    for (const auto& c : cases) {
        PlayerButtons b = default_player_buttons();
        b.control = c.control;
        b.view_change = c.view_change;
        EXPECT_EQ(pair_zero_mask(b), c.mask) << c.control << " " << c.view_change;
    }
}

} // namespace
