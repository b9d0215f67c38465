#include "battle/record/replay_log.h"

#include <cinttypes>
#include <cstdio>

#include "world/hash/world_hash.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kResultEnded = 1;

} // namespace

void replay_log_begin(ReplayLog& log, const World& world)
{
    log.recording = true;
    log.start = std::make_shared<World>(world);
    // Readers on other threads see no steps before the lists are emptied, and the lists
    // are reserved to the limit here, once per run, so appends never move them.
    log.published.store(0);
    log.inputs.clear();
    log.hashes.clear();
    if (log.inputs.capacity() < ReplayLog::kMaxSteps)
        log.inputs.reserve(ReplayLog::kMaxSteps);
    if (log.hashes.capacity() < ReplayLog::kMaxSteps)
        log.hashes.reserve(ReplayLog::kMaxSteps);
}

void replay_record_step(ReplayLog& log, const StepInput& input, const World& world)
{
    if (!log.recording || log.inputs.size() >= ReplayLog::kMaxSteps)
        return;
    log.inputs.push_back(input);
    log.hashes.push_back(hash_record(world));
    log.published.store(std::uint32_t(log.inputs.size()));
}

bool replay_next_input(const ReplayLog& log, StepInput& input)
{
    if (log.cursor < 0 || std::size_t(log.cursor) >= log.inputs.size())
        return false;
    input = log.inputs[std::size_t(log.cursor)];
    return true;
}

void replay_check_step(ReplayLog& log, const World& world)
{
    const std::int32_t step = log.cursor;
    log.cursor += 1;
    const std::uint64_t h = hash_record(world);
    if (log.first_mismatch == -1 && step >= 0 && std::size_t(step) < log.hashes.size() &&
        h != log.hashes[std::size_t(step)]) {
        log.first_mismatch = step;
        std::printf("replay: step %d hash %016" PRIx64 " differs from the live fight's %016" PRIx64 "\n",
                    step, h, log.hashes[std::size_t(step)]);
    }
    if (world.battle_state.outcome != kResultEnded && std::size_t(log.cursor) < log.inputs.size())
        return;
    if (!log.finished) {
        std::printf("replay: %d of %zu steps, final hash %016" PRIx64 " %s\n", log.cursor, log.inputs.size(),
                    h,
                    log.first_mismatch == -1 ? "matches the live fight's" : "DIFFERS from the live fight's");
    }
    log.finished = true;
}

bool replay_available(const ReplayLog& log)
{
    return log.start != nullptr && !log.inputs.empty();
}

void world_copy(ReplayLog& log, World& world)
{
    log.recording = false;
    log.saved = std::make_shared<World>(world);
    // The start keeps its recorded battle phase: damage, the fighter state machine and the
    // step itself branch on it and the hash reads what they write, so a replay in any other
    // phase could not match its fight. The replay is marked here in the log instead, and
    // what it must not do outside the World (pad rumble) is gated on that mark; what the
    // replayed steps write into the story and the profile is undone by replay_finish.
    world = *log.start;
    log.replaying = true;
    log.finished = false;
    log.cursor = 0;
    log.first_mismatch = -1;
}

void replay_finish(ReplayLog& log, World& world)
{
    if (log.replaying && log.saved) {
        world = *log.saved;
        // The stage record it named belonged to the scenery the replay replaced.
        world.stage.tables = nullptr;
    }
    log.saved.reset();
    log.replaying = false;
}
