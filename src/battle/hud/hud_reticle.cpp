/*
 * Draws the aiming marks of the viewed fighter. hud_draw_reticle blends the previous and current
 * positions by frame.blend, then draws the reticle, sight and look marker, has
 * hud_draw_threat_ring add what surrounds the aim point, and ends with the lock area and lock
 * boxes. Positions stay normalised, with y upwards, until a drawing step applies the zoom and the
 * frame's unit and origin, so a point must not be converted before it goes to hud_draw_corners.
 * The HUD state and the World are only read here.
 */
#include "battle/hud/hud_reticle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_draw.h"
#include "battle/hud/hud_draw_primitives.h"
#include "battle/hud/hud_view_frame.h"
#include "battle/hud/hud_world_fields.h"
#include "ui/sprites/ui_sprite.h"
#include "world/fighter/fighter_queries.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

namespace hud {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::int32_t kReticleBlend = 257;
constexpr std::uint32_t kReticleFlags = 28;
constexpr std::uint32_t kLockBoxFlags = 29;
constexpr std::uint32_t kReticleColour = 0x7FFFFFFFu;
constexpr std::uint32_t kLookColour = 0x50FFFFFFu;
constexpr std::uint32_t kLockBoxColour = 0xCC00B496u;
constexpr std::uint32_t kRingCentreColour = 0x4CFFFFFFu;
constexpr std::uint32_t kArrowOutlineColour = 0x80FFFFFFu;
constexpr std::uint32_t kMarkOutlineColour = 0xCCFFFFFFu;
constexpr std::uint32_t kArrowColour = 0x80C80000u; // the distance goes in the green byte
constexpr std::uint32_t kMarkColour = 0xCCC80000u;

constexpr std::int32_t kReticleSprite = 1377;  // + reticle kind
constexpr std::int32_t kLockAreaSprite = 1380; // + lock-area kind
constexpr std::int32_t kReticleKinds = 3;
constexpr std::int32_t kSightSprite = 1387;
constexpr std::int32_t kLockBoxSprite = 1390;
constexpr std::int32_t kLockBoxSideSprite = 1389;
constexpr std::int32_t kMainLockBoxSprite = 1391;
constexpr std::int32_t kRingCentreSprite = 1392;
constexpr std::int32_t kRingArrowSprite = 1393;
constexpr std::int32_t kRingOutlineSprite = 1395;

constexpr float kReticleMargin = 2.0f;
constexpr float kLockAreaMargin = 14.0f;
constexpr float kLookLimitAngle = 1.4f;
constexpr float kLookScaleX = 0.6270848f;
constexpr float kLookScaleY = 0.48773262f;
// These limits equal tan(1.4) divided by the matching scale, about 5.798 / 0.627 for x, so the
// marker does not jump where the clamp begins. Change the angle, scales and limits together.
constexpr float kLookLimitX = 9.245772f;
constexpr float kLookLimitY = 11.887421f;
constexpr float kRingReach = 75.0f;
constexpr float kRingRadius = 96.0f;
constexpr float kRingShades = 230.0f;

// (dx, dy, mirror, rotation) of the four corner pieces.
constexpr float kCornerPieces[4][4] = {{-1.0f, 1.0f, 1.0f, 0.0f},
                                       {1.0f, 1.0f, -1.0f, 0.0f},
                                       {1.0f, -1.0f, 1.0f, kPi},
                                       {-1.0f, -1.0f, -1.0f, kPi}};
// Where each lock-box corner sits from the box's centre, normalised.
constexpr float kLockCornerOffset[4][2] = {
    {-0.028125f, 0.0375f}, {0.028125f, 0.0375f}, {0.028125f, -0.0375f}, {-0.028125f, -0.0375f}};

using Point = std::array<float, 2>;

// Blends from p at b = 0 to c at b = 1.
Point reticle_lerp(const Point& p, const Point& c, float b)
{
    return {p[0] + (c[0] - p[0]) * b, p[1] + (c[1] - p[1]) * b};
}

// Turns a normalised point into screen pixels. The zoom acts around the frame's origin, and y is
// subtracted because screen y grows downwards.
Point reticle_screen(const HudViewFrame& frame, const Point& p)
{
    return {p[0] * frame.fov_scale * frame.unit[0] + frame.origin[0],
            frame.origin[1] - p[1] * frame.fov_scale * frame.unit[1]};
}

void reticle_sprite(Ui& ui, std::int32_t sprite, std::uint32_t colour, const Point& at, float scale_x,
                    float scale_y, float rotation, std::uint32_t flags = kReticleFlags)
{
    hud_draw_texture(ui, sprite, kReticleBlend, colour, flags, at[0], at[1], scale_x, scale_y, rotation);
}

float reticle_look_axis(float a, float scale, float limit)
{
    // The tangent grows without bound near a quarter turn and changes sign beyond it, so larger
    // angles stay at the limit on their own side.
    if (std::fabs(a) > kLookLimitAngle)
        return a < 0.0f ? -limit : limit;
    return std::tan(a) / scale;
}

std::int32_t reticle_kind_sprite(std::int32_t base, std::int32_t kind)
{
    // An unknown kind falls back to the first sprite: with base 1377, kind 2 gives 1379 and kind 5
    // gives 1377.
    return kind >= 0 && kind < kReticleKinds ? base + kind : base;
}

float reticle_fixed(std::int32_t v)
{
    return fixed::to_float(v);
}

std::uint32_t ring_colour(std::uint32_t base, float d)
{
    // Distance 30 gives 30 * 230 / 75 = 92, or 0x5C, turning 0x80C80000 into 0x80C85C00. The base
    // must have an empty green byte, since the shade is OR-ed in; the clamp keeps the shade within
    // that byte and rules out negatives.
    const std::uint32_t kk =
        std::uint32_t(std::clamp(std::trunc(d * kRingShades / kRingReach), 0.0f, 229.0f));
    return base | (kk << 8);
}

// A contact the ring may show: a fighter slot of the fight, active, within reach.
bool ring_near(const World& world, const ::HudState& seen, int v)
{
    // The slot check has to come first, because v indexes the fighters and the views after it.
    return fighter_slot_valid(v) && fighter_is_active(world, v) != 0 &&
           reticle_fixed(seen.views[v].distance) < kRingReach;
}

} // namespace

std::array<float, 2> hud_look_offset(float ax, float ay)
{
    return {reticle_look_axis(ax, kLookScaleX, kLookLimitX), reticle_look_axis(ay, kLookScaleY, kLookLimitY)};
}

std::int32_t hud_heading_radians(std::uint32_t a, std::uint32_t b)
{
    // The sum is unsigned, so it wraps instead of overflowing.
    return fixed::angle_to_radians16(std::int32_t(a + b));
}

void hud_draw_corners(Ui& ui, const HudViewFrame& frame, std::int32_t sprite, std::array<float, 2> point,
                      float hx, float hy, float margin)
{
    const float f = frame.fov_scale;
    const float m = frame.mark_scale;
    const float w = float(ui_texture_width(ui, sprite));
    const float h = float(ui_texture_height(ui, sprite));
    // The inset is a share of a 640 by 480 screen: a sprite 32 wide with margin 2 gives 18 / 640 =
    // 0.028125.
    const float pull_x = (w * 0.5f + margin) / 640.0f;
    const float pull_y = (h * 0.5f + margin) / 480.0f;
    for (const auto& piece : kCornerPieces) {
        // The zoom multiplies the point and the half size but not the inset, which therefore keeps
        // its size on screen.
        const float x = (f * point[0] + (hx * f - pull_x) * piece[0]) * frame.unit[0] + frame.origin[0];
        const float y = frame.origin[1] - (point[1] * f + (hy * f - pull_y) * piece[1]) * frame.unit[1];
        // One sprite serves all four corners: a negative x scale mirrors it, and the lower two are
        // also turned by half a circle.
        reticle_sprite(ui, sprite, kReticleColour, {x, y}, m * piece[2], m, piece[3]);
    }
}

void hud_draw_lock_box(Ui& ui, const HudViewFrame& frame, const HudLockBox& box, std::int32_t sprite)
{
    if (box.target == -1)
        return;
    const float f = frame.fov_scale;
    for (int i = 0; i < kLockBoxCorners; ++i) {
        const Point c =
            reticle_lerp(box.corners_prev[std::size_t(i)], box.corners[std::size_t(i)], frame.blend);
        // This equals (c - offset) * f + offset: the box grows with the zoom while the corner's
        // own offset keeps its size. With c = 0.128125, offset 0.028125 and f = 2, both forms give
        // 0.228125.
        const float x =
            ((c[0] - kLockCornerOffset[i][0]) * (f - 1.0f) + c[0]) * frame.unit[0] + frame.origin[0];
        const float y =
            frame.origin[1] - ((c[1] - kLockCornerOffset[i][1]) * (f - 1.0f) + c[1]) * frame.unit[1];
        // Each corner is the same sprite turned a further quarter circle, so the box's corners
        // must be stored in the order of kLockCornerOffset.
        reticle_sprite(ui, sprite, kLockBoxColour, {x, y}, frame.mark_scale, frame.mark_scale,
                       float(i) * kPi / 2.0f, kLockBoxFlags);
    }
}

void hud_draw_threat_ring(const HudState& hud, Ui& ui, const World& world, const HudViewFrame& frame)
{
    const int j = hud.draw_view;
    if (!fighter_slot_valid(j))
        return;
    const HudFighter& g = hud.fighters[std::size_t(j)];
    const FighterSlot& f = world.fighters[j];
    const ::HudState& seen = world.huds[j];
    const float m = frame.mark_scale;
    const Point q = reticle_screen(frame, reticle_lerp(g.aim_prev, g.aim, frame.blend));
    // The count comes from the World, which a fight record can bring: never past the list.
    const int contacts = std::clamp(seen.enemy_count, 0, World::kFighters);

    // The torso's yaw counts as well, so the arrows follow where the upper body faces, not the
    // legs alone.
    const float heading = reticle_fixed(hud_heading_radians(f.heading, f.torso_yaw));
    const float sin_h = std::sin(heading);
    const float cos_h = std::cos(heading);
    // Runs backwards so that the earliest contact in the list is drawn last.
    for (int k = contacts - 1; k >= 0; --k) {
        const int v = seen.enemies[k];
        // Arrows are for contacts off the screen whose bearing is less than a quarter turn to
        // either side. ring_near goes first, as it also validates v for the lookups after it.
        if (!ring_near(world, seen, v) || seen.views[v].on_screen != 0 ||
            std::fabs(reticle_fixed(seen.views[v].bearing)) >= kPi / 2.0f)
            continue;
        const FighterSlot& other = world.fighters[v];
        float d3[3];
        // The subtraction is done in 64 bits, since the difference of two 32-bit positions may not
        // fit in 32.
        for (int a = 0; a < 3; ++a)
            d3[a] = float(fixed::to_double(std::int64_t(other.position[a]) - std::int64_t(f.position[a])));
        // The sideways and vertical offsets give the angle; distance along the heading drops out.
        // With heading 0, a contact 10 units straight up gives atan2(-10, 0), a quarter turn
        // negative, which puts the arrow above the centre because screen y grows downwards.
        const float theta = std::atan2(-d3[1], d3[2] * sin_h - d3[0] * cos_h);
        const Point at = {kRingRadius * std::cos(theta) * frame.ring_scale[0] + q[0],
                          kRingRadius * std::sin(theta) * frame.ring_scale[1] + q[1]};
        const float d = reticle_fixed(seen.views[v].distance);
        reticle_sprite(ui, kRingArrowSprite, ring_colour(kArrowColour, d), at, m, m, theta - kPi / 2.0f);
        reticle_sprite(ui, kRingOutlineSprite, kArrowOutlineColour, at, m, m, theta - kPi / 2.0f);
    }

    // Name plates go through the fighter slots rather than the contact list, leaving out the
    // viewer and fighters in action.
    for (int i = 0; i < World::kFighters; ++i) {
        if (i == j || !ring_near(world, seen, i) || seen.views[i].on_screen == 0 ||
            fighter_in_action(world, i))
            continue;
        const Point at = reticle_screen(frame, reticle_lerp(g.target_points_prev[std::size_t(i)],
                                                            g.target_points[std::size_t(i)], frame.blend));
        hud_draw_name_plate(hud, ui, world, i, at[0], at[1]);
    }

    reticle_sprite(ui, kRingCentreSprite, kRingCentreColour, q, m, m, 0.0f);

    int close = -1; // the earliest contact in the list that is close and in action
    // Going backwards and overwriting leaves the earliest match in close. The test is
    // fighter_camo_active on a near contact that is on the screen; -1 means there is none.
    for (int k = contacts - 1; k >= 0; --k) {
        const int v = seen.enemies[k];
        if (ring_near(world, seen, v) && seen.views[v].on_screen != 0 && fighter_camo_active(world, v))
            close = v;
    }
    // The marks sit at fixed offsets around the aim point. Their outlines are always drawn, and
    // the fill, shaded by the distance of that one contact, goes underneath.
    for (const auto& mark : hud.layout.cloak_arrows) {
        const Point at = {mark[0] * frame.ring_scale[0] + q[0], mark[1] * frame.ring_scale[1] + q[1]};
        if (close >= 0)
            reticle_sprite(ui, kRingArrowSprite,
                           ring_colour(kMarkColour, reticle_fixed(seen.views[close].distance)), at, m, m,
                           mark[2]);
        reticle_sprite(ui, kRingOutlineSprite, kMarkOutlineColour, at, m, m, mark[2]);
    }
}

void hud_draw_reticle(const HudState& hud, Ui& ui, const World& world, const HudViewFrame& frame)
{
    const int j = hud.draw_view;
    if (!fighter_slot_valid(j))
        return;
    const HudFighter& g = hud.fighters[std::size_t(j)];
    const FighterSlot& f = world.fighters[j];
    const FighterCombat& c = f.combat;
    const float m = frame.mark_scale;
    // Kept normalised: hud_draw_corners applies zoom and origin itself, and the look offset is
    // added in the same units.
    const Point a = reticle_lerp(g.aim_prev, g.aim, frame.blend);

    hud_draw_corners(ui, frame, reticle_kind_sprite(kReticleSprite, c.lock_kind_a), a,
                     reticle_fixed(c.lock_box_a.half_width), reticle_fixed(c.lock_box_a.half_height),
                     kReticleMargin);
    reticle_sprite(ui, kSightSprite, kReticleColour,
                   reticle_screen(frame, reticle_lerp(g.sight_prev, g.sight, frame.blend)), m, m, 0.0f);

    // The seat indexes look_angles, so a fighter without a valid seat gets no look marker.
    if (f.seat >= 0 && f.seat < World::kSeats) {
        const auto& look = hud.look_angles[std::size_t(f.seat)];
        // With both angles 0 the marker would fall exactly on the aim point, so it is left out.
        if (look[0] != 0.0f || look[1] != 0.0f) {
            const Point o = hud_look_offset(look[0], look[1]);
            reticle_sprite(ui, kSightSprite, kLookColour, reticle_screen(frame, {a[0] + o[0], a[1] + o[1]}),
                           m, m, 0.0f);
        }
    }

    hud_draw_threat_ring(hud, ui, world, frame);

    hud_draw_corners(ui, frame, reticle_kind_sprite(kLockAreaSprite, c.lock_kind_b), a,
                     reticle_fixed(c.lock_box_b.half_width), reticle_fixed(c.lock_box_b.half_height),
                     kLockAreaMargin);
    // Lock box k and lock slot k belong together; the slot's side chooses the sprite.
    // hud_draw_lock_box skips boxes without a target.
    for (int k = 0; k < kHudLockBoxes; ++k)
        hud_draw_lock_box(ui, frame, g.lock_boxes[std::size_t(k)],
                          c.lock_slots[k].side == 0 ? kLockBoxSprite : kLockBoxSideSprite);
    hud_draw_lock_box(ui, frame, g.main_lock_box, kMainLockBoxSprite);
}

} // namespace hud
