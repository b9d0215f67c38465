#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/collision/battle_collision_triangle.h"

struct BattleCollisionGrid;

// What one run of a cell's faces spans, worked out once when a grid is loaded, so that a
// query can pass by a whole run it cannot reach (the per-face tests of face_reach.h,
// held for every face of the run at once).
struct FaceRunBounds {
    std::int32_t lo[3] = {};
    std::int32_t hi[3] = {};
    // x and z as the column test reaches them (edge v0-v1 carried back past v0 too).
    std::int32_t column_lo[2] = {};
    std::int32_t column_hi[2] = {};
    // The largest face size / 4096, for widened crossing tests.
    std::int32_t size_reach = 0;
    // Every face in range with a unit normal; and none of them a sliver; and none of
    // them edge-on from above. An empty run has all three.
    std::uint8_t plain = 0;
    std::uint8_t widenable = 0;
    std::uint8_t columns = 0;
    std::uint8_t reserved = 0;
};

// One face's box as the walks test it, kept for each entry of a grid's refs in their
// order, so that a walk over a cell reads its faces' boxes one after another; or the
// box of a chunk of entries, so that a walk passes by the chunk's faces at once.
struct FaceBox {
    std::int32_t lo[3] = {};
    std::int32_t hi[3] = {};
    std::int32_t size_reach = 0;
    // As FaceRunBounds's, for the one face or every face of the chunk; an entry that
    // names no face has neither.
    std::uint8_t plain = 0;
    std::uint8_t widenable = 0;
    // A chunk's entries before its run ends (0 at the end itself); 1 for a face's box.
    std::uint8_t entries = 0;
    std::uint8_t reserved = 0;
};
static_assert(sizeof(FaceBox) == 32);

// The bounds of every run that starts lists (cells or columns) through refs over tris,
// in the order of starts; a start of -1 (no run) gets empty bounds.
std::vector<FaceRunBounds> face_run_bounds(const std::vector<std::int32_t>& starts,
                                           const std::vector<std::int32_t>& refs,
                                           const std::vector<BattleCollisionTriangle>& tris);

// Each entry's box of refs over tris, from each face's own bounds.
std::vector<FaceBox> face_boxes_of_refs(const std::vector<std::int32_t>& refs,
                                        const std::vector<FaceRunBounds>& each);

// Entries a chunk spans at most.
inline constexpr std::size_t kFaceChunk = 8;

// For each entry of refs, the box of the chunk from it: it and the entries after it up
// to kFaceChunk in all, stopping at the end of its run.
std::vector<FaceBox> face_chunks_of_refs(const std::vector<std::int32_t>& refs,
                                         const std::vector<FaceBox>& boxes);

// Works out the grid's cell and column run bounds from its lists, each cell face's own,
// and the boxes of its lists' entries; called once the grid's triangles and lists are final.
void collision_grid_bound_runs(BattleCollisionGrid& grid);
