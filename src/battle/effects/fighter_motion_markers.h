#pragma once

#include <cstdint>

struct FighterSlot;
struct World;

// Bit k set when the k-th marker node of the fighter's model (graph order, k < 32) was
// crossed by its motion between the previous and the current fighter; 0 for a World
// without BattleData, an absent fighter, a clear motion flag, state 10 or a standing
// motion time.
std::uint32_t fighter_motion_markers(const World& world, const FighterSlot& previous,
                                     const FighterSlot& current);
