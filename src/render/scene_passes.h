#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan.h>

struct FrameParams;
struct RendererCore;
struct SceneDraw;
struct SceneDrawList;

// Where each record's uniform data goes in the draw uniform buffer of the given size: the
// offsets, whether each found room, and the cursor the screen passes go on from. Room is kept
// at the end for the screen passes' blocks and for the 2,048-byte window of the last block.
struct SceneUniformLayout {
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint8_t> fits;
    std::uint64_t cursor = 0;
};
// The highest cursor at which a record's data may still end.
std::uint64_t scene_uniform_limit(std::uint64_t buffer_size, std::uint64_t alignment);
SceneUniformLayout scene_uniform_layout(const std::vector<SceneDraw>& records, std::uint64_t buffer_size,
                                        std::uint64_t alignment);

// Before the image is acquired: the records' uniform data and the instance bytes copied into
// the mapped buffers, and each record's pipeline and texture set.
void scene_frame_prepare(RendererCore& core, const SceneDrawList& list);
// Inside the scene pass: every record without after_post or after_focus.
void vk_record_main_scene_pass(RendererCore& core, VkCommandBuffer commands, const FrameParams& params,
                               const SceneDrawList& list);
// One of the later mesh passes: which 1 the after_focus records (into the post target when
// into_post is true, else the composite target), which 0 the after_post records.
void vk_record_scene_pass(RendererCore& core, VkCommandBuffer commands, const FrameParams& params,
                          const SceneDrawList& list, int which, bool into_post);
// Program 12: the full-screen colour quad over the whole target.
void overlay_quad_draw(RendererCore& core, VkCommandBuffer commands, const SceneDraw& record,
                       std::uint32_t dynamic_offset);
