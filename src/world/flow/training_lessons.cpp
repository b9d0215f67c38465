#include "world/flow/training_lessons.h"

void training_lesson_check(World&, int, const FighterStepStart&)
{
}
