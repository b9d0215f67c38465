#include "world/support/world_stream_hash.h"

#include <cstddef>
#include <cstring>

#include "world/world.h"

namespace {

std::uint64_t fold_bytes(std::uint64_t h, const unsigned char* bytes, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        h = (h ^ bytes[i]) * 0x100000001b3ull;
    }
    return h;
}

}  // namespace

// Every byte of the record but the pointers into shared data, which differ run to run.
std::uint64_t world_stream_hash(const World& world)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&world);
    std::uint64_t h = 0xcbf29ce484222325ull;
    h = fold_bytes(h, bytes, offsetof(World, battle_data));
    const std::size_t after_data = offsetof(World, battle_data) + sizeof(world.battle_data);
    h = fold_bytes(h, bytes + after_data, offsetof(World, schedule) - after_data);
    return h;
}
