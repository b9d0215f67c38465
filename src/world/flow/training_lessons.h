#pragma once

#include "world/fighter/fighter_step_start.h"
#include "world/world.h"

// One step of a training lesson (battle states 24..46): locks, instruction texts and
// the move to the next lesson.
void training_lesson_update(World& world, int slot);
// The goal check of a training lesson.
void training_lesson_check(World& world, int slot, const FighterStepStart& kept);

// The battle states of the training lessons.
inline constexpr std::int32_t kFirstLessonState = 24;
inline constexpr std::int32_t kLastLessonState = 46;
