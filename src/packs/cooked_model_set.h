#pragma once

// Kind-2 entries: a model set's objects with vertices, indices, sections and nodes.

#include <cstdint>
#include <string>
#include <vector>

#include "packs/pack_entry_reader.h"
#include "packs/pack_entry_writer.h"

struct PackFile;
struct PackEntryRecord;

struct ModelVertex {
    float position[3];
    float normal[3];
    std::uint8_t colour[4]; // red, green, blue, alpha
    float uv[2];
};
static_assert(sizeof(ModelVertex) == 36);

struct ModelSection {
    std::uint32_t flags = 0;
    std::int32_t layer[4] = {};
    std::int32_t tex[4] = {-1, -1, -1, -1};
    std::int32_t ambient = 0;
    float power = 0.0f;
    std::int32_t first_triangle = 0;
    std::int32_t triangle_count = 0;
    std::string texture_name; // a kind-1 entry of the pack; empty for none
    float center[3] = {};
    float half[3] = {};
};

struct ModelNode {
    std::int32_t parent; // index among the object's nodes; -1 for the object itself
    float translation[3];
    float euler[3]; // radians; applied z, then y, then x
    float scale[3];
    std::int32_t first_section;
    std::int32_t section_count;
    std::int32_t opaque_count;
    std::int32_t middle_count;
    std::int32_t flags;
    float center[3];
    float half[3];
};
static_assert(sizeof(ModelNode) == 84);

struct ModelObject {
    std::int32_t slot = -1;
    float centre[3] = {};
    std::vector<ModelVertex> vertices;
    std::vector<std::uint16_t> indices; // triangle list
    std::vector<ModelSection> sections;
    std::vector<ModelNode> nodes;
};

struct CookedModelSet {
    std::int32_t asset = -1;
    std::int32_t first_slot = -1;
    std::vector<ModelObject> objects;
};

bool pack_load_model_set(const PackFile& pack, std::int32_t id, CookedModelSet& out, std::string& error);
bool decode_model_set(const PackFile& pack, const PackEntryRecord* entry, std::int32_t id,
                      CookedModelSet& out, std::string& error);

// The payload alone, for writers and tests: reader ok tells whether it fitted.
void decode_model_set_payload(PackEntryReader& reader, CookedModelSet& out);
void encode_model_set_payload(PackEntryWriter& writer, const CookedModelSet& set);
// Cross-references: indices, section runs, node parents and section runs.
bool validate_model_set(const CookedModelSet& set, std::string& what);
