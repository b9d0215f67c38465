#include "world/collision/collision_queries.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <vector>

#include "world/collision/collision_geometry.h"
#include "world/collision/face_reach.h"
#include "world/fixed/int_ops.h"

namespace {

using fixed::Vec3;

constexpr std::int32_t kShiftedOffset = 163840;   // 2.5
constexpr std::int32_t kFloorNormalY = 49153;     // 0.75 and a bit
constexpr std::int32_t kSteepFaceNormalY = 52429; // 0.8, for the segment-faces rule
constexpr std::int32_t kSteepFaceGap = 6554;      // 0.1
constexpr std::int32_t kLiftMargin = 3277;        // 0.05
constexpr std::int32_t kSweepMargin = 0x75300000; // 30000.0
constexpr std::int64_t kFarDistance = 655360000;  // 10000.0
constexpr std::int64_t kMarchStep = 5 * fixed::kOne;
constexpr std::int32_t kSmallestBounce = 65;
using fixed::kInt32Max;

std::int32_t face_kind(const BattleCollisionTriangle& tri, std::int32_t floor_y)
{
    return tri.normal.y < floor_y ? kCollisionWall : kCollisionFloor;
}

std::int64_t distance_between(const Vec3& a, const Vec3& b)
{
    return static_cast<std::int64_t>(fixed::isqrt(vec_length_sq(fixed::vec_sub(a, b))));
}

// Visits the triangles of one run; visit returns false to stop the walk.
template <typename Visit>
void walk_run(const std::vector<std::int32_t>& refs, std::int32_t start,
              const std::vector<BattleCollisionTriangle>& tris, Visit&& visit)
{
    if (start < 0) {
        return;
    }
    for (std::size_t i = static_cast<std::size_t>(start); i < refs.size(); ++i) {
        const std::int32_t r = refs[i];
        if (r == -1) {
            return;
        }
        if (r < 0 || static_cast<std::size_t>(r) >= tris.size()) {
            continue;
        }
        if (!visit(tris[static_cast<std::size_t>(r)])) {
            return;
        }
    }
}

// Visits the entries of one run a chunk at a time (chunks parallel to refs), passing by
// every chunk apart says it may; visit(entry, face) returns false to stop the walk.
template <typename Visit, typename Apart>
void walk_chunks(const std::vector<std::int32_t>& refs, std::int32_t start, std::size_t faces,
                 const std::vector<FaceBox>& chunks, Visit&& visit, Apart&& apart)
{
    if (start < 0) {
        return;
    }
    for (std::size_t i = static_cast<std::size_t>(start); i < refs.size();) {
        const FaceBox& chunk = chunks[i];
        const std::size_t n = chunk.entries;
        if (n == 0) {
            return;
        }
        if (!apart(chunk)) {
            for (std::size_t j = i; j < i + n; ++j) {
                const std::int32_t r = refs[j];
                if (r < 0 || static_cast<std::size_t>(r) >= faces) {
                    continue;
                }
                if (!visit(j, static_cast<std::size_t>(r))) {
                    return;
                }
            }
        }
        if (n < kFaceChunk) {
            return;
        }
        i += n;
    }
}

std::size_t cell_index(const CollisionCell& c)
{
    return (static_cast<std::size_t>(c.ix) * 4 + static_cast<std::size_t>(c.iy)) * 32 +
           static_cast<std::size_t>(c.iz);
}

std::size_t column_index(const CollisionCell& c)
{
    return static_cast<std::size_t>(c.ix) * 32 + static_cast<std::size_t>(c.iz);
}

std::int32_t cell_start(const BattleCollisionGrid& grid, const CollisionCell& c)
{
    const std::size_t index = cell_index(c);
    return index < grid.cells.size() ? grid.cells[index] : -1;
}

std::int32_t column_start(const BattleCollisionGrid& grid, const CollisionCell& c)
{
    const std::size_t index = column_index(c);
    return index < grid.floor_cells.size() ? grid.floor_cells[index] : -1;
}

// The bounds of a cell's or column's run, or none while the grid has none worked out.
const FaceRunBounds* cell_bounds(const BattleCollisionGrid& grid, const CollisionCell& c)
{
    const std::size_t index = cell_index(c);
    return grid.cell_bounds.size() == grid.cells.size() && index < grid.cell_bounds.size()
               ? &grid.cell_bounds[index]
               : nullptr;
}

const FaceRunBounds* column_bounds(const BattleCollisionGrid& grid, const CollisionCell& c)
{
    const std::size_t index = column_index(c);
    return grid.column_bounds.size() == grid.floor_cells.size() && index < grid.column_bounds.size()
               ? &grid.column_bounds[index]
               : nullptr;
}

// Runs a whole walk can pass by: nothing in them is within the query's reach.
bool cell_out_of_reach(const BattleCollisionGrid& grid, const CollisionCell& c, const Vec3& s, const Vec3& e,
                       std::int32_t margin)
{
    const FaceRunBounds* b = cell_bounds(grid, c);
    return b != nullptr && run_segment_clearly_apart(*b, s, e, margin);
}

bool column_out_of_reach(const BattleCollisionGrid& grid, const CollisionCell& c, const Vec3& s,
                         const Vec3& e, std::int32_t margin)
{
    const FaceRunBounds* b = column_bounds(grid, c);
    return b != nullptr && run_segment_clearly_apart(*b, s, e, margin);
}

// A segment no face of the grid is within reach of: every walk of its march would pass
// each face by, so the march finds nothing.
bool grid_out_of_reach(const BattleCollisionGrid& grid, const Vec3& s, const Vec3& e, std::int32_t margin)
{
    return grid.all_bounds.size() == 1 && run_segment_clearly_apart(grid.all_bounds[0], s, e, margin);
}

bool cell_out_of_sphere_reach(const BattleCollisionGrid& grid, const CollisionCell& c,
                              const CollisionBody& body)
{
    const FaceRunBounds* b = cell_bounds(grid, c);
    return b != nullptr && run_sphere_clearly_apart(*b, body.position, body.radius);
}

template <typename Visit>
void walk_cell(const BattleCollisionGrid& grid, const CollisionCell& c, Visit&& visit)
{
    walk_run(grid.refs, cell_start(grid, c), grid.triangles, visit);
}

// The per-face walk for a sphere from entry first of refs on: a face the sphere cannot
// reach is passed by, on the face's own bounds where the grid has them.
template <typename Visit>
void walk_touching_from(const BattleCollisionGrid& grid, std::size_t first, const CollisionBody& body,
                        Visit&& visit)
{
    const std::vector<BattleCollisionTriangle>& tris = grid.triangles;
    const FaceRunBounds* bounds = grid.face_bounds.size() == tris.size() ? grid.face_bounds.data() : nullptr;
    for (std::size_t i = first; i < grid.refs.size(); ++i) {
        const std::int32_t r = grid.refs[i];
        if (r == -1) {
            return;
        }
        if (r < 0 || static_cast<std::size_t>(r) >= tris.size()) {
            continue;
        }
        const auto k = static_cast<std::size_t>(r);
        const bool apart = bounds != nullptr ? run_sphere_clearly_apart(bounds[k], body.position, body.radius)
                                             : face_sphere_clearly_apart(tris[k], body.position, body.radius);
        if (!apart) {
            visit(tris[k]);
        }
    }
}

// The faces of one cell a moving sphere may reach, for queries that walk the cell more
// than once: those within the sphere's reach widened by a slack about where it stood when
// they were gathered. Every face left out is out of reach while the sphere keeps within
// the slack of that place, so walking the gathered ones with the per-face test visits
// the same faces in the same order; a sphere that strays further has them gathered again.
class NearFaces {
public:
    NearFaces(const BattleCollisionGrid& grid, std::int32_t start) : grid_(grid), start_(start) {}

    // walk_touching_from over the whole cell, on the gathered faces where it can.
    template <typename Visit>
    void walk(CollisionBody& body, Visit&& visit)
    {
        if (!(ready_ && near_anchor(body)) && (crowded_ || !gather(body))) {
            walk_touching_from(grid_, static_cast<std::size_t>(start_), body, visit);
            return;
        }
        const BattleCollisionTriangle* tris = grid_.triangles.data();
        const FaceRunBounds* bounds = grid_.face_bounds.data();
        std::size_t j = 0;
        while (j < count_) {
            const std::size_t i = near_[j];
            const auto k = static_cast<std::size_t>(grid_.refs[i]);
            ++j;
            if (run_sphere_clearly_apart(bounds[k], body.position, body.radius)) {
                continue;
            }
            visit(tris[k]);
            if (near_anchor(body)) {
                continue;
            }
            if (crowded_ || !gather(body)) {
                walk_touching_from(grid_, i + 1, body, visit);
                return;
            }
            j = static_cast<std::size_t>(
                std::upper_bound(near_.begin(), near_.begin() + count_, static_cast<std::uint32_t>(i)) -
                near_.begin());
        }
    }

private:
    static constexpr std::size_t kMaxNear = 192;

    static std::int64_t slack_of(std::int32_t radius) { return radius / 2 + fixed::kOne / 16; }

    bool near_anchor(const CollisionBody& body) const
    {
        const auto within = [&](std::int32_t p, std::int32_t a) {
            const std::int64_t d = std::int64_t{p} - a;
            return d >= -slack_ && d <= slack_;
        };
        return body.radius == radius_ && face_reach_detail::in_range(body.position) &&
               within(body.position.x, anchor_.x) && within(body.position.y, anchor_.y) &&
               within(body.position.z, anchor_.z);
    }

    // False when the faces cannot be gathered (no face bounds, a sphere out of range,
    // too many faces near): then the walks test every face.
    bool gather(const CollisionBody& body)
    {
        ready_ = false;
        count_ = 0;
        const std::vector<BattleCollisionTriangle>& tris = grid_.triangles;
        if (start_ < 0 || grid_.face_bounds.size() != tris.size() || body.radius <= 0 ||
            !face_reach_detail::in_range(body.position)) {
            return false;
        }
        anchor_ = body.position;
        radius_ = body.radius;
        slack_ = slack_of(body.radius);
        const std::int64_t wide = std::int64_t{body.radius} + slack_;
        if (wide >= face_reach_detail::kRange / 2) {
            return false;
        }
        // run_sphere_clearly_apart with the widened radius, its checks on the centre and
        // the radius made once above.
        const std::int64_t reach = wide + wide / 16 + face_reach_detail::kSlack;
        const std::int64_t below[3] = {anchor_.x - reach, anchor_.y - reach, anchor_.z - reach};
        const std::int64_t above[3] = {anchor_.x + reach, anchor_.y + reach, anchor_.z + reach};
        const auto apart = [&](const auto& b) {
            return (b.plain != 0) & ((above[0] < b.lo[0]) | (below[0] > b.hi[0]) | (above[1] < b.lo[1]) |
                                     (below[1] > b.hi[1]) | (above[2] < b.lo[2]) | (below[2] > b.hi[2]));
        };
        // The chunks and entries' boxes where the grid keeps them, else the faces' own bounds.
        if (grid_.ref_boxes.size() == grid_.refs.size() && grid_.ref_chunks.size() == grid_.refs.size()) {
            walk_chunks(
                grid_.refs, start_, tris.size(), grid_.ref_chunks,
                [&](std::size_t i, std::size_t) {
                    if (count_ == kMaxNear) {
                        // A crowded cell stays crowded: its walks test every face from now on.
                        crowded_ = true;
                        return false;
                    }
                    near_[count_] = static_cast<std::uint32_t>(i);
                    count_ += apart(grid_.ref_boxes[i]) ? 0 : 1;
                    return true;
                },
                apart);
            ready_ = !crowded_;
            return ready_;
        }
        return gather_over(apart);
    }

    template <typename Apart>
    bool gather_over(Apart&& apart)
    {
        const std::size_t faces = grid_.triangles.size();
        for (std::size_t i = static_cast<std::size_t>(start_); i < grid_.refs.size(); ++i) {
            const std::int32_t r = grid_.refs[i];
            if (r == -1) {
                break;
            }
            if (r < 0 || static_cast<std::size_t>(r) >= faces) {
                continue;
            }
            if (count_ == kMaxNear) {
                crowded_ = true;
                return false;
            }
            near_[count_] = static_cast<std::uint32_t>(i);
            count_ += apart(grid_.face_bounds[static_cast<std::size_t>(r)]) ? 0 : 1;
        }
        ready_ = true;
        return true;
    }

    const BattleCollisionGrid& grid_;
    std::int32_t start_;
    bool ready_ = false;
    bool crowded_ = false;
    Vec3 anchor_;
    std::int32_t radius_ = 0;
    std::int64_t slack_ = 0;
    std::size_t count_ = 0;
    // Entries of refs, in walk order.
    std::array<std::uint32_t, kMaxNear> near_;
};

template <typename Visit>
void walk_column(const BattleCollisionGrid& grid, const CollisionCell& c, Visit&& visit)
{
    walk_run(grid.floor_refs, column_start(grid, c), grid.floor_triangles, visit);
}

// run_segment_clearly_apart for one segment and margin against face after face: what
// does not change from face to face is worked once.
struct SegmentReach {
    bool usable = false; // false: no face may be passed by
    bool widened = false;
    // The segment's box widened by the reach, short of each face's own size reach.
    std::int64_t below[3] = {};
    std::int64_t above[3] = {};
};

SegmentReach segment_reach(const Vec3& s, const Vec3& e, std::int32_t margin)
{
    using namespace face_reach_detail;
    SegmentReach q;
    if (margin < 0 || margin > kMaxMargin || !in_range(s) || !in_range(e)) {
        return q;
    }
    q.usable = true;
    q.widened = margin > 0;
    const std::int64_t reach = kSlack + (margin > 0 ? 11 * std::int64_t{margin} : 0);
    const std::int32_t a[3] = {s.x, s.y, s.z};
    const std::int32_t b[3] = {e.x, e.y, e.z};
    for (int k = 0; k < 3; ++k) {
        q.below[k] = std::int64_t{std::min(a[k], b[k])} - reach;
        q.above[k] = std::int64_t{std::max(a[k], b[k])} + reach;
    }
    return q;
}

// Box is a face's FaceRunBounds or FaceBox.
template <typename Box>
bool segment_reach_apart(const SegmentReach& q, const Box& b)
{
    const std::int64_t extra = q.widened ? b.size_reach : 0;
    const bool flag = (q.widened ? b.widenable : b.plain) != 0;
    return flag &
           ((q.above[0] + extra < b.lo[0]) | (q.below[0] - extra > b.hi[0]) | (q.above[1] + extra < b.lo[1]) |
            (q.below[1] - extra > b.hi[1]) | (q.above[2] + extra < b.lo[2]) | (q.below[2] - extra > b.hi[2]));
}

// walk_run for a segment query: a face the segment cannot cross with this margin is passed
// by on its own bounds (where the grid has them), as the crossing test would find nothing.
// The entries' boxes, read in walk order, stand for the faces' bounds where they are kept.
template <typename Visit>
void walk_run_near(const std::vector<std::int32_t>& refs, std::int32_t start,
                   const std::vector<BattleCollisionTriangle>& tris, const std::vector<FaceRunBounds>& each,
                   const std::vector<FaceBox>& boxes, const std::vector<FaceBox>& chunks, const Vec3& s,
                   const Vec3& e, std::int32_t margin, Visit&& visit)
{
    const SegmentReach q = segment_reach(s, e, margin);
    if (each.size() != tris.size() || !q.usable) {
        walk_run(refs, start, tris, visit);
        return;
    }
    if (boxes.size() != refs.size() || chunks.size() != refs.size()) {
        walk_run(refs, start, tris, [&](const BattleCollisionTriangle& tri) {
            const auto k = static_cast<std::size_t>(&tri - tris.data());
            return segment_reach_apart(q, each[k]) || visit(tri);
        });
        return;
    }
    walk_chunks(
        refs, start, tris.size(), chunks,
        [&](std::size_t i, std::size_t k) { return segment_reach_apart(q, boxes[i]) || visit(tris[k]); },
        [&](const FaceBox& chunk) { return segment_reach_apart(q, chunk); });
}

// The same walks for a segment query, passing by a run none of whose faces it can cross
// with this margin, and then each face of the run it cannot cross.
template <typename Visit>
void walk_cell_near(const BattleCollisionGrid& grid, const CollisionCell& c, const Vec3& s, const Vec3& e,
                    std::int32_t margin, Visit&& visit)
{
    if (!cell_out_of_reach(grid, c, s, e, margin)) {
        walk_run_near(grid.refs, cell_start(grid, c), grid.triangles, grid.face_bounds, grid.ref_boxes,
                      grid.ref_chunks, s, e, margin, visit);
    }
}

template <typename Visit>
void walk_column_near(const BattleCollisionGrid& grid, const CollisionCell& c, const Vec3& s, const Vec3& e,
                      std::int32_t margin, Visit&& visit)
{
    if (!column_out_of_reach(grid, c, s, e, margin)) {
        walk_run_near(grid.floor_refs, column_start(grid, c), grid.floor_triangles, grid.floor_face_bounds,
                      grid.floor_ref_boxes, grid.floor_ref_chunks, s, e, margin, visit);
    }
}

// The bounce off a face the body moves into.
void bounce(CollisionBody& body, const Vec3& n)
{
    const std::int64_t vn = vec_dot(body.velocity, n);
    if (vn >= 0) {
        return;
    }
    const std::int32_t m = fixed::round16_sat(-vn);
    if (m == 0) {
        return;
    }
    std::int32_t e = fixed::mul16(m, body.restitution);
    if (e <= kSmallestBounce) {
        e = 0;
    }
    body.velocity = set_normal_component(body.velocity, n, e);
}

// The sphere's centre, w from the edge's start, lies clearly farther than radius from
// the edge's line (t = edge . w, l = |edge|^2, 0 < l): the rounded closest point then
// finds no contact either. That point is within 1.5 units of the true one on each axis
// (the factor's 2^-30 and the steps' rounding), so a true distance of radius + 16 units
// keeps the rounded one beyond the radius. Exact: |w|^2 l - t^2 is the squared distance
// times l.
bool edge_clearly_apart(const Vec3& w, std::int64_t t, std::uint64_t l, std::int32_t radius)
{
    constexpr std::int64_t kEdgeSlack = 16;
    using Wide = unsigned __int128;
    const Wide along = static_cast<Wide>(fixed::magnitude(t)) * fixed::magnitude(t);
    const Wide far = static_cast<Wide>(vec_length_sq(w)) * l;
    const auto reach = static_cast<std::uint64_t>(std::int64_t{radius} + kEdgeSlack);
    return far - along >= static_cast<Wide>(reach * reach) * l;
}

// div_mod_centered along one axis for points met one after another: the quotient is
// kept with the run of numerators that give it, so that a point in the same cell as the
// one before costs no division.
class AxisCell {
public:
    AxisCell(std::int32_t centre, std::int32_t size, std::int32_t cells)
        : centre_(centre), size_(size), cells_(cells)
    {
    }

    std::int32_t index(std::int32_t p)
    {
        const std::int32_t num = centred_numerator(p, centre_, size_, cells_);
        if (size_ <= 0) {
            return div_mod_centered(p, centre_, size_, cells_);
        }
        if (num < lo_ || num > hi_) {
            q_ = num / size_;
            // Truncation: every numerator from lo to hi gives q.
            const std::int64_t base = std::int64_t{q_} * size_;
            const std::int64_t rest = std::int64_t{size_} - 1;
            lo_ = q_ > 0 ? base : base - rest;
            hi_ = q_ < 0 ? base : base + rest;
        }
        return q_;
    }

private:
    std::int32_t centre_;
    std::int32_t size_;
    std::int32_t cells_;
    std::int32_t q_ = 0;
    // Empty until the first point.
    std::int64_t lo_ = 1;
    std::int64_t hi_ = 0;
};

// collision_cell_shifted for the points of one march.
class MarchCells {
public:
    explicit MarchCells(const BattleCollisionGrid& grid)
        : x_(grid.centre.x, grid.cell.x, BattleCollisionGrid::kCellsX),
          y_(grid.centre.y, grid.cell.y, BattleCollisionGrid::kCellsY),
          z_(grid.centre.z, grid.cell.z, BattleCollisionGrid::kCellsZ)
    {
    }

    // A point out of range ends the march, so the height's cell, most often out of range,
    // is worked first and the others only when it is in.
    CollisionCell at(const Vec3& p)
    {
        CollisionCell c;
        c.iy = y_.index(fixed::wrap_add(p.y, kShiftedOffset));
        if (static_cast<std::uint32_t>(c.iy) > 3) {
            c.in_range = false;
            return c;
        }
        c.ix = x_.index(fixed::wrap_add(p.x, kShiftedOffset));
        c.iz = z_.index(fixed::wrap_sub(kShiftedOffset, p.z));
        c.in_range = static_cast<std::uint32_t>(c.ix) <= 31 && static_cast<std::uint32_t>(c.iz) <= 31;
        return c;
    }

private:
    AxisCell x_;
    AxisCell y_;
    AxisCell z_;
};

enum class March { kFaces, kPoint, kHit, kSweep };

// Walks sample points every 5.0 along start-end; test returns true to end the march.
template <typename Test>
void march(const BattleCollisionGrid& grid, const Vec3& s, const Vec3& e, March kind, Test&& test)
{
    if (grid.loaded == 0 || s == e) {
        return;
    }
    // A march whose start is out of range visits nothing: its first cell is worked first.
    MarchCells cells(grid);
    CollisionCell cell = cells.at(s);
    if (!cell.in_range) {
        return;
    }
    const Vec3 d = fixed::vec_sub(e, s);
    const std::uint64_t sq = vec_length_sq(d);
    const std::int64_t len = static_cast<std::int64_t>(fixed::isqrt(sq));
    if (len > kFarDistance || len > kInt32Max) {
        return;
    }
    // The step is worked from d and its square scaled up together, once a second point
    // is needed (a short segment has its start alone).
    std::int64_t sx = 0;
    std::int64_t sy = 0;
    std::int64_t sz = 0;
    const auto work_steps = [&] {
        const int lz = std::countl_zero(sq);
        const int shift = lz > 2 ? (lz - 1) / 2 : 0;
        const std::int64_t scaled_len = static_cast<std::int64_t>(fixed::isqrt(sq << (2 * shift)));
        const auto step_of = [&](std::int32_t c) {
            const std::int64_t scaled = static_cast<std::int64_t>(c) * (std::int64_t{1} << shift);
            return fixed::div_round(scaled * kMarchStep, scaled_len);
        };
        sx = step_of(d.x);
        sy = step_of(d.y);
        sz = step_of(d.z);
    };
    CollisionCell previous;
    for (std::int64_t k = 0;; ++k) {
        if (k > 0) {
            if (k == 1) {
                work_steps();
            }
            const Vec3 at{fixed::saturate32(s.x + k * sx), fixed::saturate32(s.y + k * sy),
                          fixed::saturate32(s.z + k * sz)};
            cell = cells.at(at);
            if (!cell.in_range) {
                return;
            }
        }
        const bool repeated = cell.ix == previous.ix && cell.iy == previous.iy && cell.iz == previous.iz;
        if ((kind == March::kSweep || !repeated) && test(cell)) {
            return;
        }
        previous = cell;
        bool done = false;
        switch (kind) {
        case March::kFaces:
        case March::kPoint:
            done = kMarchStep * k >= len;
            break;
        case March::kHit:
            done = kMarchStep * (k + 1) >= 4 * len;
            break;
        case March::kSweep:
            done = (k + 1) * fixed::kOne >= len;
            break;
        }
        if (done) {
            return;
        }
    }
}

__int128 triple(const Vec3& a, const Vec3& b, const Vec3& c)
{
    // (a x b) . c, exact.
    const __int128 x = static_cast<__int128>(a.y) * b.z - static_cast<__int128>(a.z) * b.y;
    const __int128 y = static_cast<__int128>(a.z) * b.x - static_cast<__int128>(a.x) * b.z;
    const __int128 z = static_cast<__int128>(a.x) * b.y - static_cast<__int128>(a.y) * b.x;
    return x * c.x + y * c.y + z * c.z;
}

} // namespace

std::uint32_t collision_surface_bits(const BattleCollisionGrid& grid, std::int32_t type)
{
    const std::int32_t r = type % 1000;
    return r >= 0 && r <= 10 ? grid.surface_bits[r] : 0;
}

CollisionCell collision_cell(const BattleCollisionGrid& grid, const Vec3& p, std::int32_t offset)
{
    CollisionCell c;
    c.ix = div_mod_centered(fixed::wrap_add(p.x, offset), grid.centre.x, grid.cell.x,
                            BattleCollisionGrid::kCellsX);
    c.iy = div_mod_centered(fixed::wrap_add(p.y, offset), grid.centre.y, grid.cell.y,
                            BattleCollisionGrid::kCellsY);
    c.iz = div_mod_centered(fixed::wrap_sub(offset, p.z), grid.centre.z, grid.cell.z,
                            BattleCollisionGrid::kCellsZ);
    c.in_range = static_cast<std::uint32_t>(c.ix) <= 31 && static_cast<std::uint32_t>(c.iz) <= 31 &&
                 static_cast<std::uint32_t>(c.iy) <= 3;
    return c;
}

CollisionCell collision_cell_shifted(const BattleCollisionGrid& grid, const Vec3& p)
{
    return collision_cell(grid, p, kShiftedOffset);
}

std::int32_t collision_face_contact(const BattleCollisionGrid& grid, CollisionBody& body,
                                    const BattleCollisionTriangle& tri)
{
    const FaceProjection proj = face_project(tri, body.position);
    if (proj.distance >= body.radius || proj.distance < 0 || !face_project_inside(proj)) {
        return 0;
    }
    bounce(body, tri.normal);
    const bool steep = tri.normal.y < kFloorNormalY;
    const std::int64_t target = std::int64_t{body.radius} + (steep ? kSteepFaceGap : 0);
    body.position = face_move_to_distance(tri, body.position, target);
    return kCollisionFace | face_kind(tri, kFloorNormalY) |
           static_cast<std::int32_t>(collision_surface_bits(grid, tri.type));
}

bool collision_edge_contact(CollisionBody& body, const BattleCollisionTriangle& tri)
{
    const Vec3* corners[3] = {&tri.v0, &tri.v1, &tri.v2};
    const Vec3& p = body.position;
    // Within the range no difference wraps, so an edge the sphere clearly misses can be
    // told from the exact distance without working out the closest point.
    const bool exact =
        body.radius > 0 && face_reach_detail::in_range(p) && face_reach_detail::face_in_range(tri);
    for (int i = 0; i < 3; ++i) {
        const Vec3& e0 = *corners[i];
        const Vec3& e1 = *corners[(i + 1) % 3];
        const Vec3 edge = fixed::vec_sub(e1, e0);
        const Vec3 w = fixed::vec_sub(p, e0);
        const std::int64_t t = vec_dot(edge, w);
        const std::uint64_t l = vec_length_sq(edge);
        if (t < 0 || l == 0 || static_cast<std::uint64_t>(t) > l) {
            continue;
        }
        if (exact && edge_clearly_apart(w, t, l, body.radius)) {
            continue;
        }
        const Vec3 q = segment_closest_point(e0, e1, p);
        const Vec3 d = fixed::vec_sub(p, q);
        if (d == Vec3{} || body.radius <= 0 ||
            vec_length_sq(d) >= static_cast<std::uint64_t>(std::int64_t{body.radius} * body.radius)) {
            continue;
        }
        const Vec3 u = vec_unit(d);
        body.position = {fixed::wrap_add(q.x, fixed::mul16(body.radius, u.x)),
                         fixed::wrap_add(q.y, fixed::mul16(body.radius, u.y)),
                         fixed::wrap_add(q.z, fixed::mul16(body.radius, u.z))};
        body.velocity = set_normal_component(body.velocity, u, 0);
        return true;
    }
    return false;
}

bool collision_vertex_contact(CollisionBody& body, const BattleCollisionTriangle& tri)
{
    if (body.radius <= 0) {
        return false;
    }
    const Vec3* corners[3] = {&tri.v0, &tri.v1, &tri.v2};
    const Vec3 p = body.position;
    const std::uint64_t r2 = static_cast<std::uint64_t>(std::int64_t{body.radius} * body.radius);
    for (const Vec3* v : corners) {
        if (*v == p) {
            continue;
        }
        const Vec3 d = fixed::vec_sub(p, *v);
        const std::uint64_t d2 = vec_length_sq(d);
        if (d2 >= r2) {
            continue;
        }
        const std::int32_t len = static_cast<std::int32_t>(fixed::isqrt(d2));
        const std::int64_t gap = fixed::wrap_sub(body.radius, len);
        const std::int32_t k = fixed::div_round(gap * fixed::kOne, body.radius);
        body.position = {fixed::wrap_add(p.x, fixed::mul16(d.x, k)),
                         fixed::wrap_add(p.y, fixed::mul16(d.y, k)),
                         fixed::wrap_add(p.z, fixed::mul16(d.z, k))};
        const Vec3 u = vec_unit(d);
        const std::int64_t s0 = fixed::round16_sat(vec_dot(u, body.velocity));
        const std::int64_t s = s0 < 0 ? -s0 : s0;
        std::int32_t e = fixed::mul16(s, body.restitution);
        if (e <= kSmallestBounce) {
            e = 0;
        }
        body.velocity = set_normal_component(body.velocity, u, e);
        return true;
    }
    return false;
}

std::uint32_t collision_face_segment_lifted(const BattleCollisionGrid& grid,
                                            const BattleCollisionTriangle& tri, const Vec3& start,
                                            const Vec3& end, bool two_sided, Vec3& point,
                                            std::int32_t& distance)
{
    const std::uint32_t bits = collision_surface_bits(grid, tri.type);
    if (bits == 0) {
        return 0;
    }
    const SegmentCrossing c = segment_plane_intersect(tri, start, end, two_sided, kLiftMargin);
    if (!c.hit) {
        return 0;
    }
    const Vec3& n = tri.normal;
    point = {fixed::wrap_add(c.point.x, fixed::mul16(n.x, kLiftMargin)),
             fixed::wrap_add(c.point.y, fixed::mul16(n.y, kLiftMargin)),
             fixed::wrap_add(c.point.z, fixed::mul16(n.z, kLiftMargin))};
    const std::int64_t d = distance_between(point, start);
    distance = static_cast<std::int32_t>(d > kInt32Max ? kInt32Max : d);
    return bits;
}

std::int32_t collision_collide_body(const BattleCollisionGrid& grid, CollisionBody& body)
{
    if (grid.loaded == 0) {
        return 0;
    }
    const CollisionCell cell = collision_cell(grid, body.position, 0);
    if (!cell.in_range || cell_start(grid, cell) < 0) {
        return 0;
    }
    // Faces the sphere cannot reach are passed by, a whole run at a time where its bounds
    // allow; the others keep their order.
    if (cell_out_of_sphere_reach(grid, cell, body)) {
        return 0;
    }
    std::int32_t flags = 0;
    NearFaces near(grid, cell_start(grid, cell));
    near.walk(body,
              [&](const BattleCollisionTriangle& tri) { flags |= collision_face_contact(grid, body, tri); });
    if ((flags & kCollisionWall) == 0) {
        near.walk(body, [&](const BattleCollisionTriangle& tri) {
            if (collision_edge_contact(body, tri)) {
                flags |= kCollisionEdge | static_cast<std::int32_t>(collision_surface_bits(grid, tri.type));
            }
            return true;
        });
    }
    if ((flags & (kCollisionEdge | kCollisionWall)) != 0) {
        return flags;
    }
    near.walk(body, [&](const BattleCollisionTriangle& tri) {
        if (collision_vertex_contact(body, tri)) {
            flags |= kCollisionCorner | static_cast<std::int32_t>(collision_surface_bits(grid, tri.type));
        }
        return true;
    });
    return flags;
}

std::int32_t collision_collide_box(const BattleCollisionGrid& grid, const BattleCollisionTriangle (&box)[12],
                                   CollisionBody& body)
{
    if (grid.loaded == 0) {
        return 0;
    }
    bool crossed = false;
    for (const BattleCollisionTriangle& tri : box) {
        const SegmentCrossing c =
            segment_plane_intersect(tri, body.previous_position, body.position, false, kLiftMargin);
        if (c.hit) {
            bounce(body, tri.normal);
            body.position =
                face_move_to_distance(tri, body.position, std::int64_t{body.radius} + kLiftMargin);
            crossed = true;
        }
    }
    if (crossed) {
        return kCollisionSwept;
    }
    std::int32_t flags = 0;
    for (const BattleCollisionTriangle& tri : box) {
        BattleCollisionTriangle plain = tri;
        plain.type = 0;
        flags |= collision_face_contact(grid, body, plain);
    }
    if (flags != 0) {
        return flags;
    }
    bool edge = false;
    for (const BattleCollisionTriangle& tri : box) {
        edge = collision_edge_contact(body, tri) || edge;
    }
    if (edge) {
        return kCollisionEdge;
    }
    bool corner = false;
    for (const BattleCollisionTriangle& tri : box) {
        corner = collision_vertex_contact(body, tri) || corner;
    }
    return corner ? kCollisionCorner : 0;
}

const BattleCollisionTriangle* collision_find_face(const BattleCollisionGrid& grid, const Vec3& p,
                                                   std::int32_t allowance, std::uint32_t mask)
{
    if (grid.loaded == 0) {
        return nullptr;
    }
    const CollisionCell cell = collision_cell(grid, p, 0);
    if (!cell.in_range) {
        return nullptr;
    }
    const BattleCollisionTriangle* found = nullptr;
    walk_cell(grid, cell, [&](const BattleCollisionTriangle& tri) {
        const std::uint32_t bits = collision_surface_bits(grid, tri.type);
        if (bits == 0 || (bits & mask) == 0) {
            return true;
        }
        const FaceProjection proj = face_project(tri, p);
        if (proj.distance >= 0 && proj.distance <= allowance && face_project_inside(proj)) {
            found = &tri;
            return false;
        }
        return true;
    });
    return found;
}

std::uint32_t collision_ground_height(const BattleCollisionGrid& grid, const Vec3& p, std::int32_t& height,
                                      Vec3& normal)
{
    height = kNoGroundHeight;
    if (grid.loaded == 0 || grid.floor_triangles.empty()) {
        return 0;
    }
    const CollisionCell cell = collision_cell(grid, p, 0);
    if (static_cast<std::uint32_t>(cell.ix) > 31 || static_cast<std::uint32_t>(cell.iz) > 31) {
        return 0;
    }
    const FaceRunBounds* bounds = column_bounds(grid, cell);
    if (bounds != nullptr && run_column_clearly_apart(*bounds, p.x, p.z)) {
        height = kNoGroundHeight;
        return 0;
    }
    std::uint32_t result = 0;
    walk_column(grid, cell, [&](const BattleCollisionTriangle& tri) {
        std::int32_t h = 0;
        if (face_column_clearly_apart(tri, p.x, p.z) || !face_height_at(tri, p.x, p.z, h)) {
            return true;
        }
        height = h;
        normal = tri.normal;
        result = collision_surface_bits(grid, tri.type);
        return result == 0;
    });
    if (result == 0) {
        height = kNoGroundHeight;
    }
    return result;
}

std::int32_t collision_segment_faces(const BattleCollisionGrid& grid, const Vec3& start, const Vec3& end,
                                     Vec3& hit)
{
    std::int32_t result = 0;
    if (grid_out_of_reach(grid, start, end, 0)) {
        return result;
    }
    march(grid, start, end, March::kFaces, [&](const CollisionCell& cell) {
        std::int32_t flags = 0;
        std::int64_t best = kFarDistance;
        walk_cell_near(grid, cell, start, end, 0, [&](const BattleCollisionTriangle& tri) {
            const SegmentCrossing c = segment_plane_intersect(tri, start, end, true, 0);
            if (!c.hit) {
                return true;
            }
            flags |= static_cast<std::int32_t>(collision_surface_bits(grid, tri.type)) |
                     face_kind(tri, kSteepFaceNormalY) | kCollisionFace;
            const std::int64_t d = distance_between(c.point, start);
            if (d <= kInt32Max && d < best) {
                best = d;
                hit = c.point;
            }
            return true;
        });
        result = flags;
        return flags != 0;
    });
    return result;
}

bool collision_segment_point(const BattleCollisionGrid& grid, const Vec3& start, const Vec3& end, Vec3& hit,
                             bool two_sided)
{
    bool result = false;
    if (grid_out_of_reach(grid, start, end, kLiftMargin)) {
        return result;
    }
    march(grid, start, end, March::kPoint, [&](const CollisionCell& cell) {
        bool any = false;
        walk_column_near(grid, cell, start, end, kLiftMargin, [&](const BattleCollisionTriangle& tri) {
            const SegmentCrossing c = segment_plane_intersect(tri, start, end, two_sided, kLiftMargin);
            if (!c.hit) {
                return true;
            }
            hit = c.point;
            any = true;
            return false;
        });
        std::int64_t best = kFarDistance;
        walk_cell_near(grid, cell, start, end, kLiftMargin, [&](const BattleCollisionTriangle& tri) {
            const SegmentCrossing c = segment_plane_intersect(tri, start, end, two_sided, kLiftMargin);
            if (!c.hit) {
                return true;
            }
            any = true;
            const std::int64_t d = distance_between(c.point, start);
            if (d < best) {
                best = d;
                hit = c.point;
            }
            return true;
        });
        result = any;
        return any;
    });
    return result;
}

std::int32_t collision_segment_hit(const BattleCollisionGrid& grid, const Vec3& start, const Vec3& end,
                                   Vec3& hit, Vec3& normal, bool two_sided)
{
    std::int32_t result = 0;
    if (grid_out_of_reach(grid, start, end, kLiftMargin)) {
        return result;
    }
    march(grid, start, end, March::kHit, [&](const CollisionCell& cell) {
        std::int32_t flags = 0;
        std::int64_t best = kFarDistance;
        // One face against the segment: a crossing sets the flags, and the point is kept
        // when it lies nearer than limit.
        const auto cross = [&](const BattleCollisionTriangle& tri, std::int32_t surface, std::int64_t limit) {
            Vec3 point;
            std::int32_t d = 0;
            const std::uint32_t bits =
                collision_face_segment_lifted(grid, tri, start, end, two_sided, point, d);
            if (bits == 0) {
                return false;
            }
            flags = static_cast<std::int32_t>(bits) | surface;
            if (d < limit) {
                hit = point;
                normal = tri.normal;
                best = d;
            }
            return true;
        };
        // The floor column stops at its first crossing; every wall of the cell is tried.
        walk_column_near(grid, cell, start, end, kLiftMargin, [&](const BattleCollisionTriangle& tri) {
            return !cross(tri, kCollisionFloor, kFarDistance);
        });
        walk_cell_near(grid, cell, start, end, kLiftMargin, [&](const BattleCollisionTriangle& tri) {
            cross(tri, kCollisionWall, best);
            return true;
        });
        result = flags;
        return flags != 0;
    });
    return result;
}

std::int32_t collision_probe_midpoint(const BattleCollisionGrid& grid, const Vec3& start, const Vec3& end,
                                      Vec3& normal)
{
    if (grid.loaded == 0) {
        return 0;
    }
    const auto mid = [](std::int32_t a, std::int32_t b) {
        const std::int64_t s = std::int64_t{a} + b;
        return static_cast<std::int32_t>(s >= 0 ? (s + 1) / 2 : -((-s + 1) / 2));
    };
    const Vec3 m{mid(start.x, end.x), mid(start.y, end.y), mid(start.z, end.z)};
    const CollisionCell cell = collision_cell(grid, m, 0);
    if (!cell.in_range) {
        return 0;
    }
    std::int32_t result = 0;
    walk_column_near(grid, cell, start, end, kLiftMargin, [&](const BattleCollisionTriangle& tri) {
        Vec3 point;
        std::int32_t d = 0;
        const std::uint32_t bits = collision_face_segment_lifted(grid, tri, start, end, false, point, d);
        if (bits == 0) {
            return true;
        }
        result = static_cast<std::int32_t>(bits) | kCollisionFloor;
        if (d < kFarDistance) {
            normal = tri.normal;
        }
        return false;
    });
    std::int64_t best = kFarDistance;
    walk_cell_near(grid, cell, start, end, kLiftMargin, [&](const BattleCollisionTriangle& tri) {
        Vec3 point;
        std::int32_t d = 0;
        const std::uint32_t bits = collision_face_segment_lifted(grid, tri, start, end, false, point, d);
        if (bits == 0) {
            return true;
        }
        result = static_cast<std::int32_t>(bits) | kCollisionWall;
        if (d < best) {
            normal = tri.normal;
            best = d;
        }
        return true;
    });
    return result;
}

std::int32_t collision_sweep_body(const BattleCollisionGrid& grid, const Vec3& start, const Vec3& end,
                                  CollisionBody& body)
{
    std::int32_t result = 0;
    march(grid, start, end, March::kSweep, [&](const CollisionCell& cell) {
        std::int32_t flags = 0;
        std::int64_t best = kFarDistance;
        walk_cell(grid, cell, [&](const BattleCollisionTriangle& tri) {
            const std::int32_t d0 = face_plane_distance(tri, start);
            const std::int32_t d1 = face_plane_distance(tri, end);
            const bool changes = (d0 < 0 && d1 >= 0) || (d0 > 0 && d1 <= 0) || (d0 == 0 && d1 != 0);
            if (!changes) {
                return true;
            }
            if (triple(fixed::vec_sub(tri.v2, tri.v0), fixed::vec_sub(end, tri.v0),
                       fixed::vec_sub(start, tri.v0)) < 0 ||
                triple(fixed::vec_sub(tri.v1, tri.v2), fixed::vec_sub(end, tri.v2),
                       fixed::vec_sub(start, tri.v2)) < 0 ||
                triple(fixed::vec_sub(tri.v0, tri.v1), fixed::vec_sub(end, tri.v1),
                       fixed::vec_sub(start, tri.v1)) < 0) {
                return true;
            }
            const SegmentCrossing c = segment_plane_intersect(tri, start, end, true, kSweepMargin);
            if (!c.hit) {
                return true;
            }
            const Vec3& n = tri.normal;
            const Vec3 position{fixed::wrap_add(c.point.x, fixed::mul16(body.radius, n.x)),
                                fixed::wrap_add(c.point.y, fixed::mul16(body.radius, n.y)),
                                fixed::wrap_add(c.point.z, fixed::mul16(body.radius, n.z))};
            const Vec3 velocity = set_normal_component(body.velocity, n, 0);
            flags |= static_cast<std::int32_t>(collision_surface_bits(grid, tri.type)) |
                     face_kind(tri, kFloorNormalY) | kCollisionSwept;
            const std::int64_t d = distance_between(c.point, start);
            if (d < best) {
                body.position = position;
                body.velocity = velocity;
                best = d;
            }
            return true;
        });
        result = flags;
        return flags != 0;
    });
    return result;
}
