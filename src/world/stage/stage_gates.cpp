/*
 * Turns gate numbers into door props and starts their opening or closing. The functions just write
 * state, timer and flags; the swing itself happens in later prop ticks. A gate with no door
 * refuses commands and counts as shut.
 */
#include "world/stage/stage_gates.h"

#include "world/stage/stage_props.h"

namespace {

StageProp* gate_door(StageState& stage, int gate)
{
    if (stage.active == 0 || gate < 0 || gate >= kStageGates) {
        return nullptr;
    }
    const std::int32_t index = stage.gates[gate];
    if (index < 0 || index >= stage.prop_count || index >= StageState::kProps) {
        return nullptr;
    }
    return &stage.props[index];
}

} // namespace

bool stage_gate_open(StageState& stage, int gate)
{
    StageProp* door = gate_door(stage, gate);
    if (door == nullptr || door->state == 8) {
        return false;
    }
    door->flags |= kPropOpenedByCommand;
    // A closing door reverses from where it stands: at closing step 20 the timer becomes 40,
    // matching its angle.
    door->timer = door->state != 0 ? kDoorFullSteps - door->timer : 0;
    door->state = stage_prop_open_state(door->type);
    return true;
}

std::uint8_t fighter_start_stagger(StageState& stage, int seat)
{
    return stage_gate_open(stage, seat) ? stage.active : 0;
}

bool stage_gate_close(StageState& stage, int gate)
{
    StageProp* door = gate_door(stage, gate);
    // Only a door that has finished its 60 opening steps can be shut; an earlier command is
    // refused and has to be repeated.
    if (door == nullptr || door->state != 8 || door->timer < kDoorFullSteps) {
        return false;
    }
    StageProp* partner = stage_prop_partner(stage, *door);
    // Both leaves get the same timer and state so they close together.
    for (StageProp* p : {door, partner}) {
        if (p == nullptr) {
            continue;
        }
        p->timer = 0;
        p->state = 9;
        p->flags = (p->flags & ~(kPropDoorOpen | kPropOpening)) | kPropForcedShut | kPropClosing;
    }
    return true;
}

bool stage_gate_is_shut(const StageState& stage, int gate)
{
    if (stage.active == 0 || gate < 0 || gate >= kStageGates) {
        return true;
    }
    const std::int32_t index = stage.gates[gate];
    if (index < 0 || index >= stage.prop_count || index >= StageState::kProps) {
        return true;
    }
    return stage.props[index].state == 0;
}
