#pragma once

#include <cstdint>

#include <vulkan/vulkan.h>

struct FrameParams;
struct RendererCore;

inline constexpr std::int32_t kWaveSide = 64;
inline constexpr std::int32_t kRampWidth = 256;
inline constexpr std::uint64_t kWaveBytes = 8'192; // two signed bytes a texel
inline constexpr std::uint64_t kRampOffset = 8'192;
inline constexpr std::uint64_t kBuiltinStagingBytes = 9'216;
inline constexpr std::uint64_t kBuiltinVertexBytes = 1'104;

// Where each quad of the built-in vertex buffer starts: four triangle-strip vertices each.
inline constexpr std::uint32_t kQuadPlain = 0;
inline constexpr std::uint32_t kQuadTap640 = 192;
inline constexpr std::uint32_t kQuadTap320 = 384;
inline constexpr std::uint32_t kQuadResolve = 576;
inline constexpr std::uint32_t kQuadPixel = 768;
inline constexpr std::uint32_t kQuadColour = 880;
inline constexpr std::uint32_t kQuadUnit = 992;

// The fixed quads into the buffer's 1,104 bytes; the colour quad is left zero.
void builtin_quads_write(std::uint8_t* vertices);
// The full-screen colour quad in the overlay colour (0xAARRGGBB), at its place in the buffer.
void builtin_colour_quad_write(std::uint8_t* vertices, std::uint32_t colour);
// The 64 x 64 wave texels for a phase: every texel of row i is (v, 0), a sine of period 8 rows
// whose peak falls from 50 at row 0 towards 0.
void builtin_wave_texels(float phase, std::uint8_t* texels);

// The wave texture, the colour ramp, their staging buffer and the vertex buffer (start-up);
// false with the SDL error text set.
bool builtin_resources_create(RendererCore& core);
void builtin_resources_destroy(RendererCore& core);
// Each frame before the scene pass: the wave and ramp from the frame, and the colour quad.
void builtin_textures_update(RendererCore& core, VkCommandBuffer commands, const FrameParams& params);
