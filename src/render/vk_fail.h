#pragma once

#include <vulkan/vulkan.h>

// True for VK_SUCCESS; any other result (positive status codes too) sets the SDL error text
// "Vulkan <step> failed (<result>)" and gives false.
bool vk_fail(VkResult result, const char* step);

// For tests of failures a real driver will not produce: every later check of this step
// (nullptr: none) reports result as though the call had given it.
void vk_fail_inject(const char* step, VkResult result);
// The result a call of the step is taken to have given: the injected one, when the step is
// the one injected, else its own. For results that are acted on before they are checked.
VkResult vk_injected_result(const char* step, VkResult result);
