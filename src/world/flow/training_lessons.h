#pragma once

#include "world/fighter/fighter_step_start.h"
#include "world/world.h"

// One step of a training lesson (battle states 24..46): locks, instruction texts and
// the move to the next lesson.
void training_lesson_update(World& world, int slot);
// The goal check of a training lesson.
void training_lesson_check(World& world, int slot, const FighterStepStart& kept);
