/*
 * Packs the uniform bytes of a frame's draws into one growing arena, so a draw carries just an
 * offset and a length.
 */
#include "render/scene_draw_list.h"

#include <cstring>

std::uint32_t frame_arena_append(SceneDrawList& list, const void* bytes, std::size_t length)
{
    // An arena of 20 bytes appends at 32; the gap, and the whole block when bytes is null, reads
    // as zero.
    const std::size_t pos = (list.arena.size() + 15) & ~std::size_t(15);
    list.arena.resize(pos + length, 0);
    if (length > 0 && bytes != nullptr)
        std::memcpy(list.arena.data() + pos, bytes, length);
    return std::uint32_t(pos);
}
