/*
 * Creates and destroys buffers and images, each with a memory allocation of its own. Creation
 * writes every handle into the record as soon as it exists, so a failure midway leaves a record
 * that the matching destroy function can release. The destroy functions test each handle and then
 * reset the record, which makes a second call harmless.
 */
#include "render/gpu_memory.h"

#include "render/renderer_core.h"
#include "render/vk_fail.h"

std::uint32_t vk_find_memory_type(const VkPhysicalDeviceMemoryProperties& properties, std::uint32_t bits,
                                  VkMemoryPropertyFlags required)
{
    // Vulkan has at most 32 memory types; the bound also keeps the shift below within 32 bits.
    for (std::uint32_t i = 0; i < properties.memoryTypeCount && i < 32; ++i) {
        // Comparing with the whole required set demands all the flags: a type that is host-visible
        // but not coherent fails when both are asked for.
        if ((bits & (1u << i)) != 0 && (properties.memoryTypes[i].propertyFlags & required) == required)
            return i;
    }
    return 0;
}

std::uint32_t vk_find_memory_type(const RendererCore& core, std::uint32_t bits,
                                  VkMemoryPropertyFlags required)
{
    VkPhysicalDeviceMemoryProperties properties{};
    vkGetPhysicalDeviceMemoryProperties(core.physical_device, &properties);
    return vk_find_memory_type(properties, bits, required);
}

bool vk_create_buffer(RendererCore& core, std::uint64_t size, VkBufferUsageFlags usage,
                      VkMemoryPropertyFlags properties, BufferRecord& out)
{
    VkBufferCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    info.size = size;
    info.usage = usage;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    // vk_fail returns true when the call succeeded, so the negated test is the failure path, here
    // and below.
    if (!vk_fail(vkCreateBuffer(core.device, &info, nullptr, &out.buffer), "create buffer"))
        return false;
    VkMemoryRequirements needs{};
    // The driver may ask for more bytes than the buffer's size, and limits which memory types may
    // back it.
    vkGetBufferMemoryRequirements(core.device, out.buffer, &needs);
    VkMemoryAllocateInfo allocation{};
    allocation.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    allocation.allocationSize = needs.size;
    allocation.memoryTypeIndex = vk_find_memory_type(core, needs.memoryTypeBits, properties);
    if (!vk_fail(vkAllocateMemory(core.device, &allocation, nullptr, &out.memory), "allocate buffer memory"))
        return false;
    if (!vk_fail(vkBindBufferMemory(core.device, out.buffer, out.memory, 0), "allocate buffer memory"))
        return false;
    // Set last, so a size in a record that started empty means that creation and binding
    // succeeded.
    out.size = size;
    return true;
}

bool vk_create_mapped_buffer(RendererCore& core, std::uint64_t size, VkBufferUsageFlags usage,
                             BufferRecord& out)
{
    // Coherent memory lets callers write through the pointer without flushing; a plain memcpy is
    // enough.
    if (!vk_create_buffer(core, size, usage,
                          VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT, out))
        return false;
    return vk_fail(vkMapMemory(core.device, out.memory, 0, size, 0, &out.mapped), "map buffer");
}

void vk_destroy_buffer(RendererCore& core, BufferRecord& record)
{
    // The mapping ends before its memory is freed, and the buffer goes before the memory bound to
    // it. The GPU must be done with the buffer by now.
    if (record.mapped != nullptr)
        vkUnmapMemory(core.device, record.memory);
    if (record.buffer != VK_NULL_HANDLE)
        vkDestroyBuffer(core.device, record.buffer, nullptr);
    if (record.memory != VK_NULL_HANDLE)
        vkFreeMemory(core.device, record.memory, nullptr);
    record = BufferRecord{};
}

// The record must come in empty, because its handles are overwritten without being released.
bool vk_create_image(RendererCore& core, std::int32_t width, std::int32_t height, std::int32_t levels,
                     VkFormat format, VkImageUsageFlags usage, VkImageAspectFlags aspect, ImageRecord& out)
{
    VkImageCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    info.imageType = VK_IMAGE_TYPE_2D;
    info.format = format;
    info.extent = {std::uint32_t(width), std::uint32_t(height), 1};
    info.mipLevels = std::uint32_t(levels);
    info.arrayLayers = 1;
    info.samples = VK_SAMPLE_COUNT_1_BIT;
    info.tiling = VK_IMAGE_TILING_OPTIMAL;
    info.usage = usage;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    // The contents start undefined, so the first use needs a transition out of this layout.
    info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    if (!vk_fail(vkCreateImage(core.device, &info, nullptr, &out.image), "create image"))
        return false;
    VkMemoryRequirements needs{};
    vkGetImageMemoryRequirements(core.device, out.image, &needs);
    VkMemoryAllocateInfo allocation{};
    allocation.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    allocation.allocationSize = needs.size;
    // Device-local memory need not be visible to the CPU, so texels arrive through a staging copy.
    allocation.memoryTypeIndex =
        vk_find_memory_type(core, needs.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    if (!vk_fail(vkAllocateMemory(core.device, &allocation, nullptr, &out.memory), "allocate image memory"))
        return false;
    if (!vk_fail(vkBindImageMemory(core.device, out.image, out.memory, 0), "allocate image memory"))
        return false;
    VkImageViewCreateInfo view{};
    view.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
    view.image = out.image;
    view.viewType = VK_IMAGE_VIEW_TYPE_2D;
    view.format = format;
    // The view spans every level and the single layer. The aspect has to suit the format, such as
    // colour for a colour format.
    view.subresourceRange = {aspect, 0, std::uint32_t(levels), 0, 1};
    if (!vk_fail(vkCreateImageView(core.device, &view, nullptr, &out.view), "create image view"))
        return false;
    // The description is filled in only after every step has succeeded, while the handles were
    // stored along the way.
    out.format = std::uint32_t(format);
    out.width = width;
    out.height = height;
    out.level_count = levels;
    return true;
}

void vk_destroy_image(RendererCore& core, ImageRecord& record)
{
    // Creation above leaves the second view alone; if one has been added to the record, it is
    // released here too. Views go before the image they look at, and the image before its memory.
    if (record.second_view != VK_NULL_HANDLE)
        vkDestroyImageView(core.device, record.second_view, nullptr);
    if (record.view != VK_NULL_HANDLE)
        vkDestroyImageView(core.device, record.view, nullptr);
    if (record.image != VK_NULL_HANDLE)
        vkDestroyImage(core.device, record.image, nullptr);
    if (record.memory != VK_NULL_HANDLE)
        vkFreeMemory(core.device, record.memory, nullptr);
    record = ImageRecord{};
}
