#pragma once

struct Audio;
struct BrindleHandle;
class PackLibrary;
struct PcSettings;
struct Renderer;
struct SDL_Window;
struct SeatInputState;
struct State;

// The battle viewer's own loop: one tool fight with its events and drawing. Its result is
// the process exit code.
int run_viewer_battle(State& state, SDL_Window* window, Renderer& renderer, PackLibrary& packs, Audio* audio,
                      BrindleHandle& framework, SeatInputState& seat_input, PcSettings& pc_settings);
