/*
 * Builds a fight's record in two halves: a front part made once at the start, and a step block
 * written from the replay log whenever a reader asks for it. start_fight_record clears the armed
 * flag, rebuilds the string, then sets the flag last. During the fight fight_recorder_note_step
 * sets each tick's input aside before the World steps, so a record written in the middle of a tick
 * still holds it. The writers hand bytes to a caller's sink, which lets the same code fill a
 * string or serve a signal handler.
 */
#include "battle/record/fight_recorder.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "battle/record/fight_record_bytes.h"
#include "battle/record/fight_record_format.h"
#include "battle/record/replay_log.h"
#include "world/data/battle_data.h"
#include "world/game_state/game_state_reset.h"
#include "world/hash/world_hash.h"
#include "world/world.h"
#include "world_loaders/fight_roster.h"

namespace {

// The names the player typed into the garages: each owned part's (a chip's name) and
// each build's, 18 bytes apiece, taken out of every stored or hashed copy.
constexpr std::size_t kOwnedParts = 255;
constexpr std::size_t kOwnedPartSize = 24;
constexpr std::size_t kOwnedPartNamesAt = offsetof(Garages, owned) + offsetof(OwnedPart, name);
constexpr std::size_t kGarageBuilds = 10;
constexpr std::size_t kGarageBuildSize = 54;
constexpr std::size_t kGarageBuildNamesAt = offsetof(Garages, builds) + offsetof(GarageBuild, name);
constexpr std::size_t kScrubbedBytes = 18;
static_assert(sizeof(OwnedPart) == kOwnedPartSize && sizeof(GarageBuild) == kGarageBuildSize);
static_assert(sizeof(OwnedPart::name) == kScrubbedBytes && sizeof(GarageBuild::name) == kScrubbedBytes);
static_assert(kOwnedPartNamesAt == 6 && kGarageBuildNamesAt == 6154);

std::atomic<FightRecorder*> g_recorder{nullptr};

// Where a weapon slot's row lies: kind and index in the low and high halves.
void append_row_ref(std::string& out, const BattleWeaponRow* row, const WeaponTables& tables)
{
    const auto index_in = [row](const std::vector<BattleWeaponRow>& rows) -> std::int32_t {
        const std::less<const BattleWeaponRow*> less;
        // std::less orders pointers even when they belong to different arrays, where the built-in
        // comparison promises nothing. That matters because the row may lie in the other table.
        if (row == nullptr || rows.empty() || less(row, rows.data()) || !less(row, rows.data() + rows.size()))
            return -1;
        return std::int32_t(row - rows.data());
    };
    std::int32_t kind = kWeaponRowNone;
    // The arm table is tried first. The third arm weapon gives the arm kind and index 2; a null
    // row, or one in neither table, gives kWeaponRowNone and -1.
    std::int32_t index = index_in(tables.arm_weapons);
    if (index >= 0) {
        kind = kWeaponRowArm;
    } else {
        index = index_in(tables.back_weapons);
        kind = index >= 0 ? kWeaponRowBack : kWeaponRowNone;
    }
    record_append_word(out, kind);
    record_append_word(out, index);
}

void sink_bytes(void* context, FightRecordSink sink, const void* data, std::size_t size)
{
    // An empty vector or string may hand over a null pointer, so a zero size never reaches the
    // sink.
    if (size > 0)
        sink(context, data, size);
}

template <class Word>
void sink_word(void* context, FightRecordSink sink, Word value)
{
    unsigned char bytes[sizeof(Word)];
    std::memcpy(bytes, &value, sizeof(Word));
    sink(context, bytes, sizeof(Word));
}

} // namespace

FightRecorder& fight_recorder()
{
    // Never destroyed: the signal handler may read it during exit.
    static FightRecorder* const recorder = [] {
        FightRecorder* created = new FightRecorder;
        // The release store pairs with the acquire load in fight_recorder_if_created: a thread
        // that sees the pointer also sees the constructed recorder behind it.
        g_recorder.store(created, std::memory_order_release);
        return created;
    }();
    return *recorder;
}

FightRecorder* fight_recorder_if_created()
{
    return g_recorder.load(std::memory_order_acquire);
}

bool fight_recorder_stop(FightRecorder& recorder)
{
    // The flag goes down before the log pointer is dropped, so a reader that tests the flag
    // afterwards turns back early. The record string keeps its contents until the next start.
    const bool was_armed = recorder.armed.exchange(0) != 0;
    recorder.log = nullptr;
    return was_armed;
}

void fight_record_scrub_world(World& world)
{
    // The new pilot's name and empty playlist names, whatever the player named them.
    PilotProfile fresh{};
    reset_options(fresh);
    world.profile.pilot_name = fresh.pilot_name;
    world.profile.music.names = fresh.music.names;
    unsigned char* garages = reinterpret_cast<unsigned char*>(&world.garages);
    // The names are reached by stepping from record to record: the first part's name fills bytes 6
    // to 23 of the garages, the second's starts at 6 + 24 = 30. The bytes between the names stay
    // as they are.
    for (std::size_t k = 0; k < kOwnedParts; ++k)
        std::memset(garages + kOwnedPartNamesAt + k * kOwnedPartSize, 0xFF, kScrubbedBytes);
    for (std::size_t k = 0; k < kGarageBuilds; ++k)
        std::memset(garages + kGarageBuildNamesAt + k * kGarageBuildSize, 0xFF, kScrubbedBytes);
}

void start_fight_record(const ReplayLog& log, const FightRoster& roster)
{
    FightRecorder& recorder = fight_recorder();
    // Disarming comes before the string is touched, since clearing and appending change the very
    // buffer that the raw writer reads. A log without a start World or battle data leaves the
    // recorder disarmed with an empty record.
    recorder.armed.exchange(0);
    recorder.log = nullptr;
    recorder.record.clear();
    if (!log.start || !log.start->battle_data)
        return;
    const World& start = *log.start;
    const BattleData& data = *start.battle_data;
    std::string& out = recorder.record;

    out.append(kFightRecordMagic);
    record_append_word(out, std::uint32_t(0));
    record_append_word(out, kFightRecordWorldSize);
    record_append_word(out, kFightRecordStepSize);
    record_append_word(out, kFightRecordFighters);
    record_append_word(out, kFightRecordSeats);

    record_append_word(out, std::uint32_t(roster.build_ids.size()));
    for (const std::int32_t id : roster.build_ids)
        record_append_word(out, id);
    record_append_word(out, roster.first_build);
    record_append_word(out, kFightRecordBuildSize);
    record_append_word(out, std::uint32_t(roster.records.size()));
    for (const FighterBuildRecord& build : roster.records)
        record_append_bytes(out, &build, sizeof build);

    record_append_bytes(out, data.bark_values, sizeof data.bark_values);
    record_append_word(out, std::uint32_t(data.scene_texts.size()));
    for (const std::int32_t text : data.scene_texts)
        record_append_word(out, text);

    // The rows are looked up in the start World, because the copy made below loses its pointers. A
    // kind and an index still mean something in another process, where an address would not.
    for (const FighterSlot& fighter : start.fighters) {
        for (const WeaponSlot& slot : fighter.combat.slots)
            append_row_ref(out, slot.row, data.weapons);
    }

    auto copy = std::make_unique<World>(start);
    fight_record_scrub_world(*copy);
    // Both hashes are taken after the scrub but before the pointers are cleared, the same state in
    // which fight_record_snapshot hashes its copy.
    record_append_word(out, hash_record_full(*copy));
    record_append_word(out, hash_record(*copy));

    // No address of this process goes into the image.
    copy->battle_data.reset();
    copy->stage.tables = nullptr;
    copy->schedule = nullptr;
    copy->roster = nullptr;
    for (FighterSlot& fighter : copy->fighters) {
        for (WeaponSlot& slot : fighter.combat.slots)
            slot.row = nullptr;
    }
    const unsigned char* image = reinterpret_cast<const unsigned char*>(copy.get());
    // The World goes out as raw bytes, cut into the table's parts with each part's size in front.
    // A change to the World's layout therefore changes what these offsets pick out.
    for (const FightRecordPart& part : kFightRecordPartTable) {
        record_append_word(out, std::uint32_t(part.size));
        record_append_bytes(out, image + part.offset, part.size);
    }
    // The length can be filled in only now that the front part is whole. It does not count the
    // step block, which is never appended to this string.
    const std::uint32_t length = std::uint32_t(out.size());
    std::memcpy(out.data() + kFightRecordLengthAt, &length, sizeof length);

    // An index left from the previous fight could equal the new log's step count, and its old
    // input would then be written as a pending step.
    recorder.pending_index = -1;
    recorder.log = &log;
    recorder.armed.exchange(1);
}

void fight_recorder_note_step(const StepInput& input)
{
    FightRecorder& recorder = fight_recorder();
    if (recorder.armed.load() == 0 || recorder.log == nullptr || !recorder.log->recording)
        return;
    const std::uint32_t logged = recorder.log->published.load();
    if (logged >= ReplayLog::kMaxSteps)
        return;
    recorder.step_buffer = input;
    // The index equals the number of finished steps, so the input counts as pending only until
    // replay_record_step publishes this tick. With 5 steps logged it is 5; once the count reaches
    // 6 they differ and the input is not written twice.
    recorder.pending_index = logged;
}

void fight_record_write_step_block(const FightRecorder& recorder, void* context, FightRecordSink sink,
                                   std::int64_t end_step, std::uint64_t end_hash)
{
    const ReplayLog& log = *recorder.log;
    // Only the published steps: the lists never move, so these entries are complete.
    const std::uint32_t n = log.published.load();
    // A pending input has no hash yet. With 5 finished steps and a sixth under way, 6 inputs are
    // written but the checkpoints stop at the fifth.
    const bool pending = recorder.pending_index == std::int64_t(n);
    sink(context, kFightRecordStepTag.data(), kFightRecordStepTag.size());
    sink_word(context, sink, std::uint32_t(pending ? n + 1 : n));
    sink_word(context, sink, kFightRecordStepSize);
    sink_bytes(context, sink, log.inputs.data(), std::size_t(n) * sizeof(StepInput));
    if (pending)
        sink(context, &recorder.step_buffer, sizeof recorder.step_buffer);

    // The division rounds up to match the loop, which writes each multiple of the interval and the
    // last step. If the interval were 4, 10 steps would give 13 / 4 = 3 entries, for steps 4, 8
    // and 10, stored with indices 3, 7 and 9. No steps give no entries.
    const std::uint32_t checkpoints = (n + kFightRecordCheckpointEvery - 1) / kFightRecordCheckpointEvery;
    sink_word(context, sink, checkpoints);
    const std::uint64_t* hashes = log.hashes.data();
    for (std::uint32_t i = 1; i <= n; ++i) {
        if (i % kFightRecordCheckpointEvery != 0 && i != n)
            continue;
        unsigned char entry[kFightRecordCheckpointSize];
        const std::uint32_t index = i - 1;
        std::memcpy(entry, &index, sizeof index);
        std::memcpy(entry + sizeof index, &hashes[index], sizeof(std::uint64_t));
        sink(context, entry, sizeof entry);
    }
    sink_word(context, sink, end_step);
    sink_word(context, sink, end_hash);
}

void fight_record_write_steps_raw(void* context, FightRecordSink sink)
{
    // Asking for the existing recorder avoids the allocation that creating one would need, which a
    // signal handler must not make.
    FightRecorder* recorder = fight_recorder_if_created();
    if (recorder == nullptr || recorder->armed.load() == 0 || recorder->log == nullptr)
        return;
    sink_bytes(context, sink, recorder->record.data(), recorder->record.size());
    fight_record_write_step_block(*recorder, context, sink, -1, 0);
}
