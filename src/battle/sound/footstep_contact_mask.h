#pragma once

#include <cstdint>

struct FighterSlot;
struct World;

// Bit e set when the fighter's contact node e (0..31, in walk order) touched the ground
// during the step from before to after; 0 when none did or the fight has no data.
std::uint32_t footstep_contact_mask(const World& world, const FighterSlot& before, const FighterSlot& after);
