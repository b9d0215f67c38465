/*
 * Turns a decoded collision entry with float coordinates into the fixed-point grid. Both cell
 * arrays are measured before anything is written, which is what keeps the grid untouched on
 * failure. Vertices and normals are converted one by one, while cells and refs are copied as they
 * are.
 */
#include "world_loaders/stage_collision.h"

#include <cstdio>

#include "world/collision/face_run_bounds.h"

namespace {

fixed::Vec3 to_fixed_vec(const float (&v)[3])
{
    return {fixed::table_number_to_fixed(v[0]), fixed::table_number_to_fixed(v[1]),
            fixed::table_number_to_fixed(v[2])};
}

void append_triangles(std::vector<BattleCollisionTriangle>& out, const std::vector<CollisionTriangle>& in)
{
    // Adds after what out already holds and keeps the input order, so a triangle's position
    // relative to the others doesn't change.
    out.reserve(out.size() + in.size());
    for (const CollisionTriangle& t : in) {
        BattleCollisionTriangle tri;
        tri.v0 = to_fixed_vec(t.v0);
        tri.v1 = to_fixed_vec(t.v1);
        tri.v2 = to_fixed_vec(t.v2);
        tri.normal = to_fixed_vec(t.normal);
        tri.type = t.surface;
        out.push_back(tri);
    }
}

} // namespace

bool load_stage_collision(BattleCollisionGrid& grid, const CollisionGrid& entry, std::string& error)
{
    // The message's dimensions multiply out to 4096 cells and 1024 columns.
    if (entry.cells.size() != BattleCollisionGrid::kCellCount ||
        entry.floor_cells.size() != BattleCollisionGrid::kColumnCount) {
        error = "the cell arrays aren't 32 x 4 x 32 and 32 x 32";
        return false;
    }
    grid.cell = to_fixed_vec(entry.cell);
    grid.centre = to_fixed_vec(entry.centre);
    append_triangles(grid.triangles, entry.triangles);
    append_triangles(grid.floor_triangles, entry.floor_triangles);
    grid.cells = entry.cells;
    grid.refs = entry.refs;
    grid.floor_cells = entry.floor_cells;
    grid.floor_refs = entry.floor_refs;
    bool any_bits = false;
    for (std::size_t i = 0; i < BattleCollisionGrid::kSurfaceKinds; ++i) {
        grid.surface_bits[i] = entry.surface_bits[i];
        any_bits = any_bits || entry.surface_bits[i] != 0;
    }
    // A grid without surface bits is still accepted; it only earns a message on stderr.
    if (!any_bits) {
        std::fprintf(stderr, "collision grid %d: no surface bits (run gs_extract --only collision)\n",
                     entry.asset);
    }
    // Runs after the triangles, cells and refs are in place, and before the grid is marked loaded.
    collision_grid_bound_runs(grid);
    grid.loaded = 1;
    return true;
}
