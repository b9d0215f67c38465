/*
 * Runs short command lists to completion outside a render pass. vk_begin_one_shot hands out a
 * buffer that is already recording, the caller adds commands such as an image barrier, and
 * vk_submit_and_wait ends, runs and frees it. Each buffer handed out must reach that second call,
 * since it does the freeing. vk_fail answers true when the Vulkan call succeeded, so a negated
 * call is the error branch.
 */
#include "render/one_shot_commands.h"

#include "render/renderer_core.h"
#include "render/vk_fail.h"

VkCommandBuffer vk_begin_one_shot(RendererCore& core)
{
    VkCommandBufferAllocateInfo allocation{};
    allocation.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    allocation.commandPool = core.command_pool;
    allocation.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocation.commandBufferCount = 1;
    VkCommandBuffer commands = VK_NULL_HANDLE;
    if (!vk_fail(vkAllocateCommandBuffers(core.device, &allocation, &commands), "command buffer"))
        return VK_NULL_HANDLE;
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    if (!vk_fail(vkBeginCommandBuffer(commands, &begin), "begin commands")) {
        // The buffer already belongs to the pool here, and a caller that gets null has nothing to
        // free.
        vkFreeCommandBuffers(core.device, core.command_pool, 1, &commands);
        return VK_NULL_HANDLE;
    }
    return commands;
}

bool vk_submit_and_wait(RendererCore& core, VkCommandBuffer commands)
{
    bool ok = vk_fail(vkEndCommandBuffer(commands), "submit");
    if (ok) {
        VkSubmitInfo submit{};
        submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
        submit.commandBufferCount = 1;
        submit.pCommandBuffers = &commands;
        ok = vk_fail(vkQueueSubmit(core.queue, 1, &submit, VK_NULL_HANDLE), "submit");
    }
    // Waiting for the idle queue stands in for a fence: a buffer must not be freed while the queue
    // still runs it.
    if (ok)
        ok = vk_fail(vkQueueWaitIdle(core.queue), "wait");
    vkFreeCommandBuffers(core.device, core.command_pool, 1, &commands);
    return ok;
}

void vk_image_barrier(VkCommandBuffer commands, VkImage image, VkImageAspectFlags aspect, VkImageLayout from,
                      VkImageLayout to, std::uint32_t levels)
{
    VkImageMemoryBarrier barrier{};
    barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    // All stages and broad access masks order any earlier write before any later use, so one
    // barrier serves every pair of layouts.
    barrier.srcAccessMask = VK_ACCESS_MEMORY_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;
    barrier.oldLayout = from;
    barrier.newLayout = to;
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = image;
    barrier.subresourceRange = {aspect, 0, levels, 0, 1};
    vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0,
                         0, nullptr, 0, nullptr, 1, &barrier);
}
