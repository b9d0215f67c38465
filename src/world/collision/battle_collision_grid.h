#pragma once

#include <cstdint>
#include <vector>

#include "world/collision/battle_collision_triangle.h"
#include "world/collision/face_run_bounds.h"
#include "world/fixed/fixed_point.h"

// A stage's static collision: triangles bucketed into 32 x 4 x 32 cells, and the floor
// triangles again into 32 x 32 columns. Read-only once loaded.
struct BattleCollisionGrid {
    static constexpr int kCellsX = 32;
    static constexpr int kCellsY = 4;
    static constexpr int kCellsZ = 32;
    static constexpr std::size_t kCellCount = kCellsX * kCellsY * kCellsZ;
    static constexpr std::size_t kColumnCount = kCellsX * kCellsZ;
    static constexpr std::size_t kSurfaceKinds = 11;

    fixed::Vec3 cell;   // cell size
    fixed::Vec3 centre; // in the grid's own frame: z is not negated
    std::vector<BattleCollisionTriangle> triangles;
    std::vector<BattleCollisionTriangle> floor_triangles;
    std::vector<std::int32_t> cells;       // (x * 4 + y) * 32 + z: start in refs, -1 empty
    std::vector<std::int32_t> refs;        // triangle indices, runs ended by -1
    std::vector<std::int32_t> floor_cells; // x * 32 + z: start in floor_refs, -1 empty
    std::vector<std::int32_t> floor_refs;
    // What each cell's and column's run spans (collision_grid_bound_runs), one per entry
    // of cells and floor_cells; empty while unknown, and then every run is walked whole.
    std::vector<FaceRunBounds> cell_bounds;
    std::vector<FaceRunBounds> column_bounds;
    // The same for each of triangles and of floor_triangles alone.
    std::vector<FaceRunBounds> face_bounds;
    std::vector<FaceRunBounds> floor_face_bounds;
    // Each entry of refs and of floor_refs with its face's box, in their order.
    std::vector<FaceBox> ref_boxes;
    std::vector<FaceBox> floor_ref_boxes;
    // And the chunks from each entry (face_chunks_of_refs).
    std::vector<FaceBox> ref_chunks;
    std::vector<FaceBox> floor_ref_chunks;
    // Every face of triangles and floor_triangles as one run: one entry, or none while
    // unknown.
    std::vector<FaceRunBounds> all_bounds;
    std::uint32_t surface_bits[kSurfaceKinds] = {};
    std::uint8_t loaded = 0;
};
