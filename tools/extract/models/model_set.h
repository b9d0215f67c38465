#pragma once

// One disc model set (the game's mesh container) as read, record by record, before the
// glTF writer turns it into a model file.
//
// The cook has records of the same names for its own packed form (src/packs), and the first
// run links the two together: these live in namespace extract so they stay apart.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace extract {

inline constexpr std::uint32_t kModelSetMagicPlain = 0x80000101;
inline constexpr std::uint32_t kModelSetMagicFilled = 0x80000102; // indices padded to 8 bytes

// 36 bytes as stored.
struct ModelVertex {
    float position[3];
    float normal[3];
    std::uint8_t colour[4]; // blue, green, red, alpha: the stored byte order
    float uv[2];
};
static_assert(sizeof(ModelVertex) == 36);

// A 92-byte section record without its reserved word at 0x24.
struct ModelSection {
    std::uint32_t flags = 0;
    std::uint32_t layer[4] = {};
    std::int32_t tex[4] = {};
    std::uint32_t ambient = 0;
    std::uint32_t word_2c = 0;
    std::uint32_t triangle_count = 0;
    std::uint32_t word_34[2] = {};
    std::uint32_t first_triangle = 0;
    float power = 0.0f;
    float center[3] = {};
    float half[3] = {};
};

// The 92-byte node record whole: eight words, then fifteen floats.
struct ModelNode {
    std::uint32_t flags = 0;
    std::int32_t section_count = 0;
    std::int32_t opaque_count = 0;
    std::int32_t middle_count = 0;
    std::int32_t first_section = 0;
    std::int32_t parent = -1; // within the object; negative for a root
    std::uint32_t reserved[2] = {};
    float translation[3] = {};
    float euler[3] = {}; // radians about x, y, z
    float scale[3] = {};
    float center[3] = {};
    float half[3] = {};
};
static_assert(sizeof(ModelNode) == 92);

struct ModelObject {
    std::uint32_t flags = 0;
    float centre[3] = {};
    std::vector<ModelVertex> vertices;
    std::vector<std::uint16_t> indices; // three per triangle, each below the vertex count
    std::vector<ModelSection> sections; // each triangle run inside the indices
    std::vector<ModelNode> nodes;       // unchecked: parents and section runs may point anywhere
};

struct ModelSet {
    std::vector<ModelObject> objects;
};

// Parses a whole set, checking every length against the bytes before reading. A refused set
// comes back empty with the reason in error; a set of no objects comes back empty with error
// untouched.
ModelSet read_model_set(std::span<const std::uint8_t> bytes, std::string& error);

} // namespace extract
