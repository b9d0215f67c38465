#pragma once

#include <cstdint>

#include "world/fighter/fighter_slot.h"

struct BattleData;

// The fourteen leg attachment points of the fighter's leg class placed on their node
// frames; entry 13, the head, sets head_height.
void leg_attachments_update(FighterSlot& fighter, const BattleData& data, std::int32_t body_class,
                            std::int32_t leg_class);
