/*
 * Turns one update's billboards into camera-space vertices ordered from far to near. A single pass
 * places each billboard by its kind and remembers the latest anchor and streak head, so a member
 * must come after its anchor in the list and a streak end after its head. Streak segments are
 * gathered apart and joined on after the pass. Small keys of depth and index are then sorted by
 * billboard_sort, and the vertices are copied out in key order.
 */
#include "battle/effects/billboard_vertices.h"

#include <algorithm>
#include <cmath>

#include "battle/effects/billboard_sort.h"
#include "model/mat4_transform.h"
#include "model/vec3_ops.h"

namespace {

constexpr float kBillboardPi = 3.14159265f;
constexpr float kBillboardTwoPi = 6.2831853f;
constexpr std::int32_t kBillboardLastCell = 21;
constexpr float kBillboardCellWidth = 0.125f;
constexpr float kBillboardCellHeight = 0.25f;
constexpr float kBillboardAnchorGrow = 3.5f;
constexpr std::int32_t kBillboardLongStreak = 15;
constexpr std::int32_t kBillboardShortStreak = 3;

enum BillboardKind : std::int32_t {
    kBillboardPlain = 0,
    kBillboardAnchor = 1,
    kBillboardMember = 2,
    kBillboardHeadLong = 3,
    kBillboardEndLong = 4,
    kBillboardHeadShort = 5,
    kBillboardEndShort = 6,
    kBillboardFront = 9,
};

// One turn added or taken off is enough up to one and a half turns: 4.0 becomes about -2.283. The
// remainder handles larger angles.
float billboard_angle_wrapped(float angle)
{
    if (angle > kBillboardPi)
        angle -= kBillboardTwoPi;
    else if (angle < -kBillboardPi)
        angle += kBillboardTwoPi;
    // Angles several turns out (never made by the particles) still end in range.
    if (std::fabs(angle) > kBillboardPi)
        angle = std::remainder(angle, kBillboardTwoPi);
    return angle;
}

// The three pieces meet at 10 and 30: depth 10 gives 1, 20 gives 2, 30 gives 3. In between, the
// growth makes up for the shrinking of a perspective view.
float billboard_anchor_scale(float depth)
{
    if (depth > 30.0f)
        return 3.0f;
    if (depth < 10.0f)
        return 1.0f;
    return 0.1f * depth;
}

void billboard_vertex_place(BillboardVertex& v, const Vec3f& p)
{
    v.x = p.x;
    v.y = p.y;
    v.depth = p.z;
}

} // namespace

void billboards_build_vertices(const std::vector<Billboard>& billboards, const Mat4& view,
                               std::vector<BillboardVertex>& out, float t)
{
    out.clear();
    const std::int32_t n =
        std::int32_t(std::min<std::size_t>(billboards.size(), std::size_t(kBillboardVertexCap)));
    std::vector<BillboardVertex> vertices;
    std::vector<BillboardVertex> segments;
    vertices.reserve(std::size_t(n));
    // Segments made so far, counted against the vertex cap together with the n billboards.
    std::int32_t extra = 0;

    Vec3f anchor;
    float anchor_scale = 1.0f;
    Vec3f head;
    for (std::int32_t i = 0; i < n; ++i) {
        const Billboard& b = billboards[std::size_t(i)];
        // A member's position is an offset from its anchor and is taken as it stands; the other
        // kinds move from tail at t 0 to position at t 1.
        Vec3f p = b.kind == kBillboardMember ? b.position
                                             : vec3_add(b.tail, vec3_scale(vec3_sub(b.position, b.tail), t));
        const float angle = billboard_angle_wrapped(b.angle);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        float m = b.half_size;
        // A member's half size scales its offset as well as its quad, so a group spreads as its
        // members grow.
        if (b.kind == kBillboardMember)
            p = vec3_scale(p, m);
        else if (b.kind == kBillboardAnchor)
            m *= kBillboardAnchorGrow;

        BillboardVertex v;
        v.side_x = c * m;
        v.side_y = s * m;
        v.w = b.draw_flag ? 0.0f : 1.0f;
        v.red = b.red;
        v.green = b.green;
        v.blue = b.blue;
        v.alpha = b.alpha;
        // Cells outside the atlas's 22 draw from its first.
        if (b.cell >= 0 && b.cell <= kBillboardLastCell) {
            // Eight cells to a row: cell 13 is column 5 of row 1, giving u 0.625 and v 0.25.
            v.u_min = float(b.cell & 7) * kBillboardCellWidth;
            v.v_min = float(b.cell >> 3) * kBillboardCellHeight;
        } else {
            v.u_min = 0.0f;
            v.v_min = 0.0f;
        }
        const Vec3f camera = point_transform_project(Vec3f{p.x, p.y, -p.z}, view);

        switch (b.kind) {
        case kBillboardAnchor:
            billboard_vertex_place(v, camera);
            // Brought 1 nearer so that it sorts in front of billboards at about the same depth.
            // The anchor kept for the members is the unshifted place.
            v.depth -= 1.0f;
            anchor = camera;
            anchor_scale = billboard_anchor_scale(camera.z);
            break;
        case kBillboardMember:
            // The offset is added in camera space, so a group keeps its layout on the screen
            // whichever way the camera looks.
            billboard_vertex_place(v, vec3_add(anchor, vec3_scale(p, anchor_scale)));
            v.side_x *= anchor_scale;
            v.side_y *= anchor_scale;
            break;
        case kBillboardHeadLong:
        case kBillboardHeadShort:
            billboard_vertex_place(v, camera);
            head = camera;
            break;
        case kBillboardEndLong:
        case kBillboardEndShort: {
            billboard_vertex_place(v, camera);
            const std::int32_t count =
                b.kind == kBillboardEndLong ? kBillboardLongStreak : kBillboardShortStreak;
            // The whole streak must fit or none of it is made; the break leaves only the switch,
            // so the end's own vertex is still added. With 2430 billboards and no segments yet, a
            // short streak reaches 2433 and fits, while a long one would reach 2445 and is
            // dropped.
            if (extra + n + count > kBillboardVertexCap - 1)
                break;
            const Vec3f step = vec3_scale(vec3_sub(camera, head), 1.0f / float(count));
            // Walks from the end back to the head with the end's colour, size and cell. A count of
            // 3 places segments at one third, two thirds and the head itself, which is used
            // directly to avoid rounding error.
            for (std::int32_t k = 1; k <= count; ++k) {
                BillboardVertex segment = v;
                billboard_vertex_place(segment,
                                       k == count ? head : vec3_sub(camera, vec3_scale(step, float(k))));
                segments.push_back(segment);
            }
            extra += count;
            break;
        }
        case kBillboardFront:
            billboard_vertex_place(v, camera);
            // Taken 2 nearer, past the 1 an anchor gets, so it sorts in front of an anchor at the
            // same place.
            v.depth -= 2.0f;
            break;
        default:
            billboard_vertex_place(v, camera);
            break;
        }
        vertices.push_back(v);
    }
    vertices.insert(vertices.end(), segments.begin(), segments.end());

    const std::int32_t total = std::int32_t(vertices.size());
    std::vector<BillboardKey> keys(static_cast<std::size_t>(total));
    // The sort needs room for half the keys; the extra one keeps the buffer from being empty when
    // there are no vertices.
    std::vector<BillboardKey> scratch(static_cast<std::size_t>(total / 2 + 1));
    for (std::int32_t i = 0; i < total; ++i)
        keys[std::size_t(i)] = BillboardKey{vertices[std::size_t(i)].depth, i};
    billboard_sort(keys.data(), scratch.data(), total);
    out.reserve(std::size_t(total));
    // The test sees the shifted depths: a front billboard 1.5 away has depth -0.5 and is left out.
    for (const BillboardKey& key : keys)
        if (key.depth >= 0.0f) // behind the eye, or not a number
            out.push_back(vertices[std::size_t(key.index)]);
}
