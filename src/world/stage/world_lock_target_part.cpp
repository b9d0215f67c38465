/*
 * Picks a lock-target row from the battle data by scanning the fighters in slot order during the
 * two closing phases. The result points into the battle data's own vector, so it must not outlive
 * that table.
 */
#include "world/stage/world_lock_target_part.h"

#include "world/data/battle_data.h"
#include "world/flow/battle_phases.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kFirstRowCode = 8;
constexpr std::int32_t kLastRowCode = 18;

} // namespace

const LockTargetPartRow* world_lock_target_part(const World& world)
{
    if (world.battle_phase != kPhaseEnding && world.battle_phase != kPhaseOver)
        return nullptr;
    if (world.battle_data == nullptr)
        return nullptr;
    for (int slot = 0; slot < World::kFighters; ++slot) {
        const FighterSlot& fighter = world.fighters[slot];
        const std::int32_t code = world.battle_state.slots[slot].battle_state;
        if (fighter.in_use == 0 || fighter.seat == kComputerSeat || code < kFirstRowCode ||
            code > kLastRowCode)
            continue;
        const std::vector<LockTargetPartRow>& rows = world.battle_data->lock_target_parts;
        // Code 8 gives row 0 and code 18 row 10. A short table ends the search with null; later
        // fighters are not tried.
        const std::size_t row = std::size_t(code - kFirstRowCode);
        return row < rows.size() ? &rows[row] : nullptr;
    }
    return nullptr;
}
