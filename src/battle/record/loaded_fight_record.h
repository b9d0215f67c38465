#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/record/fight_record_checkpoint.h"
#include "world/fighter/fighter_build_record.h"
#include "world/flow/step_input.h"
#include "world/world.h"

// A fight record read back: what rebuilds the fight, its start World and its steps.
struct LoadedFightRecord {
    std::vector<std::int32_t> build_ids;
    std::int32_t first_build = 0;
    std::vector<FighterBuildRecord> build_records;
    std::uint64_t bark_low = 0;  // the three bark text slots, bytes 0-7
    std::uint32_t bark_high = 0; // and bytes 8-11
    std::vector<std::int32_t> scene_texts;
    // Each weapon-row reference: kind in the low 32 bits, index in the high 32 bits.
    std::vector<std::uint64_t> weapon_rows;
    std::uint64_t start_full_hash = 0;
    std::uint64_t start_sim_hash = 0;
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<StepInput> steps;
    std::vector<FightRecordCheckpoint> checkpoints;
    std::int64_t end_step = 0;
    std::uint64_t end_hash = 0;
};
