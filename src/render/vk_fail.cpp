/*
 * Checks Vulkan results by step name and puts failures into the SDL error text, with one
 * process-wide injection that can replace the result of a chosen step.
 */
#include "render/vk_fail.h"

#include <string>

#include <SDL3/SDL_error.h>

namespace {

struct Injection {
    bool active = false;
    std::string step;
    VkResult result = VK_SUCCESS;
};

Injection& injection()
{
    static Injection state;
    return state;
}

} // namespace

void vk_fail_inject(const char* step, VkResult result)
{
    Injection& inject = injection();
    inject.active = step != nullptr;
    inject.step = step != nullptr ? step : "";
    inject.result = result;
}

bool vk_fail(VkResult result, const char* step)
{
    const Injection& inject = injection();
    // Compares the text, not the pointer. The replacement works both ways: an injected VK_SUCCESS
    // makes a failed call pass.
    if (inject.active && inject.step == step)
        result = inject.result;
    if (result == VK_SUCCESS)
        return true;
    SDL_SetError("Vulkan %s failed (%d)", step, int(result));
    return false;
}

VkResult vk_injected_result(const char* step, VkResult result)
{
    const Injection& inject = injection();
    return inject.active && inject.step == step ? inject.result : result;
}
