/*
 * Follows a fight from logged inputs to a stored record and back to a running World. A ReplayLog
 * holds a start World plus one input and one hash per step; the process-wide recorder turns that
 * log into a flat image followed by steps, checkpoints and a trailer. The tests compress, unpack,
 * read and rebuild such records, replay them against live hashes and feed damaged copies to the
 * readers. The recorder goes on reading its log after start_fight_record, so tests that start it
 * by hand also stop it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle/record/fight_record_compress.h"
#include "battle/record/fight_record_file.h"
#include "battle/record/fight_record_format.h"
#include "battle/record/fight_record_reader.h"
#include "battle/record/fight_record_snapshot.h"
#include "battle/record/fight_recorder.h"
#include "battle/record/loaded_fight_record.h"
#include "battle/record/replay_log.h"
#include "battle/support/fight_fixture.h"
#include "support/test_support.h"
#include "world/data/battle_data.h"
#include "world/hash/world_hash.h"
#include "world_loaders/fight_roster.h"

namespace {

// An input that changes over the fight: seat 0 walks, turns and fires now and then.
StepInput fight_input(int tick)
{
    // The values follow from the tick alone, so two runs get identical inputs. Tick 99 gives byte
    // 0 = 14, byte 8 = 0x7f (99 % 40 is 19), byte 12 = 0xff and an aim of -5.
    StepInput input = step_input_cleared();
    SeatPad& pad = input.pads[0];
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&pad);
    bytes[0] = static_cast<unsigned char>(tick / 7);
    bytes[8] = static_cast<unsigned char>((tick % 40) < 20 ? 0x7f : 0x10);
    bytes[12] = static_cast<unsigned char>(tick % 3 == 0 ? 0xff : 0);
    input.aim[0].a = (tick % 11) - 5;
    return input;
}

void append_sink(void* context, const void* data, std::size_t size)
{
    // The context must be the std::string that raw_record passes in. Appending lets the writer
    // hand over the record in several pieces.
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

// Writes whatever the shared recorder holds at this moment, without a World for the end state.
// With the recorder stopped the result is an empty string.
std::string raw_record()
{
    std::string out;
    fight_record_write_steps_raw(&out, append_sink);
    return out;
}

// A log whose start World has empty BattleData and h recorded steps.
void fill_log(ReplayLog& log, std::size_t h)
{
    // This World is never stepped; just its count moves, to i + 1 before input i is logged. Entry
    // 0 therefore goes in with step_count 1, and h = 0 leaves a log with a start World and no
    // entries.
    World world;
    world.battle_data = std::make_shared<BattleData>();
    replay_log_begin(log, world);
    for (std::size_t i = 0; i < h; ++i) {
        world.step_count = std::int64_t(i + 1);
        replay_record_step(log, fight_input(int(i)), world);
    }
}

// Runs a real fight and keeps its own list of hashes, so the log can be checked against values
// that were taken outside it. The fixture stays alive with the object because the tests read its
// run, packs and World afterwards.
struct LiveFight {
    FightFixture f;
    std::vector<std::uint64_t> hashes; // the live World's simulation hash after each tick

    // Returns false when the packs can't be written or the battle doesn't start; callers then
    // print f.error. The list grows by one per tick, so hashes[t] is the state after tick t as
    // long as run is called once per object.
    bool run(int ticks)
    {
        if (!f.write_packs() || !f.start(1))
            return false;
        // Whatever the fight prints is captured and dropped to keep it out of the test output.
        // gtest allows one stdout capture at a time, so nothing may return between this call and
        // its partner below.
        testing::internal::CaptureStdout();
        for (int t = 0; t < ticks; ++t) {
            battle_run_tick(f.run, *f.world, fight_input(t));
            hashes.push_back(hash_record(*f.world));
        }
        testing::internal::GetCapturedStdout();
        return true;
    }
};

TEST(FightRecorder, EmptyListsGiveTheBareLengthWord)
{
    ReplayLog log;
    fill_log(log, 0);
    start_fight_record(log, FightRoster{});
    const std::string record = raw_record();
    ASSERT_GE(record.size(), kFightRecordFixedPrefix + 12);
    // The word at byte 8 is the offset of the step tag. Behind that offset come 12 bytes of tag,
    // step count and width, a 4-byte checkpoint count and 16 bytes of end step and end hash:
    // 336275 + 32 = 336307 bytes.
    std::uint32_t length = 0;
    std::memcpy(&length, record.data() + 8, 4);
    EXPECT_EQ(length, 336275u);
    EXPECT_EQ(record.substr(length, 4), "STEP");
    // S = 0, K = 0, end step -1, end hash 0.
    EXPECT_EQ(record.size(), length + 12u + 4u + 16u);
    // Once stopped, the recorder writes nothing, although the log itself is still there.
    fight_recorder_stop(fight_recorder());
    EXPECT_TRUE(raw_record().empty());
}

TEST(FightRecorder, CheckpointsEverySixtyStepsAndAtTheLast)
{
    struct Case {
        std::size_t h;
        std::vector<std::uint32_t> indexes;
    };
    // Step indexes start at 0, so a checkpoint falls on index i when i + 1 divides by 60, and on
    // the last step if that isn't one already. 61 steps give 59 and 60; 120 steps give 59 and 119,
    // without a second entry for the last step.
    const Case cases[] = {{0, {}}, {59, {58}}, {60, {59}}, {61, {59, 60}}, {120, {59, 119}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        ReplayLog log;
        fill_log(log, c.h);
        start_fight_record(log, FightRoster{});
        const std::string record = raw_record();
        LoadedFightRecord loaded;
        std::string error;
        ASSERT_TRUE(read_fight_record(record, loaded, error)) << error;
        ASSERT_EQ(loaded.steps.size(), c.h);
        ASSERT_EQ(loaded.checkpoints.size(), c.indexes.size());
        for (std::size_t k = 0; k < c.indexes.size(); ++k) {
            EXPECT_EQ(loaded.checkpoints[k].step, c.indexes[k]);
            EXPECT_EQ(loaded.checkpoints[k].hash, log.hashes[c.indexes[k]]);
        }
        EXPECT_EQ(loaded.end_step, -1);
        EXPECT_EQ(loaded.end_hash, 0u);
    }
    fight_recorder_stop(fight_recorder());
}

TEST(FightRecorder, OneMinuteStepBlockSize)
{
    ReplayLog log;
    fill_log(log, 3600);
    start_fight_record(log, FightRoster{});
    const std::string record = raw_record();
    // 3600 inputs of 268 bytes make 964800. The step header adds 12, the checkpoint count 4, sixty
    // checkpoints of 12 bytes (step and hash) 720, and the trailer 16: 965552 in total.
    EXPECT_EQ(record.size() - 336275u, 965552u);
    fight_recorder_stop(fight_recorder());
}

TEST(FightRecorder, PendingInputIsWrittenUntilTheLogTakesIt)
{
    ReplayLog log;
    fill_log(log, 5);
    start_fight_record(log, FightRoster{});
    const StepInput next = fight_input(99);
    // The log holds steps 0 to 4, so the noted input stands in as step 5 and the record shows six
    // steps before the log has taken it.
    fight_recorder_note_step(next);
    LoadedFightRecord loaded;
    std::string error;
    ASSERT_TRUE(read_fight_record(raw_record(), loaded, error)) << error;
    ASSERT_EQ(loaded.steps.size(), 6u);
    EXPECT_EQ(std::memcmp(&loaded.steps[5], &next, sizeof next), 0);
    World world;
    // Now the log has step 5 itself. The pending copy must no longer be written, or the same input
    // would appear twice and the count would be seven.
    replay_record_step(log, next, world);
    ASSERT_TRUE(read_fight_record(raw_record(), loaded, error)) << error;
    EXPECT_EQ(loaded.steps.size(), 6u);
    // A snapshot without a World ends with -1 and 0.
    ASSERT_TRUE(read_fight_record(fight_record_snapshot(nullptr), loaded, error)) << error;
    EXPECT_EQ(loaded.end_step, -1);
    fight_recorder_stop(fight_recorder());
}

TEST(FightRecorder, StopsAtTheStepLimit)
{
    // Filled directly up to one short of the limit, then by the log.
    ReplayLog log;
    fill_log(log, 0);
    // Assigning the vectors saves hashing a World for each step. The published count is stored by
    // hand because the usual logging call is bypassed here.
    log.inputs.assign(ReplayLog::kMaxSteps - 1, fight_input(0));
    log.hashes.assign(ReplayLog::kMaxSteps - 1, 0);
    log.published.store(std::uint32_t(log.inputs.size()));
    World world;
    // One place is left, so the first of these five calls fills it and the other four must leave
    // both vectors as they are.
    for (int i = 0; i < 5; ++i)
        replay_record_step(log, fight_input(i), world);
    EXPECT_EQ(log.inputs.size(), ReplayLog::kMaxSteps);
    EXPECT_EQ(log.hashes.size(), ReplayLog::kMaxSteps);
    start_fight_record(log, FightRoster{});
    // With the log full, the noted input can't become a step, so no pending index is set and it
    // stays at -1.
    fight_recorder_note_step(fight_input(1));
    EXPECT_EQ(fight_recorder().pending_index, -1);
    fight_recorder_stop(fight_recorder());
}

TEST(FightRecorder, ScrubSetsNewGameOptionsAndEmptyGarages)
{
    World world;
    // Two fill values, both different from the 0xFF the scrub writes, make it visible which bytes
    // were left alone.
    std::memset(&world.profile, 0x11, sizeof world.profile);
    std::memset(&world.garages, 0x22, sizeof world.garages);
    const std::uint64_t sim = hash_record(world);
    fight_record_scrub_world(world);
    const unsigned char* profile = reinterpret_cast<const unsigned char*>(&world.profile);
    const unsigned char options[12] = {169, 0, 200, 0, 4, 0, 177, 0, 175, 0, 157, 0};
    EXPECT_EQ(std::memcmp(profile, options, 12), 0);
    // These are the edges of the two wiped ranges, 12 to 19 and 464 to 607. The loop after it
    // looks at their neighbours, which must keep the fill.
    for (std::size_t at : {12u, 19u, 464u, 607u})
        EXPECT_EQ(profile[at], 0xFF) << at;
    for (std::size_t at : {20u, 463u, 608u})
        EXPECT_EQ(profile[at], 0x11) << at;
    // Owned parts from byte 6 (24 bytes each), builds from byte 6,154 (54 bytes each):
    // 18 bytes of each, the names the player typed; kinds, parts and slots stay.
    const unsigned char* garages = reinterpret_cast<const unsigned char*>(&world.garages);
    // Entry n of the owned parts starts at 6 + 24n, so entry 254 is wiped from 6102 to 6119. Build
    // 9 starts at 6154 + 9 * 54 = 6640 and is wiped from there to 6657.
    for (std::size_t at :
         {6u, 23u, 30u, 47u, 254u * 24u + 6u, 254u * 24u + 23u, 6154u, 6171u, 6208u, 6154u + 9u * 54u + 17u})
        EXPECT_EQ(garages[at], 0xFF) << at;
    for (std::size_t at :
         {0u, 5u, 24u, 29u, 254u * 24u + 5u, 6120u, 6153u, 6172u, 6207u, 6154u + 9u * 54u + 18u, 6660u})
        EXPECT_EQ(garages[at], 0x22) << at;
    // The scrub has to stay outside the state that the simulation hash covers; otherwise a
    // scrubbed World could no longer be compared with hashes taken during the fight.
    EXPECT_EQ(hash_record(world), sim);
}

TEST(FightRecord, RecordedFightReadsBackAndReplaysToTheSameHashes)
{
    LiveFight live;
    ASSERT_TRUE(live.run(150)) << live.f.error;
    // The log needs one entry per tick, equal to the live hash, before its record can serve as the
    // reference for the replay below.
    ASSERT_EQ(live.f.run.replay_log.hashes, live.hashes);

    const std::string plain = fight_record_snapshot(live.f.world.get());
    ASSERT_FALSE(plain.empty());
    const std::string packed = fight_record_compress(plain);
    ASSERT_EQ(packed.substr(0, 8), "GSFIGHZ1");
    EXPECT_LT(packed.size(), plain.size() / 4);
    std::string unpacked;
    std::string error;
    ASSERT_TRUE(unpack_fight_record(packed, unpacked, error)) << error;
    ASSERT_EQ(unpacked, plain);

    LoadedFightRecord loaded;
    ASSERT_TRUE(read_fight_record(unpacked, loaded, error)) << error;
    EXPECT_EQ(loaded.end_step, live.f.world->step_count);
    ASSERT_EQ(loaded.steps.size(), 150u);
    // 150 steps put checkpoints at 59 and 119, and one at the last step, 149.
    ASSERT_EQ(loaded.checkpoints.size(), 3u);
    EXPECT_EQ(loaded.checkpoints[2].step, 149u);

    // The World just read has null stage and weapon row pointers, because the record stores none.
    // The rebuild links it to data from the pack library and must come before the first step.
    World& world = *loaded.world;
    ASSERT_TRUE(fight_record_rebuild(world, loaded, live.f.packs.library, &live.f.run.scenery->stage_record,
                                     nullptr, nullptr, error))
        << error;
    // The rebuilt World has to match before anything is stepped, both with the hash stored in the
    // record and with the log's own start World. A difference here would otherwise show up as a
    // replay error.
    EXPECT_EQ(hash_record(world), loaded.start_sim_hash);
    EXPECT_EQ(hash_record(world), hash_record(*live.f.run.replay_log.start));
    for (int slot = 0; slot < World::kFighters; ++slot) {
        // The two Worlds may point into different tables, so the addresses can't be compared. What
        // must agree is which slots have a row at all.
        for (int k = 0; k < kWeaponRowsPerSlot; ++k)
            EXPECT_EQ(world.fighters[slot].combat.slots[k].row == nullptr,
                      live.f.run.replay_log.start->fighters[slot].combat.slots[k].row == nullptr);
    }
    std::vector<std::uint64_t> replayed;
    for (const StepInput& input : loaded.steps) {
        world.step(input);
        replayed.push_back(hash_record(world));
    }
    EXPECT_EQ(replayed, live.hashes);
    // A checkpoint's step indexes the replayed list directly, since entry 0 there is the state
    // after the first step.
    for (const FightRecordCheckpoint& point : loaded.checkpoints)
        EXPECT_EQ(point.hash, replayed[point.step]);
    // The end hash in the record is a full hash of a scrubbed World, so the replayed World gets
    // the same scrub before the comparison.
    fight_record_scrub_world(world);
    EXPECT_EQ(hash_record_full(world), loaded.end_hash);
}

TEST(FightRecord, ImageCarriesNoAddresses)
{
    LiveFight live;
    ASSERT_TRUE(live.run(3)) << live.f.error;
    const std::string plain = fight_record_snapshot(nullptr);
    LoadedFightRecord loaded;
    std::string error;
    ASSERT_TRUE(read_fight_record(plain, loaded, error)) << error;
    // The image's stage pointer and every weapon-row pointer are stored as zero bytes.
    std::size_t at = plain.size();
    std::uint32_t length = 0;
    std::memcpy(&length, plain.data() + 8, 4);
    at = length - (4 + 1648) - (4 + 77704);
    EXPECT_EQ(plain.substr(at + 4, 8), std::string(8, '\0'));
    // The lists ahead of the image vary in length with the fight, so the position is counted back
    // from the step tag. From the image start the sum passes the first part (length word and 8
    // bytes), the second (length word and 20) and the third's length word, which leads to fighter
    // 0.
    const std::size_t fighters_at = length - fight_record_image_size() + 4 + 8 + 4 + 20 + 4;
    for (int slot = 0; slot < 6; ++slot) {
        for (int k = 0; k < 5; ++k) {
            // Fighters are 11224 bytes apart and their weapon slots 168, with the first row
            // pointer at byte 680. Slot 2 of fighter 1 is at 680 + 11224 + 336 = 12240.
            const std::size_t row = fighters_at + 680 + 11224 * std::size_t(slot) + 168 * std::size_t(k);
            EXPECT_EQ(plain.substr(row, 8), std::string(8, '\0')) << slot << " " << k;
        }
    }
}

TEST(FightRecord, ReplayOfTheRecordedFightMatches)
{
    LiveFight live;
    ASSERT_TRUE(live.run(90)) << live.f.error;
    FightFixture& f = live.f;
    // Two states are kept: the World at the last tick, which the replay must reach, and the World
    // after the battle was torn down, which must be back when the replay ends.
    const World before = *f.world;
    end_battle(f.run, *f.world);
    const World ended = *f.world;
    ASSERT_TRUE(f.start(3)) << f.error;
    EXPECT_TRUE(f.run.replay_log.replaying);
    // The replay runs in the phase the fight was recorded in.
    EXPECT_EQ(f.world->battle_phase, f.run.replay_log.start->battle_phase);
    testing::internal::CaptureStdout();
    // Five ticks more than were recorded, with empty pads. The inputs have to come from the log,
    // and the surplus ticks must leave the World at its last recorded state.
    for (int t = 0; t < 95; ++t)
        battle_run_tick(f.run, *f.world, step_input_cleared());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(f.run.replay_log.finished);
    EXPECT_EQ(f.run.replay_log.first_mismatch, -1);
    char line[128];
    std::snprintf(line, sizeof line, "replay: 90 of 90 steps, final hash %016llx matches the live fight's\n",
                  static_cast<unsigned long long>(live.hashes.back()));
    // Comparing the whole output also shows that the summary is printed once and that no mismatch
    // line comes before it.
    EXPECT_EQ(out, line);
    EXPECT_EQ(hash_record(*f.world), hash_record(before));
    end_battle(f.run, *f.world);
    EXPECT_FALSE(f.run.replay_log.replaying);
    EXPECT_EQ(f.world->stage.tables, nullptr);
    // The full hash is used here because leaving the replay must restore the World as it was
    // before, not just its simulation state.
    EXPECT_EQ(hash_record_full(*f.world), hash_record_full(ended));
}

TEST(FightRecord, ReplayReportsTheFirstDifferenceOnce)
{
    ReplayLog log;
    fill_log(log, 30);
    World world = *log.start;
    world_copy(log, world);
    // With zeros in the log, no step is expected to match. The check must print the first
    // difference, stay quiet about the later ones and still print the closing line after step 30.
    for (std::uint64_t& h : log.hashes)
        h = 0;
    testing::internal::CaptureStdout();
    for (int i = 0; i < 30; ++i) {
        // The count is raised before the check, as after a real step: a step_count of 1 is
        // compared with log entry 0.
        world.step_count = i + 1;
        replay_check_step(log, world);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.first_mismatch, 0);
    EXPECT_EQ(out.find("replay: step 0 hash "), 0u) << out;
    EXPECT_EQ(out.find("replay: step 1 "), std::string::npos);
    EXPECT_NE(out.find("replay: 30 of 30 steps, final hash "), std::string::npos);
    EXPECT_NE(out.find("DIFFERS from the live fight's\n"), std::string::npos);
}

TEST(FightRecord, CompressionRoundTripsWithAndWithoutSteps)
{
    // The first record has a length word of 0 and no step list, so there are no inputs to
    // rearrange before packing. The second has 77 steps. Both must come back byte for byte.
    const std::vector<std::string> records = {
        std::string("GSFIGHT1") + std::string(4, '\0') + "short, no steps",
        [] {
            // The log lives inside this lambda, so the recorder is stopped here while the log
            // still exists.
            ReplayLog log;
            fill_log(log, 77);
            start_fight_record(log, FightRoster{});
            std::string r = raw_record();
            fight_recorder_stop(fight_recorder());
            return r;
        }(),
    };
    for (const std::string& record : records) {
        const std::string packed = fight_record_compress(record);
        ASSERT_FALSE(packed.empty());
        std::string back;
        std::string error;
        ASSERT_TRUE(unpack_fight_record(packed, back, error)) << error;
        EXPECT_EQ(back, record);
    }
}

TEST(FightRecord, DamagedPackedRecordsAreRefused)
{
    std::string header = "GSFIGHZ1";
    // Builds a packed record by hand: 8 bytes of magic, the claimed unpacked length in 4 bytes,
    // then the block.
    const auto with_length = [&](std::uint32_t length, std::string tail) {
        std::string out = header;
        out.append(reinterpret_cast<const char*>(&length), 4);
        return out + tail;
    };
    struct Case {
        const char* name;
        std::string input;
        const char* error;
    };
    const std::string good = fight_record_compress(std::string("GSFIGHT1") + std::string(200, 'x'));
    // The good record unpacks to 8 + 200 = 208 bytes, so a claim of 209 is off by one; its block
    // starts at byte 12. The claim 268435457 is one more than 2^28, the largest length accepted.
    const Case cases[] = {
        {"too short", "GSFIGHZ1abc", "not a fight record"},
        {"other magic", "GSFIGHX1aaaaaaaa", "not a fight record"},
        {"above the limit", with_length(268435457u, "zz"), "the record says it is bigger than any fight"},
        {"garbage block", with_length(100, "\xff\xff\xff"), "the record doesn't unpack (LZ4)"},
        {"length disagrees", with_length(209, good.substr(12)), "the record doesn't unpack (LZ4)"},
        {"cut block", good.substr(0, good.size() - 3), "the record doesn't unpack (LZ4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        std::string error;
        EXPECT_FALSE(unpack_fight_record(c.input, out, error));
        EXPECT_EQ(error, c.error);
    }
    // A claim no packed block of that size can reach is refused before allocating it.
    std::string out;
    std::string error;
    EXPECT_FALSE(unpack_fight_record(with_length(268435456u, "zz"), out, error));
    EXPECT_EQ(error, "the record says it is bigger than its packed bytes can hold");
    // The bound is 256 bytes for each packed byte plus 64. For the two-byte block that is 576, so
    // 577 is refused up front and 576 gets as far as LZ4.
    EXPECT_FALSE(unpack_fight_record(with_length(2 * 256 + 64 + 1, "zz"), out, error));
    EXPECT_EQ(error, "the record says it is bigger than its packed bytes can hold");
    // Within it the unpacking is attempted.
    EXPECT_FALSE(unpack_fight_record(with_length(2 * 256 + 64, "zz"), out, error));
    EXPECT_EQ(error, "the record doesn't unpack (LZ4)");
    // The most compressible record still comes back.
    const std::string zeros = std::string("GSFIGHT1") + std::string(8u << 20, '\0');
    const std::string packed = fight_record_compress(zeros);
    ASSERT_FALSE(packed.empty());
    ASSERT_TRUE(unpack_fight_record(packed, out, error)) << error;
    EXPECT_EQ(out, zeros);
}

// Offset of part k's length word in a record whose three lists are empty.
std::size_t part_at(int k)
{
    // With empty lists the first part's length word is at 316. Each part passed adds its 4-byte
    // length word and its body, and part_at(20) lands on the step tag.
    std::size_t at = 316;
    for (int i = 0; i < k; ++i)
        at += 4 + kFightRecordPartTable[i].size;
    return at;
}

TEST(FightRecord, DamagedPlainRecordsAreRefusedWithTheirReason)
{
    ReplayLog log;
    // 61 steps give two checkpoints, so the record ends in 24 bytes of checkpoints and a 16-byte
    // trailer. Cutting 30 bytes off therefore ends inside the checkpoints, and keeping 60 inputs
    // is one short.
    fill_log(log, 61);
    start_fight_record(log, FightRoster{});
    const std::string good = raw_record();
    fight_recorder_stop(fight_recorder());
    // Replaces one 32-bit word in a copy of the good record and leaves its size alone.
    const auto patched = [&](std::size_t at, std::uint32_t value) {
        std::string out = good;
        std::memcpy(out.data() + at, &value, 4);
        return out;
    };
    const std::string world_message = "the record is from a build whose world differs (World ";
    struct Case {
        const char* name;
        std::string input;
        std::string error;
    };
    // The reader goes front to back, and the message names the part it stopped at. A wrong length
    // word is reported under its own part, but a cut inside a part shows up at the next one: a cut
    // in the fighters names combat. Ten bytes end before the world size at byte 12, which then
    // counts as 0. Twenty bytes hold it but not the fighter count at byte 20, so the message shows
    // two equal sizes.
    const Case cases[] = {
        {"empty", "", "not a fight record"},
        {"other magic", "GSFIGHT2" + good.substr(8), "not a fight record"},
        {"ten bytes", good.substr(0, 10),
         world_message + "0 bytes, this build's 335920): replay it on the build the report names"},
        {"twenty bytes", good.substr(0, 20),
         world_message + "335920 bytes, this build's 335920): replay it on the build the report names"},
        {"other world size", patched(12, 4),
         world_message + "4 bytes, this build's 335920): replay it on the build the report names"},
        {"seven fighters", patched(20, 7),
         world_message + "335920 bytes, this build's 335920): replay it on the build the report names"},
        {"huge build list", patched(28, 1048577), "the record's builds don't read"},
        {"build list past the end", patched(28, 1000000), "the record's builds don't read"},
        {"other build size", patched(36, 100), "the record's builds don't read"},
        {"too many builds", patched(40, 65), "the record's builds don't read"},
        {"builds past the end", patched(40, 64), "the record's step doesn't fit this build's"},
        {"huge scene texts", patched(56, 1048577), "the record's step doesn't fit this build's"},
        {"cut in the references", good.substr(0, 100), "the record's step doesn't fit this build's"},
        {"other step size", patched(part_at(0), 9), "the record's step doesn't fit this build's"},
        {"cut in the step part", good.substr(0, part_at(0) + 6),
         "the record's camera doesn't fit this build's"},
        {"cut in the fighters", good.substr(0, part_at(2) + 1000),
         "the record's combat doesn't fit this build's"},
        {"other stage size", patched(part_at(17), 77703), "the record's stage doesn't fit this build's"},
        {"cut in player_controls", good.substr(0, part_at(19) + 6), "the record has no steps"},
        {"no tag", good.substr(0, part_at(20)), "the record has no steps"},
        {"steps cut short", good.substr(0, part_at(20) + 12 + 268 * 60), "the record's steps are cut short"},
        {"checkpoints cut short", good.substr(0, good.size() - 30), "the record is cut short"},
        {"trailer cut short", good.substr(0, good.size() - 1), "the record is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedFightRecord loaded;
        std::string error;
        EXPECT_FALSE(read_fight_record(c.input, loaded, error));
        EXPECT_EQ(error, c.error);
    }
    // The width word is not checked: inputs are 268 bytes whatever it says.
    LoadedFightRecord loaded;
    std::string error;
    // Eight bytes past the tag's start, behind the tag and the step count, is the width word.
    EXPECT_TRUE(read_fight_record(patched(part_at(20) + 8, 12), loaded, error)) << error;
    EXPECT_EQ(loaded.steps.size(), 61u);
}

TEST(FightRecord, ReadWorldIsValidatedAndCarriesNoPointers)
{
    ReplayLog log;
    fill_log(log, 2);
    start_fight_record(log, FightRoster{});
    std::string record = raw_record();
    fight_recorder_stop(fight_recorder());
    struct Case {
        const char* name;
        std::size_t world_offset;
        std::uint32_t value;
        const char* error;
    };
    // World offsets inside the image, by part: random (part 15), combat event count, stage pointer.
    const Case cases[] = {
        {"random index", 256380, 2047, "the record's random is out of range (2047)"},
        {"combat events", 67392 + 152760, 129, "the record's combat event count is out of range (129)"},
        {"stage props", 256552 + 28, 103, "the record's stage prop count is out of range (103)"},
        {"fighter seat", 48 + 11224 * 2 + 8, 4, "the record's fighter seat is out of range (4)"},
    };
    // Turns an offset in the World into one in the record, where parts are stored with a length
    // word before each and the gaps between them are left out. It finds the part that covers the
    // offset, then adds 4 and the distance into that part. An offset that no part covers gives 0.
    const auto image_at = [](std::size_t world_offset) {
        for (int k = 0; k < kFightRecordParts; ++k) {
            const FightRecordPart& part = kFightRecordPartTable[k];
            if (world_offset >= part.offset && world_offset < part.offset + part.size)
                return part_at(k) + 4 + (world_offset - part.offset);
        }
        return std::size_t(0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bad = record;
        std::memcpy(bad.data() + image_at(c.world_offset), &c.value, 4);
        LoadedFightRecord loaded;
        std::string error;
        EXPECT_FALSE(read_fight_record(bad, loaded, error));
        EXPECT_EQ(error, c.error);
        // A refused record must not leave its values behind in the World. The first case is the
        // one that patches this field.
        EXPECT_EQ(loaded.world->random, 0);
    }
    std::string pointers = record;
    // Non-zero bytes go where the stage pointer and the first weapon row pointer of fighter 0 lie.
    // The read must succeed and still null both, because a stored address means nothing in this
    // process.
    std::memset(pointers.data() + image_at(256552), 0x41, 8);
    std::memset(pointers.data() + image_at(48 + 680), 0x42, 8);
    LoadedFightRecord loaded;
    std::string error;
    ASSERT_TRUE(read_fight_record(pointers, loaded, error)) << error;
    EXPECT_EQ(loaded.world->stage.tables, nullptr);
    EXPECT_EQ(loaded.world->fighters[0].combat.slots[0].row, nullptr);
}

TEST(FightRecord, RebuildTurnsReferencesBackIntoRows)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    LoadedFightRecord loaded;
    loaded.world->story.area_selected = 0;
    // A reference has the kind in its low 32 bits and the row number in the high 32. All ones
    // means no row, which slot 3 checks. A row number past the table also gives a null row, and
    // the rebuild still succeeds.
    loaded.weapon_rows.assign(kWeaponRowRefs, ~0ull);
    loaded.weapon_rows[0] = 0 | (0ull << 32);       // arm row 0
    loaded.weapon_rows[1] = 5 | (0ull << 32);       // any positive kind: back row 0
    loaded.weapon_rows[2] = 0 | (1000000ull << 32); // past the rows
    // Three 32-bit values share two words: the low half of bark_low is 1, its high half is 2, and
    // bark_high brings the 3.
    loaded.bark_low = 0x0000000200000001ull;
    loaded.bark_high = 3;
    loaded.scene_texts = {4, 9};
    std::string error;
    ASSERT_TRUE(
        fight_record_rebuild(*loaded.world, loaded, f.packs.library, nullptr, nullptr, nullptr, error))
        << error;
    const BattleData& data = *loaded.world->battle_data;
    ASSERT_FALSE(data.weapons.arm_weapons.empty());
    ASSERT_FALSE(data.weapons.back_weapons.empty());
    EXPECT_EQ(loaded.world->fighters[0].combat.slots[0].row, &data.weapons.arm_weapons[0]);
    EXPECT_EQ(loaded.world->fighters[0].combat.slots[1].row, &data.weapons.back_weapons[0]);
    EXPECT_EQ(loaded.world->fighters[0].combat.slots[2].row, nullptr);
    EXPECT_EQ(loaded.world->fighters[0].combat.slots[3].row, nullptr);
    EXPECT_EQ(data.bark_values[0], 1);
    EXPECT_EQ(data.bark_values[1], 2);
    EXPECT_EQ(data.bark_values[2], 3);
    EXPECT_EQ(data.scene_texts, (std::vector<std::int32_t>{4, 9}));
}

// The packed block read by the lz4 tool (as a legacy-format stream: magic, block size,
// block) gives the plain record with its inputs as byte planes, filtered here by hand.
TEST(FightRecord, PackedBlockUnpacksWithTheLz4Tool)
{
    // The exit status tells whether the tool can be run; without it the test is skipped and
    // doesn't count as failed.
    if (std::system("lz4 --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no lz4 tool on this machine";
    ReplayLog log;
    fill_log(log, 200);
    start_fight_record(log, FightRoster{});
    const std::string plain = raw_record();
    fight_recorder_stop(fight_recorder());
    const std::string packed = fight_record_compress(plain);
    ASSERT_FALSE(packed.empty());

    // Starting from a copy keeps the image, step header, checkpoints and trailer in place. The
    // loops rewrite just the 200 * 268 input bytes, which begin 12 bytes after the step tag's
    // offset.
    std::string expected = plain;
    const std::size_t p = 336275 + 12;
    for (std::size_t i = 0; i < 200; ++i) {
        for (std::size_t m = 0; m < 268; ++m) {
            const unsigned char now = static_cast<unsigned char>(plain[p + i * 268 + m]);
            const unsigned char before = i > 0 ? static_cast<unsigned char>(plain[p + (i - 1) * 268 + m]) : 0;
            // Byte m of the 200 steps is gathered into one run, each value XORed with the same
            // byte one step earlier, or with 0 for step 0. Byte 0 of step 1, at p + 268 in the
            // plain record, goes to p + 1.
            expected[p + m * 200 + i] = static_cast<char>(now ^ before);
        }
    }

    qt_test::TempDir dir;
    const std::string in = (dir / "record.lz4").string();
    const std::string out = (dir / "record.plain").string();
    {
        // The enclosing scope closes the stream and so flushes it before the tool opens the file.
        std::ofstream file(in, std::ios::binary);
        const std::uint32_t magic = 0x184C2102u;
        // The record's own 12-byte header is no part of the LZ4 block, so it is left out of both
        // the size and the data.
        const std::uint32_t size = std::uint32_t(packed.size() - 12);
        file.write(reinterpret_cast<const char*>(&magic), 4);
        file.write(reinterpret_cast<const char*>(&size), 4);
        file.write(packed.data() + 12, std::streamsize(size));
    }
    ASSERT_EQ(std::system(("lz4 -d -q -f '" + in + "' '" + out + "'").c_str()), 0);
    std::ifstream file(out, std::ios::binary);
    const std::string unpacked((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(unpacked.size(), plain.size());
    // Comparing inside EXPECT_TRUE keeps gtest from printing both binary strings when they differ.
    EXPECT_TRUE(unpacked == expected);
}

} // namespace

namespace {

TEST(FightRecord, SavedWholeOverAnOlderRecord)
{
    qt_test::TempDir dir;
    // The reports directory doesn't exist yet, so the first save has to create it; the second
    // replaces the file in full.
    const std::string path = (dir / "reports" / "fight.gsfight").string();
    std::string error;
    ASSERT_TRUE(fight_record_save(path, "GSFIGHT1 old", error)) << error;
    ASSERT_TRUE(fight_record_save(path, "GSFIGHT1 new record", error)) << error;
    EXPECT_EQ(qt_test::read_file(path), "GSFIGHT1 new record");
    // Here fight.gsfight is a regular file and can't act as a directory, so the save must fail and
    // say so.
    EXPECT_FALSE(fight_record_save((dir / "reports" / "fight.gsfight" / "x").string(), "GSFIGHT1", error));
    EXPECT_EQ(error.rfind("fight record: can't write ", 0), 0u) << error;
}

} // namespace
