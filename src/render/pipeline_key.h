#pragma once

#include <cstdint>

// What a draw asks of its pipeline: a program and the fixed-function choices around it.
struct PipelineKey {
    std::int32_t program = 0;    // 0..23
    std::uint8_t blend = 0;      // 0 opaque, 1 alpha, 2 additive, 3 no colour writes, 4 premultiplied
    std::uint8_t depth_test = 0; // 0 or 1
    std::uint8_t depth_write = 0;
    std::uint8_t cull = 0;    // 0 none, 1 back faces, 2 front faces
    std::uint8_t stencil = 0; // stencil mode 0..4
    std::uint8_t pass = 0;    // 0 the scene pass, any other the screen pass
};

// The pipeline cache's key. The fields are packed unmasked, so they must stay in their ranges.
constexpr std::uint64_t pipeline_key_pack(const PipelineKey& key)
{
    return std::uint64_t(std::int64_t(key.program)) | std::uint64_t(key.blend) << 8 |
           std::uint64_t(key.depth_test) << 12 | std::uint64_t(key.depth_write) << 13 |
           std::uint64_t(key.cull) << 16 | std::uint64_t(key.stencil) << 20 | std::uint64_t(key.pass) << 24;
}
