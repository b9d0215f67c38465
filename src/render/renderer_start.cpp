/*
 * Brings the Vulkan renderer up on a window. renderer_start runs vk_init, which fills a new
 * RendererCore in order of need: instance and surface, device, commands and sync objects, layouts,
 * the white texture, built-in resources, staging and last the swapchain. Each step reads handles
 * that earlier ones left in the core, so the order matters. The first failure stops the chain with
 * its reason in error, which renderer_start logs and shows in a message box. The box function and
 * the start-up hooks are statics handed out by reference, so they can be replaced before a start.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_log.h>
#include <SDL3/SDL_messagebox.h>
#include <SDL3/SDL_vulkan.h>

#include "render/builtin_resources.h"
#include "render/device_choice.h"
#include "render/device_description.h"
#include "render/frame_uploads.h"
#include "render/renderer.h"
#include "render/renderer_core.h"
#include "render/renderer_textures.h"
#include "render/shader_interface.h"
#include "render/start_failure_box.h"
#include "render/startup_seams.h"
#include "render/swapchain.h"
#include "render/vk_fail.h"
#include "render/vk_init.h"

namespace {

constexpr std::uint32_t kTimestampQueries = 6;

void show_sdl_box(SDL_Window* parent, const char* title, const char* text)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, parent);
}

// Takes the reason from SDL's error text, so it must be called before another SDL call can replace
// that text. The checks in vk_init that word their own reason return false directly instead.
bool fail(std::string& error)
{
    error = SDL_GetError();
    return false;
}

// Makes the instance with the extensions SDL needs for presenting, then the surface. The surface
// has to exist before a device is chosen, as device_candidates takes it.
bool create_instance(RendererCore& core)
{
    Uint32 extension_count = 0;
    const char* const* extensions = SDL_Vulkan_GetInstanceExtensions(&extension_count);
    if (extensions == nullptr)
        return false;
    VkApplicationInfo application{};
    application.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    application.pApplicationName = "Quarrytide";
    // Version 1.1 has vkGetPhysicalDeviceProperties2 in its core, so read_device_facts can call it
    // with no extension enabled.
    application.apiVersion = VK_API_VERSION_1_1;
    const char* layer = "VK_LAYER_KHRONOS_validation";
    VkInstanceCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    info.pApplicationInfo = &application;
    info.enabledExtensionCount = extension_count;
    info.ppEnabledExtensionNames = extensions;
    // Set at all, even to "0" or nothing, asks for the layer.
    if (std::getenv("GRAVELSTORM_VK_VALIDATION") != nullptr) {
        info.enabledLayerCount = 1;
        info.ppEnabledLayerNames = &layer;
    }
    // vk_fail gives true when the call succeeded, so the negated form is the failure branch here
    // and below.
    if (!vk_fail(vkCreateInstance(&info, nullptr, &core.instance), "create instance"))
        return false;
    return SDL_Vulkan_CreateSurface(core.window, core.instance, nullptr, &core.surface);
}

DeviceFacts read_device_facts(VkPhysicalDevice device, VkPhysicalDeviceProperties& properties)
{
    vkGetPhysicalDeviceProperties(device, &properties);
    DeviceFacts facts;
    facts.name = properties.deviceName;
    facts.api_version = properties.apiVersion;
    facts.driver_version = properties.driverVersion;
    // The driver struct is chained in only for a device whose version knows it; otherwise the
    // driver name and info keep their defaults.
    if (device_has_driver_properties(properties.apiVersion)) {
        VkPhysicalDeviceDriverProperties driver{};
        driver.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DRIVER_PROPERTIES;
        VkPhysicalDeviceProperties2 extended{};
        extended.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2;
        extended.pNext = &driver;
        vkGetPhysicalDeviceProperties2(device, &extended);
        facts.driver_name = driver.driverName;
        facts.driver_info = driver.driverInfo;
    }
    return facts;
}

bool create_device(RendererCore& core, const VkPhysicalDeviceFeatures& offered)
{
    const float priority = 1.0f;
    VkDeviceQueueCreateInfo queue{};
    queue.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
    queue.queueFamilyIndex = core.queue_family;
    queue.queueCount = 1;
    queue.pQueuePriorities = &priority;
    // Device creation fails if a feature is asked for that the device lacks. BC compression can be
    // set outright because vk_init has turned away devices without it, while anisotropy is passed
    // on just as offered.
    VkPhysicalDeviceFeatures enabled{};
    enabled.textureCompressionBC = VK_TRUE;
    enabled.samplerAnisotropy = offered.samplerAnisotropy;
    const char* extension = VK_KHR_SWAPCHAIN_EXTENSION_NAME;
    VkDeviceCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
    info.queueCreateInfoCount = 1;
    info.pQueueCreateInfos = &queue;
    info.enabledExtensionCount = 1;
    info.ppEnabledExtensionNames = &extension;
    info.pEnabledFeatures = &enabled;
    if (!vk_fail(vkCreateDevice(core.physical_device, &info, nullptr, &core.device), "create device"))
        return false;
    // Index 0 is the one queue asked for above.
    vkGetDeviceQueue(core.device, core.queue_family, 0, &core.queue);
    return true;
}

bool create_commands_and_sync(RendererCore& core, std::uint32_t timestamp_bits)
{
    VkCommandPoolCreateInfo pool{};
    pool.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    // Lets the frame's command buffer be reset on its own and recorded again, without resetting
    // the whole pool.
    pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pool.queueFamilyIndex = core.queue_family;
    if (!vk_fail(vkCreateCommandPool(core.device, &pool, nullptr, &core.command_pool), "command pool"))
        return false;
    // Zero valid bits means that the queue family can't write timestamps, so no pool is made and
    // its handle stays as it was.
    if (timestamp_bits != 0) {
        VkQueryPoolCreateInfo queries{};
        queries.sType = VK_STRUCTURE_TYPE_QUERY_POOL_CREATE_INFO;
        queries.queryType = VK_QUERY_TYPE_TIMESTAMP;
        queries.queryCount = kTimestampQueries;
        // Without it the frames carry no timestamps; start-up goes on.
        if (!vk_fail(vkCreateQueryPool(core.device, &queries, nullptr, &core.timestamp_pool), "query pool") &&
            core.timestamp_pool != VK_NULL_HANDLE) {
            vkDestroyQueryPool(core.device, core.timestamp_pool, nullptr);
            core.timestamp_pool = VK_NULL_HANDLE;
        }
    }
    VkCommandBufferAllocateInfo buffer{};
    buffer.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    buffer.commandPool = core.command_pool;
    buffer.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    buffer.commandBufferCount = 1;
    if (!vk_fail(vkAllocateCommandBuffers(core.device, &buffer, &core.frame_commands), "command buffer"))
        return false;
    VkFenceCreateInfo fence{};
    fence.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    // Starts signalled, so a wait on it before anything has been submitted returns at once;
    // unsignalled, that wait would never end.
    fence.flags = VK_FENCE_CREATE_SIGNALED_BIT;
    if (!vk_fail(vkCreateFence(core.device, &fence, nullptr, &core.frame_fence), "fence"))
        return false;
    VkSemaphoreCreateInfo semaphore{};
    semaphore.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
    return vk_fail(vkCreateSemaphore(core.device, &semaphore, nullptr, &core.image_available), "semaphore");
}

} // namespace

// One set of hooks for the whole program, changed through the returned reference. vk_init calls
// those that aren't null on the candidates, queue families and features it has just read, before
// it acts on them.
StartupSeams& startup_seams()
{
    static StartupSeams seams;
    return seams;
}

StartFailureBox& start_failure_box()
{
    static StartFailureBox box = show_sdl_box;
    return box;
}

bool renderer_available()
{
    return true;
}

// The error is placed inside a sentence and the full stop is added here, so the reasons worded in
// vk_init end without one.
void renderer_report_start_failure(SDL_Window* window, const std::string& error)
{
    SDL_Log("vulkan: %s", error.c_str());
    const std::string text = "Quarrytide draws with Vulkan, and it couldn't start here: " + error +
                             ".\n\nVulkan comes with your graphics card's driver. Install the latest driver "
                             "from the card's maker (NVIDIA, AMD or Intel), then start Quarrytide again.";
    start_failure_box()(window, "Quarrytide", text.c_str());
}

// On failure the core stays in the renderer with whatever was made up to then; nothing is torn
// down here.
bool vk_init(Renderer& renderer, SDL_Window* window, std::string& error)
{
    renderer.core = std::make_unique<RendererCore>();
    RendererCore& core = *renderer.core;
    core.window = window;
    if (!create_instance(core))
        return fail(error);

    const char* wanted = std::getenv("GRAVELSTORM_VK_DEVICE");
    std::vector<VkPhysicalDevice> handles;
    std::vector<DeviceCandidate> candidates = device_candidates(core.instance, core.surface, handles);
    // The hook sees the candidates but not the handles. choice.device is used as an index into
    // handles further down, so the two lists must stay in the same order.
    if (startup_seams().candidates != nullptr)
        startup_seams().candidates(candidates);
    const DeviceChoice choice = choose_device(candidates, wanted);
    // A negative index means that no candidate would do. SDL has no text for this, so the reason
    // is written here rather than through fail.
    if (choice.device < 0) {
        error = "no Vulkan device that can draw to the window";
        return false;
    }
    core.physical_device = handles[std::size_t(choice.device)];
    core.queue_family = choice.family;

    VkPhysicalDeviceProperties properties{};
    // read_device_facts also fills properties, which the limits below and the anisotropy maximum
    // are read from, so this call must come first.
    renderer.description = device_description(read_device_facts(core.physical_device, properties));
    SDL_Log("render: Vulkan device %s", renderer.description.c_str());

    core.min_uniform_alignment = properties.limits.minUniformBufferOffsetAlignment;
    core.timestamp_period = properties.limits.timestampPeriod;
    // A target has to fit both as an image and as a framebuffer, so the smaller limit counts:
    // 16384 and 8192 give 8192.
    core.max_target_width =
        std::min(properties.limits.maxImageDimension2D, properties.limits.maxFramebufferWidth);
    core.max_target_height =
        std::min(properties.limits.maxImageDimension2D, properties.limits.maxFramebufferHeight);
    std::uint32_t family_count = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(core.physical_device, &family_count, nullptr);
    std::vector<VkQueueFamilyProperties> families(family_count);
    vkGetPhysicalDeviceQueueFamilyProperties(core.physical_device, &family_count, families.data());
    if (startup_seams().families != nullptr)
        startup_seams().families(families);
    // Read after the hook has run, so a hook that sets the bits to 0 also keeps
    // create_commands_and_sync from making the query pool.
    const std::uint32_t timestamp_bits = families[core.queue_family].timestampValidBits;
    core.timestamp_mask = timestamp_mask(timestamp_bits);

    VkPhysicalDeviceFeatures offered{};
    vkGetPhysicalDeviceFeatures(core.physical_device, &offered);
    if (startup_seams().features != nullptr)
        startup_seams().features(offered);
    // A hard requirement, since renderer_create_texture_levels makes its images in BC formats.
    if (offered.textureCompressionBC != VK_TRUE) {
        error = "the Vulkan device can't sample BC-compressed textures";
        return false;
    }
    // Raised under the same condition that makes create_device enable the feature, as a sampler
    // may use anisotropy only on a device that has it enabled.
    if (offered.samplerAnisotropy == VK_TRUE)
        core.max_anisotropy = properties.limits.maxSamplerAnisotropy;

    if (!create_device(core, offered) || !create_commands_and_sync(core, timestamp_bits))
        return fail(error);
    if (!vk_create_layouts(core))
        return fail(error);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // The white texture must be the first one in the table, because id 0 stands for it elsewhere.
    // Any other id counts as a failed start, not just -1, so no texture may be created ahead of
    // this call.
    if (vk_create_texture_from_pixels(core, 1, 1, white) != 0)
        return fail(error);
    if (!builtin_resources_create(core) || !frame_staging_create(core))
        return fail(error);
    if (!vk_build_swapchain(renderer))
        return fail(error);
    return true;
}

// vk_init only fills in the error; the log line and the message box come from here, once per
// failed start.
bool renderer_start(Renderer& renderer, SDL_Window* window, std::string& error)
{
    if (vk_init(renderer, window, error))
        return true;
    renderer_report_start_failure(window, error);
    return false;
}
