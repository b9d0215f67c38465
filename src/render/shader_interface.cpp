#include "render/shader_interface.h"

#include "render/renderer_core.h"

// No shader programs yet: nothing binds a set, so there is no layout or pool to make.
bool vk_create_layouts(RendererCore& core)
{
    (void)core;
    return true;
}

bool vk_alloc_frame_sets(RendererCore& core)
{
    (void)core;
    return true;
}

void vk_destroy_pipelines(RendererCore& core)
{
    for (auto& [key, sampler] : core.samplers)
        vkDestroySampler(core.device, sampler, nullptr);
    core.samplers.clear();
    for (VkRenderPass* pass : {&core.scene_pass, &core.late_pass, &core.screen_pass}) {
        if (*pass != VK_NULL_HANDLE)
            vkDestroyRenderPass(core.device, *pass, nullptr);
        *pass = VK_NULL_HANDLE;
    }
}
