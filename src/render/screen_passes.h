#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan.h>

#include "render/screen_pass.h"

struct FrameParams;
struct RenderSettings;
struct RendererCore;

inline constexpr std::int32_t kScreenBlur = 0;
inline constexpr std::int32_t kScreenDof = 1;
inline constexpr std::int32_t kScreenDofBlur = 2;
inline constexpr std::int32_t kScreenCopy = 3;
inline constexpr std::int32_t kScreenGamma = 4;
inline constexpr std::int32_t kScreenPost = 5;
inline constexpr std::uint64_t kScreenBlockBytes = 128;
// The most blocks one frame's screen passes add: three for the chain, post and gamma.
inline constexpr std::uint64_t kScreenBlocksPerFrame = 5;

// The push block (0, 0, white, 0) most passes take.
std::array<std::uint8_t, 16> screen_push_block(float a, float b, std::uint32_t colour, std::uint32_t word);
// c / 255 clamped to 0..1, kept to what an 8-bit channel holds.
float screen_unit_byte(float value);

// The passes of the soft-focus chain for the frame, into the post target when post is true,
// else the composite target.
std::vector<ScreenPass> soft_focus_passes(const RendererCore& core, const FrameParams& params, bool post);
ScreenPass post_pass_spec(const RendererCore& core);
ScreenPass gamma_pass_spec(const RendererCore& core);
// True when the frame needs the post pass: FXAA on or a brightness other than 100.
bool post_needed(const RenderSettings& settings);

// Records one pass; its uniform block goes at the cursor, which moves on past it (aligned).
void screen_pass_record(RendererCore& core, VkCommandBuffer commands, const ScreenPass& pass,
                        std::uint64_t& cursor);
// The resume copy, then the chain's passes.
void soft_focus_chain(RendererCore& core, VkCommandBuffer commands, const FrameParams& params,
                      std::uint64_t& cursor, bool post);
// Instead of the chain when the list is empty: the scene colour copied to the composite target.
void composite_copy(RendererCore& core, VkCommandBuffer commands);
void post_pass(RendererCore& core, VkCommandBuffer commands, std::uint64_t& cursor);
void gamma_pass(RendererCore& core, VkCommandBuffer commands, std::uint64_t& cursor);
