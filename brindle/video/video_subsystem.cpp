/*
 * Starts SDL's subsystems in one of two ways: with no driver named, the environment is left alone
 * and SDL picks; otherwise SDL_VIDEODRIVER is written before the init call.
 */
#include "brindle/video/video_subsystem.h"

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_init.h>
#include <SDL3/SDL_log.h>
#include <SDL3/SDL_stdinc.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr SDL_InitFlags kVideoSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMEPAD | SDL_INIT_EVENTS;
constexpr std::size_t kDriverNameBuffer = 64;

} // namespace

bool init_video_subsystem(const char* driver)
{
    // Null and "" both mean automatic choice.
    if (driver == nullptr || driver[0] == '\0') {
        if (SDL_InitSubSystem(kVideoSubsystems))
            return true;
        SDL_Log("SDL_InitSubSystem(auto) failed: %s", SDL_GetError());
        return false;
    }
    // Copied before the overwrite for the failure path; the zero fill makes an unset variable read
    // as "".
    char previous[kDriverNameBuffer] = {};
    if (const char* current = SDL_getenv("SDL_VIDEODRIVER"))
        SDL_strlcpy(previous, current, sizeof previous);
    SDL_setenv_unsafe("SDL_VIDEODRIVER", driver, 1);
    if (SDL_InitSubSystem(kVideoSubsystems))
        return true;
    // Logged first, as later SDL calls may replace the error text.
    SDL_Log("SDL_InitSubSystem(%s) failed: %s", driver, SDL_GetError());
    SDL_setenv_unsafe("SDL_VIDEODRIVER", previous, 1);
    return false;
}
