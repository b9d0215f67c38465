/*
 * Starts emitters from effect sets and checks the pool, the handles and the random seeds that
 * result. The tests fill an EmitterFixture with records, effects and sets, then call reset before
 * starting anything on its system. A start walks the rows of the effects, scans the pool from
 * spawn_cursor for a slot and gives the new emitter the next spawn_serial. Slot and serial
 * together form the handle, so later operations can refuse a slot that has been taken again since.
 * Stream seeds are compared with a Python script that computes the same function.
 */
#include "battle/effects/emitters_start.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/effects/emitter_fixture.h"
#include "battle/effects/emitter_handles.h"
#include "battle/effects/emitter_system_update.h"

namespace {

constexpr Vec3f kStartTestAt = {1.0f, 2.0f, 3.0f};
// Differs from kStartTestAt in x, so a start that swapped or merged the two positions would show.
constexpr Vec3f kStartTestBefore = {0.5f, 2.0f, 3.0f};

// The low 32 bits of a handle are the slot: emitter_handle_make(5, 5) gives 5 here.
std::int32_t start_test_slot(EmitterHandle h)
{
    return std::int32_t(h & 0xFFFFFFFF);
}

// The serial sits above the slot, so two emitters that held one slot at different times have
// different handles.
std::int32_t start_test_serial(EmitterHandle h)
{
    return std::int32_t(h >> 32);
}

// Python's h(serial) under the seed, one state per serial.
std::vector<std::uint32_t> start_test_python_seeds(std::uint32_t seed, const std::vector<int>& serials)
{
    // The quotes keep an interpreter or directory path with spaces as one shell word; the seed is
    // the script's first argument and the serials follow.
    std::string run = std::string("'") + QT_BATTLE_PYTHON3 + "' '" + QT_BATTLE_SCENE_TEST_DIR +
                      "/../effects/emitter_stream_seed.py' " + std::to_string(seed);
    // Callers match results to serials by index, so the argument order must be kept.
    for (const int n : serials)
        run += " " + std::to_string(n);
    std::vector<std::uint32_t> out;
    FILE* pipe = popen(run.c_str(), "r");
    // An empty result is how a failed launch is reported; the callers assert the size before they
    // index into it.
    if (!pipe)
        return out;
    unsigned long value = 0;
    // Reading ends at the first thing that isn't a number, so a script that fails midway yields
    // too few values and trips the same size check.
    while (std::fscanf(pipe, "%lu", &value) == 1)
        out.push_back(std::uint32_t(value));
    pclose(pipe);
    return out;
}

TEST(EmittersStart, TwoEffectsOfThreeRowsFillSixSlotsInRingOrder)
{
    EmitterFixture fx;
    const std::int32_t rec = fx.add_record(emitter_fixture_still(30.0f));
    // A row is its flags and a record id. 0x2 is the flag a row needs to start at all.
    const std::vector<EffectEmitter> rows = {{0x2, rec}, {0x2, rec}, {0x2, rec}};
    const std::int32_t set = fx.add_set({fx.add_effect(rows), fx.add_effect(rows)});
    fx.reset();

    // Slots and serials coincide here because both counters begin at 0 and the pool hasn't gone
    // round yet.
    const EmitterHandle last = emitters_start_effect_set(*fx.system, set, kStartTestAt, kStartTestBefore);
    ASSERT_EQ(fx.system->last_started.size(), 6u);
    for (std::int32_t k = 0; k < 6; ++k) {
        EXPECT_EQ(fx.system->last_started[std::size_t(k)], emitter_handle_make(k, k));
        const Emitter& e = fx.system->pool[k];
        EXPECT_TRUE(e.active);
        EXPECT_EQ(e.serial, k);
        EXPECT_EQ(e.record, rec);
        // Three rows for each effect: k 0 to 2 belong to effect 0, k 3 to 5 to effect 1.
        EXPECT_EQ(e.effect, k / 3);
        EXPECT_EQ(e.position, kStartTestAt);
        EXPECT_EQ(e.previous_position, kStartTestBefore);
    }
    // A set start returns the handle of the last emitter it started; the others are found in
    // last_started.
    EXPECT_EQ(last, emitter_handle_make(5, 5));
    EXPECT_EQ(start_test_slot(last), 5);
    EXPECT_EQ(start_test_serial(last), 5);
    EXPECT_FALSE(fx.system->pool[6].active);
    // The cursor stands one past the last slot taken, which is where the next scan begins.
    EXPECT_EQ(fx.system->spawn_cursor, 6);
    EXPECT_EQ(fx.system->spawn_serial, 6);
}

TEST(EmittersStart, SecondStartOfARunningEffectTakesTheNextSlots)
{
    EmitterFixture fx;
    const std::int32_t rec = fx.add_record(emitter_fixture_still(30.0f));
    const std::int32_t set = fx.add_set({fx.add_effect({{0x2, rec}, {0x2, rec}})});
    fx.reset();
    emitters_start_effect_set(*fx.system, set, kStartTestAt, kStartTestAt);
    // One update lets the first two emitters spawn their particle, which the live count below
    // relies on.
    emitter_system_update(*fx.system);
    const EmitterHandle second = emitters_start_effect_set(*fx.system, set, kStartTestAt, kStartTestAt);
    EXPECT_EQ(second, emitter_handle_make(3, 3));
    // last_started is replaced by a new start, not appended to: handles 0 and 1 are gone from it.
    EXPECT_EQ(fx.system->last_started, (std::vector<EmitterHandle>{emitter_handle_make(2, 2), second}));
    // The first start's emitters still run with their particle.
    EXPECT_EQ(fx.system->pool[0].serial, 0);
    EXPECT_EQ(fx.system->pool[0].live, 1);
}

TEST(EmittersStart, RowsWithoutTheRowFlagOrARecordStartNothing)
{
    EmitterFixture fx;
    const std::int32_t rec = fx.add_record(emitter_fixture_still(30.0f));
    // Four rows, one usable: the first lacks flag 0x2, the second has no record, the third names
    // record 5 in a table of one.
    const std::int32_t set = fx.add_set({fx.add_effect({{0x0, rec}, {0x2, -1}, {0x2, 5}, {0x2, rec}})});
    fx.reset();
    const EmitterHandle h = emitters_start_effect_set(*fx.system, set, kStartTestAt, kStartTestAt);
    // Skipped rows do not move the cursor either.
    EXPECT_EQ(h, emitter_handle_make(0, 0));
    EXPECT_EQ(fx.system->last_started.size(), 1u);
    EXPECT_EQ(fx.system->spawn_cursor, 1);
}

TEST(EmittersStart, BadIdsAndMissingTablesGiveNone)
{
    EmitterFixture fx;
    fx.add_single(emitter_fixture_still(30.0f), 0);
    EmitterSystem bare;
    // A stale entry is planted so that the test can tell a start that clears last_started from one
    // that returns before touching it.
    bare.last_started = {4};
    EXPECT_EQ(emitters_start_effect_set(bare, 0, kStartTestAt, kStartTestAt), kNoEmitter);
    EXPECT_TRUE(bare.last_started.empty());
    fx.reset();
    // The fixture holds one set and one effect, both with id 0, so 1 is the first id past the end.
    for (const std::int32_t set : {-1, 1, 1000})
        EXPECT_EQ(emitters_start_effect_set(*fx.system, set, kStartTestAt, kStartTestAt), kNoEmitter) << set;
    for (const std::int32_t effect : {-1, 1})
        EXPECT_EQ(emitters_start_effect(*fx.system, effect, kStartTestAt, kStartTestAt), kNoEmitter)
            << effect;
    // A refused start must not use up a serial, or the streams of later emitters would shift.
    EXPECT_EQ(fx.system->spawn_serial, 0);
}

// Every slot running with the flags of the pattern; free slots where the pattern says 0.
struct PoolFullCase {
    // Printed with a failing check to tell the cases apart.
    const char* name;
    // 0x4 lets a new emitter replace a running one; 0x80000 makes the scan pass over it without
    // the give-up at visit 100 applying.
    std::uint32_t running_flags;
    int free_at_visit; // the scan's n of a free slot, 0 none
    // The slot the start should take, or -1 when it should return kNoEmitter.
    std::int32_t expected_slot;
};

TEST(EmittersStart, PoolFullCases)
{
    // With the cursor at 0 after a reset, visit n looks at slot n. Visits 0 to 100 are made before
    // giving up, so a free slot 100 is found and 101 isn't. Passed over emitters let the scan go
    // on: free slot 140 is reached, and with none free the scan ends by taking slot 143.
    const PoolFullCase cases[] = {
        {"all running, none replaceable", 0x0, 0, -1},
        {"a free slot at visit 99", 0x0, 99, 99},
        {"a free slot at visit 100", 0x0, 100, 100},
        {"a free slot at visit 101 is past the give-up", 0x0, 101, -1},
        {"all replaceable: the cursor's own", 0x4, 0, 0},
        {"all passed over: the last pass takes a running one", 0x80000, 0, 143},
        {"passed over with a free slot at visit 140", 0x80000, 140, 140},
    };
    for (const PoolFullCase& c : cases) {
        EmitterFixture fx;
        const std::int32_t set = fx.add_single(emitter_fixture_still(30.0f), 0);
        fx.reset();
        for (int k = 0; k < EmitterSystem::kEmitters; ++k) {
            Emitter& e = fx.system->pool[k];
            // Because 0 stands for "none free", the second half keeps slot 0 running in those
            // cases. With 99, slot 99 alone becomes idle.
            e.active = k != c.free_at_visit || c.free_at_visit == 0;
            e.state = 3;
            // 0x2 is added so that the old flags differ from a fresh emitter's where a running
            // flag is set: 0x4 | 0x2 must turn into 0x2, which proves the slot was written anew.
            e.flags = c.running_flags | 0x2;
            e.serial = 1000 + k;
        }
        // Far from the planted serials 1000 to 1143, so a handle with serial 2000 can only come
        // from the new start.
        fx.system->spawn_serial = 2000;
        const EmitterHandle h = emitters_start_effect_set(*fx.system, set, kStartTestAt, kStartTestAt);
        if (c.expected_slot < 0) {
            EXPECT_EQ(h, kNoEmitter) << c.name;
            EXPECT_TRUE(fx.system->last_started.empty()) << c.name;
            // Giving up leaves the serial counter where it was.
            EXPECT_EQ(fx.system->spawn_serial, 2000) << c.name;
        } else {
            EXPECT_EQ(h, emitter_handle_make(c.expected_slot, 2000)) << c.name;
            EXPECT_EQ(fx.system->pool[c.expected_slot].flags, 0x2u) << c.name;
        }
    }
}

TEST(EmittersStart, FullPoolStartsTheEffectsOtherRows)
{
    EmitterFixture fx;
    const std::int32_t rec = fx.add_record(emitter_fixture_still(30.0f));
    const std::int32_t set = fx.add_set({fx.add_effect({{0x2, rec}, {0x2, rec}})});
    fx.reset();
    // Running with 0x2 alone means neither replaceable nor passed over, so the scan counts towards
    // its give-up.
    for (int k = 0; k < EmitterSystem::kEmitters; ++k) {
        fx.system->pool[k].active = true;
        fx.system->pool[k].flags = 0x2;
    }
    // The first row gives up after 100 visits; the cursor then stands on slot 101, which the
    // second row finds free.
    fx.system->pool[101].active = false;
    const EmitterHandle h = emitters_start_effect_set(*fx.system, set, kStartTestAt, kStartTestAt);
    // Serial 0 shows that the row which found no slot consumed none.
    EXPECT_EQ(h, emitter_handle_make(101, 0));
    EXPECT_EQ(fx.system->last_started, std::vector<EmitterHandle>{h});
}

TEST(EmittersStart, StreamSeedMatchesPython)
{
    // Covers both ends of the non-negative 32-bit range. Index 2 holds serial 7, which the end of
    // the test uses again.
    const std::vector<int> serials = {0, 1, 7, 143, 65535, 2147483647};
    const std::vector<std::uint32_t> expected = start_test_python_seeds(1, serials);
    ASSERT_EQ(expected.size(), serials.size());
    for (std::size_t k = 0; k < serials.size(); ++k)
        EXPECT_EQ(emitter_stream_seed(1, serials[k]), expected[k]) << serials[k];
    // A seed with its top bit set checks that neither side treats it as signed.
    const std::vector<std::uint32_t> other = start_test_python_seeds(0xDEADBEEF, {7});
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(emitter_stream_seed(0xDEADBEEF, 7), other[0]);

    // The eighth emitter of a fight (serial 7) starts its stream at h(7).
    EmitterFixture fx;
    const std::int32_t set = fx.add_single(emitter_fixture_still(30.0f), 0);
    // The seed must be the 1 given to Python above, otherwise the states can't agree.
    fx.reset(1);
    for (int k = 0; k < 8; ++k)
        emitters_start_effect_set(*fx.system, set, kStartTestAt, kStartTestAt);
    EXPECT_EQ(fx.system->pool[7].serial, 7);
    // No update runs in between, so the stream still stands at its seed.
    EXPECT_EQ(fx.system->pool[7].random.state, expected[2]);
}

TEST(EmitterHandles, AReusedSlotRefusesTheOldHandle)
{
    EmitterFixture fx;
    const std::int32_t set = fx.add_single(emitter_fixture_still(30.0f), 0);
    fx.reset();
    const EmitterHandle old = emitters_start_effect_set(*fx.system, set, kStartTestAt, kStartTestAt);
    ASSERT_NE(emitter_get(*fx.system, old), nullptr);
    // Unforced, so it works because the handle is still current; it frees slot 0 for the second
    // round.
    emitter_kill(*fx.system, old, false);
    EXPECT_EQ(emitter_get(*fx.system, old), nullptr);
    EmitterHandle reused = kNoEmitter;
    // The cursor stands on slot 1. Starts 1 to 143 fill slots 1 to 143 with the same serials, and
    // the 144th wraps to slot 0 with serial 144.
    for (int k = 0; k < EmitterSystem::kEmitters; ++k)
        reused = emitters_start_effect_set(*fx.system, set, kStartTestAt, kStartTestAt);
    ASSERT_EQ(reused, emitter_handle_make(0, 144));

    // Anything but the identity, so a write through the old handle would be noticed in the matrix.
    const Mat4 moved = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 7, 8, 9, 1};
    emitter_set_position(*fx.system, old, {9, 9, 9});
    emitter_set_previous_position(*fx.system, old, {9, 9, 9});
    emitter_set_offset(*fx.system, old, {9, 9, 9});
    emitter_set_matrix(*fx.system, old, moved);
    emitter_stop(*fx.system, old);
    emitter_kill(*fx.system, old, false);
    // A reference into the pool, so it also sees the forced kill further down.
    const Emitter& e = fx.system->pool[0];
    EXPECT_TRUE(e.active);
    EXPECT_EQ(e.position, kStartTestAt);
    EXPECT_EQ(e.offset, Vec3f{});
    EXPECT_EQ(e.matrix, kFxIdentity);
    // Forced, the old handle switches off whatever the slot now holds.
    emitter_kill(*fx.system, old, true);
    EXPECT_FALSE(e.active);
    EXPECT_EQ(emitter_get(*fx.system, reused), nullptr);
}

TEST(EmitterHandles, OperationsOnAValidHandle)
{
    EmitterFixture fx;
    const std::int32_t rec = fx.add_record(emitter_fixture_still(30.0f));
    const std::int32_t set = fx.add_set({fx.add_effect({{0x2, rec}, {0x2, rec}})});
    fx.reset();
    const EmitterHandle h = emitters_start_effect_set(*fx.system, set, kStartTestAt, kStartTestAt);
    Emitter* e = emitter_get(*fx.system, h);
    ASSERT_NE(e, nullptr);
    // The set has two rows and the returned handle is the second one's, hence slot 1.
    EXPECT_EQ(e, &fx.system->pool[1]);
    EXPECT_TRUE(emitter_slot_active(*fx.system, 1));
    EXPECT_FALSE(emitter_slot_active(*fx.system, 2));
    // Slots outside 0 to 143 count as idle instead of being read.
    EXPECT_FALSE(emitter_slot_active(*fx.system, -1));
    EXPECT_FALSE(emitter_slot_active(*fx.system, 144));
    EXPECT_EQ(emitter_get(*fx.system, kNoEmitter), nullptr);
    EXPECT_EQ(emitter_get(*fx.system, emitter_handle_make(144, 0)), nullptr);

    emitter_set_position(*fx.system, h, {4, 5, 6});
    emitter_set_previous_position(*fx.system, h, {1, 1, 1});
    emitter_set_offset(*fx.system, h, {7, 8, 9});
    EXPECT_EQ(e->position, (Vec3f{4, 5, 6}));
    EXPECT_EQ(e->previous_position, (Vec3f{1, 1, 1}));
    EXPECT_EQ(e->offset, (Vec3f{7, 8, 9}));
    const Mat4 turned = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Takes no handle: it goes through last_started, so both emitters of the start get the matrix.
    emitters_set_matrix_last_started(*fx.system, turned);
    EXPECT_EQ(fx.system->pool[0].matrix, turned);
    EXPECT_EQ(fx.system->pool[1].matrix, turned);

    // Takes a slot, not a handle. Passing false sets bit 0x100000 and true clears it, with the
    // other flags kept: 0x2 becomes 0x100002 and then 0x2 again.
    emitter_set_hidden(*fx.system, 1, false);
    EXPECT_EQ(e->flags, 0x100002u);
    emitter_set_hidden(*fx.system, 1, true);
    EXPECT_EQ(e->flags, 0x2u);
    // Slots on either side of the pool must be ignored without a write.
    emitter_set_hidden(*fx.system, 144, false);
    emitter_set_hidden(*fx.system, -1, false);

    // Before the first particle a stop or resume does nothing.
    emitter_stop(*fx.system, h);
    EXPECT_EQ(e->state, 1u);
    // The first particle moves the emitter from state 1 to 3, from where a stop leads to 6 and a
    // resume back to 3.
    emitter_system_update(*fx.system);
    EXPECT_EQ(e->state, 3u);
    emitter_stop(*fx.system, h);
    EXPECT_EQ(e->state, 6u);
    emitter_resume(*fx.system, h);
    EXPECT_EQ(e->state, 3u);
    emitter_stop(*fx.system, h);
    emitter_system_update(*fx.system);
    // Stopping: no more particles, alive while its particle is.
    EXPECT_EQ(e->state, 6u);
    EXPECT_EQ(e->live, 1);
    EXPECT_TRUE(e->active);
}

} // namespace
