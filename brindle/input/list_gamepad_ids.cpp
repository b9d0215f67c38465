#include "brindle/input/list_gamepad_ids.h"

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_init.h>
#include <SDL3/SDL_stdinc.h>

std::vector<std::int32_t> list_gamepad_ids()
{
    std::vector<std::int32_t> ids;
    if (SDL_WasInit(SDL_INIT_GAMEPAD) == 0)
        return ids;
    int count = 0;
    SDL_JoystickID* listed = SDL_GetGamepads(&count);
    if (listed == nullptr)
        return ids;
    ids.assign(listed, listed + count);
    SDL_free(listed);
    return ids;
}
