/*
 * Logs that this build has no viewer and returns 0, the success exit code, without using any of
 * its parameters.
 */
#include "battle/viewer_battle.h"

#include <SDL3/SDL_log.h>

int run_viewer_battle(State& state, SDL_Window* window, Renderer& renderer, PackLibrary& packs, Audio* audio,
                      BrindleHandle& framework, SeatInputState& seat_input, PcSettings& pc_settings)
{
    (void)state;
    (void)window;
    (void)renderer;
    (void)packs;
    (void)audio;
    (void)framework;
    (void)seat_input;
    (void)pc_settings;
    SDL_Log("battle: no viewer in this build");
    return 0;
}
