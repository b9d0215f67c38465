/*
 * Returns the graphics pipeline for a key, building it on the first request and keeping it in
 * core.pipelines under the packed key. A miss finds the shader program, loads its modules, turns
 * the key's fields into Vulkan state and hands the parts to graphics_pipeline_create. A failure
 * returns null and caches nothing, so the next request tries again.
 */
#include "render/graphics_pipeline.h"
#include "render/perf_state.h"
#include "render/pipeline_states.h"
#include "render/renderer_core.h"
#include "render/shader_interface.h"
#include "render/shader_program.h"
#include "render/vertex_layouts.h"
#include "render/vk_fail.h"

namespace {

VkCullModeFlags cull_mode(std::uint8_t cull)
{
    if (cull == 1)
        return VK_CULL_MODE_BACK_BIT;
    if (cull == 2)
        return VK_CULL_MODE_FRONT_BIT;
    return VK_CULL_MODE_NONE;
}

} // namespace

VkPipeline vk_get_pipeline(RendererCore& core, const PipelineKey& key)
{
    // Program 3 with blend 1, depth test and depth write packs to 3 + 256 + 4096 + 8192 = 12547.
    const std::uint64_t packed = pipeline_key_pack(key);
    const auto cached = core.pipelines.find(packed);
    if (cached != core.pipelines.end())
        return cached->second;
    const ShaderProgram* program = shader_program(key.program);
    if (program == nullptr)
        return VK_NULL_HANDLE;
    // Started after the lookup, so the reported time covers shader loading and creation but no
    // cache hits.
    const std::uint64_t start = perf_now_ns();

    const std::uint32_t constant_data[2] = {program->constant0, program->constant1};
    // Each entry is constant id, byte offset and size: id 0 reads bytes 0 to 3, id 1 bytes 4 to 7.
    // Both arrays are only pointed to, so they must live until the pipeline is created.
    const VkSpecializationMapEntry entries[2] = {{0, 0, 4}, {1, 4, 4}};
    VkSpecializationInfo constants{};
    constants.mapEntryCount = 2;
    constants.pMapEntries = entries;
    constants.dataSize = sizeof constant_data;
    constants.pData = constant_data;

    const VkShaderModule vertex = vk_load_shader(core, program->vertex);
    const VkShaderModule fragment =
        program->fragment != nullptr ? vk_load_shader(core, program->fragment) : VK_NULL_HANDLE;
    // A null fragment module is an error only when the program names a fragment shader.
    if (vertex == VK_NULL_HANDLE || (program->fragment != nullptr && fragment == VK_NULL_HANDLE))
        return VK_NULL_HANDLE;
    GraphicsPipelineParts parts;
    parts.vertex = vertex;
    parts.fragment = fragment;
    parts.constants = &constants;
    parts.input = vertex_layout(program->layout);
    parts.cull = cull_mode(key.cull);
    const StencilState stencil = stencil_state(key.stencil);
    parts.depth.depthTestEnable = key.depth_test != 0 ? VK_TRUE : VK_FALSE;
    parts.depth.depthWriteEnable = key.depth_write != 0 ? VK_TRUE : VK_FALSE;
    parts.depth.depthCompareOp = VK_COMPARE_OP_LESS_OR_EQUAL;
    parts.depth.stencilTestEnable = stencil.enabled;
    parts.depth.front = stencil.front;
    parts.depth.back = stencil.back;
    parts.blend = blend_attachment(key.blend);
    parts.layout = core.pipeline_layout;
    // The late pass has the scene pass's formats and sample counts, which makes the two compatible
    // in Vulkan, so a pipeline built for one also works in the other.
    parts.pass = key.pass == 0 ? core.scene_pass : core.screen_pass;
    VkPipeline pipeline = VK_NULL_HANDLE;
    if (!graphics_pipeline_create(core.device, parts, "pipeline", pipeline))
        return VK_NULL_HANDLE;
    core.pipelines.emplace(packed, pipeline);
    perf_add_pipeline(perf_now_ns() - start);
    return pipeline;
}
