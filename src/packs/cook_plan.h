#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One asset the cook converts into a pack.
struct PackPlanItem {
    std::uint32_t kind = 0; // the cook's item kind
    std::int32_t id = 0;
    std::string name;
    std::uint32_t flags = 0; // bits read by the cook's converters
};

struct PackPlan {
    std::string name; // the pack's name and its file's stem
    std::vector<PackPlanItem> items;
};

struct CookPlanTexture {
    std::string name;
    std::string source_format;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// What the cook makes of the data folder; carried by the core pack's kind-9 entry.
struct CookPlan {
    std::vector<PackPlan> packs;           // plan order
    std::vector<CookPlanTexture> textures; // sorted by name
    std::vector<std::string> inputs;       // data files the plan was built from
};

// The first pack of the plan named exactly name, or null.
inline const PackPlan* find_pack_plan(const CookPlan& plan, std::string_view name)
{
    for (const PackPlan& pack : plan.packs) {
        if (pack.name == name) {
            return &pack;
        }
    }
    return nullptr;
}

// The first texture of the list (sorted by name, byte-wise) named exactly name, or null.
inline const CookPlanTexture* find_texture_entry(const std::vector<CookPlanTexture>& textures,
                                                 std::string_view name)
{
    const auto at = std::lower_bound(textures.begin(), textures.end(), name,
                                     [](const CookPlanTexture& t, std::string_view n) { return t.name < n; });
    return at != textures.end() && at->name == name ? &*at : nullptr;
}
