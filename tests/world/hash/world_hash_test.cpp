/*
 * Checks the two World hashes: hash_record, which covers the simulation, and hash_record_full,
 * which continues the same stream through the remaining game parts. Both turn fields into 64-bit
 * values and mix them one by one, so the number of values, their order and how each is widened all
 * affect the result. stream_of rebuilds such a stream from the mixing rule, and the tests compare
 * it with the real mixers at known places. Other tests use fixed hashes, or change a field and see
 * which of the two hashes moves. A field added to or moved in a mixer shifts the counts and places
 * used here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "world/data/battle_data.h"
#include "world/hash/world_hash.h"
#include "world/world.h"

namespace {

// What a signed -1 of any width becomes once sign-extended to 64 bits.
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr std::size_t kSimValues = 76822;
// The full stream adds 13,514 values: battle phase 1, result 15, letterbox and its mode 2, story
// 2753, garages 3860, profile 215, four rumble records of 1655, four button records of 11 and four
// player controls.
constexpr std::size_t kFullValues = 90336;

// The hash of count values fed from the seed, all zero but those given. Written from
// the mixing rule alone, so it checks value counts, positions and widening.
std::uint64_t stream_of(std::size_t count, std::vector<std::pair<std::size_t, std::uint64_t>> set = {})
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < count; ++i) {
        // Places count from 0 and the given values must already be widened to 64 bits. A place at
        // or beyond count is ignored without notice, and of two values for the same place the
        // later one wins.
        std::uint64_t v = 0;
        for (const auto& [at, value] : set) {
            if (at == i) {
                v = value;
            }
        }
        // A multiplication carries only upwards, so the shift brings the high half back into the
        // low bits. A zero value still changes h, which is why a stream of zeros reveals how many
        // values were fed.
        h = (h ^ v) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 32;
    }
    return h;
}

// Every byte of the World but the shared BattleData reference, which must stay a valid
// object; the hash never reads it.
void fill_world(World& w, unsigned char byte)
{
    auto* bytes = reinterpret_cast<unsigned char*>(&w);
    // Filled in two runs, before and after the shared pointer. Its destructor still runs when the
    // World goes, and with overwritten bytes it would try to release an object that does not
    // exist.
    std::memset(bytes, byte, offsetof(World, battle_data));
    const std::size_t after = offsetof(World, battle_data) + sizeof(w.battle_data);
    std::memset(bytes + after, byte, sizeof(World) - after);
}

// Not the same as a new World, whose defaults are not zero throughout: vs.confirm_cursor, for one,
// starts at 1 and would put a 1 into the stream.
std::unique_ptr<World> zero_world()
{
    auto w = std::make_unique<World>();
    fill_world(*w, 0);
    return w;
}

TEST(WorldHash, OneValueFromTheSeed)
{
    std::uint64_t zero = kWorldHashSeed;
    hash_mix(zero, 0);
    EXPECT_EQ(zero, 0xf8bb92c91b3f5cc0ull);
    std::uint64_t one = kWorldHashSeed;
    hash_mix(one, 1);
    EXPECT_EQ(one, 0x5a8419103ebe48e4ull);
    EXPECT_EQ(stream_of(1, {{0, 1}}), one);
}

TEST(WorldHash, AllZeroFieldsFeedZeroValues)
{
    auto w = zero_world();
    // The fixed numbers and the rebuilt streams check different things. A change to the mixing
    // rule breaks the fixed numbers, and a value added or dropped breaks the match with the stream
    // length.
    EXPECT_EQ(hash_record(*w), 0x213c016cf484d2c9ull);
    EXPECT_EQ(hash_record_full(*w), 0x6a7c2d2a3bea04aaull);
    EXPECT_EQ(hash_record(*w), stream_of(kSimValues));
    EXPECT_EQ(hash_record_full(*w), stream_of(kFullValues));
}

TEST(WorldHash, AllOnesChecksEveryWidthAndSign)
{
    auto w = std::make_unique<World>();
    fill_world(*w, 0xFF);
    // With each byte at 0xFF a signed field feeds 64 set bits and an unsigned one just its own
    // width, 0xFF for a byte or 0xFFFF for 16 bits. A field read with another width or sign
    // therefore alters the hash.
    EXPECT_EQ(hash_record(*w), 0x6acff3300be16bb8ull) << std::hex << hash_record(*w);
    EXPECT_EQ(hash_record_full(*w), 0xab6fec61433469beull) << std::hex << hash_record_full(*w);
    fill_world(*w, 0); // the pointers must not outlive the test as garbage
}

// Uniform bytes cannot tell one field's place from its neighbour's; distinct bytes can.
// The World's bytes come from a fixed linear congruential sequence (x = x * 1103515245 +
// 12345 from 12345, byte = bits 16 to 23), the BattleData reference left alone. The two
// values were worked out apart from this code, from the record layouts alone: every fed
// field read at its own offset with its own width and sign.
TEST(WorldHash, EveryFieldIsReadFromItsOwnPlace)
{
    auto w = std::make_unique<World>();
    auto* bytes = reinterpret_cast<unsigned char*>(w.get());
    const std::size_t reference = offsetof(World, battle_data);
    const std::size_t after = reference + sizeof(w->battle_data);
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < sizeof(World); ++i) {
        // Skipped before x advances, so the sequence picks up behind the reference where it
        // stopped in front of it. Moving the step above this test would change the later bytes and
        // with them both expected hashes. The first byte written is 0xDC, from x = 0xD3DC167E.
        if (i >= reference && i < after)
            continue;
        x = x * 1103515245u + 12345u;
        bytes[i] = static_cast<unsigned char>(x >> 16);
    }
    EXPECT_EQ(hash_record(*w), 0x6125808e4e6304f0ull) << std::hex << hash_record(*w);
    EXPECT_EQ(hash_record_full(*w), 0x92cde477d1b41279ull) << std::hex << hash_record_full(*w);
    fill_world(*w, 0); // the pointers must not outlive the test as garbage
}

TEST(WorldHash, FullStreamContinuesTheSimulationStream)
{
    auto w = zero_world();
    w->step_count = 77;
    // Fed as a signed value, -3 becomes ~2 in 64 bits. It must leave hash_record alone, which the
    // stream with only the 77 in it confirms.
    w->battle_phase = -3;
    std::uint64_t h = kWorldHashSeed;
    mix_world_sim(h, *w);
    EXPECT_EQ(h, hash_record(*w));
    EXPECT_EQ(h, stream_of(kSimValues, {{0, 77}}));
    // battle_phase is the first value after the simulation parts.
    EXPECT_EQ(hash_record_full(*w), stream_of(kFullValues, {{0, 77}, {kSimValues, ~std::uint64_t{2}}}));
}

// Pointers, gaps and the BattleData reference never reach either hash.
TEST(WorldHash, GapsAndPointersDoNotCount)
{
    static int anything = 0;
    const auto ptr = reinterpret_cast<std::uintptr_t>(&anything);
    struct Case {
        const char* what;
        std::function<void(World&)> change;
    };
    // A reserved_ name does not by itself mean that a field is left out: battle_state.reserved_24
    // moves the simulation hash in the last test. Check the mixer before treating such a field as
    // a gap.
    const Case cases[] = {
        {"gap before the BattleData reference", [](World& w) { w.reserved_28[2] = 0x55; }},
        {"BattleData reference", [](World& w) { w.battle_data = std::make_shared<BattleData>(); }},
        {"schedule and roster pointers",
         [ptr](World& w) {
             w.schedule = reinterpret_cast<const BattleSchedule*>(ptr);
             w.roster = reinterpret_cast<const BattleRoster*>(ptr);
         }},
        {"stage prop-table pointer",
         [ptr](World& w) { w.stage.tables = reinterpret_cast<const StagePropTables*>(ptr); }},
        {"weapon-row pointer",
         [ptr](World& w) {
             w.fighters[3].combat.slots[2].row = reinterpret_cast<const BattleWeaponRow*>(ptr);
         }},
        {"gap after the rules", [](World& w) { w.reserved_256547[4] = 9; }},
        {"fighter gaps",
         [](World& w) {
             w.fighters[0].reserved_1[0] = 1;
             w.fighters[5].reserved_11212[3] = 2;
             w.fighters[2].camera.reserved_45[1] = 3;
             w.fighters[2].combat.reserved_1052[0] = 4;
             w.fighters[4].pose.reserved_3186[1] = 5;
             w.fighters[1].combat.slots[4].reserved_105[2] = 6;
         }},
        {"combat gaps",
         [](World& w) {
             w.combat.shots[1023].reserved_137 = 1;
             w.combat.reserved_144564[0] = 2;
             w.combat.events[0].reserved_1[6] = 3;
             w.combat.events[127].reserved_60[3] = 4;
             w.combat.reserved_152764[1] = 5;
         }},
        {"hud, warning and pilot gaps",
         [](World& w) {
             w.huds[0].views[5].reserved_29[2] = 1;
             w.huds[5].reserved_251 = 2;
             w.lock_warnings[3].reserved_5[0] = 3;
             w.ai[2].reserved_313[1] = 4;
             w.ai[2].weapons[3].reserved_9 = 5;
         }},
        {"stage and battle-state gaps",
         [](World& w) {
             w.stage.reserved_21[0] = 1;
             w.stage.props[101].reserved_133[2] = 2;
             w.stage.crates[2].reserved_39 = 3;
             w.stage.events[63].reserved_1[0] = 4;
             w.battle_state.reserved_149[0] = 5;
             w.battle_state.reserved_1644[3] = 6;
             w.battle_state.result.reserved_49[1] = 7;
             w.battle_state.slots[5].reserved_70[0] = 8;
         }},
        {"game-part gaps",
         [](World& w) {
             w.story.reserved_2723 = 1;
             w.story.reserved_2801[2] = 2;
             // The byte behind the last sticker flag, which the saved-record tests place at 6930.
             // It is reached through a raw pointer to the record.
             reinterpret_cast<unsigned char*>(&w.garages)[6931] = 3;
             w.rumble[3].reserved_5441[0] = 4;
             w.rumble[0].roster[5].reserved_173[1] = 5;
             w.rumble[1].roster[0].body.reserved_3 = 6;
         }},
    };
    auto base = zero_world();
    base->step_count = 1234;
    base->fighters[0].in_use = 1;
    base->stage.props[3].position[1] = -7;
    base->story.day = 4;
    const std::uint64_t sim = hash_record(*base);
    const std::uint64_t full = hash_record_full(*base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes its own copy, so base and its two hashes stay as the reference. The
        // copy shares the BattleData, and the case that replaces it affects the copy alone.
        auto w = std::make_unique<World>(*base);
        c.change(*w);
        EXPECT_EQ(hash_record(*w), sim);
        EXPECT_EQ(hash_record_full(*w), full);
        w->schedule = nullptr;
        w->roster = nullptr;
    }
}

// A single field by the kind the hash gives it, which is not always its declared type:
// the position of the value in the record's stream and the value it feeds.
TEST(WorldHash, EachKindWidensByItsOwnSignedness)
{
    struct Case {
        const char* what;
        std::function<std::uint64_t()> mixed; // the record mixer from the seed
        std::size_t values;                   // the record's value count
        std::size_t at;                       // the changed value's place in the stream
        std::uint64_t fed;
    };
    // Turns a lambda that fills and feeds a record into a function that starts from the seed and
    // returns the hash. The lambda is captured by value, so the stored function does not depend on
    // the argument's lifetime.
    const auto mixed = [](auto mix) {
        return [mix]() {
            std::uint64_t h = kWorldHashSeed;
            mix(h);
            return h;
        };
    };
    const Case cases[] = {
        {"int32 -1 is sign-extended", mixed([](std::uint64_t& h) {
             LockWarning r{};
             r.timer = -1;
             mix_lock_warning(h, r);
         }),
         2, 0, kAllOnes},
        {"bool byte is zero-extended", mixed([](std::uint64_t& h) {
             LockWarning r{};
             r.timer = 0; // the record starts its blink at 9
             r.on = 0xFF;
             mix_lock_warning(h, r);
         }),
         2, 1, 0xFF},
        {"uint32 is zero-extended", mixed([](std::uint64_t& h) {
             auto r = std::make_unique<FighterSlot>();
             // stream_of assumes zero everywhere but at one place, so default values in the record
             // have to be wiped before the field under test is set.
             std::memset(static_cast<void*>(r.get()), 0, sizeof(FighterSlot));
             r->buttons = 0xFFFFFFFFu;
             mix_fighter(h, *r);
         }),
         2832, 21, 0xFFFFFFFFull},
        {"signed camera coordinate fed as uint32", mixed([](std::uint64_t& h) {
             FreeCamera r{};
             // The field is signed but widens as unsigned: -1 feeds 0xFFFFFFFF, with the upper 32
             // bits clear. Taking the declared type as the guide would feed 64 set bits.
             r.z = -1;
             mix_camera(h, r);
         }),
         5, 2, 0xFFFFFFFFull},
        {"int8 -1 is sign-extended", mixed([](std::uint64_t& h) {
             auto r = std::make_unique<StoryProgress>();
             std::memset(static_cast<void*>(r.get()), 0, sizeof(StoryProgress));
             r->pool_states[0][1] = -1;
             mix_story(h, *r);
         }),
         2753, 1, kAllOnes},
        {"won-tournament byte fed as int8", mixed([](std::uint64_t& h) {
             auto r = std::make_unique<StoryProgress>();
             std::memset(static_cast<void*>(r.get()), 0, sizeof(StoryProgress));
             // The opposite case: the byte reads 255 but is fed as a signed -1.
             r->won_tournaments[0] = 255;
             mix_story(h, *r);
         }),
         2753, 2448, kAllOnes},
        {"uint16 is zero-extended", mixed([](std::uint64_t& h) {
             auto r = std::make_unique<FighterSlot>();
             std::memset(static_cast<void*>(r.get()), 0, sizeof(FighterSlot));
             r->button_map[1] = 0xFFFF;
             mix_fighter(h, *r);
         }),
         2832, 5, 0xFFFF},
        {"int16 -1 is sign-extended", mixed([](std::uint64_t& h) {
             AiState r{};
             r.insight_timer = -1;
             mix_ai(h, r);
         }),
         123, 14, kAllOnes},
        {"pilot flag word fed as int32", mixed([](std::uint64_t& h) {
             AiState r{};
             // An unsigned word fed as signed, so the top flag bit fills the upper 32 bits too.
             r.flags = 0xFFFFFFFFu;
             mix_ai(h, r);
         }),
         123, 0, kAllOnes},
        {"signed stage-event value fed as uint32", mixed([](std::uint64_t& h) {
             StageEvent r{};
             r.c = -1;
             mix_stage_event(h, r);
         }),
         10, 4, 0xFFFFFFFFull},
        {"64-bit step is fed unchanged", mixed([](std::uint64_t& h) {
             CombatEvent r{};
             r.step = -2;
             mix_combat_event(h, r);
         }),
         13, 1, 0xFFFFFFFFFFFFFFFEull},
        {"knock-out count fed as int32", mixed([](std::uint64_t& h) {
             FightResult r{};
             r.ko_count = 0xFFFFFFFFu;
             mix_battle_result(h, r);
         }),
         15, 3, kAllOnes},
        {"stored float goes in as its bits", mixed([](std::uint64_t& h) {
             BattleSlotEntry r{};
             // The bit pattern 0x3f800000 is fed, not the number 1. Two floats that compare equal
             // but differ in their bits, such as 0.0 and -0.0, would hash differently.
             r.destruction_at_mid = 1.0f;
             mix_slot_entry(h, r);
         }),
         92, 32, 0x3f800000},
        {"first row of the second vs table comes after the first row of the first",
         mixed([](std::uint64_t& h) {
             VersusBlock r{};
             // Needed because a new VersusBlock has confirm_cursor at 1, a second non-zero value
             // that the expected stream does not contain.
             std::memset(static_cast<void*>(&r), 0, sizeof(VersusBlock));
             r.stick_repeats[0].previous = 7;
             mix_vs(h, r);
         }),
         69, 27, 7},
        {"second row of the first vs table follows", mixed([](std::uint64_t& h) {
             VersusBlock r{};
             std::memset(static_cast<void*>(&r), 0, sizeof(VersusBlock));
             // The rows of the two tables alternate: the first stick row has its value at 27 and
             // the second button row follows at 33. Feeding one whole table after the other would
             // put this value in front of the stick's.
             r.button_repeats[1].previous = 9;
             mix_vs(h, r);
         }),
         69, 33, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.mixed(), stream_of(c.values, {{c.at, c.fed}}));
    }
}

TEST(WorldHash, DebugWeaponReachIsFedAsUint32)
{
    auto w = zero_world();
    // Its place is the sum of what comes before: 1 step + 5 camera + 6 * 2832 fighters + 38830
    // combat + 6 * 77 huds + 6 * 2 warnings + 6 * 123 pilots = 57,040.
    w->ai_reach = -1;
    // After step, camera, fighters, combat, huds, warnings and pilots: 57,040 values.
    EXPECT_EQ(hash_record(*w), stream_of(kSimValues, {{57040, 0xFFFFFFFFull}}));
    // Back to 0 so that random is the only value set. It comes directly after ai_reach and, unlike
    // it, is sign-extended.
    w->ai_reach = 0;
    w->random = -1;
    EXPECT_EQ(hash_record(*w), stream_of(kSimValues, {{57041, kAllOnes}}));
}

// Each record mixer feeds its record's value count.
TEST(WorldHash, RecordValueCounts)
{
    auto w = zero_world();
    const auto& f = w->fighters[0];
    struct Case {
        const char* what;
        std::function<void(std::uint64_t&)> mix;
        std::size_t values;
    };
    // Counts of nested records add up, which helps when one changes. Combat is 1024 shots * 36 + 6
    // threats * 50 + 128 events * 13 + the cursor and the event count = 38,830. One more value per
    // shot would raise combat and both World totals by 1024.
    const Case cases[] = {
        {"camera", [&](std::uint64_t& h) { mix_camera(h, w->camera); }, 5},
        {"fighter", [&](std::uint64_t& h) { mix_fighter(h, f); }, 2832},
        {"fighter camera", [&](std::uint64_t& h) { mix_fighter_camera(h, f.camera); }, 30},
        {"fighter combat", [&](std::uint64_t& h) { mix_fighter_combat(h, f.combat); }, 410},
        {"part slot", [&](std::uint64_t& h) { mix_part_slot(h, f.combat.slots[0]); }, 41},
        {"fighter camo", [&](std::uint64_t& h) { mix_fighter_camo(h, f.camo); }, 9},
        {"fighter pose", [&](std::uint64_t& h) { mix_fighter_pose(h, f.pose); }, 2234},
        {"combat", [&](std::uint64_t& h) { mix_combat(h, w->combat); }, 38830},
        {"shot", [&](std::uint64_t& h) { mix_shot(h, w->combat.shots[0]); }, 36},
        {"threat", [&](std::uint64_t& h) { mix_threat(h, w->combat.threats[0]); }, 50},
        {"combat event", [&](std::uint64_t& h) { mix_combat_event(h, w->combat.events[0]); }, 13},
        {"hud", [&](std::uint64_t& h) { mix_hud(h, w->huds[0]); }, 77},
        {"lock warning", [&](std::uint64_t& h) { mix_lock_warning(h, w->lock_warnings[0]); }, 2},
        {"ai", [&](std::uint64_t& h) { mix_ai(h, w->ai[0]); }, 123},
        {"vs", [&](std::uint64_t& h) { mix_vs(h, w->vs); }, 69},
        {"rules", [&](std::uint64_t& h) { mix_rules(h, w->rules); }, 3},
        {"stage", [&](std::uint64_t& h) { mix_stage(h, w->stage); }, 19314},
        {"prop", [&](std::uint64_t& h) { mix_prop(h, w->stage.props[0]); }, 182},
        {"craft", [&](std::uint64_t& h) { mix_craft(h, w->stage.craft); }, 45},
        {"crate", [&](std::uint64_t& h) { mix_crate(h, w->stage.crates[0]); }, 15},
        {"stage event", [&](std::uint64_t& h) { mix_stage_event(h, w->stage.events[0]); }, 10},
        {"battle state", [&](std::uint64_t& h) { mix_battle_state(h, w->battle_state); }, 394},
        {"battle slot", [&](std::uint64_t& h) { mix_battle_slot(h, w->battle_state.slots[0]); }, 51},
        {"build record", [&](std::uint64_t& h) { mix_build_record(h, w->battle_state.slots[0].build); }, 26},
        {"battle event", [&](std::uint64_t& h) { mix_battle_event(h, w->battle_state.cues[0]); }, 4},
        {"result", [&](std::uint64_t& h) { mix_battle_result(h, w->battle_state.result); }, 15},
        {"story", [&](std::uint64_t& h) { mix_story(h, w->story); }, 2753},
        {"garages", [&](std::uint64_t& h) { mix_garages(h, w->garages); }, 3860},
        {"profile", [&](std::uint64_t& h) { mix_profile(h, w->profile); }, 215},
        {"button record", [&](std::uint64_t& h) { mix_button_record(h, w->player_buttons[0]); }, 11},
        {"rumble", [&](std::uint64_t& h) { mix_rumble(h, w->rumble[0]); }, 1655},
        {"slot entry", [&](std::uint64_t& h) { mix_slot_entry(h, w->rumble[0].roster[0]); }, 92},
        {"byte", [&](std::uint64_t& h) { mix_byte(h, 0); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint64_t h = kWorldHashSeed;
        c.mix(h);
        // The records are all zero, so this compares the number of values only. Order and widening
        // are left to the tests above.
        EXPECT_EQ(h, stream_of(c.values));
    }
}

TEST(WorldHash, GamePartsMoveOnlyTheWholeStateHash)
{
    struct Case {
        const char* what;
        std::function<void(World&)> change;
        // True if the change must move hash_record as well, false if only the full hash may notice
        // it.
        bool simulation;
    };
    // Result and letterbox lie inside battle_state yet count as game parts, while its cue count
    // belongs to the simulation. The value for garages.selected sets only the top byte, so a read
    // narrower than 32 bits would miss it.
    const Case cases[] = {
        {"battle phase", [](World& w) { w.battle_phase = 2; }, false},
        {"story", [](World& w) { w.story.money = 100; }, false},
        {"garages", [](World& w) { w.garages.selected = 0x01000000; }, false},
        {"profile", [](World& w) { w.profile.wins = 3; }, false},
        {"rumble", [](World& w) { w.rumble[2].entrants = 6; }, false},
        {"player buttons", [](World& w) { w.player_buttons[3].buttons[7] = 1; }, false},
        {"player controls", [](World& w) { w.player_controls[1] = 1; }, false},
        {"battle result", [](World& w) { w.battle_state.result.money = 5; }, false},
        {"letterbox", [](World& w) { w.battle_state.letterbox = 5; }, false},
        {"letterbox mode", [](World& w) { w.battle_state.letterbox_mode = 1; }, false},
        {"step", [](World& w) { w.step_count = 1; }, true},
        {"free camera", [](World& w) { w.camera.pitch = 1; }, true},
        {"fighter pose", [](World& w) { w.fighters[5].pose.part_counts[2] = 1; }, true},
        {"shot cursor", [](World& w) { w.combat.shot_cursor = 1; }, true},
        {"combat event count", [](World& w) { w.combat.event_count = 1; }, true},
        {"debug weapon reach", [](World& w) { w.ai_reach = 1; }, true},
        {"battle-state field fed beside the letterbox", [](World& w) { w.battle_state.reserved_24 = 1; },
         true},
        {"battle cue count", [](World& w) { w.battle_state.cue_count = 1; }, true},
        {"stage shake", [](World& w) { w.stage.shake_offset_b = 1; }, true},
    };
    auto base = zero_world();
    const std::uint64_t sim = hash_record(*base);
    const std::uint64_t full = hash_record_full(*base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = std::make_unique<World>(*base);
        c.change(*w);
        // Tested in both directions: a simulation field must move this hash and a game part must
        // not. The full hash has to move in every case, because its stream begins with the
        // simulation values.
        EXPECT_EQ(hash_record(*w) != sim, c.simulation);
        EXPECT_NE(hash_record_full(*w), full);
    }
}

} // namespace
