#pragma once

#include "brindle/core/page_ui_state.h"

// Seconds a held direction waits before its first repeat, and between later ones.
inline constexpr float kKeyRepeatFirst = 0.32f;
inline constexpr float kKeyRepeatNext = 0.08f;

// One pass of a direction's repeat: the first held pass only starts the record (the
// press itself is an edge already), later ones add dt and return true when a repeat is
// due. A released input clears the record.
bool step_key_repeat(KeyRepeat& repeat, bool held, float dt);
void reset_key_repeat(KeyRepeat& repeat);
