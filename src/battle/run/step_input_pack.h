#pragma once

struct FightView;
struct StepInput;

// Clears the step input and fills its header with this tick's keyboard and mouse input.
void step_input_pack(StepInput& out, const FightView& view);
