#pragma once

#include <cstdint>

struct World;

// The per-step hash that golden streams in the simulation tests are taken with.
std::uint64_t world_stream_hash(const World& world);

// Folds one step's hash into a stream.
inline std::uint64_t stream_fold(std::uint64_t stream, std::uint64_t step_hash)
{
    return (stream ^ step_hash) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
}
