#pragma once

#include "world/stage/stage_state.h"

// The entry gates 0..3 of the stage, each a pair of doors.
bool stage_gate_open(StageState& stage, int gate);
bool stage_gate_close(StageState& stage, int gate);
bool stage_gate_is_shut(const StageState& stage, int gate);
