/*
 * Precomputes boxes and flags that let collision walks pass by faces a query cannot reach.
 * bounds_of_run does the folding: it grows a box over a list of face indices ended by -1 and
 * clears a flag when a face breaks a condition the tests of face_reach.h rest on. Cells, columns,
 * single faces and the whole grid go through it. Single-face bounds then feed boxes parallel to
 * the reference lists, and those feed the chunks, so the order of building matters. A cleared flag
 * only costs a query time; one wrongly left set would make it miss a face.
 */
#include "world/collision/face_run_bounds.h"

#include <algorithm>

#include "world/collision/battle_collision_grid.h"
#include "world/collision/face_reach.h"

namespace {

// Named, not a using-directive: in a unity batch they reach the files after this one.
using face_reach_detail::Extent;
using face_reach_detail::extent_of;
using face_reach_detail::face_in_range;
using face_reach_detail::kEdgeRatioSq;
using face_reach_detail::unit_normal;

// v0 - (v1 - v0); within the range it fits 32 bits.
std::int32_t back_past_v0(std::int32_t v0, std::int32_t v1)
{
    return static_cast<std::int32_t>(2 * std::int64_t{v0} - v1);
}

// Compares squared lengths of the two edges from v0, so the limit of 16 means 4x in length:
// lengths 1 and 5 give 25 > 16, a sliver, while exactly 4x is not. One edge of zero length counts
// as a sliver too. It must agree with the ratio test in face_segment_clearly_apart.
bool sliver(const BattleCollisionTriangle& t)
{
    const auto length_sq = [](const fixed::Vec3& a, const fixed::Vec3& b) {
        const std::int64_t dx = std::int64_t{a.x} - b.x;
        const std::int64_t dy = std::int64_t{a.y} - b.y;
        const std::int64_t dz = std::int64_t{a.z} - b.z;
        return static_cast<unsigned __int128>(dx * dx + dy * dy + dz * dz);
    };
    const unsigned __int128 l1 = length_sq(t.v1, t.v0);
    const unsigned __int128 l2 = length_sq(t.v2, t.v0);
    // For in-range corners a squared length stays below 2^62, but 16 times that no longer fits 64
    // bits, hence the 128-bit operands.
    return l1 > kEdgeRatioSq * l2 || l2 > kEdgeRatioSq * l1;
}

// The cross product of the two edges from v0 in x and z is zero when the corners fall on one line
// seen from above. A wall with x,z corners (0,0), (4,0), (4,0) gives 4*0 - 0*4 = 0.
bool edge_on_from_above(const BattleCollisionTriangle& t)
{
    const std::int64_t ax = std::int64_t{t.v1.x} - t.v0.x;
    const std::int64_t az = std::int64_t{t.v1.z} - t.v0.z;
    const std::int64_t bx = std::int64_t{t.v2.x} - t.v0.x;
    const std::int64_t bz = std::int64_t{t.v2.z} - t.v0.z;
    return ax * bz - az * bx == 0;
}

FaceRunBounds bounds_of_run(const std::vector<std::int32_t>& refs, std::int32_t start,
                            const std::vector<BattleCollisionTriangle>& tris)
{
    FaceRunBounds b;
    // The flags start set and are only ever cleared, so one unsuitable face decides for the whole
    // run, whatever the order.
    b.plain = b.widenable = b.columns = 1;
    bool first = true;
    for (std::size_t i = static_cast<std::size_t>(start); i < refs.size() && refs[i] != -1; ++i) {
        const std::int32_t r = refs[i];
        if (r < 0 || static_cast<std::size_t>(r) >= tris.size()) {
            continue; // the walks pass such entries by too
        }
        const BattleCollisionTriangle& t = tris[static_cast<std::size_t>(r)];
        const bool ranged = face_in_range(t);
        if (!ranged) {
            // Out of range: no run test may speak for it.
            b.plain = b.widenable = b.columns = 0;
            // Skipping the face leaves it out of the box, which is harmless because the flags that
            // would let the box be used are now 0. It also keeps back_past_v0 within 32 bits
            // below.
            continue;
        }
        const Extent x = extent_of(t);
        // The fourth point mirrors v1 through v0: x of 10, 14 and 12 adds 6, so the column span is
        // 6..14 rather than 10..14.
        const std::int32_t cx[4] = {t.v0.x, t.v1.x, t.v2.x, back_past_v0(t.v0.x, t.v1.x)};
        const std::int32_t cz[4] = {t.v0.z, t.v1.z, t.v2.z, back_past_v0(t.v0.z, t.v1.z)};
        const std::int32_t column_lo[2] = {*std::min_element(cx, cx + 4), *std::min_element(cz, cz + 4)};
        const std::int32_t column_hi[2] = {*std::max_element(cx, cx + 4), *std::max_element(cz, cz + 4)};
        const std::int64_t size = std::max({x.hi[0] - x.lo[0], x.hi[1] - x.lo[1], x.hi[2] - x.lo[2]});
        for (int k = 0; k < 3; ++k) {
            const auto lo = static_cast<std::int32_t>(x.lo[k]);
            const auto hi = static_cast<std::int32_t>(x.hi[k]);
            // The first face taken replaces the zeroed bounds; a plain minimum would drag the
            // origin in, turning a face spanning 5..9 into 0..9.
            b.lo[k] = first ? lo : std::min(b.lo[k], lo);
            b.hi[k] = first ? hi : std::max(b.hi[k], hi);
        }
        for (int k = 0; k < 2; ++k) {
            b.column_lo[k] = first ? column_lo[k] : std::min(b.column_lo[k], column_lo[k]);
            b.column_hi[k] = first ? column_hi[k] : std::max(b.column_hi[k], column_hi[k]);
        }
        // Keeping the largest value makes the run's widened reach cover that of its biggest face.
        // A size of 1.0 (65536) gives 16.
        b.size_reach = std::max(b.size_reach, static_cast<std::int32_t>(size >> 12));
        first = false;
        // Widenable is never left set without plain, which run_segment_clearly_apart relies on:
        // with a margin it checks widenable alone. Columns stay untouched, since the column test
        // does not use the normal.
        if (!unit_normal(t.normal)) {
            b.plain = b.widenable = 0;
        } else if (sliver(t)) {
            b.widenable = 0;
        }
        if (edge_on_from_above(t)) {
            b.columns = 0;
        }
    }
    return b;
}

} // namespace

std::vector<FaceRunBounds> face_run_bounds(const std::vector<std::int32_t>& starts,
                                           const std::vector<std::int32_t>& refs,
                                           const std::vector<BattleCollisionTriangle>& tris)
{
    std::vector<FaceRunBounds> out(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // A negative start keeps the default entry with its flags at 0, so the run tests answer
        // false for it. That differs from a run that exists but is empty, whose flags are 1.
        if (starts[i] >= 0) {
            out[i] = bounds_of_run(refs, starts[i], tris);
        }
    }
    return out;
}

namespace {

// Each face on its own: a run of one.
std::vector<FaceRunBounds> each_face_bounds(const std::vector<BattleCollisionTriangle>& tris)
{
    std::vector<std::int32_t> starts;
    std::vector<std::int32_t> refs;
    starts.reserve(tris.size());
    refs.reserve(2 * tris.size());
    for (std::size_t i = 0; i < tris.size(); ++i) {
        // Each face takes two entries, its index and a terminator: three faces give starts 0, 2, 4
        // and refs 0, -1, 1, -1, 2, -1. The result is therefore indexed by triangle.
        starts.push_back(static_cast<std::int32_t>(refs.size()));
        refs.push_back(static_cast<std::int32_t>(i));
        refs.push_back(-1);
    }
    return face_run_bounds(starts, refs, tris);
}

} // namespace

// The output runs parallel to refs, while each is indexed by the triangle an entry names.
// Terminators and indices out of bounds keep a zeroed box with entries 0.
std::vector<FaceBox> face_boxes_of_refs(const std::vector<std::int32_t>& refs,
                                        const std::vector<FaceRunBounds>& each)
{
    std::vector<FaceBox> out(refs.size());
    for (std::size_t i = 0; i < refs.size(); ++i) {
        const std::int32_t r = refs[i];
        if (r < 0 || static_cast<std::size_t>(r) >= each.size()) {
            continue;
        }
        const FaceRunBounds& b = each[static_cast<std::size_t>(r)];
        FaceBox& x = out[i];
        for (int k = 0; k < 3; ++k) {
            x.lo[k] = b.lo[k];
            x.hi[k] = b.hi[k];
        }
        x.size_reach = b.size_reach;
        x.plain = b.plain;
        x.widenable = b.widenable;
        x.entries = 1;
    }
    return out;
}

// Chunks overlap, one beginning at every entry, so a walk can look one up from any position in its
// run. Refs 4, 7, 9, -1 give entries 3, 2, 1, 0.
std::vector<FaceBox> face_chunks_of_refs(const std::vector<std::int32_t>& refs,
                                         const std::vector<FaceBox>& boxes)
{
    std::vector<FaceBox> out(refs.size());
    for (std::size_t i = 0; i < refs.size() && i < boxes.size(); ++i) {
        FaceBox& c = out[i];
        c.plain = c.widenable = 1;
        std::size_t n = 0;
        for (std::size_t j = i; j < refs.size() && j < boxes.size() && n < kFaceChunk && refs[j] != -1;
             ++j, ++n) {
            // An entry that names no face has no flags: its chunk is never passed by.
            const FaceBox& b = boxes[j];
            for (int k = 0; k < 3; ++k) {
                c.lo[k] = n == 0 ? b.lo[k] : std::min(c.lo[k], b.lo[k]);
                c.hi[k] = n == 0 ? b.hi[k] : std::max(c.hi[k], b.hi[k]);
            }
            c.size_reach = std::max(c.size_reach, b.size_reach);
            // A single entry without the flag clears it for the chunk, so the zeroed box such an
            // entry may have folded in is never relied on.
            c.plain &= b.plain;
            c.widenable &= b.widenable;
        }
        c.entries = static_cast<std::uint8_t>(n);
        // At a terminator nothing was folded in, and the flags set above would vouch for a box of
        // zeroes.
        if (n == 0) {
            c.plain = c.widenable = 0;
        }
    }
    return out;
}

namespace {

// The bounds of one run holding every face of both lists.
FaceRunBounds whole_grid_bounds(const BattleCollisionGrid& grid)
{
    FaceRunBounds all;
    all.plain = all.widenable = 1;
    bool first = true;
    for (const std::vector<BattleCollisionTriangle>* tris : {&grid.triangles, &grid.floor_triangles}) {
        // An empty list would yield a zeroed box with its flags set, which would stretch the total
        // to the origin.
        if (tris->empty()) {
            continue;
        }
        // The spare last element stays -1 and ends the run.
        std::vector<std::int32_t> refs(tris->size() + 1, -1);
        for (std::size_t i = 0; i < tris->size(); ++i) {
            refs[i] = static_cast<std::int32_t>(i);
        }
        const FaceRunBounds b = bounds_of_run(refs, 0, *tris);
        for (int k = 0; k < 3; ++k) {
            all.lo[k] = first ? b.lo[k] : std::min(all.lo[k], b.lo[k]);
            all.hi[k] = first ? b.hi[k] : std::max(all.hi[k], b.hi[k]);
        }
        all.size_reach = std::max(all.size_reach, b.size_reach);
        all.plain &= b.plain;
        all.widenable &= b.widenable;
        first = false;
    }
    // The column test is not kept for the whole grid.
    all.columns = 0;
    return all;
}

} // namespace

// Needs the triangles, starts and refs in place, and rebuilds every table from them; nothing is
// updated piecemeal, so a later change to those lists leaves the bounds stale until this runs
// again.
void collision_grid_bound_runs(BattleCollisionGrid& grid)
{
    grid.face_bounds = each_face_bounds(grid.triangles);
    grid.floor_face_bounds = each_face_bounds(grid.floor_triangles);
    grid.cell_bounds = face_run_bounds(grid.cells, grid.refs, grid.triangles);
    grid.column_bounds = face_run_bounds(grid.floor_cells, grid.floor_refs, grid.floor_triangles);
    // Reads the single-face bounds made above. Each refs list must be paired with the bounds of
    // its own triangle list, as the same index names different faces in the two.
    grid.ref_boxes = face_boxes_of_refs(grid.refs, grid.face_bounds);
    grid.floor_ref_boxes = face_boxes_of_refs(grid.floor_refs, grid.floor_face_bounds);
    grid.ref_chunks = face_chunks_of_refs(grid.refs, grid.ref_boxes);
    grid.floor_ref_chunks = face_chunks_of_refs(grid.floor_refs, grid.floor_ref_boxes);
    grid.all_bounds = {whole_grid_bounds(grid)};
}
