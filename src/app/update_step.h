#pragma once

#include <cstdint>

struct InputScript;
struct FrontEnd;
struct GameLoop;
struct LaunchOptions;
struct RouteRunner;
struct SeatInputState;
struct State;
struct StepInput;
struct Ui;

// Runs one update for every 1/60 s in the update clock, at most 8; the number run.
int poll_frame_input(GameLoop& loop);
// The step input of one fight tick; takes the route's one-tick commands and the fight
// view's mouse sums.
void build_step_input(StepInput& out, State& state, const SeatInputState& input, const FrontEnd& front_end,
                      RouteRunner& route, InputScript& script);
// The command line's scripted presses, drags, clicks and hovers due at this front-end update.
void apply_scripted_events(const LaunchOptions& options, std::int32_t update, Ui& ui);
