#pragma once

struct Audio;
struct BrindleHandle;
class PackLibrary;
struct PcSettings;
struct Renderer;
struct SDL_Window;
struct SeatInputState;
struct State;

// The battle viewer's own loop: one tool fight (or the stage alone under a free camera)
// set up from the launch options, stepped at 60 Hz and drawn each frame. Its result is
// the process exit code: 0 at the end, 1 when loading or drawing failed, 2 for an
// unreadable pose file, script or dance option.
int run_viewer_battle(State& state, SDL_Window* window, Renderer& renderer, PackLibrary& packs, Audio* audio,
                      BrindleHandle& framework, SeatInputState& seat_input, PcSettings& pc_settings);
