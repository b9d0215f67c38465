#pragma once

#include "world/world.h"

// The camera shots of the story's in-engine ending, battle states 8..18, one step of
// the fighter's shot by its sub-phase.
void ending_shot_enter(World& world, int slot);
void ending_shot_run(World& world, int slot);
void ending_shot_leave(World& world, int slot);
