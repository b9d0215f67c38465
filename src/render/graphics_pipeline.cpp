/*
 * Builds one graphics pipeline from the parts that differ between pipelines: shaders, vertex
 * input, culling, depth state, blending, layout and render pass. Everything else is fixed here,
 * such as filled polygons, one sample and a single viewport and scissor. The create structures
 * point at each other, at locals and at the caller's parts, so all of these must stay alive until
 * the create call returns.
 */
#include "render/graphics_pipeline.h"

#include "render/vk_fail.h"

namespace {

VkPipelineShaderStageCreateInfo pipeline_stage(VkShaderStageFlagBits which, VkShaderModule module,
                                               const VkSpecializationInfo* constants)
{
    VkPipelineShaderStageCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
    info.stage = which;
    info.module = module;
    info.pName = "main";
    // Both stages receive the same specialization constants; null means that the shaders keep
    // their defaults.
    info.pSpecializationInfo = constants;
    return info;
}

} // namespace

bool graphics_pipeline_create(VkDevice device, const GraphicsPipelineParts& parts, const char* step,
                              VkPipeline& out)
{
    // Cleared first, so the caller sees a null handle after any failure. A pipeline already held
    // in it is not destroyed.
    out = VK_NULL_HANDLE;
    const VkPipelineShaderStageCreateInfo stages[2] = {
        pipeline_stage(VK_SHADER_STAGE_VERTEX_BIT, parts.vertex, parts.constants),
        pipeline_stage(VK_SHADER_STAGE_FRAGMENT_BIT, parts.fragment, parts.constants)};

    VkPipelineVertexInputStateCreateInfo input{};
    input.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
    input.vertexBindingDescriptionCount = std::uint32_t(parts.input.bindings.size());
    input.pVertexBindingDescriptions = parts.input.bindings.data();
    input.vertexAttributeDescriptionCount = std::uint32_t(parts.input.attributes.size());
    input.pVertexAttributeDescriptions = parts.input.attributes.data();
    VkPipelineInputAssemblyStateCreateInfo assembly{};
    assembly.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
    assembly.topology = parts.input.topology;

    VkPipelineViewportStateCreateInfo viewport{};
    viewport.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
    // Only the counts are fixed. The rectangles are dynamic state, so a command buffer must set
    // the viewport and scissor before it draws with this pipeline, but a change of target size
    // needs no new pipeline.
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
    raster.cullMode = parts.cull;
    // Clockwise triangles count as front faces, which decides what the caller's cull mode removes.
    raster.frontFace = VK_FRONT_FACE_CLOCKWISE;
    raster.lineWidth = 1.0f;
    VkPipelineMultisampleStateCreateInfo multisample{};
    multisample.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
    multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;

    // Works on a copy so that the structure type can be filled in; the caller sets only the tests
    // and operations it wants.
    VkPipelineDepthStencilStateCreateInfo depth = parts.depth;
    depth.sType = VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO;
    VkPipelineColorBlendStateCreateInfo blend{};
    blend.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
    // One blend state, so a pass that writes colour must have exactly one colour attachment in its
    // first subpass.
    blend.attachmentCount = 1;
    blend.pAttachments = &parts.blend;

    VkGraphicsPipelineCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
    // Without a fragment shader only the vertex stage is passed on, as for a pass that writes
    // depth alone; the second entry of the array is then not read.
    info.stageCount = parts.fragment != VK_NULL_HANDLE ? 2 : 1;
    info.pStages = stages;
    info.pVertexInputState = &input;
    info.pInputAssemblyState = &assembly;
    info.pViewportState = &viewport;
    info.pRasterizationState = &raster;
    info.pMultisampleState = &multisample;
    info.pDepthStencilState = &depth;
    info.pColorBlendState = &blend;
    info.pDynamicState = &dynamic;
    info.layout = parts.layout;
    info.renderPass = parts.pass;
    info.subpass = 0;
    VkPipeline pipeline = VK_NULL_HANDLE;
    // The step text is handed to vk_fail so that a failure names the pipeline being built.
    if (!vk_fail(vkCreateGraphicsPipelines(device, VK_NULL_HANDLE, 1, &info, nullptr, &pipeline), step)) {
        if (pipeline != VK_NULL_HANDLE) // a failure that still handed out a handle
            vkDestroyPipeline(device, pipeline, nullptr);
        return false;
    }
    // The handle reaches the caller only on success, and the caller then owns it and must destroy
    // it.
    out = pipeline;
    return true;
}
