/*
 * Passes the whole World to hash_record and returns its result unchanged.
 */
#include "world/support/world_stream_hash.h"

#include "world/hash/world_hash.h"

std::uint64_t world_stream_hash(const World& world)
{
    return hash_record(world);
}
