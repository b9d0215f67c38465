/*
 * Rebuilds the active trails' vertices on the CPU for one view and queues them for drawing. For
 * each trail the points are copied with a blended head, widened into quads across the line of
 * sight, and uploaded to the mesh kept for that view and trail. The draw items are then appended
 * and tinted. The trails are only read here, so views with different eyes can each build their own
 * ribbon from the same state.
 */
#include "battle/effects/fx_trails_draw.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "battle/effects/fx_state.h"
#include "model/part_draw_prepare.h"
#include "model/vec3_ops.h"
#include "render/renderer_meshes.h"

namespace {

constexpr int kRibbonSegments = 32;
constexpr int kRibbonLast = FxTrail::kPoints - 1;
constexpr float kRibbonShortSegment = 0.1f;
constexpr float kRibbonFadeUpdates = 30.0f;
constexpr std::int32_t kRibbonDefaultTexture = 365;

struct RibbonStyle {
    int copy;
    std::int32_t texture;
    std::uint32_t flags;
};

RibbonStyle ribbon_style(const FxTrail& trail)
{
    // Style 1 carries its texture number in the trail's colour field, while style 2 gets its
    // colour from the tint that trails_draw sets afterwards.
    if (trail.style == 1)
        return {1, trail.colour, 0x200000};
    if (trail.style == 2)
        return {2, -1, 0x8020};
    return {0, kRibbonDefaultTexture, 0x200000};
}

void ribbon_vertex(ModelVertex& v, const Vec3f& p, std::uint8_t alpha, bool lit)
{
    v.position[0] = p.x;
    v.position[1] = p.y;
    // The trail points lie in the effects' space, whose z runs opposite to the vertices'.
    v.position[2] = -p.z;
    const std::uint8_t white = lit ? 255 : 0;
    v.colour[0] = white;
    v.colour[1] = white;
    v.colour[2] = white;
    v.colour[3] = alpha;
}

// trunc(a x F) as a colour byte; a fade or a width table out of range can't wrap it.
std::uint8_t ribbon_alpha(float a, float fade)
{
    const float v = std::trunc(a * fade);
    // The negated test also sends a NaN to 0.
    if (!(v > 0.0f))
        return 0;
    return v >= 255.0f ? 255 : std::uint8_t(v);
}

// The strip's point beside p, inline for its inner loop as the vec3 steps are.
inline Vec3f ribbon_offset(const Vec3f& p, const Vec3f& side, float w)
{
    return {p.x + side.x * w, p.y + side.y * w, p.z + side.z * w};
}

// normalize(e x g), a zero vector left as it is.
inline Vec3f ribbon_unit_cross(const Vec3f& e, const Vec3f& g)
{
    const Vec3f c{e.y * g.z - e.z * g.y, e.z * g.x - e.x * g.z, e.x * g.y - e.y * g.x};
    const float n = vec3_length(c);
    // The product is zero when the segment has no length or points straight at the eye; the side
    // is then zero and the ribbon has no width there, instead of dividing by zero.
    return n > 0.0f ? Vec3f{c.x / n, c.y / n, c.z / n} : c;
}

// The side is the direction in which the ribbon is widened at point s: at right angles to both the
// line from the eye and the trail, so the strip shows its flat face. previous is the index of the
// point before, or -1 when there is none.
Vec3f ribbon_side(const Vec3f (&p)[FxTrail::kPoints], const Vec3f& eye, int s, int previous)
{
    const Vec3f e = vec3_sub(p[s], eye);
    const int next = std::min(s + 1, kRibbonLast);
    Vec3f g = vec3_sub(p[s], p[next]);
    // A very short segment has no steady direction, so the one before it is used. This also covers
    // the last point, where next equals s and g is zero.
    if (previous >= 0 && vec3_length(g) < kRibbonShortSegment)
        g = vec3_sub(p[previous], p[s]);
    return ribbon_unit_cross(e, g);
}

void ribbon_build(const FxTrail& trail, const Vec3f& eye, float t, int quads, std::vector<ModelVertex>& v)
{
    Vec3f p[FxTrail::kPoints];
    std::copy(std::begin(trail.points), std::end(trail.points), std::begin(p));
    // At t = 0 the head is where it stood before the last push, at t = 1 where it stands now.
    const Vec3f h =
        vec3_add(trail.previous_head, vec3_scale(vec3_sub(trail.points[0], trail.previous_head), t));
    // A hold below 0 would name points past the 33.
    const int held_last = std::min(kRibbonLast - trail.hold, kRibbonLast);
    // The points that a push fills must all follow the blended head, or the first drawn segment
    // would start from the unblended one.
    for (int i = 0; i <= held_last; ++i)
        p[i] = h;

    const int c = trail.count;
    // A trail that has not been pushed yet has count 0, which must not be divided by.
    const float n = float(std::max(c, 1));
    const float w0 = trail.params[0];
    const float w1 = trail.params[1];
    const float a0 = trail.params[2];
    const float a1 = trail.params[3];
    // The tail width grows with the points pushed. With widths 0.1 and 1.5, 11 pushes give a tail
    // of 11 x 1.5 / 33 = 0.5 and a dw of about -0.036, so the ribbon widens away from the head.
    const float tail = float(c) * w1 / 33.0f;
    const float dw = (w0 - tail) / n;
    const float da = (a0 - a1) / n;
    // 1 while the trail runs, 0.5 after 15 updates of fading and 0 after 30.
    const float fade = (kRibbonFadeUpdates - float(trail.fade_age)) / kRibbonFadeUpdates;

    // A segment's far side is the next segment's near side (the same points and fallback),
    // so each side is worked out once.
    Vec3f carried;
    bool has_carried = false;
    for (int s = 0; s < quads && s < kRibbonSegments; ++s) {
        ModelVertex* q = v.data() + 4 * s;
        // Quads between held points are collapsed onto the head with alpha 0, so the mesh keeps
        // its size but shows nothing there. With hold 4 these are quads 0 to 27, and quad 28 is
        // the first one drawn.
        if (s < kRibbonLast - trail.hold) {
            for (int k = 0; k < 4; ++k)
                ribbon_vertex(q[k], p[0], 0, false);
            continue;
        }
        const Vec3f side = has_carried ? carried : ribbon_side(p, eye, s, s > 0 ? s - 1 : -1);
        // The last quad has no successor to share a side with, so it ends on its own.
        const Vec3f side_next = s + 1 == quads ? side : ribbon_side(p, eye, s + 1, s);
        carried = side_next;
        has_carried = s + 1 != quads;
        float ws = 0.0f;
        float wn = 0.0f;
        float as = 0.0f;
        float an = 0.0f;
        // Segments beyond the pushed points keep zero width and alpha, and the last one within
        // them tapers to a point. With hold 4, quad 28 therefore first shows at count 29.
        if (s <= c - 1) {
            ws = w0 - float(s) * dw;
            as = a0 - float(s) * da;
            if (s < c - 1) {
                wn = w0 - float(s + 1) * dw;
                an = a0 - float(s + 1) * da;
            }
        }
        const std::uint8_t alpha_s = ribbon_alpha(as, fade);
        const std::uint8_t alpha_n = ribbon_alpha(an, fade);
        ribbon_vertex(q[0], ribbon_offset(p[s], side, ws), alpha_s, true);
        ribbon_vertex(q[1], ribbon_offset(p[s], side, -ws), alpha_s, true);
        ribbon_vertex(q[2], ribbon_offset(p[s + 1], side_next, wn), alpha_n, true);
        ribbon_vertex(q[3], ribbon_offset(p[s + 1], side_next, -wn), alpha_n, true);
    }
}

} // namespace

void trails_draw(const FxState& fx, Renderer& renderer, const Mat4& view, const Vec3f& eye, int view_index,
                 float t, std::vector<DrawItem>& items)
{
    const FxAssets& assets = fx.assets;
    if (assets.trail_vertices.empty())
        return;
    // One scratch copy serves every trail: ribbon_build rewrites positions and colours, and
    // anything else in a vertex stays as the assets set it.
    std::vector<ModelVertex> v = assets.trail_vertices;
    const int quads = int(v.size() / 4);
    const auto& row =
        assets.trail_meshes[std::size_t(view_index >= 0 && view_index < FxAssets::kViews ? view_index : 0)];
    for (int k = 0; k < FxState::kTrails; ++k) {
        const FxTrail& trail = fx.trails[k];
        const std::int32_t mesh = row[std::size_t(k)];
        if (!trail.active || mesh < 0)
            continue;
        ribbon_build(trail, eye, t, quads, v);
        renderer_update_buffer(renderer, mesh,
                               std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(v.data()),
                                                             v.size() * sizeof(ModelVertex)));
        const RibbonStyle style = ribbon_style(trail);
        // Marks where this trail's items begin, so the tint reaches all that the call appends and
        // none queued earlier.
        const std::size_t first = items.size();
        part_draw_prepare(assets.trail_models[style.copy], mesh, style.texture, kMat4Identity, 9, style.flags,
                          view, items);
        const std::int32_t tint = trail.style == 2 ? trail.style_value : -1;
        for (std::size_t i = first; i < items.size(); ++i)
            items[i].tint = tint;
    }
}
