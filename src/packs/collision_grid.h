#pragma once

// Kind-4 entries: a stage's collision triangles bucketed into a 3D grid and a floor grid.

#include <cstdint>
#include <string>
#include <vector>

#include "packs/pack_entry_reader.h"
#include "packs/pack_entry_writer.h"

struct PackFile;
struct PackEntryRecord;

struct CollisionTriangle {
    float v0[3];
    float v1[3];
    float v2[3];
    float normal[3];
    std::int32_t surface; // modulo 1000, when 10 or less, picks a surface_bits value
};
static_assert(sizeof(CollisionTriangle) == 52);

inline constexpr std::size_t kCollisionSurfaceCount = 11;

struct CollisionGrid {
    std::int32_t asset = -1;
    std::int32_t dims[3] = {};
    float cell[3] = {};
    float centre[3] = {};
    std::vector<CollisionTriangle> triangles;
    std::vector<std::int32_t> cells; // first entry in refs, negative when empty
    std::vector<std::int32_t> refs;  // triangle indices, runs ended by -1
    std::vector<CollisionTriangle> floor_triangles;
    std::vector<std::int32_t> floor_cells;
    std::vector<std::int32_t> floor_refs;
    std::uint32_t surface_bits[kCollisionSurfaceCount] = {};
};

bool pack_load_collision_grid(const PackFile& pack, std::int32_t id, CollisionGrid& out, std::string& error);
bool decode_collision_grid(const PackFile& pack, const PackEntryRecord* entry, std::int32_t id,
                           CollisionGrid& out, std::string& error);

void decode_collision_grid_payload(PackEntryReader& reader, CollisionGrid& out);
void encode_collision_grid_payload(PackEntryWriter& writer, const CollisionGrid& grid);
// Every cell's run ends with -1 inside refs and names only triangles that exist.
bool validate_collision_grid(const CollisionGrid& grid, std::string& what);
