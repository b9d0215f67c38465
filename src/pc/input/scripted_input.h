#pragma once

#include <cstdint>

// Pushes the environment-scripted mouse, key, text and pad input due at this update as
// SDL events and virtual pad state.
void scripted_input_inject(int update);
// Injects every update number after *last up to update, in order, so that a frame that
// runs several updates loses none; *last becomes update.
void scripted_input_catch_up(std::int32_t* last, std::int32_t update);
