#pragma once

#include "world/fighter/fighter_step_start.h"
#include "world/world.h"

// The goal check of a training lesson.
void training_lesson_check(World& world, int slot, const FighterStepStart& kept);
