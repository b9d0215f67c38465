/*
 * Copies the vertices into the frame's shared instance bytes and adds one draw record that finds
 * them by record number. The matrix goes into the frame arena, and the record keeps its offset and
 * length. Earlier contents of the list stay in place.
 */
#include "battle/effects/billboard_vertices.h"

#include <cstring>

#include "battle/scene/draw_push_words.h"
#include "render/scene_draw_list.h"

namespace {

constexpr std::uint8_t kBillboardProgram = 13;
constexpr std::uint8_t kBillboardBlendPremultiplied = 4;
constexpr std::size_t kBillboardRecordBytes = sizeof(BillboardVertex);

} // namespace

void billboard_vertices_append(const std::vector<BillboardVertex>& vertices, std::int32_t texture,
                               const Mat4& block, SceneDrawList& list)
{
    if (vertices.empty())
        return;
    static_assert(sizeof(Mat4) == 64);
    // The draw counts in whole 48-byte records, so the start is rounded up: 100 bytes in use give
    // record 3, byte 144, and the gap is filled with zeros.
    const std::size_t first = (list.instances.size() + kBillboardRecordBytes - 1) / kBillboardRecordBytes;
    list.instances.resize((first + vertices.size()) * kBillboardRecordBytes, 0);
    std::memcpy(list.instances.data() + first * kBillboardRecordBytes, vertices.data(),
                vertices.size() * kBillboardRecordBytes);
    const std::uint32_t offset = frame_arena_append(list, block.data(), sizeof(Mat4));

    SceneDraw draw;
    draw.program = kBillboardProgram;
    draw.mesh = -1; // the frame's instance records
    draw.first = std::uint32_t(first);
    draw.count = std::uint32_t(vertices.size());
    draw.blend = kBillboardBlendPremultiplied;
    // Tested but not written: nearer solid surfaces cover the billboards, while overlapping
    // billboards still blend with each other.
    draw.depth_test = 1;
    draw.depth_write = 0;
    draw.cull = 1;
    draw.stencil = 0;
    draw_push_words_write(draw, DrawPushWords{0, 0, -1, 0});
    draw.textures[0] = TextureSlotKey{texture < 0 ? 0 : texture, 1, 1, 0};
    for (std::size_t k = 1; k < draw.textures.size(); ++k)
        draw.textures[k] = TextureSlotKey{0, 1, 1, 0};
    draw.data_offset = offset;
    draw.data_length = std::uint32_t(sizeof(Mat4));
    list.records.push_back(draw);
}
