/*
 * Drives the per-step battle bookkeeping on a small hand-built world and checks what each call
 * changes: letterbox, demo focus, cues, scene texts, and the removal and entry of computer pilots.
 * The fixture supplies battle data and a freshly reset battle state; a test then sets the few
 * fields it needs and calls world_battle_bookkeeping once per simulated step. Random draws come
 * from a table indexed by world->random, so tests can fix a draw in advance and count draws by how
 * far the index moved. The last test folds the hash of the whole run into one number.
 */
#include <gtest/gtest.h>

#include <memory>

#include "world/data/battle_data.h"
#include "world/fighter/fighter_reset.h"
#include "world/fixed/fixed_point.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/flow/rumble_queue.h"
#include "world/support/index_rand_table.h"
#include "world/support/world_stream_hash.h"
#include "world/world.h"

namespace {

using fixed::kOne;

struct BookkeepingFixture : ::testing::Test {
    std::shared_ptr<BattleData> data = std::make_shared<BattleData>();
    std::unique_ptr<World> world = std::make_unique<World>();

    void SetUp() override
    {
        // Fixed table contents make every draw depend on the index alone, which keeps the results
        // repeatable.
        fill_index_rand_table(data->rand_table);
        for (int i = 0; i < 4; ++i) {
            // Start point i lies at x = 10 * i and is turned by i sixteenths of a turn, so a
            // fighter's position tells which point it was given.
            data->start_points.push_back(
                StartPoint{i * 10 * kOne, kOne, -i * kOne, static_cast<std::uint32_t>(i) << 28});
        }
        world->battle_data = data;
        for (RumbleContext& ctx : world->rumble) {
            for (RumbleContext::Queue& q : ctx.queues) {
                rumble_queue_clear(q);
            }
        }
        world_reset_battle_state(*world, kFrontEndBattle);
    }

    // Seat -1 stands for a computer pilot, 0 and up for a seated player. The durability is set
    // above 0 so that the fighter does not count as down.
    void use_fighter(int i, std::int32_t seat)
    {
        world->fighters[i].in_use = 1;
        world->fighters[i].seat = seat;
        world->fighters[i].combat.durability = 100;
    }
};

TEST_F(BookkeepingFixture, ResetKeepsStartPointsAndSequence)
{
    // These fields carry over from one battle to the next. They get distinct values here, so a
    // reset that clears or mixes them up is noticed.
    world->battle_state.start_points[2] = 3;
    world->battle_state.special_start_point = 1;
    world->battle_state.free_play_mode = 2;
    world->battle_state.scene_text_sequence = 41;
    world->battle_state.result.half_prize = 1;
    // Sits in the same result as half_prize but must be cleared, so the reset cannot simply keep
    // or wipe the result as a whole.
    world->battle_state.result.money = 7;
    world->battle_state.ticks = 99;
    world->battle_phase = kPhaseDemo;
    world->story.area_selected = 6;
    world_reset_battle_state(*world, kFrontEndFreePlay);
    const BattleState& bs = world->battle_state;
    EXPECT_EQ(bs.start_points[2], 3);
    EXPECT_EQ(bs.special_start_point, 1);
    EXPECT_EQ(bs.free_play_mode, 2);
    EXPECT_EQ(bs.scene_text_sequence, 41);
    EXPECT_EQ(bs.result.half_prize, 1);
    EXPECT_EQ(bs.result.money, 0);
    EXPECT_EQ(bs.ticks, 0);
    EXPECT_EQ(bs.active, 1);
    EXPECT_EQ(bs.front_end_state, kFrontEndFreePlay);
    EXPECT_EQ(bs.rumble_group, 3);
    EXPECT_EQ(bs.outcome, 3);
    EXPECT_EQ(bs.pending_entrant, -1);
    // In a reset build, -1 marks a part as not chosen, since 0 is a valid part index; the tune
    // does start at 0.
    for (const BattleSlotState& s : bs.slots) {
        EXPECT_EQ(s.sub_phase, 1);
        EXPECT_EQ(s.build.body, -1);
        EXPECT_EQ(s.build.weapons[3], -1);
        EXPECT_EQ(s.build.options[9], -1);
        EXPECT_EQ(s.build.body_tune, 0);
        EXPECT_EQ(s.build.sticker, 205);
    }
}

TEST_F(BookkeepingFixture, LetterboxSlidesInOverThirtySteps)
{
    world->battle_state.letterbox_mode = 2;
    // Mode 2 slides in by 1.0 per call. After 29 calls it is still sliding; the thirtieth reaches
    // the full value and switches to mode 1 in the same call.
    for (int i = 0; i < 29; ++i) {
        world_battle_bookkeeping(*world);
    }
    EXPECT_EQ(world->battle_state.letterbox, 29 * kOne);
    EXPECT_EQ(world->battle_state.letterbox_mode, 2);
    world_battle_bookkeeping(*world);
    EXPECT_EQ(world->battle_state.letterbox, kLetterboxFull);
    EXPECT_EQ(world->battle_state.letterbox_mode, 1);

    world->battle_state.letterbox_mode = 3;
    // Less than one step is left in the slide-out of mode 3, so the value must stop at 0 and not
    // go to -0.5.
    world->battle_state.letterbox = kOne / 2;
    world_battle_bookkeeping(*world);
    EXPECT_EQ(world->battle_state.letterbox, 0);
    EXPECT_EQ(world->battle_state.letterbox_mode, 0);

    // A replay freezes the letterbox.
    world->battle_phase = kPhaseReplay;
    world->battle_state.letterbox_mode = 1;
    world_battle_bookkeeping(*world);
    EXPECT_EQ(world->battle_state.letterbox, 0);
}

TEST_F(BookkeepingFixture, DemoFocusPicksAnotherFighterOnEvenSteps)
{
    world->battle_phase = kPhaseDemo;
    // All six slots are filled, so whichever slot the draw picks holds a fighter.
    for (int i = 0; i < 6; ++i) {
        use_fighter(i, -1);
    }
    BattleState& bs = world->battle_state;
    bs.focus_slot = 2;
    bs.focus_timer = 600;
    // On an odd step the focus change is put off, even with the timer at 600.
    world->step_count = 1;
    world_battle_bookkeeping(*world);
    EXPECT_EQ(bs.focus_timer, 600);
    EXPECT_EQ(bs.focus_slot, 2);

    // Table values 0..4 mod 5 give offsets 1..5: never the current focus.
    for (std::int32_t r = 0; r < 5; ++r) {
        bs.focus_slot = 2;
        bs.focus_timer = 600;
        world->step_count = 2;
        world->random = 50;
        // Plants r as the value that the next draw from index 50 returns. The draw moves the index
        // to 51, which is checked below.
        rand_table_set_after(data->rand_table, 50, r);
        world_battle_bookkeeping(*world);
        // With the focus on 2, r = 0 gives slot 3, r = 3 gives 6 mod 6 = 0 and r = 4 gives 1. An
        // offset of 0 or 6 would leave the focus where it is.
        EXPECT_EQ(bs.focus_slot, (2 + r + 1) % 6) << r;
        EXPECT_EQ(bs.focus_timer, 0);
        EXPECT_EQ(bs.focus_shown, 1);
        EXPECT_EQ(world->random, 51);
    }

    // A negative table value still lands on a fighter.
    bs.focus_slot = 0;
    bs.focus_timer = 600;
    world->random = 60;
    rand_table_set_after(data->rand_table, 60, -3);
    world_battle_bookkeeping(*world);
    // Slot 4 is four places past slot 0, so the offset is still within 1..5 after wrapping around
    // the six slots.
    EXPECT_EQ(bs.focus_slot, 4);
}

TEST_F(BookkeepingFixture, CuesAreStampedAndTheSeventeenthDropped)
{
    world->step_count = 12;
    // The list holds 16 cues. The one with value 16 comes too late and is dropped without
    // overwriting an older one, so the last entry keeps value 15.
    for (int i = 0; i < 17; ++i) {
        world_push_cue(*world, 2, i, -i);
    }
    EXPECT_EQ(world->battle_state.cue_count, 16);
    EXPECT_EQ(world->battle_state.cues[15].value, 15);
    EXPECT_EQ(world->battle_state.cues[15].extra, -15);
    EXPECT_EQ(world->battle_state.cues[0].step, 12);
    // Bookkeeping empties the list, so cues have to be read before the next call.
    world_battle_bookkeeping(*world);
    EXPECT_EQ(world->battle_state.cue_count, 0);
}

TEST_F(BookkeepingFixture, SceneTextsGoThroughTheStageList)
{
    world->battle_state.slots[3].battle_state = 5;
    // The code grows by 8 per battle state and by 4 per step of the last argument: state 5 and
    // argument 2 add 48, giving 2371944.
    const std::int32_t code = 2371896 + 8 * 5 + 4 * 2;
    world_request_scene_text(*world, 3, 1, 2);
    EXPECT_EQ(world->battle_state.scene_text_code, code);
    EXPECT_EQ(world->battle_state.scene_text_sequence, 1);
    EXPECT_EQ(world->battle_state.scene_text_pending, 1);

    // An acknowledgement counts only if it names the current sequence number. A stale 0 leaves
    // text 1 pending.
    world_ack_scene_text(*world, 0);
    EXPECT_EQ(world->battle_state.scene_text_pending, 1);
    world_ack_scene_text(*world, 1);
    EXPECT_EQ(world->battle_state.scene_text_pending, 0);

    // Up to here the list was empty and the code was accepted unchecked. Once the list has
    // entries, a code that is not in it is ignored and the sequence stays at 1. Passing 0 instead
    // of 1 as the third argument lowers the code by 184, to the one listed.
    data->scene_texts = {100, code - 184, 2400000};
    world_request_scene_text(*world, 3, 1, 2);
    EXPECT_EQ(world->battle_state.scene_text_sequence, 1);
    world_request_scene_text(*world, 3, 0, 2);
    EXPECT_EQ(world->battle_state.scene_text_sequence, 2);
    EXPECT_EQ(world->battle_state.scene_text_code, code - 184);
}

TEST_F(BookkeepingFixture, NobodyIsBusyWhileWeaponsRefill)
{
    use_fighter(1, 0);
    world->battle_state.slots[1].battle_state = 3;
    // The second argument is the slot to leave out: -1 leaves out nobody, and 1 leaves out the
    // only busy fighter.
    EXPECT_TRUE(world_other_fighter_busy(*world, -1));
    EXPECT_FALSE(world_other_fighter_busy(*world, 1));
    world->battle_phase = kPhaseRefill;
    EXPECT_FALSE(world_other_fighter_busy(*world, -1));

    // A computer pilot is busy only as a fixed entrant outside states 0 and 6.
    world->battle_phase = 0;
    // Slot 1 goes back to idle, so from here on the answer depends on slot 4 alone.
    world->battle_state.slots[1].battle_state = 0;
    use_fighter(4, -1);
    world->battle_state.slots[4].battle_state = 3;
    EXPECT_FALSE(world_other_fighter_busy(*world, -1));
    world->rumble[0].roster[4].ticket.kind = 2;
    EXPECT_TRUE(world_other_fighter_busy(*world, -1));
    world->battle_state.slots[4].battle_state = 6;
    EXPECT_FALSE(world_other_fighter_busy(*world, -1));
}

TEST_F(BookkeepingFixture, EntrantIsDrawnWaitsAndComesIn)
{
    RumbleContext& ctx = world->rumble[0];
    ctx.entrants = 3;
    ctx.regular_quota = 10;
    // In the roster, 0 is a seated player, -1 a computer pilot in the fight, and -2 one waiting to
    // be drawn.
    ctx.roster[0].player = 0;
    ctx.roster[1].player = -1;
    ctx.roster[2].player = -2;
    rumble_queue_push(ctx.queues[0], RumbleTicket{4, 0, 2, 1, -1});
    use_fighter(1, -1);
    // With this count the first call takes fighter 1 out of the fight and starts its return
    // countdown.
    world->fighters[1].combat.motion_end_count = 242;
    world->random = 10;

    world_battle_bookkeeping(*world);
    BattleState& bs = world->battle_state;
    EXPECT_EQ(world->fighters[1].in_use, 0);
    EXPECT_EQ(bs.slots[1].removed, 1);
    EXPECT_EQ(bs.slots[1].return_countdown, 5); // set to 6, then counted once
    EXPECT_EQ(bs.pending_entrant, 2);
    EXPECT_EQ(world->random, 12); // the discard and the index
    // The timer is reloaded when the entrant is drawn and already counted down once in the same
    // call.
    EXPECT_EQ(bs.entrant_timer, kEntrantTimerReload - kOne);
    EXPECT_EQ(bs.ticks, 1);

    for (int i = 0; i < 5; ++i) {
        world_battle_bookkeeping(*world);
    }
    EXPECT_EQ(bs.slots[1].return_countdown, 0);
    // When the countdown ends, the removed pilot is back among those waiting and can be drawn
    // again.
    EXPECT_EQ(ctx.roster[1].player, -2);

    // The entrant comes in when the timer runs out: one draw for its place, one for
    // its computer pilot's start.
    bs.entrant_timer = kOne / 2;
    const std::int32_t before = world->random;
    world_battle_bookkeeping(*world);
    EXPECT_EQ(bs.pending_entrant, -1);
    EXPECT_EQ(world->fighters[2].in_use, 1);
    EXPECT_EQ(world->fighters[2].seat, -1);
    EXPECT_EQ(world->random, before + 2);
    EXPECT_EQ(bs.entrant_timer, kEntrantTimerReload);
}

TEST_F(BookkeepingFixture, StreamOfATwoSeatFight)
{
    RumbleContext& ctx = world->rumble[0];
    ctx.entrants = 4;
    ctx.roster[0].player = 0;
    ctx.roster[1].player = 1;
    ctx.roster[2].player = -1;
    ctx.roster[3].player = -2;
    // Sends fighter 1 to start point 2, hence x = 20 in the check below.
    world->battle_state.start_points[1] = 2;
    for (int i = 0; i < 3; ++i) {
        world_reset_fighter(*world, i);
    }
    world->battle_state.letterbox_mode = 2;
    std::uint64_t stream = 0;
    for (int s = 0; s < 40; ++s) {
        world_battle_bookkeeping(*world);
        world->step_count += 1;
        // Each step's hash is folded into the previous value, so a difference at a single step
        // changes the final number even if the world ends up the same.
        stream = stream_fold(stream, world_stream_hash(*world));
    }
    EXPECT_EQ(world->battle_state.ticks, 40);
    EXPECT_EQ(world->battle_state.letterbox_mode, 1);
    // Three fighters were reset above, yet the counter stands at 2, so it is not a plain count of
    // calls.
    EXPECT_EQ(world->battle_state.fighter_resets, 2);
    EXPECT_EQ(world->fighters[1].position[0], 20 * kOne);
    // Changes with any hashed state or with the order of draws. The plain checks above come first
    // because they give a more readable reason for a failure.
    const std::uint64_t kGolden = 0xe4bd0a5a1604c95e;
    EXPECT_EQ(stream, kGolden) << "stream 0x" << std::hex << stream;
}

} // namespace
