#pragma once

#include <cstdint>
#include <variant>

#include "model/mat4.h"
#include "packs/cooked_model_set.h"

// What one draw record draws: a whole object, or one section of a fighter part.
using SceneDrawItem = std::variant<std::monostate, const ModelObject*, const ModelSection*>;

// One record of a fight frame's draw list: the list's kind word and depth, then the common
// part draw_record_fill writes.
struct SceneDrawRecord {
    std::int32_t list_kind = 0;
    float depth = 0.0f;
    SceneDrawItem item;
    std::int32_t kind = 0;
    std::int32_t mesh = -1;
    std::int32_t reserved = 0;
    std::int32_t texture_override = -1; // a renderer texture id; -1 none
    Mat4 transform{};
    std::int32_t extra = 0;
    std::int32_t colour = -1;      // -1 untinted; else a packed colour, alpha in the top byte
    std::int32_t texture_base = 0; // what a whole object's section texture slots count from
};
