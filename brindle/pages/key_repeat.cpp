/*
 * Times the repeats of one held input, with all its state in the caller's record.
 */
#include "brindle/pages/key_repeat.h"

bool step_key_repeat(KeyRepeat& repeat, bool held, float dt)
{
    if (!held) {
        reset_key_repeat(repeat);
        return false;
    }
    if (!repeat.held) {
        repeat.held = 1;
        repeat.repeating = 0;
        repeat.timer = 0.0f;
        return false;
    }
    repeat.timer += dt;
    if (repeat.timer < (repeat.repeating ? kKeyRepeatNext : kKeyRepeatFirst))
        return false;
    // Set to zero rather than reduced by the interval, so a long frame gives one repeat, not
    // several.
    repeat.timer = 0.0f;
    repeat.repeating = 1;
    return true;
}

void reset_key_repeat(KeyRepeat& repeat)
{
    repeat = {};
}
