// The keyboard, the mouse and the open gamepads as input sources, with gamepads coming
// and going. Each change is passed on to the local players.

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_log.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/input/list_gamepad_ids.h"

namespace {

void remove_gamepad_sources(std::vector<InputSource>& sources, std::int32_t device_id)
{
    std::erase(sources, InputSource{kInputSourceGamepad, device_id});
}

} // namespace

void BrindleContext::on_gamepad_added(std::int32_t device_id)
{
    // Joysticks SDL does not map as gamepads are left alone.
    if (!SDL_IsGamepad(static_cast<SDL_JoystickID>(device_id)))
        return;
    if (input_devices.open_gamepads.contains(device_id))
        return;
    GamepadHandle gamepad(SDL_OpenGamepad(static_cast<SDL_JoystickID>(device_id)));
    if (gamepad == nullptr) {
        SDL_Log("[input] Could not open gamecontroller %i: %s", device_id, SDL_GetError());
        return;
    }
    input_devices.open_gamepads.emplace(device_id, std::move(gamepad));
    input_devices.sources.push_back({kInputSourceGamepad, device_id});
    claim_new_gamepad(device_id);
    SDL_Log("[input] Gamepad added and opened (device %d)", device_id);
}

void BrindleContext::on_gamepad_removed(std::int32_t instance_id)
{
    // By the id the table holds: the departed device's handle may no longer answer.
    const auto entry = input_devices.open_gamepads.find(instance_id);
    if (entry == input_devices.open_gamepads.end())
        return;
    const std::int32_t device_id = entry->first;
    SDL_Log("[input] Gamepad removed (device %d, instance %d)", device_id, instance_id);
    input_devices.open_gamepads.erase(entry);
    drop_gamepad(device_id);
    remove_gamepad_sources(input_devices.sources, device_id);
}

bool BrindleContext::detect_input_sources()
{
    input_devices.sources.clear();
    input_devices.open_gamepads.clear();
    input_devices.sources.push_back({kInputSourceKeyboard, 0});
    input_devices.sources.push_back({kInputSourceMouse, 0});
    for (const std::int32_t id : list_gamepad_ids())
        on_gamepad_added(id);
    SDL_Log("[input] Detected %zu input sources (%zu gamepads)", input_devices.sources.size(),
            input_devices.open_gamepads.size());
    return true;
}

void BrindleContext::refresh_input_sources()
{
    const std::size_t before = input_devices.open_gamepads.size();
    std::vector<std::int32_t> previous;
    previous.reserve(before);
    for (const auto& entry : input_devices.open_gamepads)
        previous.push_back(entry.first);
    input_devices.open_gamepads.clear();
    std::erase_if(input_devices.sources,
                  [](const InputSource& source) { return source.kind == kInputSourceGamepad; });

    for (const std::int32_t id : list_gamepad_ids())
        on_gamepad_added(id);
    // Drop the vanished pads before offering the open ones, so that a player holding a
    // pad that went can be given another.
    for (const std::int32_t id : previous) {
        if (!input_devices.open_gamepads.contains(id))
            drop_gamepad(id);
    }
    for (const auto& entry : input_devices.open_gamepads)
        claim_new_gamepad(entry.first);

    if (input_devices.open_gamepads.size() != before)
        SDL_Log("[input] Input sources refreshed: %zu -> %zu gamepads", before,
                input_devices.open_gamepads.size());
}
