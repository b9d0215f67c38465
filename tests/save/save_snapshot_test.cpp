/*
 * Tests the snapshot type itself: its default values, the copying between a World and a snapshot,
 * and the choice of the newest snapshot. The capture test sends sample data from
 * fill_sample_snapshot through a source World into a second snapshot and on into a target World,
 * then compares the target with the first snapshot. Fields that are not saved get marker values on
 * the way, so a copy that takes too much is noticed as well as one that takes too little.
 */
#include "save/save_snapshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "save/save_samples.h"
#include "world/world.h"

namespace {

// Compares whole arrays in one go, as T keeps the array type and sizeof covers its full length.
// Padding counts too, so it suits types without padding or objects whose padding was copied along.
template <class T>
bool same_bytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(SaveSnapshotDefaults, EveryRecordStartsAtTheReadersValues)
{
    const auto s = std::make_unique<SaveSnapshot>();
    EXPECT_FALSE(s->in_use);
    EXPECT_EQ(s->written, 0);
    for (const auto& pool : s->story.pool_states) {
        for (const std::int8_t state : pool)
            ASSERT_EQ(state, -1);
    }
    for (const std::int32_t entry : s->story.lineup)
        EXPECT_EQ(entry, -1);
    // The divisors and money_won start at 1, not 0: the neutral value for a division or a factor.
    EXPECT_EQ(s->story.rules, (CheatRules{0, 0, 1, 1, 1}));
    EXPECT_EQ(s->story.talk_src, 159);
    EXPECT_EQ(s->story.talk_dst, 159);
    EXPECT_EQ(s->story.money, 0);
    EXPECT_EQ(s->garages.unlocked, 7u);
    EXPECT_EQ(s->garages.selected, -1);
    EXPECT_EQ(s->garages.owned[200], empty_owned_part());
    EXPECT_EQ(s->garages.builds[9], empty_garage_build());
    EXPECT_EQ(s->garages.colors_owned[0], 0); // a snapshot owns nothing
    EXPECT_EQ(s->garages.stickers_owned[205], 0);
    EXPECT_EQ(s->profile.pilot_name[0], 0);
    EXPECT_EQ(s->profile.shortest_battle, 215996400);
    EXPECT_EQ(s->profile.camera_view, 1);
    EXPECT_EQ(s->profile.buttons, (PlayerButtons{0, 0, 0, {5, 4, 1, 3, 7, 6, 0, 2}}));
    EXPECT_EQ(s->profile.music.playlists[0][0], 0);
    // Comparing with GameOptions{} would follow a changed default unnoticed, so the two volumes
    // are also checked as plain numbers. They differ: 255 for music, 225 for effects.
    EXPECT_EQ(s->options, GameOptions{});
    EXPECT_EQ(s->options.music_volume, 255);
    EXPECT_EQ(s->options.effects_volume, 225);
    for (const RumbleContext& c : s->rumble) {
        EXPECT_EQ(c.roster[5].player, -2);
        EXPECT_EQ(c.roster[5].ticket.column, -1);
        EXPECT_EQ(c.roster[5].ticket.tournament, -1);
        const RumbleTicket& t = c.queues[2].tickets[71];
        EXPECT_EQ(t.opponent, -1);
        EXPECT_EQ(t.kind, -1);
        // The pool row starts at 0, while the other four fields of an unused ticket start at -1.
        EXPECT_EQ(t.pool_row, 0);
        EXPECT_EQ(t.column, -1);
        EXPECT_EQ(t.tournament, -1);
    }
}

// Capture then apply into another game: the saved parts arrive, the story's unsaved
// fields of the receiving game stay.
TEST(SaveCapture, CaptureThenApplyCopiesOnlyTheSavedParts)
{
    auto snapshot = std::make_unique<SaveSnapshot>();
    fill_sample_snapshot(*snapshot, 3);
    auto source = std::make_unique<World>();
    // The options land in a temporary that is gone after this statement. Only the World is wanted
    // here, and the capture below takes its options from the snapshot.
    save_apply(*snapshot, *source, *std::make_unique<GameOptions>());
    // Set after the apply, and different from the defaults, so a capture that took these unsaved
    // fields along would show up.
    source->story.class_wins_at_entry = 11;
    source->story.talk_src = 12;
    source->story.finale_durability = 13;

    GameOptions options = snapshot->options;
    auto captured = std::make_unique<SaveSnapshot>();
    save_capture(*captured, *source, options, 1234);
    EXPECT_TRUE(captured->in_use);
    EXPECT_EQ(captured->written, 1234);
    // The unsaved fields of a capture are the snapshot's own defaults.
    EXPECT_EQ(captured->story.class_wins_at_entry, 0);
    EXPECT_EQ(captured->story.talk_src, 159);
    EXPECT_EQ(captured->story.finale_durability, 0);

    auto target = std::make_unique<World>();
    // Each marker differs from the defaults and from the other story markers, so a field that is
    // overwritten, or swapped with its neighbour, fails its own check.
    target->story.class_wins_at_entry = -5;
    target->story.ranker_wins_at_entry = -6;
    target->story.talk_src = -7;
    target->story.talk_dst = -8;
    target->story.finale_set = 9;
    target->story.finale_ammo[3] = -10;
    target->story.finale_broken[0] = 11;
    // The buttons in use by the game are apart from those in the profile: applying a save replaces
    // profile.buttons and leaves these.
    target->player_buttons[0].control = 77;
    GameOptions target_options{};
    save_apply(*captured, *target, target_options);

    EXPECT_EQ(target->story.class_wins_at_entry, -5);
    EXPECT_EQ(target->story.ranker_wins_at_entry, -6);
    EXPECT_EQ(target->story.talk_src, -7);
    EXPECT_EQ(target->story.talk_dst, -8);
    EXPECT_EQ(target->story.finale_set, 9);
    EXPECT_EQ(target->story.finale_ammo[3], -10);
    EXPECT_EQ(target->story.finale_broken[0], 11);
    EXPECT_EQ(target->player_buttons[0].control, 77);
    // Compared with the first snapshot, not the captured one, so a loss in either the capture or
    // the apply is found.
    EXPECT_TRUE(same_bytes(target->story.pool_states, snapshot->story.pool_states));
    EXPECT_TRUE(same_bytes(target->story.won_tournaments, snapshot->story.won_tournaments));
    EXPECT_TRUE(same_bytes(target->story.songs, snapshot->story.songs));
    EXPECT_TRUE(same_bytes(target->story.events_done, snapshot->story.events_done));
    EXPECT_TRUE(same_bytes(target->story.lineup, snapshot->story.lineup));
    EXPECT_EQ(target->story.day, snapshot->story.day);
    EXPECT_EQ(target->story.money, snapshot->story.money);
    EXPECT_EQ(target->story.beaten, snapshot->story.beaten);
    EXPECT_EQ(target->story.cycles, snapshot->story.cycles);
    EXPECT_EQ(target->story.days_played, snapshot->story.days_played);
    EXPECT_EQ(target->story.rules, snapshot->story.rules);
    EXPECT_EQ(target->story.map_spin_money, snapshot->story.map_spin_money);
    EXPECT_EQ(target->story.area_selected, snapshot->story.area_selected);
    EXPECT_EQ(target->garages, snapshot->garages);
    EXPECT_EQ(target->profile, snapshot->profile);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(same_bytes(target->rumble[k], snapshot->rumble[std::size_t(k)])) << k;
    EXPECT_EQ(target_options, snapshot->options);
}

TEST(SaveCapture, StoryCopyLeavesTheUnsavedFields)
{
    StoryProgress from{};
    // Fills each byte with a value other than zero, so any field copied by mistake differs from
    // the zeros in `to`.
    std::memset(&from, 0x5A, sizeof from);
    StoryProgress to{};
    story_copy_save_fields(to, from);
    EXPECT_EQ(to.day, from.day);
    EXPECT_EQ(to.area_selected, from.area_selected);
    EXPECT_EQ(to.rules, from.rules);
    EXPECT_EQ(to.reserved_2723, 0);
    EXPECT_EQ(to.class_wins_at_entry, 0);
    // A plain StoryProgress{} has 0 here, while the story in a fresh SaveSnapshot has 159.
    EXPECT_EQ(to.talk_dst, 0);
    EXPECT_EQ(to.finale_ready[3], 0);
}

TEST(SaveNewestSnapshot, TheNewestInUseAndTiesToTheLowerIndex)
{
    struct Slot {
        bool in_use;
        std::int64_t written;
    };
    // -1 means that there is no snapshot to choose. In "one in use" the free slot has the later
    // time, 9 against 1, and must still lose. With times of -5 and -9 the answer is index 0, which
    // a search starting from a best time of 0 would miss.
    const struct {
        const char* name;
        std::vector<Slot> slots;
        std::int32_t count;
        std::int32_t newest;
    } cases[] = {
        {"three defaults", {{false, 0}, {false, 0}, {false, 0}}, 3, -1},
        {"count 0", {{true, 5}}, 0, -1},
        {"count below 0", {{true, 5}}, -3, -1},
        {"one in use", {{false, 9}, {true, 1}, {false, 0}}, 3, 1},
        {"a tie goes to the lower index", {{false, 0}, {true, 7}, {true, 7}}, 3, 1},
        {"strictly later wins", {{true, 7}, {true, 8}, {true, 2}}, 3, 1},
        {"times before 1970", {{true, -5}, {true, -9}}, 2, 0},
        {"the count limits the walk", {{true, 1}, {true, 2}}, 1, 0},
    };
    for (const auto& c : cases) {
        std::vector<SaveSnapshot> snapshots(c.slots.size());
        for (std::size_t i = 0; i < c.slots.size(); ++i) {
            snapshots[i].in_use = c.slots[i].in_use;
            snapshots[i].written = c.slots[i].written;
        }
        // The count is passed apart from the vector's size, so a case can stop the walk early:
        // with count 1 the later time at index 1 is not looked at.
        EXPECT_EQ(save_newest_snapshot(snapshots.data(), c.count), c.newest) << c.name;
    }
}

} // namespace
