/*
 * Loads a stage's collision grid from a pack entry, writes one back and checks its indices.
 * decode_pack_entry resets the grid, decodes the payload and then runs validate_collision_grid, so
 * a grid that loads has passed the check. The 3D grid and the floor grid are built alike: a cell
 * gives the start of a run in refs, the run lists triangle indices, and -1 ends it.
 */
#include "packs/collision_grid.h"

#include "packs/entry_loader.h"

namespace {

struct CollisionGridCodec {
    static void reset(CollisionGrid& out) { out = CollisionGrid{}; }
    static void decode(PackEntryReader& reader, CollisionGrid& out)
    {
        decode_collision_grid_payload(reader, out);
    }
    static bool validate(const CollisionGrid& grid, std::string& what)
    {
        return validate_collision_grid(grid, what);
    }
};

constexpr std::int32_t kRunEnd = -1;

// Checks one layer in two linear passes instead of walking each run: the first bounds the triangle
// indices and notes the last -1, the second compares the cell starts with it. With refs 4, 7, -1,
// 2 the last end is 2, so a cell may start at 0 or at 2 (an empty run), but a start at 3 would
// read 2 and then leave the array.
bool layer_holds(const char* layer, const std::vector<std::int32_t>& cells,
                 const std::vector<std::int32_t>& refs, std::size_t triangle_count, std::string& what)
{
    // Stays -1 when refs holds no terminator; then a cell passes only if it is negative, meaning
    // empty.
    std::int64_t last_end = -1;
    for (std::size_t i = 0; i < refs.size(); ++i) {
        if (refs[i] == kRunEnd) {
            last_end = static_cast<std::int64_t>(i);
        } else if (refs[i] >= 0 && static_cast<std::size_t>(refs[i]) >= triangle_count) {
            what = std::string(layer) + " ref " + std::to_string(i) + " names triangle " +
                   std::to_string(refs[i]) + " of " + std::to_string(triangle_count);
            return false;
        }
    }
    // A run that starts after the last -1 would be read past the end of refs.
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (cells[c] >= 0 && cells[c] > last_end) {
            what = std::string(layer) + " cell " + std::to_string(c) + " starts a run at " +
                   std::to_string(cells[c]) + " with no -1 after it in " + std::to_string(refs.size()) +
                   " refs";
            return false;
        }
    }
    return true;
}

} // namespace

// Takes the fields in the order encode_collision_grid_payload writes them; a field moved on one
// side must be moved on the other.
void decode_collision_grid_payload(PackEntryReader& reader, CollisionGrid& out)
{
    out.asset = reader.read_i32();
    reader.read_block(out.dims, sizeof out.dims);
    reader.read_block(out.cell, sizeof out.cell);
    reader.read_block(out.centre, sizeof out.centre);
    reader.read_array(out.triangles);
    reader.read_array(out.cells);
    reader.read_array(out.refs);
    reader.read_array(out.floor_triangles);
    reader.read_array(out.floor_cells);
    reader.read_array(out.floor_refs);
    reader.read_block(out.surface_bits, sizeof out.surface_bits);
}

void encode_collision_grid_payload(PackEntryWriter& writer, const CollisionGrid& grid)
{
    writer.i32(grid.asset);
    writer.block(grid.dims, sizeof grid.dims)
        .block(grid.cell, sizeof grid.cell)
        .block(grid.centre, sizeof grid.centre);
    writer.array(grid.triangles).array(grid.cells).array(grid.refs);
    writer.array(grid.floor_triangles).array(grid.floor_cells).array(grid.floor_refs);
    writer.block(grid.surface_bits, sizeof grid.surface_bits);
}

bool validate_collision_grid(const CollisionGrid& grid, std::string& what)
{
    return layer_holds("grid", grid.cells, grid.refs, grid.triangles.size(), what) &&
           layer_holds("floor", grid.floor_cells, grid.floor_refs, grid.floor_triangles.size(), what);
}

bool decode_collision_grid(const PackFile& pack, const PackEntryRecord* entry, std::int32_t id,
                           CollisionGrid& out, std::string& error)
{
    return decode_pack_entry<CollisionGrid, CollisionGridCodec>(pack, entry, "collision grid", id, out,
                                                                error);
}

bool pack_load_collision_grid(const PackFile& pack, std::int32_t id, CollisionGrid& out, std::string& error)
{
    return decode_collision_grid(pack, pack_file_find_by_id(pack, pack_kind_collision_grid, id), id, out,
                                 error);
}
