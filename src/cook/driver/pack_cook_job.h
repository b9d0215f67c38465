#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "cook/codec/cooked_texture.h"
#include "cook/driver/pack_texture.h"
#include "packs/cook_plan.h"
#include "packs/pack_builder.h"

// One pack's working record during a cook: its entries are gathered first, its textures
// cooked into their own slots afterwards, and the worker that finishes the last one
// writes the pack.
struct PackCookJob {
    const PackPlan* plan = nullptr;
    PackBuilder builder;
    std::vector<PackTexture> textures;       // in the order the gathering met them
    std::vector<CookedTexture> cooked;       // one slot per texture
    std::vector<std::string> texture_errors; // one per texture; empty means cooked
    std::atomic<std::int32_t> pending = 0;   // textures not yet through the texture pass
    std::string error;                       // empty, or why the pack failed
};
