#pragma once

#include "world/flow/step_input.h"
#include "world/world.h"

// Seat pads of this step and the versus round menu.
void world_read_pad_inputs(World& world, const StepInput& input);
// Whether the running versus round is over; evaluated once per step.
bool world_vs_round_over(const World& world);
