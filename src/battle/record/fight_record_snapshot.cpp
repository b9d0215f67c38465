/*
 * Joins the record's front part, which start_fight_record has already built, to a step block
 * written at the moment of the call. The running World is read but not changed.
 */
#include "battle/record/fight_record_snapshot.h"

#include <memory>

#include "battle/record/fight_record_bytes.h"
#include "battle/record/fight_recorder.h"
#include "battle/record/replay_log.h"
#include "world/hash/world_hash.h"
#include "world/world.h"

namespace {

void append_to_string(void* context, const void* data, std::size_t size)
{
    record_append_bytes(*static_cast<std::string*>(context), data, size);
}

} // namespace

std::string fight_record_snapshot(const World* world)
{
    FightRecorder* recorder = fight_recorder_if_created();
    if (recorder == nullptr || recorder->armed.load() == 0 || recorder->log == nullptr ||
        recorder->log->published.load() == 0)
        return {};
    std::string out = recorder->record;
    std::int64_t end_step = -1;
    std::uint64_t end_hash = 0;
    if (world != nullptr && recorder->log->recording) {
        end_step = world->step_count;
        // Scrubbing a private copy leaves the player's names in the running World, and the end
        // hash is taken over scrubbed bytes just as the start hashes in the record are.
        auto copy = std::make_unique<World>(*world);
        fight_record_scrub_world(*copy);
        end_hash = hash_record_full(*copy);
    }
    fight_record_write_step_block(*recorder, &out, append_to_string, end_step, end_hash);
    return out;
}
