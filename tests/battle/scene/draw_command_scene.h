/*
 * Builds a small scene that the draw list builders can run on, and gives tests a plain form of the
 * texture slots to compare. The constructor wires a draw context to the scene's own renderer,
 * texture cache, name map and lighting, then points one item at one section. A test changes the
 * item, section or context, hands bucket() and the list to a builder, and reads the records
 * through slots_of.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "battle/scene/draw_context.h"
#include "battle/scene/frame_lighting.h"
#include "model/draw_bucket.h"
#include "model/draw_item.h"
#include "model/scene_texture_cache.h"
#include "model/texture_name_map.h"
#include "packs/cooked_model_set.h"
#include "render/renderer.h"
#include "render/scene_draw_list.h"

namespace qt_test {

// One item of one primitive under identity matrices (never culled), with scene texture key n
// naming texture 1000 + n for n 0..699, and the context's special textures bump 55,
// reflections 44 and none, rainbow 66.
struct DrawCommandScene {
    DrawCommandScene()
    {
        // Key 3, say, leads to "t/3.png" and on to texture 1003, so a test can read the key back
        // from a texture id.
        for (std::int32_t n = 0; n < 700; ++n) {
            const std::string name = "t/" + std::to_string(n) + ".png";
            names[n] = name;
            cache.ids[name] = 1000 + n;
        }
        ctx.renderer = &renderer;
        ctx.texture_cache = &cache;
        ctx.texture_names = &names;
        ctx.lighting = &lighting;
        mat4_identity(ctx.view);
        mat4_identity(ctx.projection);
        mat4_identity(ctx.view_projection);
        ctx.bump_texture = 55;
        ctx.reflect_texture_a = 44;
        ctx.reflect_texture_b = -1;
        ctx.rainbow_texture = 66;
        // Triangles 4 and 5, which a builder turns into first index 12 and index count 6.
        section.first_triangle = 4;
        section.triangle_count = 2;
        item.primitives = &section;
        item.primitive_count = 1;
        item.mesh = 7;
        item.tint = 77;
        mat4_identity(item.world);
    }
    // The context and the item hold pointers to sibling members, so a copy would still point into
    // its source.
    DrawCommandScene(const DrawCommandScene&) = delete;
    DrawCommandScene& operator=(const DrawCommandScene&) = delete;

    // The bucket of the item alone.
    DrawBucket bucket() const { return DrawBucket{&item}; }

    Renderer renderer;
    SceneTextureCache cache;
    TextureNameMap names;
    FrameLighting lighting;
    DrawContext ctx;
    ModelSection section;
    DrawItem item;
    SceneDrawList list;
};

using SlotTuple = std::array<std::int32_t, 4>; // texture, address u, address v, filter
// Address 1 is repeat and 0 is clamp.
inline constexpr SlotTuple kDefaultSlot = {0, 1, 1, 0};
inline constexpr std::array<SlotTuple, 4> kDefaultSlots = {kDefaultSlot, kDefaultSlot, kDefaultSlot,
                                                           kDefaultSlot};

inline std::array<SlotTuple, 4> slots_of(const SceneDraw& draw)
{
    std::array<SlotTuple, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) {
        const TextureSlotKey& s = draw.textures[i];
        out[i] = {s.texture, s.address_u, s.address_v, s.nearest};
    }
    return out;
}

} // namespace qt_test
