/*
 * Writes the constant blocks that the scene's shader programs read, one writer per kind of
 * program. Each writer works out its matrices and lights from the draw context and the item,
 * appends a zeroed block to the draw list's arena, and records the block's offset and length in
 * the SceneDraw. The values are laid down strictly in order, so the sequence of calls in a writer
 * is the layout of its block: adding, removing or swapping one moves everything after it. Lighting
 * comes from the context, or from a default FrameLighting when it has none.
 */
#include "battle/scene/constant_blocks.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "battle/scene/frame_lighting.h"
#include "battle/scene/nearest_lights.h"
#include "battle/scene/point_light_choice.h"
#include "battle/scene/stage_lighting.h"
#include "battle/scene/stage_lighting_apply.h"
#include "model/mat4_inverse.h"
#include "model/mat4_transform.h"
#include "model/vec3_ops.h"
#include "packs/cooked_model_set.h"
#include "render/scene_draw.h"
#include "render/scene_draw_list.h"

namespace {

// A block appended zeroed to the arena and filled there front to back, four bytes at a time;
// what does not fit the block's size is dropped.
class BlockFill {
public:
    BlockFill(SceneDrawList& list, SceneDraw& draw, std::uint32_t size)
    {
        // at_ and end_ point straight into the arena, so nothing else may be appended to the list
        // while this block is being filled: a growing arena would move the bytes and leave both
        // pointers dangling.
        draw.data_offset = frame_arena_append(list, nullptr, size);
        // The length is the full block size even when a writer stops early; the rest stays zero.
        draw.data_length = size;
        at_ = list.arena.data() + draw.data_offset;
        end_ = at_ + size;
    }

    BlockFill& f(float v) { return bytes<4>(&v); }
    // Stores the bits unchanged, so a float kept in an integer parameter reaches the shader as the
    // same float.
    BlockFill& word(std::uint32_t v) { return bytes<4>(&v); }
    BlockFill& v4(float a, float b, float c, float d)
    {
        const float v[4] = {a, b, c, d};
        return bytes<sizeof v>(v);
    }
    BlockFill& v3(const Vec3f& v, float w) { return v4(v.x, v.y, v.z, w); }
    BlockFill& mat(const Mat4& m) { return bytes<sizeof(Mat4)>(m.data()); }
    // The identity bones: the block is zero already, so only the diagonals are written.
    BlockFill& bones()
    {
        constexpr std::size_t kBytes = kBlockBoneMatrices * sizeof(Mat4);
        // The quick way below writes without checking each matrix, so it needs room for all of
        // them; otherwise they go through mat(), which cuts off at the end of the block.
        if (std::size_t(end_ - at_) < kBytes) {
            for (int b = 0; b < kBlockBoneMatrices; ++b)
                mat(kMat4Identity);
            return *this;
        }
        const float one = 1.0f;
        // In a matrix of 16 floats the diagonal lies at elements 0, 5, 10 and 15, hence the step
        // of 5 floats, or 20 bytes.
        for (std::size_t b = 0; b < kBlockBoneMatrices; ++b)
            for (std::size_t d = 0; d < 4; ++d)
                std::memcpy(at_ + b * sizeof(Mat4) + d * 5 * sizeof(float), &one, sizeof one);
        at_ += kBytes;
        return *this;
    }
    // Leaves the skipped words at zero, and stops at the end of the block so that at_ never passes
    // end_.
    BlockFill& skip(std::size_t words)
    {
        at_ += std::min<std::size_t>(4 * words, std::size_t(end_ - at_));
        return *this;
    }

private:
    // A fixed size, so that the copy is a few moves rather than a call.
    template <std::size_t N>
    BlockFill& bytes(const void* from)
    {
        if (std::size_t(end_ - at_) >= N) {
            std::memcpy(at_, from, N);
            at_ += N;
            return *this;
        }
        // Less than N bytes are left: the part that fits is written, and every later write then
        // copies nothing.
        const std::size_t n = std::size_t(end_ - at_);
        std::memcpy(at_, from, n);
        at_ += n;
        return *this;
    }

    std::uint8_t* at_ = nullptr;
    std::uint8_t* end_ = nullptr;
};

const FrameLighting& block_lighting(const DrawContext& ctx)
{
    // Shared by every draw without lighting, so it is built once and must stay constant.
    static const FrameLighting fallback;
    return ctx.lighting != nullptr ? *ctx.lighting : fallback;
}

// 1 / the point height scale; a zero scale gives 0 rather than an infinity in the shader.
float block_inverse_height_scale(const FrameLighting& lighting)
{
    const float scale = frame_lighting_table(lighting).point_height_scale;
    return scale != 0.0f ? 1.0f / scale : 0.0f;
}

Vec3f block_light(const FrameLighting& lighting)
{
    // The lighting's direction reversed and brought to unit length; writers that need it as stored
    // read l.direction themselves.
    return vec3_normalize({-lighting.direction[0], -lighting.direction[1], -lighting.direction[2]});
}

Vec3f block_colour_rgb(std::uint32_t colour)
{
    // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte is ignored.
    // 0xFF8000 gives 1, about 0.502, and 0.
    return {float((colour >> 16) & 0xFFu) / 255.0f, float((colour >> 8) & 0xFFu) / 255.0f,
            float(colour & 0xFFu) / 255.0f};
}

float block_float_of(std::uint32_t word)
{
    return std::bit_cast<float>(word);
}

Mat4 block_mvp(const DrawContext& ctx, const DrawItem& item)
{
    // The order is world, view, projection; matrix products do not commute, so the operands cannot
    // be swapped.
    Mat4 world_view;
    mat4_multiply(world_view, item.world, ctx.view);
    Mat4 mvp;
    mat4_multiply(mvp, world_view, ctx.projection);
    return mvp;
}

Mat4 block_inverse(const Mat4& m)
{
    Mat4 out;
    mat4_affine_inverse(out, m);
    return out;
}

Vec3f block_eye(const DrawContext& ctx)
{
    // The view matrix takes world space to camera space, so the translation of its inverse is the
    // eye in world space.
    return mat4_translation_of(block_inverse(ctx.view));
}

} // namespace

void ff_mesh_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                         SceneDrawList& list, SceneDraw& draw)
{
    const FrameLighting& l = block_lighting(ctx);
    const std::uint32_t colour = std::uint32_t(section.ambient);
    BlockFill block(list, draw, kFfMeshBlockSize);
    block.mat(item.world).mat(ctx.view).mat(ctx.projection);
    // The direction goes in as stored, neither reversed nor normalized as block_light would give
    // it.
    block.v4(l.direction[0], l.direction[1], l.direction[2], l.diffuse[0]);
    block.v4(l.diffuse[0], l.diffuse[1], l.diffuse[2], 0.0f);
    block.v4(l.ambient[0], l.ambient[1], l.ambient[2], 1.0f);
    block.v4(1.0f, 1.0f, 1.0f, 1.0f);
    block.v3(block_colour_rgb(colour), 1.0f);
    block.f(section.power);
}

void fog_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection&, SceneDrawList& list,
                     SceneDraw& draw)
{
    BlockFill block(list, draw, kFogBlockSize);
    block.mat(block_mvp(ctx, item)).mat(item.world);
    block.v4(block_inverse_height_scale(block_lighting(ctx)), 0.0f, 1.0f, 0.5f);
}

void cockpit_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection&,
                         SceneDrawList& list, SceneDraw& draw)
{
    BlockFill block(list, draw, kCockpitBlockSize);
    // Two floats and two raw words fill one group of four after the matrix.
    block.mat(block_mvp(ctx, item)).f(0.0f).f(1.0f).word(item.effect_params[0]).word(item.effect_params[1]);
}

void point_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection&, SceneDrawList& list,
                       SceneDraw& draw)
{
    const FrameLighting& l = block_lighting(ctx);
    // The lights are chosen by the centre of the item's bounds, and the same three indices serve
    // all three loops below, so position, range and colour stay in step.
    const std::array<int, 3> chosen = point_lights_choose(l, item.bounds_centre);
    BlockFill block(list, draw, kPointBlockSize);
    block.mat(block_mvp(ctx, item)).mat(item.world);
    block.v4(0.0f, 0.5f, 1.0f, 1.0f);
    block.v3(block_light(l), 0.0f);
    block.v4(l.diffuse[0], l.diffuse[1], l.diffuse[2], 1.0f);
    block.v4(l.ambient[0], l.ambient[1], l.ambient[2], 1.0f);
    for (int index : chosen) {
        const FrameLighting::PointLight& p = l.point_lights[index];
        block.v4(p.position[0], p.position[1], p.position[2], 1.0f);
    }
    // The three ranges and the inverse height scale share one group of four; a different number of
    // ranges would shift the colours that follow.
    for (int index : chosen)
        block.f(l.point_lights[index].range);
    block.f(block_inverse_height_scale(l));
    for (int index : chosen)
        block.v3(block_colour_rgb(l.point_lights[index].colour), 0.0f);
}

void bump_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection&, SceneDrawList& list,
                      SceneDraw& draw)
{
    const FrameLighting& l = block_lighting(ctx);
    const Mat4 inverse = block_inverse(item.world);
    BlockFill block(list, draw, kBumpBlockSize);
    block.mat(block_mvp(ctx, item)).mat(inverse).mat(item.world);
    block.v4(0.001f, 0.5f, 0.0f, 1.0f);
    // The light is carried into the item's own space by the inverse world matrix, and normalized
    // afterwards because a scale in that matrix changes its length. The eye below stays in world
    // space.
    block.v3(vec3_normalize(mat4_transform_vector(block_light(l), inverse)), 0.25f);
    block.v3(block_eye(ctx), 0.0f);
}

void reflect_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection&,
                         SceneDrawList& list, SceneDraw& draw)
{
    const FrameLighting& l = block_lighting(ctx);
    Mat4 world_view;
    mat4_multiply(world_view, item.world, ctx.view);
    BlockFill block(list, draw, kReflectBlockSize);
    // This block takes the world-view matrix second, where the point and fog blocks take the world
    // matrix.
    block.mat(block_mvp(ctx, item)).mat(world_view);
    block.v3(block_light(l), 0.0f);
    block.v4(l.diffuse[0], l.diffuse[1], l.diffuse[2], 1.0f);
    block.v4(l.ambient[0], l.ambient[1], l.ambient[2], 1.0f);
    block.v4(1.0f, 0.0f, 5.0f, 0.5f);
}

void seabump_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection&,
                         SceneDrawList& list, SceneDraw& draw)
{
    // The four values form a 2 x 2 rotation scaled by 0.05, turning 3 radians per unit of
    // ctx.time. At time 0 they are 0.05, 0, 0, 0.05.
    const float c = 0.05f * std::cos(3.0f * ctx.time);
    const float s = 0.05f * std::sin(3.0f * ctx.time);
    BlockFill block(list, draw, kSeabumpBlockSize);
    block.mat(block_mvp(ctx, item)).v4(c, -s, s, c);
}

void skinned_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                         SceneDrawList& list, SceneDraw& draw)
{
    // Fresh terms have nothing cached, so this form works out the light and the turn for its one
    // draw; the other form lets a run of draws share them.
    SkinnedViewTerms terms;
    skinned_block_write(ctx, item, section, list, draw, terms);
}

void skinned_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection&,
                         SceneDrawList& list, SceneDraw& draw, SkinnedViewTerms& terms)
{
    const FrameLighting& l = block_lighting(ctx);
    // The cached light depends on the view and the lighting but is not checked against either, so
    // one SkinnedViewTerms may serve only draws with the same view and lighting.
    if (!terms.light_set) {
        terms.light_in_view = vec3_normalize(mat4_transform_vector(block_light(l), ctx.view));
        terms.light_set = true;
    }
    const std::uint32_t heading_bits = std::bit_cast<std::uint32_t>(item.heading);
    // Consecutive items with the same heading reuse the inverse. Comparing bits makes even a NaN
    // heading match itself, and 0 against -0 merely costs a recalculation. The view is not part of
    // the key here either.
    if (!terms.turn_set || terms.heading_bits != heading_bits) {
        Mat4 turn;
        mat4_rotation_y(turn, item.heading);
        Mat4 turn_view;
        mat4_multiply(turn_view, turn, ctx.view);
        // Inverts the heading's turn followed by the view, not the item's full world matrix, so
        // any other rotation or scale of the item plays no part.
        mat4_affine_inverse(terms.turn_inverse, turn_view);
        terms.turn_set = true;
        terms.heading_bits = heading_bits;
    }
    // The point light and the lamp are the ones nearest to the item's origin, not to the centre of
    // its bounds as in the point block.
    const Vec3f position = mat4_translation_of(item.world);
    const FrameLighting::PointLight point = nearest_point_light(l, position);
    const StageLamp lamp = nearest_zone_lamp(l, position);
    Mat4 world_view;
    mat4_multiply(world_view, item.world, ctx.view);
    BlockFill block(list, draw, kSkinnedBlockSize);
    block.mat(ctx.projection).mat(world_view).bones().mat(ctx.view).mat(terms.turn_inverse);
    block.v3(terms.light_in_view, 0.0f);
    block.v4(point.range, 0.0f, 0.5f, 1.0f);
    block.v4(l.diffuse[0], l.diffuse[1], l.diffuse[2], 1.0f);
    block.v4(l.ambient[0], l.ambient[1], l.ambient[2], 1.0f);
    block.v4(point.position[0], point.position[1], point.position[2], 1.0f);
    block.v4(lamp.position[0], lamp.position[1], lamp.position[2], 1.0f);
    block.v4(lamp.direction[0], lamp.direction[1], lamp.direction[2], 1.0f);
    block.v3(block_colour_rgb(point.colour), 0.0f);
    block.v4(lamp.colour[0], lamp.colour[1], lamp.colour[2], 0.0f);
}

void shadow_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection&,
                        SceneDrawList& list, SceneDraw& draw)
{
    const FrameLighting& l = block_lighting(ctx);
    BlockFill block(list, draw, kShadowBlockSize);
    // The world matrix stays apart from the ready-made view-projection, with the bones following
    // both.
    block.mat(ctx.view_projection).mat(item.world).bones();
    block.v4(0.5f, 50.0f, 0.0f, 1.0f);
    // Here the light's direction is normalized but not reversed, unlike the result of block_light.
    block.v3(vec3_normalize({l.direction[0], l.direction[1], l.direction[2]}), 0.0f);
}

void rainbow_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection&,
                         SceneDrawList& list, SceneDraw& draw)
{
    const FrameLighting& l = block_lighting(ctx);
    // Effect parameters are stored as 32-bit words; this one and the first hold the bits of
    // floats, while the second is passed on untouched.
    const float w = block_float_of(item.effect_params[2]);
    BlockFill block(list, draw, kRainbowBlockSize);
    block.mat(block_mvp(ctx, item));
    block.v3(block_light(l), 0.0f);
    block.v4(l.diffuse[0], l.diffuse[1], l.diffuse[2], 1.0f);
    block.v4(l.ambient[0], l.ambient[1], l.ambient[2], 1.0f);
    block.f(1.0f).f(0.0f).word(item.effect_params[1]).f(0.5f);
    // Three values 0.6666 apart around w: a w of 1 gives 0.3334, 1 and 1.6666.
    block.v4(w - 0.6666f, w, w + 0.6666f, 2.0f);
    block.f(std::clamp(block_float_of(item.effect_params[0]), 0.0f, 1.0f));
}

void effopt_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                        SceneDrawList& list, SceneDraw& draw)
{
    const FrameLighting& l = block_lighting(ctx);
    const Mat4 inverse = block_inverse(item.world);
    const float word3 = block_float_of(item.effect_params[3]);
    // The first three parameters are the bits of a world-space point, which the inverse world
    // matrix takes into the item's space below; word3 goes in without any transform.
    const Vec3f point{block_float_of(item.effect_params[0]), block_float_of(item.effect_params[1]),
                      block_float_of(item.effect_params[2])};
    const std::array<float, 4>& rect = ctx.view_rect;
    BlockFill block(list, draw, kEffoptBlockSize);
    block.mat(block_mvp(ctx, item)).mat(inverse).mat(item.world);
    block.v4(0.5f, 0.2f, 0.0f, 1.0f);
    // Half the view's width and height, the height in both signs: a 640 x 480 view gives 320,
    // -240, 240, 0. The view's corner follows further down.
    block.v4(rect[2] * 0.5f, -rect[3] * 0.5f, rect[3] * 0.5f, 0.0f);
    block.v3(block_colour_rgb(std::uint32_t(section.ambient)), 1.0f);
    // Scaled only after normalizing, so the vector's length carries the first diffuse component.
    block.v3(vec3_scale(vec3_normalize(mat4_transform_vector(block_light(l), inverse)), l.diffuse[0]), 0.0f);
    block.v3(point_transform_project(point, inverse), word3);
    block.v4(word3 + 4.0f, 1.0f, 0.25f, 0.0f);
    block.v4(rect[0], rect[1], 0.0f, 0.0f);
    block.v3(block_eye(ctx), 0.0f);
    // The three skipped words stay zero and put the last parameter in the fourth place of its
    // group.
    block.skip(3).word(item.effect_params[4]);
}

// The rectangle and the strength come from the caller, not from the context's view_rect or the
// item's parameters. The warp sphere is written as stored, and its fourth value plus 4 leads the
// next group: 2 gives 6.
void optical_block_write(const DrawContext& ctx, const DrawItem& item, const std::array<float, 4>& rect,
                         float strength, SceneDrawList& list, SceneDraw& draw)
{
    const FrameLighting& l = block_lighting(ctx);
    BlockFill block(list, draw, kOpticalBlockSize);
    block.mat(ctx.projection).mat(ctx.view).mat(item.world).bones();
    block.v4(0.5f, strength, 0.0f, 1.0f);
    block.v4(rect[2] * 0.5f, -rect[3] * 0.5f, rect[3] * 0.5f, 0.0f);
    block.v4(l.diffuse[0], l.diffuse[1], l.diffuse[2], 1.0f);
    block.v3(block_light(l), 1.0f);
    block.v4(item.warp_sphere[0], item.warp_sphere[1], item.warp_sphere[2], item.warp_sphere[3]);
    block.v4(item.warp_sphere[3] + 4.0f, 1.0f, 0.25f, 0.0f);
    block.v4(rect[0], rect[1], 0.0f, 0.0f);
    block.v4(l.ambient[0], l.ambient[1], l.ambient[2], 1.0f);
}

// Copies a finished block of the same list for another draw, setting only its offset and length.
// The reserve rounds the arena's size up to a multiple of 16 before adding the block: 100 bytes
// used and a block of 64 reserve 112 + 64 = 176. Without it the append could reallocate the arena
// while its source pointer still points into the old memory.
void constant_block_repeat(SceneDrawList& list, const SceneDraw& from, SceneDraw& to)
{
    // Room first, so that the bytes copied stay where they are while the arena grows.
    list.arena.reserve(((list.arena.size() + 15) & ~std::size_t(15)) + from.data_length);
    to.data_offset = frame_arena_append(list, list.arena.data() + from.data_offset, from.data_length);
    to.data_length = from.data_length;
}
