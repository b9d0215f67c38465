#pragma once

#include <cstdint>

#include <vulkan/vulkan.h>

#include "render/pipeline_key.h"

struct RendererCore;

// The sizes every shader file is written against.
inline constexpr std::uint64_t kFrameUniformBytes = 64;
inline constexpr std::uint64_t kDrawUniformBytes = 8'390'656; // 8 MiB and one more window
inline constexpr std::uint64_t kDrawWindowBytes = 2'048;      // what one draw sees of it
inline constexpr std::uint64_t kDrawStorageBytes = 1'048'576;
inline constexpr std::uint64_t kInstanceStreamBytes = 16;
inline constexpr std::uint32_t kPushConstantBytes = 16;
inline constexpr std::uint32_t kDescriptorPoolSets = 8'200;
inline constexpr std::uint32_t kTextureSetSlots = 4;

// The descriptor-set layouts, pipeline layout, pool and shader buffers (start-up).
bool vk_create_layouts(RendererCore& core);
// Resets the descriptor pool (every texture set goes with it) and makes the frame and draw
// sets again; false when either cannot be had, which fails what asked for the reset.
bool vk_alloc_frame_sets(RendererCore& core);
// The shader module of a file in the shaders folder beside the program (name without
// ".spv"); null with the SDL error text set. Each file is read once a run, also when it failed.
VkShaderModule vk_load_shader(RendererCore& core, const char* name);
// The pipeline for the key, built on first use and kept for the run; null (not kept, so asked
// again next time) for a program outside the table, a missing shader or a failed build.
VkPipeline vk_get_pipeline(RendererCore& core, const PipelineKey& key);
// Teardown: pipelines, samplers, shader modules, shader interface, then the render passes.
void vk_destroy_pipelines(RendererCore& core);
