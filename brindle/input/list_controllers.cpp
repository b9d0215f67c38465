#include "brindle/input/list_controllers.h"

#include <SDL3/SDL_gamepad.h>

#include <algorithm>

#include "brindle/core/brindle_context.h"

std::vector<ControllerInfo> list_controllers(BrindleHandle* handle)
{
    const BrindleContext& context = brindle_context(handle);
    std::vector<ControllerInfo> controllers;
    controllers.reserve(context.input_devices.open_gamepads.size());
    for (const auto& [device_id, gamepad] : context.input_devices.open_gamepads) {
        const char* name = SDL_GetGamepadName(gamepad.get());
        controllers.push_back({device_id, name != nullptr && name[0] != '\0' ? name : "Unknown controller"});
    }
    std::sort(controllers.begin(), controllers.end(),
              [](const ControllerInfo& a, const ControllerInfo& b) { return a.device_id < b.device_id; });
    return controllers;
}
