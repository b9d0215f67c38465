#pragma once

#include "world/stage/stage_state.h"

// The entry gates 0..3 of the stage, each a pair of doors.
bool stage_gate_open(StageState& stage, int gate);
bool stage_gate_close(StageState& stage, int gate);
bool stage_gate_is_shut(const StageState& stage, int gate);

// A seat's gate opened on command, as the seat's fighter walking in opens it: the stage's
// enable flag when the gate opened, else 0.
std::uint8_t fighter_start_stagger(StageState& stage, int seat);

// A stage's gates, and the steps a door takes to open fully.
inline constexpr int kStageGates = 4;
inline constexpr std::int32_t kDoorFullSteps = 60;
