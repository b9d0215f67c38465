/*
 * Builds the renderer's fixed screen quads, a wave texture and a colour ramp. Creation makes the
 * images and two mapped buffers and writes the constant quads once. After that, each update
 * refills the staging buffer and the colour quad, then records the copies that bring both images
 * into the shader-read layout. The quad writers place their vertices at fixed byte offsets in one
 * shared vertex buffer.
 */
#include "render/builtin_resources.h"

#include <cmath>
#include <cstring>

#include "render/frame_params.h"
#include "render/gpu_memory.h"
#include "render/one_shot_commands.h"
#include "render/renderer_core.h"

namespace {

// The images are filled by buffer copies and then read by shaders, so they need both usages.
constexpr VkImageUsageFlags kBuiltinUsage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;

// Moves the caller's pointer on by 4 bytes per value, so successive calls pack a vertex without
// gaps. The memcpy puts no alignment demand on the target.
void put_floats(std::uint8_t*& out, std::initializer_list<float> values)
{
    for (float v : values) {
        std::memcpy(out, &v, 4);
        out += 4;
    }
}

// A 48-byte screen-quad vertex: clip position, then four coordinate pairs.
void quad_corners(std::uint8_t* out, const float pairs[4][2][2][2])
{
    // The left and top edges reach past the clip range by 2/640 and 2/480, one pixel of a 640 x
    // 480 target.
    constexpr float kLeft = -1.003125f;
    constexpr float kRight = 1.0f;
    constexpr float kTop = 1.0041667f;
    constexpr float kBottom = -1.0f;
    // (left, y -1), (left, y +1), (right, y -1), (right, y +1); cx 0 left, cy 1 at y -1.
    const float xs[4] = {kLeft, kLeft, kRight, kRight};
    const float ys[4] = {kBottom, kTop, kBottom, kTop};
    const int cxs[4] = {0, 0, 1, 1};
    const int cys[4] = {1, 0, 1, 0};
    for (int v = 0; v < 4; ++v) {
        put_floats(out, {xs[v], ys[v], 0.0f, 1.0f});
        for (int p = 0; p < 4; ++p)
            put_floats(out, {pairs[p][cxs[v]][cys[v]][0], pairs[p][cxs[v]][cys[v]][1]});
    }
}

using Pairs = float[4][2][2][2];

// Coordinate pair p of corner (cx, cy) is scale * (cx, cy) + add.
void linear_pairs(Pairs& pairs, const float scale[4][2], const float add[4][2])
{
    for (int p = 0; p < 4; ++p) {
        for (int cx = 0; cx < 2; ++cx) {
            for (int cy = 0; cy < 2; ++cy) {
                pairs[p][cx][cy][0] = scale[p][0] * float(cx) + add[p][0];
                pairs[p][cx][cy][1] = scale[p][1] * float(cy) + add[p][1];
            }
        }
    }
}

// The four pairs are the same texel coordinates moved one texel along each diagonal. At corner (0,
// 0) they are (1, 1), (-1, -1), (-1, 1) and (1, -1); at corner (1, 1) of the 640 x 480 quad the
// first is (641, 481).
void tap_quad(std::uint8_t* out, float w, float h)
{
    const float scale[4][2] = {{w, h}, {w, h}, {w, h}, {w, h}};
    const float add[4][2] = {{1, 1}, {-1, -1}, {-1, 1}, {1, -1}};
    Pairs pairs;
    linear_pairs(pairs, scale, add);
    quad_corners(out, pairs);
}

// A 28-byte screen vertex: x, y, z, rhw, colour bytes, u, v.
void screen_vertex(std::uint8_t*& out, float x, float y, const std::uint8_t colour[4], float u, float v)
{
    put_floats(out, {x, y, 0.0f, 1.0f});
    std::memcpy(out, colour, 4);
    out += 4;
    put_floats(out, {u, v});
}

// Each row of corners holds x, y, u, v. The pointer is a copy, so the steps screen_vertex makes do
// not reach the caller.
void screen_quad(std::uint8_t* out, const float corners[4][4], const std::uint8_t colour[4])
{
    for (int v = 0; v < 4; ++v)
        screen_vertex(out, corners[v][0], corners[v][1], colour, corners[v][2], corners[v][3]);
}

} // namespace

void builtin_quads_write(std::uint8_t* vertices)
{
    // This clears the colour quad as well, so builtin_colour_quad_write has to run after this
    // function, not before it.
    std::memset(vertices, 0, kBuiltinVertexBytes);
    const float zero[4][2] = {};
    {
        const float scale[4][2] = {{1, 1}, {160, 120}, {640, 480}, {640, 480}};
        Pairs pairs;
        linear_pairs(pairs, scale, zero);
        quad_corners(vertices + kQuadPlain, pairs);
    }
    tap_quad(vertices + kQuadTap640, 640.0f, 480.0f);
    tap_quad(vertices + kQuadTap320, 320.0f, 240.0f);
    {
        const float scale[4][2] = {{160, 120}, {640, 480}, {640, 480}, {0, 0}};
        Pairs pairs;
        linear_pairs(pairs, scale, zero);
        quad_corners(vertices + kQuadResolve, pairs);
    }
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Here u and v count texels (0 to 640, 0 to 480), while the quad below uses 0 to 1 and sits
    // half a pixel up and left. Both list the corners as left bottom, left top, right bottom,
    // right top, with y growing downwards.
    const float pixel[4][4] = {{-1, 480, 0, 480}, {-1, -1, 0, 0}, {640, 480, 640, 480}, {640, -1, 640, 0}};
    screen_quad(vertices + kQuadPixel, pixel, white);
    const float unit[4][4] = {
        {-0.5f, 479.5f, 0, 1}, {-0.5f, -0.5f, 0, 0}, {639.5f, 479.5f, 1, 1}, {639.5f, -0.5f, 1, 0}};
    screen_quad(vertices + kQuadUnit, unit, white);
}

void builtin_colour_quad_write(std::uint8_t* vertices, std::uint32_t colour)
{
    // The colour is packed as 0xAARRGGBB and stored as R, G, B, A: 0x80FF4020 becomes 255, 64, 32,
    // 128.
    const std::uint8_t bytes[4] = {std::uint8_t(colour >> 16), std::uint8_t(colour >> 8),
                                   std::uint8_t(colour), std::uint8_t(colour >> 24)};
    const float corners[4][4] = {{0, 480, 0, 0}, {0, 0, 0, 0}, {640, 480, 0, 0}, {640, 0, 0, 0}};
    screen_quad(vertices + kQuadColour, corners, bytes);
}

// Every texel of a row gets the same value. The sine repeats every 8 rows (a step of pi/4), and
// its height falls linearly from 50 at row 0 towards 0 at row 64. With phase 0, row 0 gives 1 *
// 0.5 * 50 = 25, and row 2 gives 62/64 * 1 * 50 = 48.4, stored as 48. Up to row 64 the values stay
// within 0 to 50, so they read as positive in the signed texture format.
void builtin_wave_texels(float phase, std::uint8_t* texels)
{
    for (int i = 0; i < kWaveSide; ++i) {
        const float wave = std::sin(float(i) * 0.7853982f + phase);
        const double value = (double(64 - i) * 0.015625) * ((double(wave) + 1.0) * 0.5) * 50.0;
        const std::uint8_t v = std::uint8_t(std::int64_t(value) & 0xff);
        for (int x = 0; x < kWaveSide; ++x) {
            texels[(i * kWaveSide + x) * 2] = v;
            texels[(i * kWaveSide + x) * 2 + 1] = 0;
        }
    }
}

bool builtin_resources_create(RendererCore& core)
{
    // The chain stops at the first failure and releases nothing; what was made before it stays in
    // core for builtin_resources_destroy.
    if (!vk_create_image(core, kWaveSide, kWaveSide, 1, VK_FORMAT_R8G8_SNORM, kBuiltinUsage,
                         VK_IMAGE_ASPECT_COLOR_BIT, core.wave_texture) ||
        !vk_create_image(core, kRampWidth, 1, 1, VK_FORMAT_R8G8B8A8_UNORM, kBuiltinUsage,
                         VK_IMAGE_ASPECT_COLOR_BIT, core.colour_ramp) ||
        !vk_create_mapped_buffer(core, kBuiltinStagingBytes, VK_BUFFER_USAGE_TRANSFER_SRC_BIT,
                                 core.builtin_staging) ||
        !vk_create_mapped_buffer(core, kBuiltinVertexBytes, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT,
                                 core.builtin_vertices))
        return false;
    builtin_quads_write(static_cast<std::uint8_t*>(core.builtin_vertices.mapped));
    return true;
}

void builtin_resources_destroy(RendererCore& core)
{
    vk_destroy_image(core, core.wave_texture);
    vk_destroy_image(core, core.colour_ramp);
    vk_destroy_buffer(core, core.builtin_staging);
    vk_destroy_buffer(core, core.builtin_vertices);
}

void builtin_textures_update(RendererCore& core, VkCommandBuffer commands, const FrameParams& params)
{
    // Without both mappings nothing is recorded, not even the layout changes.
    if (core.builtin_staging.mapped == nullptr || core.builtin_vertices.mapped == nullptr)
        return;
    auto* staging = static_cast<std::uint8_t*>(core.builtin_staging.mapped);
    builtin_wave_texels(params.wave_phase, staging);
    std::uint8_t* ramp = staging + kRampOffset;
    // The source holds three 256-entry tables one after another, which are interleaved here: texel
    // 10 takes entries 10, 266 and 522 as red, green and blue.
    for (int k = 0; k < kRampWidth; ++k) {
        ramp[k * 4] = params.colour_ramps[std::size_t(k)];
        ramp[k * 4 + 1] = params.colour_ramps[std::size_t(256 + k)];
        ramp[k * 4 + 2] = params.colour_ramps[std::size_t(512 + k)];
        ramp[k * 4 + 3] = 255;
    }
    builtin_colour_quad_write(static_cast<std::uint8_t*>(core.builtin_vertices.mapped),
                              params.overlay_colour);

    // Starting from the undefined layout drops the old contents, which is fine because the copies
    // below overwrite both images completely. It also suits the first update, when the images hold
    // nothing yet.
    for (const ImageRecord* image : {&core.wave_texture, &core.colour_ramp})
        vk_image_barrier(commands, image->image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_UNDEFINED,
                         VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1);
    // The zeroed offset and row length mean tightly packed texels from the start of the buffer, as
    // builtin_wave_texels writes them. Copies must be recorded outside a render pass, and they
    // read the staging memory when the commands execute, not here.
    VkBufferImageCopy copy{};
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {std::uint32_t(kWaveSide), std::uint32_t(kWaveSide), 1};
    vkCmdCopyBufferToImage(commands, core.builtin_staging.buffer, core.wave_texture.image,
                           VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
    copy.bufferOffset = kRampOffset;
    copy.imageExtent = {std::uint32_t(kRampWidth), 1, 1};
    vkCmdCopyBufferToImage(commands, core.builtin_staging.buffer, core.colour_ramp.image,
                           VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
    // Shaders may sample the images only after this change of layout, so draws that use them
    // belong later in the command stream.
    for (const ImageRecord* image : {&core.wave_texture, &core.colour_ramp})
        vk_image_barrier(commands, image->image, VK_IMAGE_ASPECT_COLOR_BIT,
                         VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 1);
}
