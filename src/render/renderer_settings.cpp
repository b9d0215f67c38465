#include "render/renderer_settings.h"

#include "render/renderer.h"
#include "render/renderer_core.h"
#include "render/shader_interface.h"

void renderer_apply_settings(Renderer& renderer, const RenderSettings& settings)
{
    RendererCore& core = *renderer.core;
    const RenderSettings before = core.settings;
    renderer.settings = settings;
    core.settings = settings;
    if (settings.vsync != before.vsync || settings.render_scale != before.render_scale)
        core.rebuild_needed = 1;
    if (settings.anisotropy != before.anisotropy) {
        vkDeviceWaitIdle(core.device);
        for (auto& [key, sampler] : core.samplers)
            vkDestroySampler(core.device, sampler, nullptr);
        core.samplers.clear();
        // Without the frame and draw sets no frame may draw: the next build tries again and
        // fails its frame if they still cannot be had.
        if (!vk_alloc_frame_sets(core))
            core.rebuild_needed = 1;
    }
}
