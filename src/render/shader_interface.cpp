/*
 * Builds the Vulkan objects that the shaders and draws share, and tears them down again. Start-up
 * makes three descriptor-set layouts, joins them into one pipeline layout, then makes a descriptor
 * pool and four mapped buffers. The frame and draw sets are allocated in a separate call that
 * points them at those buffers, so vk_create_layouts has to succeed before vk_alloc_frame_sets can
 * do its work. The handles live in RendererCore, which is how vk_destroy_pipelines can undo a
 * start-up that stopped halfway.
 */
#include "render/shader_interface.h"

#include "render/gpu_memory.h"
#include "render/renderer_core.h"
#include "render/vk_fail.h"

namespace {

constexpr VkShaderStageFlags kBothStages = VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT;

// As used here, vk_fail yields true for a call that succeeded, so true means the layout exists in
// out.
bool make_set_layout(VkDevice device, const VkDescriptorSetLayoutBinding* bindings, std::uint32_t count,
                     VkDescriptorSetLayout& out)
{
    VkDescriptorSetLayoutCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
    info.bindingCount = count;
    info.pBindings = bindings;
    return vk_fail(vkCreateDescriptorSetLayout(device, &info, nullptr, &out), "set layout");
}

bool make_set_layouts(RendererCore& core)
{
    const VkDescriptorSetLayoutBinding frame{0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1, kBothStages, nullptr};
    // Binding 0 is dynamic: its descriptor covers one small window of the uniform buffer, and the
    // offset given at bind time picks which one, so going from draw to draw needs no new set.
    const VkDescriptorSetLayoutBinding draw[2] = {
        {0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, 1, kBothStages, nullptr},
        {1, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 1, VK_SHADER_STAGE_VERTEX_BIT, nullptr},
    };
    VkDescriptorSetLayoutBinding texture[kTextureSetSlots];
    for (std::uint32_t i = 0; i < kTextureSetSlots; ++i)
        texture[i] = {i, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr};
    // All three are tried, so a failure leaves its text and the others still exist to destroy.
    const bool a = make_set_layout(core.device, &frame, 1, core.frame_set_layout);
    const bool b = make_set_layout(core.device, draw, 2, core.draw_set_layout);
    const bool c = make_set_layout(core.device, texture, kTextureSetSlots, core.texture_set_layout);
    return a && b && c && core.frame_set_layout != VK_NULL_HANDLE && core.draw_set_layout != VK_NULL_HANDLE &&
           core.texture_set_layout != VK_NULL_HANDLE;
}

} // namespace

bool vk_create_layouts(RendererCore& core)
{
    if (!make_set_layouts(core))
        return false;
    // The position in this array is the set number the shaders use: 0 frame, 1 draw, 2 texture.
    // Reordering it breaks each shader that names a set.
    const VkDescriptorSetLayout sets[3] = {core.frame_set_layout, core.draw_set_layout,
                                           core.texture_set_layout};
    // Vulkan wants a push into this range to name both stages, since the range is declared for
    // both.
    const VkPushConstantRange push{kBothStages, 0, kPushConstantBytes};
    VkPipelineLayoutCreateInfo layout{};
    layout.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
    layout.setLayoutCount = 3;
    layout.pSetLayouts = sets;
    layout.pushConstantRangeCount = 1;
    layout.pPushConstantRanges = &push;
    if (!vk_fail(vkCreatePipelineLayout(core.device, &layout, nullptr, &core.pipeline_layout),
                 "pipeline layout"))
        return false;
    // 32,768 image samplers at 4 per texture set serve 8,192 texture sets. With 8,200 sets allowed
    // in the pool, 8 are left over, and the frame and draw sets take 2 of them.
    const VkDescriptorPoolSize sizes[4] = {
        {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 4},
        {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, 4},
        {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 4},
        {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 32'768},
    };
    VkDescriptorPoolCreateInfo pool{};
    pool.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
    pool.maxSets = kDescriptorPoolSets;
    pool.poolSizeCount = 4;
    pool.pPoolSizes = sizes;
    if (!vk_fail(vkCreateDescriptorPool(core.device, &pool, nullptr, &core.descriptor_pool),
                 "descriptor pool"))
        return false;
    // The chain stops at the first buffer that fails. What was made before it stays in core for
    // teardown to free.
    return vk_create_mapped_buffer(core, kFrameUniformBytes, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT,
                                   core.frame_uniforms) &&
           vk_create_mapped_buffer(core, kDrawUniformBytes, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT,
                                   core.draw_uniforms) &&
           vk_create_mapped_buffer(core, kDrawStorageBytes, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT,
                                   core.draw_storage) &&
           vk_create_mapped_buffer(core, kInstanceStreamBytes, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT,
                                   core.instance_stream);
}

bool vk_alloc_frame_sets(RendererCore& core)
{
    // Cleared before anything can fail, so a false return leaves null handles and not sets that
    // the reset has already freed. The cached texture sets come from the same pool and must be
    // forgotten with it.
    core.frame_set = VK_NULL_HANDLE;
    core.draw_set = VK_NULL_HANDLE;
    core.texture_sets.clear();
    if (core.descriptor_pool == VK_NULL_HANDLE)
        return false;
    // This frees the pool's sets at once, so the GPU must have finished with any commands that use
    // them.
    vkResetDescriptorPool(core.device, core.descriptor_pool, 0);
    VkDescriptorSetAllocateInfo allocation{};
    allocation.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
    allocation.descriptorPool = core.descriptor_pool;
    allocation.descriptorSetCount = 1;
    allocation.pSetLayouts = &core.frame_set_layout;
    VkDescriptorSet frame = VK_NULL_HANDLE;
    if (!vk_fail(vkAllocateDescriptorSets(core.device, &allocation, &frame), "frame set"))
        return false;
    allocation.pSetLayouts = &core.draw_set_layout;
    VkDescriptorSet draw = VK_NULL_HANDLE;
    if (!vk_fail(vkAllocateDescriptorSets(core.device, &allocation, &draw), "draw set"))
        return false;
    // The draw uniforms get a range of one 2,048-byte window, not the whole buffer, because the
    // dynamic offset is added to it. The buffer holds 8,388,608 + 2,048 bytes, so even an offset
    // of 8,388,608 keeps the window inside.
    const VkDescriptorBufferInfo buffers[3] = {
        {core.frame_uniforms.buffer, 0, kFrameUniformBytes},
        {core.draw_uniforms.buffer, 0, kDrawWindowBytes},
        {core.draw_storage.buffer, 0, kDrawStorageBytes},
    };
    VkWriteDescriptorSet writes[3]{};
    const VkDescriptorType types[3] = {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER,
                                       VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC,
                                       VK_DESCRIPTOR_TYPE_STORAGE_BUFFER};
    // The arrays buffers, types, sets and bindings are read by the same index: row 2 is binding 1
    // of the draw set, the storage buffer. Types must also match what make_set_layouts declared.
    const VkDescriptorSet sets[3] = {frame, draw, draw};
    const std::uint32_t bindings[3] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        writes[i].sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
        writes[i].dstSet = sets[i];
        writes[i].dstBinding = bindings[i];
        writes[i].descriptorCount = 1;
        writes[i].descriptorType = types[i];
        writes[i].pBufferInfo = &buffers[i];
    }
    vkUpdateDescriptorSets(core.device, 3, writes, 0, nullptr);
    // Stored only once both sets exist and are written, so a non-null handle in core is ready to
    // bind.
    core.frame_set = frame;
    core.draw_set = draw;
    return true;
}

// Needs an idle device. Handles are set to null and maps emptied as they go, and null handles are
// skipped, so this also works after vk_create_layouts failed partway.
void vk_destroy_pipelines(RendererCore& core)
{
    for (auto& [key, pipeline] : core.pipelines)
        vkDestroyPipeline(core.device, pipeline, nullptr);
    core.pipelines.clear();
    for (auto& [key, sampler] : core.samplers) {
        if (sampler != VK_NULL_HANDLE)
            vkDestroySampler(core.device, sampler, nullptr);
    }
    core.samplers.clear();
    // A null module is a normal entry here: vk_load_shader keeps failed loads in the map too.
    for (auto& [name, module] : core.shader_modules) {
        if (module != VK_NULL_HANDLE)
            vkDestroyShaderModule(core.device, module, nullptr);
    }
    core.shader_modules.clear();
    for (BufferRecord* buffer :
         {&core.frame_uniforms, &core.draw_uniforms, &core.draw_storage, &core.instance_stream})
        vk_destroy_buffer(core, *buffer);
    // Sets are not freed one by one, as destroying the pool frees them. Their handles are dropped
    // first so that none outlives it.
    core.texture_sets.clear();
    core.frame_set = VK_NULL_HANDLE;
    core.draw_set = VK_NULL_HANDLE;
    if (core.descriptor_pool != VK_NULL_HANDLE)
        vkDestroyDescriptorPool(core.device, core.descriptor_pool, nullptr);
    core.descriptor_pool = VK_NULL_HANDLE;
    if (core.pipeline_layout != VK_NULL_HANDLE)
        vkDestroyPipelineLayout(core.device, core.pipeline_layout, nullptr);
    core.pipeline_layout = VK_NULL_HANDLE;
    for (VkDescriptorSetLayout* layout :
         {&core.frame_set_layout, &core.draw_set_layout, &core.texture_set_layout}) {
        if (*layout != VK_NULL_HANDLE)
            vkDestroyDescriptorSetLayout(core.device, *layout, nullptr);
        *layout = VK_NULL_HANDLE;
    }
    for (VkRenderPass* pass : {&core.scene_pass, &core.late_pass, &core.screen_pass, &core.resume_pass}) {
        if (*pass != VK_NULL_HANDLE)
            vkDestroyRenderPass(core.device, *pass, nullptr);
        *pass = VK_NULL_HANDLE;
    }
}
