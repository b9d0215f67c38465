#pragma once

#include <vector>

#include "model/draw_item.h"
#include "model/mat4.h"

struct FxState;
struct World;

// Ejects one shell from the eject point of a fighter's weapon slot 0..3; nothing when the
// point, its weapon node or a free shell is missing.
void debris_start(FxState& fx, const World& world, int fighter, int weapon_slot);

// Every live shell at its position blended by t between the last two effects updates.
void debris_draw(const FxState& fx, const Mat4& view, std::vector<DrawItem>& items, float t);

// A weapon's node count as the sixteen node transforms of its record bound it.
int debris_part_node_count(std::int32_t count);
