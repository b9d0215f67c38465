/*
 * Checks that save data survives the trip from snapshot to text and back, and that a new game
 * starts from known values. Snapshots come either from the sample generator or from EdgeRandom,
 * which fills the listed fields with extreme or arbitrary numbers from a seed. They pass through
 * save_serialise and save_parse, and the result is compared field by field, as text, or both.
 * Further tests add save_capture and save_apply to take the same path through a World. The seeds
 * are loop counters, so a failure message naming one is enough to repeat that case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "save/new_game_state.h"
#include "save/save_parse.h"
#include "save/save_samples.h"
#include "save/save_snapshot.h"
#include "save/save_writer.h"
#include "tables/schedule_tables.h"
#include "world/world.h"

namespace {

// Compares raw bytes, not values: 0.0f and -0.0f differ, a NaN equals another with the same bits,
// and any padding in T counts too.
template <class T>
bool same_record(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Uses EXPECT throughout, so one run reports every part that differs. The seed only labels the
// messages and takes no part in the comparison.
void expect_same_snapshot(const SaveSnapshot& got, const SaveSnapshot& want, std::uint32_t seed)
{
    EXPECT_EQ(got.in_use, want.in_use) << seed;
    EXPECT_EQ(got.written, want.written) << seed;
    EXPECT_TRUE(same_record(got.story, want.story)) << seed;
    EXPECT_TRUE(same_record(got.garages, want.garages)) << seed;
    EXPECT_TRUE(same_record(got.profile, want.profile)) << seed;
    // Compared one context at a time so that the message can name the one that differs.
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(same_record(got.rumble[k], want.rumble[k])) << seed << " context " << k;
    EXPECT_EQ(got.options, want.options) << seed;
}

// Written, read back and written again: the same snapshot and the same bytes.
TEST(SaveRoundTrip, SeededSnapshotsComeBackEqual)
{
    auto want = std::make_unique<SaveSnapshot>();
    // Reused for all seeds without clearing. A field the reader left unset would keep the previous
    // seed's value and show up wherever the two seeds differ.
    auto got = std::make_unique<SaveSnapshot>();
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        // The last argument is true for seeds 9, 19, 29 and so on, which makes 20 of the 200.
        fill_sample_snapshot(*want, seed, seed % 10 == 9);
        // Must come before serialising: want is both the source of the text and the expected
        // result, so any adjustment has to be in it by then.
        sample_fit_ranges(*want);
        const std::string text = save_serialise(*want);
        std::string error;
        // ASSERT ends the test here, because comparing a snapshot after a failed read would only
        // bury the reader's own error message.
        ASSERT_TRUE(save_parse(text, *got, error)) << seed << ": " << error;
        expect_same_snapshot(*got, *want, seed);
        ASSERT_EQ(save_serialise(*got), text) << seed;
    }
}

// Every field at its type's extremes, at the edges of the ranges the save knows, or any
// value: splitmix steps, the same numbers everywhere.
struct EdgeRandom {
    // The whole state of the generator. Each draw moves it on, so adding, removing or reordering a
    // filled field changes every value drawn after it for the same seed.
    std::uint64_t state;

    std::uint64_t next()
    {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on every platform,
        // and seed 0 works like any other.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    template <class T>
    T pick()
    {
        // The bounds of the saved tables and the counts of the reader's lists, and one past.
        static constexpr std::int64_t kEdges[] = {
            -2, -1, 0,  1,  2,  3,  4,   5,   6,   7,   8,   9,   10,  11,  31,  32,  39,  40,  41,  55,  56,
            57, 71, 72, 73, 98, 99, 100, 159, 160, 200, 205, 206, 209, 210, 254, 255, 256, 271, 272, 9999};
        // One draw picks the case; the last two cases use a second draw for the value.
        switch (next() % 4) {
        case 0:
            return std::numeric_limits<T>::min();
        case 1:
            return std::numeric_limits<T>::max();
        case 2:
            // The cast narrows to T, so an edge can land elsewhere in a small type: for an 8-bit
            // unsigned field -1 becomes 255 and 9999 becomes 15.
            return static_cast<T>(kEdges[next() % std::size(kEdges)]);
        default:
            return static_cast<T>(next());
        }
    }

    float pick_float()
    {
        // Several entries sit around the limits of whole numbers. 16777217 has no exact float and
        // is stored as 16777216; 2147483520 is the last float below 2^31, 2147483648 is just too
        // large for a signed 32-bit integer, -2147483648 still fits, and -2147483904 is the next
        // float below it.
        static constexpr float kFloats[] = {0.0f,
                                            -0.0f,
                                            0.5f,
                                            -1.5f,
                                            16777217.0f,
                                            2147483520.0f,
                                            2147483648.0f,
                                            -2147483648.0f,
                                            -2147483904.0f,
                                            std::numeric_limits<float>::max(),
                                            std::numeric_limits<float>::lowest(),
                                            std::numeric_limits<float>::infinity(),
                                            -std::numeric_limits<float>::infinity(),
                                            std::numeric_limits<float>::quiet_NaN(),
                                            std::numeric_limits<float>::denorm_min()};
        return kFloats[next() % std::size(kFloats)];
    }

    template <class T>
    void fill(T& value)
    {
        // The order of the branches matters: char is also an integral type, so it has to be caught
        // first to get its extra share of zeros, about one in five. Arrays recurse down to their
        // elements, whatever the nesting. A type that is neither a number nor iterable, such as a
        // plain struct, does not compile here, so structs are filled member by member below.
        if constexpr (std::is_same_v<T, float>)
            value = pick_float();
        else if constexpr (std::is_same_v<T, char>)
            value = static_cast<char>(next() % 5 == 0 ? 0 : next());
        else if constexpr (std::is_integral_v<T>)
            value = pick<T>();
        else if constexpr (std::is_array_v<T>) {
            for (auto& element : value)
                fill(element);
        } else {
            // std::array is a class, so is_array_v is false for it and it arrives in this branch.
            for (auto& element : value) // std::array
                fill(element);
        }
    }
    // A fold over the comma operator runs from left to right, so the order of the arguments is the
    // order of the draws.
    template <class... T>
    void fill_all(T&... values)
    {
        (fill(values), ...);
    }
};

void fill_edge_ticket(EdgeRandom& r, RumbleTicket& t)
{
    r.fill_all(t.opponent, t.kind, t.pool_row, t.column, t.tournament);
}

void fill_edge_entry(EdgeRandom& r, BattleSlotEntry& e)
{
    // Pointers let the loop write into the entry itself rather than into copies of its parts.
    for (BattleSlotEntry::Part* part :
         {&e.body, &e.leg, &e.weapons[0], &e.weapons[1], &e.weapons[2], &e.weapons[3], &e.chip})
        r.fill_all(part->id, part->tune);
    r.fill_all(e.f_00, e.color, e.sticker, e.options, e.pilot_identity, e.pilot_gantrek_identity,
               e.pilot_team, e.pilot_f_06, e.destruction_base, e.destruction_at_mid, e.destruction_at_max,
               e.destruction_mid, e.destruction_negative, e.reaction, e.f_1a, e.level, e.ai_profile, e.player,
               e.value, e.queue, e.start, e.start_flag, e.name);
    fill_edge_ticket(r, e.ticket);
}

// Fields not listed here keep what they had, so the caller passes in a freshly reset snapshot. A
// new saved field has to be added by hand to be covered.
void fill_edge_snapshot(EdgeRandom& r, SaveSnapshot& s)
{
    // Set rather than drawn, so every seed tests a snapshot marked as in use.
    s.in_use = true;
    r.fill(s.written);
    StoryProgress& story = s.story;
    r.fill_all(story.pool_states, story.won_tournaments, story.day, story.money, story.beaten, story.songs,
               story.events_done, story.lineup, story.cycles, story.days_played, story.rules.cheated,
               story.rules.infinite_money, story.rules.tune_divisor, story.rules.shop_divisor,
               story.rules.money_won, story.map_spin_money, story.area_selected);
    Garages& garages = s.garages;
    for (OwnedPart& part : garages.owned)
        r.fill_all(part.garage, part.tune, part.kind, part.part, part.name);
    for (GarageBuild& build : garages.builds)
        r.fill_all(build.body, build.leg, build.arm, build.back, build.chip, build.option, build.name,
                   build.color, build.sticker);
    r.fill_all(garages.unlocked, garages.selected, garages.colors_owned, garages.stickers_owned);
    PilotProfile& p = s.profile;
    r.fill_all(p.pilot_name, p.total_earned, p.best_payout, p.battles, p.wins, p.kills, p.drones_shot_down,
               p.play_time, p.longest_battle, p.shortest_battle, p.saves, p.enemy_weapons_destroyed,
               p.weapons_destroyed, p.play_clock, p.music.playlists, p.music.random, p.music.selected,
               p.music.names, p.music.sonic_amp_stock, p.camera_view, p.buttons.control,
               p.buttons.view_change, p.buttons.beginner, p.buttons.buttons);
    for (RumbleContext& c : s.rumble) {
        for (RumbleContext::Queue& q : c.queues) {
            for (RumbleTicket& t : q.tickets)
                fill_edge_ticket(r, t);
            r.fill_all(q.drawable, q.count, q.out, q.ready);
        }
        r.fill_all(c.regular_quota, c.entrants, c.fixed_queued, c.pool_queued);
        for (BattleSlotEntry& e : c.roster)
            fill_edge_entry(r, e);
    }
    r.fill_all(s.options.music_volume, s.options.effects_volume, s.options.screen_adjust_x,
               s.options.screen_adjust_y, s.options.vibration, s.options.flag_31);
}

// Whatever the World holds, the writer's save reads back, and the snapshot read writes
// the same text again.
TEST(SaveRoundTrip, EverySaveTheWriterMakesReadsBack)
{
    auto snapshot = std::make_unique<SaveSnapshot>();
    auto read = std::make_unique<SaveSnapshot>();
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        // A new generator per seed, so a failing seed can be run alone with the same values.
        EdgeRandom r{seed};
        *snapshot = SaveSnapshot();
        fill_edge_snapshot(r, *snapshot);
        const std::string text = save_serialise(*snapshot);
        std::string error;
        ASSERT_TRUE(save_parse(text, *read, error)) << seed << ": " << error;
        // Only the two texts are compared, not the two snapshots: what is required is that reading
        // and writing again changes nothing in the text.
        ASSERT_EQ(save_serialise(*read), text) << seed;
    }
}

// Through the World: capture, write, read, apply into a fresh game.
TEST(SaveRoundTrip, AWorldCapturedWrittenAndReadBack)
{
    auto sample = std::make_unique<SaveSnapshot>();
    // Both worlds are made once, so from the second seed on save_apply writes over the state left
    // by the seed before.
    auto world = std::make_unique<World>();
    auto back = std::make_unique<World>();
    for (std::uint32_t seed = 500; seed < 520; ++seed) {
        fill_sample_snapshot(*sample, seed);
        sample_fit_ranges(*sample);
        GameOptions options{};
        save_apply(*sample, *world, options);
        auto captured = std::make_unique<SaveSnapshot>();
        save_capture(*captured, *world, options, sample->written);
        auto read = std::make_unique<SaveSnapshot>();
        std::string error;
        ASSERT_TRUE(save_parse(save_serialise(*captured), *read, error)) << error;
        // The yardstick is the captured snapshot, not the sample, since the captured one is what
        // was written.
        expect_same_snapshot(*read, *captured, seed);
        GameOptions back_options{};
        save_apply(*read, *back, back_options);
        EXPECT_TRUE(same_record(back->garages, world->garages)) << seed;
        EXPECT_TRUE(same_record(back->profile, world->profile)) << seed;
        EXPECT_TRUE(same_record(back->rumble, world->rumble)) << seed;
        EXPECT_EQ(back_options, options) << seed;
    }
}

// A part bought and left in the stock (no garage, no name, no tune) is still there after
// a save and a load, in its slot.
TEST(SaveRoundTrip, AnUnfittedUntunedPartIsKept)
{
    auto snapshot = std::make_unique<SaveSnapshot>();
    auto read = std::make_unique<SaveSnapshot>();
    std::string error;
    // The text is complete before save_parse starts, so the same snapshot can be source and
    // target. The test then starts from a snapshot as the reader leaves it.
    ASSERT_TRUE(save_parse(save_serialise(*snapshot), *snapshot, error)) << error;
    OwnedPart& bought = snapshot->garages.owned[7];
    // Assigned before kind and part, which it would otherwise overwrite. The garage, tune and name
    // expected below come from this empty part.
    bought = empty_owned_part();
    bought.kind = 3;
    bought.part = 41;
    ASSERT_TRUE(save_parse(save_serialise(*snapshot), *read, error)) << error;
    const OwnedPart& back = read->garages.owned[7];
    EXPECT_EQ(back.kind, 3);
    EXPECT_EQ(back.part, 41);
    EXPECT_EQ(back.garage, -1);
    EXPECT_EQ(back.tune, 0);
    EXPECT_EQ(back.name[0], -1);
}

// A new game saved at once loads again: its cheat rules are the retail ones.
TEST(NewGameState, ANewGameSavedAtOnceLoadsAgain)
{
    const ScheduleTables tables;
    auto world = std::make_unique<World>();
    new_game_state(*world, tables);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(world->story.rules, (CheatRules{0, 0, 1, 1, 1}));
    auto captured = std::make_unique<SaveSnapshot>();
    save_capture(*captured, *world, GameOptions{}, 0);
    auto read = std::make_unique<SaveSnapshot>();
    std::string error;
    ASSERT_TRUE(save_parse(save_serialise(*captured), *read, error)) << error;
    expect_same_snapshot(*read, *captured, 0);
}

TEST(NewGameState, SeatZeroTakesTheProfileButtonsAndTheOthersKeepTheirs)
{
    const ScheduleTables tables;
    auto world = std::make_unique<World>();
    // Nine everywhere is a marker: a seat that still holds it afterwards was not written.
    for (int seat = 0; seat < 4; ++seat)
        world->player_buttons[seat] = PlayerButtons{9, 9, 9, {9, 9, 9, 9, 9, 9, 9, 9}};
    world->player_controls[2] = 0;
    // Set before the call so that a reset of either value would show.
    world->story.day = 12;
    world->story.money = 345;
    new_game_state(*world, tables);
    EXPECT_EQ(world->player_buttons[0], world->profile.buttons);
    // The line above only shows that seat and profile agree; this one pins the actual layout.
    EXPECT_EQ(world->player_buttons[0], (PlayerButtons{0, 0, 0, {5, 4, 1, 3, 7, 6, 0, 2}}));
    for (int seat = 1; seat < 4; ++seat)
        EXPECT_EQ(world->player_buttons[seat], (PlayerButtons{9, 9, 9, {9, 9, 9, 9, 9, 9, 9, 9}})) << seat;
    EXPECT_EQ(world->player_controls[2], 0);
    // The story begins later: day and money stay.
    EXPECT_EQ(world->story.day, 12);
    EXPECT_EQ(world->story.money, 345);
    EXPECT_EQ(world->story.songs[77], 2);
    // 7 is binary 111: the three lowest bits are set and all higher ones are clear.
    EXPECT_EQ(world->garages.unlocked, 7u);
    EXPECT_EQ(world->profile.pilot_name[0], 169);
    for (const RumbleContext& c : world->rumble) {
        EXPECT_EQ(c.roster[0].player, -2);
        EXPECT_EQ(c.queues[0].tickets[0].pool_row, 0);
        EXPECT_EQ(c.queues[0].tickets[0].opponent, -1);
    }
}

TEST(NewGameState, SeatsOutsideZeroToThreeChangeNothing)
{
    auto world = std::make_unique<World>();
    world->profile.buttons = PlayerButtons{1, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1}};
    auto before = std::make_unique<World>(*world);
    // -1 and 4 are the nearest values on either side of the valid range, and 1000 lies far outside
    // it.
    for (const std::int32_t seat : {-1, 4, 1000}) {
        seat_apply_button_config(*world, seat);
        EXPECT_TRUE(same_record(world->player_buttons, before->player_buttons)) << seat;
    }
    // The last valid seat does get the buttons, which shows that the loop above did not pass
    // merely because the function never writes.
    seat_apply_button_config(*world, 3);
    EXPECT_EQ(world->player_buttons[3], world->profile.buttons);
}

} // namespace
