/*
 * Loads compiled shader files from disk into Vulkan shader modules and keeps the result by name in
 * core.shader_modules. A failed load is kept as null, so a file is tried once and the modules stay
 * owned by core until vk_destroy_pipelines.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_filesystem.h>

#include "render/renderer_core.h"
#include "render/shader_interface.h"
#include "render/vk_fail.h"

namespace {

// Null with the SDL error text set when the file is missing, empty or not whole words.
VkShaderModule module_from_file(RendererCore& core, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes;
    if (in)
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        bytes.clear();
    // SPIR-V is a stream of 32-bit words, so 10 bytes, for one, cannot be a shader. A file that
    // did not open arrives here as empty.
    if (bytes.empty() || bytes.size() % 4 != 0) {
        SDL_SetError("can't read the shader %s", path.c_str());
        return VK_NULL_HANDLE;
    }
    // Vulkan reads the code through a pointer to 32-bit words, and the copy gives it that
    // alignment. codeSize still counts bytes.
    std::vector<std::uint32_t> words(bytes.size() / 4);
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(words.data()));
    VkShaderModuleCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
    info.codeSize = bytes.size();
    info.pCode = words.data();
    VkShaderModule module = VK_NULL_HANDLE;
    if (!vk_fail(vkCreateShaderModule(core.device, &info, nullptr, &module), "shader module"))
        return VK_NULL_HANDLE;
    return module;
}

} // namespace

VkShaderModule vk_load_shader(RendererCore& core, const char* name)
{
    const auto cached = core.shader_modules.find(name);
    if (cached != core.shader_modules.end())
        return cached->second;
    // Without a base path the file is looked up relative to the working directory.
    const char* base = SDL_GetBasePath();
    const std::string path = std::string(base != nullptr ? base : "") + "shaders/" + name + ".spv";
    const VkShaderModule module = module_from_file(core, path);
    core.shader_modules.emplace(name, module);
    return module;
}
