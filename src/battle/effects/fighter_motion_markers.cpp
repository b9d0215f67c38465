#include "battle/effects/fighter_motion_markers.h"

#include "battle/sound/footstep_contact_mask.h"

// The marker nodes are the model's foot contact nodes, which the footsteps walk already:
// one walk, so the dust and the footfalls never disagree.
std::uint32_t fighter_motion_markers(const World& world, const FighterSlot& previous,
                                     const FighterSlot& current)
{
    return footstep_contact_mask(world, previous, current);
}
