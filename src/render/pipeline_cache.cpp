#include "render/perf_state.h"
#include "render/pipeline_states.h"
#include "render/renderer_core.h"
#include "render/shader_interface.h"
#include "render/shader_program.h"
#include "render/vertex_layouts.h"
#include "render/vk_fail.h"

namespace {

VkPipelineShaderStageCreateInfo stage(VkShaderStageFlagBits which, VkShaderModule module,
                                      const VkSpecializationInfo& constants)
{
    VkPipelineShaderStageCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
    info.stage = which;
    info.module = module;
    info.pName = "main";
    info.pSpecializationInfo = &constants;
    return info;
}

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
    const std::uint64_t packed = pipeline_key_pack(key);
    const auto cached = core.pipelines.find(packed);
    if (cached != core.pipelines.end())
        return cached->second;
    const ShaderProgram* program = shader_program(key.program);
    if (program == nullptr)
        return VK_NULL_HANDLE;
    const std::uint64_t start = perf_now_ns();

    const std::uint32_t constant_data[2] = {program->constant0, program->constant1};
    const VkSpecializationMapEntry entries[2] = {{0, 0, 4}, {1, 4, 4}};
    VkSpecializationInfo constants{};
    constants.mapEntryCount = 2;
    constants.pMapEntries = entries;
    constants.dataSize = sizeof constant_data;
    constants.pData = constant_data;

    const VkShaderModule vertex = vk_load_shader(core, program->vertex);
    const VkShaderModule fragment =
        program->fragment != nullptr ? vk_load_shader(core, program->fragment) : VK_NULL_HANDLE;
    if (vertex == VK_NULL_HANDLE || (program->fragment != nullptr && fragment == VK_NULL_HANDLE))
        return VK_NULL_HANDLE;
    VkPipelineShaderStageCreateInfo stages[2] = {stage(VK_SHADER_STAGE_VERTEX_BIT, vertex, constants),
                                                 stage(VK_SHADER_STAGE_FRAGMENT_BIT, fragment, constants)};

    const VertexLayout layout = vertex_layout(program->layout);
    VkPipelineVertexInputStateCreateInfo input{};
    input.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
    input.vertexBindingDescriptionCount = std::uint32_t(layout.bindings.size());
    input.pVertexBindingDescriptions = layout.bindings.data();
    input.vertexAttributeDescriptionCount = std::uint32_t(layout.attributes.size());
    input.pVertexAttributeDescriptions = layout.attributes.data();
    VkPipelineInputAssemblyStateCreateInfo assembly{};
    assembly.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
    assembly.topology = layout.topology;

    VkPipelineViewportStateCreateInfo viewport{};
    viewport.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
    viewport.viewportCount = 1;
    viewport.scissorCount = 1;
    const VkDynamicState dynamic_states[2] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
    VkPipelineDynamicStateCreateInfo dynamic{};
    dynamic.sType = VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO;
    dynamic.dynamicStateCount = 2;
    dynamic.pDynamicStates = dynamic_states;

    VkPipelineRasterizationStateCreateInfo raster{};
    raster.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
    raster.polygonMode = VK_POLYGON_MODE_FILL;
    raster.cullMode = cull_mode(key.cull);
    raster.frontFace = VK_FRONT_FACE_CLOCKWISE;
    raster.lineWidth = 1.0f;
    VkPipelineMultisampleStateCreateInfo multisample{};
    multisample.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
    multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;

    const StencilState stencil = stencil_state(key.stencil);
    VkPipelineDepthStencilStateCreateInfo depth{};
    depth.sType = VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO;
    depth.depthTestEnable = key.depth_test != 0 ? VK_TRUE : VK_FALSE;
    depth.depthWriteEnable = key.depth_write != 0 ? VK_TRUE : VK_FALSE;
    depth.depthCompareOp = VK_COMPARE_OP_LESS_OR_EQUAL;
    depth.stencilTestEnable = stencil.enabled;
    depth.front = stencil.front;
    depth.back = stencil.back;

    const VkPipelineColorBlendAttachmentState attachment = blend_attachment(key.blend);
    VkPipelineColorBlendStateCreateInfo blend{};
    blend.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
    blend.attachmentCount = 1;
    blend.pAttachments = &attachment;

    VkGraphicsPipelineCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
    info.stageCount = fragment != VK_NULL_HANDLE ? 2 : 1;
    info.pStages = stages;
    info.pVertexInputState = &input;
    info.pInputAssemblyState = &assembly;
    info.pViewportState = &viewport;
    info.pRasterizationState = &raster;
    info.pMultisampleState = &multisample;
    info.pDepthStencilState = &depth;
    info.pColorBlendState = &blend;
    info.pDynamicState = &dynamic;
    info.layout = core.pipeline_layout;
    info.renderPass = key.pass == 0 ? core.scene_pass : core.screen_pass;
    info.subpass = 0;
    VkPipeline pipeline = VK_NULL_HANDLE;
    if (!vk_fail(vkCreateGraphicsPipelines(core.device, VK_NULL_HANDLE, 1, &info, nullptr, &pipeline),
                 "pipeline")) {
        if (pipeline != VK_NULL_HANDLE) // a failure that still handed out a handle
            vkDestroyPipeline(core.device, pipeline, nullptr);
        return VK_NULL_HANDLE;
    }
    core.pipelines.emplace(packed, pipeline);
    perf_add_pipeline(perf_now_ns() - start);
    return pipeline;
}
