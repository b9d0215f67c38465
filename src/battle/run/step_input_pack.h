#pragma once

struct FightView;
struct StepInput;

// A fresh step input (pending knock-out -1) whose header carries the view's free-camera
// keys and the mouse motion summed since the last step, which it consumes: the seat pads,
// aim pairs and command flags stay zero for the caller.
void step_input_pack(StepInput& out, FightView& view);
