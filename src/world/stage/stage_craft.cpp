/*
 * Runs a supply craft along a Bezier route, opens its hatch over the release segments, and lets
 * three crates fall, wait and vanish. stage_craft_start draws the route and the crate kinds; each
 * stage_craft_tick then moves the craft by its phase, derives velocity, rebuilds the orientation
 * and updates the crates, in that order because each part uses the one before. Once the craft is
 * gone and all crates are back aboard, the tick starts a new flight, unless no_crates is set.
 * Shooting down, holding and resuming change the state between ticks.
 */
#include "world/stage/stage_craft.h"

#include <cstring>

#include "world/collision/collision_body.h"
#include "world/collision/collision_queries.h"
#include "world/fixed/int_ops.h"
#include "world/fixed/rand_draws.h"
#include "world/stage/craft_contact.h"
#include "world/stage/stage_event.h"
#include "world/stage/stage_events.h"
#include "world/stage/stage_prop_tables.h"

namespace {

using fixed::round16;
using fixed::round16_sat;
using fixed::Vec3;

constexpr std::int32_t kStateOff = 0;
constexpr std::int32_t kStateFlying = 1;
constexpr std::int32_t kStateArrived = 2;
constexpr std::int32_t kStateDropping = 3;
constexpr std::int32_t kStateShotDown = 4;
constexpr std::int32_t kStateGone = 6;
constexpr std::int32_t kStateHeld = 7;
constexpr std::int32_t kStateStarting = 8;

// phase picks the movement routine in the tick, while state is what hold, resume and restart look
// at; the two numberings don't match.
constexpr std::uint8_t kPhaseFlying = 0;
constexpr std::uint8_t kPhaseCircling = 1;
constexpr std::uint8_t kPhaseDropping = 2;
constexpr std::uint8_t kPhaseWreck = 3;
constexpr std::uint8_t kPhaseGone = 4;

constexpr std::int32_t kHatchShut = 0;
constexpr std::int32_t kHatchOpening = 1;
constexpr std::int32_t kHatchOpen = 2;
constexpr std::int32_t kHatchClosing = 3;

constexpr std::int32_t kCrateAboard = 0;
constexpr std::int32_t kCrateFalling = 1;
constexpr std::int32_t kCrateGround = 2;
constexpr std::int32_t kCrateExpiring = 3;

constexpr std::uint8_t kEventFlying = 4;
constexpr std::uint8_t kEventArrived = 5;
constexpr std::uint8_t kEventWreck = 6;
constexpr std::int32_t kEngineBank = 1;
constexpr std::int32_t kEngineCue = 47;
constexpr std::int32_t kEffectCraftBlast = 63;
constexpr std::int32_t kEffectCrateVanish = 64;

constexpr std::int32_t kNormalSpeed = 983; // 0.015
constexpr std::int32_t kAngleStep = 983;
constexpr std::int32_t kTwoPi = 411775;
constexpr std::int32_t kHatchLimit = 52429;
constexpr std::int32_t kHatchOpenAngle = 51472; // pi / 4
constexpr std::int32_t kCrateStartHeight = 1000 * fixed::kOne;
constexpr std::int32_t kCrateDelay = 100;
constexpr std::int32_t kCrateFall = 16384;
constexpr std::int32_t kCrateHang = 32768;    // 0.5 along r1
constexpr std::int32_t kCrateBehind = 176947; // 2.7 along r2
constexpr std::int32_t kSpinFast = 24570;
constexpr std::int32_t kSpinFastLife = 120;
constexpr std::int64_t kSpinScale = 117964800; // 1800.0
constexpr std::int32_t kSpinGain = 1638;
constexpr std::int32_t kSpinWrapAt = 205888;
constexpr std::int32_t kPi = 205887;
constexpr std::int32_t kBodyOffset = 2 * fixed::kOne;
constexpr std::int32_t kWreckRadius = 3 * fixed::kOne;
constexpr std::int32_t kWreckCountdown = 1001;
constexpr std::int32_t kWreckDrift = 39322; // 0.6
constexpr std::int32_t kWreckSink = -9830;  // -0.15
constexpr std::int32_t kMoneyKinds = 4;

std::int32_t rs(std::int64_t a, std::int64_t b)
{
    return round16_sat(a * b);
}

void event_at(StageState& stage, std::uint8_t kind, const std::int32_t (&p)[3], std::int32_t a,
              std::int32_t b)
{
    stage_event_add(stage, kind, p[0], p[1], p[2], a, b, 0);
}

// Null when there are no tables or the route number is out of range. A route that exists may still
// be empty, so callers check that too.
const StagePropTables::Route* craft_route(const StageState& stage)
{
    if (stage.tables == nullptr || stage.craft.route < 0 ||
        static_cast<std::size_t>(stage.craft.route) >= stage.tables->routes.size()) {
        return nullptr;
    }
    return &stage.tables->routes[static_cast<std::size_t>(stage.craft.route)];
}

const RouteChoice& choice_row(const StagePropTables& tables, std::int64_t row, std::int32_t fallback)
{
    if (row < 0 || row >= StagePropTables::kRouteChoices) {
        row = fallback;
    }
    return tables.route_choices[row];
}

// Craft reset and the route's start; the crates and their kinds are not touched.
void craft_reset(StageState& stage, const RouteChoice& choice)
{
    SupplyCraft& craft = stage.craft;
    // Zeroing also sets the phase to flying, segment and t to the route's start, and the hatch to
    // shut. crates_aboard becomes 0, so callers set it afterwards.
    std::memset(&craft, 0, sizeof craft);
    craft.targetable = 1;
    craft.route = choice.route;
    craft.last_segment = choice.last_segment;
    craft.ingress = choice.ingress;
    craft.release_start = choice.release_start;
    craft.release_end = choice.release_end;
    craft.height = choice.height;
    std::int32_t start[3] = {0, 0, 0};
    // craft.route must be set before this, since craft_route reads it. Without a usable route the
    // craft starts at the origin.
    if (const StagePropTables::Route* route = craft_route(stage); route != nullptr && !route->empty()) {
        std::memcpy(start, (*route)[0].points[0], sizeof start);
    }
    for (int k = 0; k < 3; ++k) {
        craft.position[k] = start[k];
        craft.previous_position[k] = start[k];
        craft.body_centre[k] = start[k];
        craft.previous_body_centre[k] = start[k];
    }
    craft.state = kStateStarting;
    craft.speed = kNormalSpeed;
    for (int k = 0; k < 3; ++k) {
        craft.rotation[k][k] = fixed::kOne;
    }
}

// Picks the first kind whose running weight total reaches the draw. With weights of 32768, 16384
// and 16384, a draw of 40000 passes over 32768 and stops at 49152, giving kind 1. If the total
// never reaches the draw, the previous kind stands.
std::int32_t draw_kind(const StagePropTables::Weights& w, const RandTable& table, std::int32_t& random,
                       std::int32_t previous)
{
    const std::int32_t m = rand_table_scaled_rounded(table, random, fixed::kOne);
    std::int32_t sum = 0;
    for (int j = 0; j < StagePropTables::kCrateKinds; ++j) {
        sum = fixed::wrap_add(sum, w[static_cast<std::size_t>(j)]);
        if (sum >= m) {
            return j;
        }
    }
    return previous;
}

void draw_crate_kinds(StageState& stage, const RandTable& table, std::int32_t& random)
{
    const auto& rows = stage.tables->pickup_weights;
    if (rows.empty()) {
        return; // no weights: the kinds stay as they are and nothing is drawn
    }
    const std::size_t row = static_cast<std::uint32_t>(stage.weights_row) % rows.size();
    const StagePropTables::Weights& w = rows[row];
    for (SupplyCrate& crate : stage.crates) {
        crate.kind = draw_kind(w, table, random, crate.kind);
        // redraw starts at 1 because the draw above counts towards the cap. At the cap a money
        // kind may remain, so the loop always ends.
        for (int redraw = 1;
             stage.no_money_crates != 0 && crate.kind < kMoneyKinds && redraw < kCrateRedrawCap; ++redraw) {
            crate.kind = draw_kind(w, table, random, crate.kind);
        }
    }
}

// The point is taken before t moves on, so the first step after a reset lands on the route's
// start. segment may end up past last_segment, which the calling phase handles.
void advance_craft(StageState& stage)
{
    SupplyCraft& craft = stage.craft;
    const Vec3 p = route_bezier_point(stage);
    for (int k = 0; k < 3; ++k) {
        craft.previous_position[k] = craft.position[k];
    }
    craft.position[0] = p.x;
    craft.position[1] = p.y;
    craft.position[2] = p.z;
    craft.t = fixed::wrap_add(craft.t, craft.speed);
    // The remainder is carried over: at 983 a step t reaches 65861 on step 67, and the next
    // segment starts at 325.
    if (craft.t > fixed::kOne) {
        craft.t -= fixed::kOne;
        craft.segment = fixed::wrap_add(craft.segment, 1);
    }
}

void phase_flying(StageState& stage)
{
    SupplyCraft& craft = stage.craft;
    advance_craft(stage);
    // Past the last segment the craft is put back at the route's start. previous_position is set
    // too, or the tick would turn the jump into a velocity.
    if (craft.segment > craft.last_segment) {
        craft.segment = 0;
        craft.state = kStateGone;
        craft.phase = kPhaseGone;
        std::int32_t start[3] = {0, 0, 0};
        if (const StagePropTables::Route* route = craft_route(stage); route != nullptr && !route->empty()) {
            std::memcpy(start, (*route)[0].points[0], sizeof start);
        }
        for (int k = 0; k < 3; ++k) {
            craft.position[k] = start[k];
            craft.previous_position[k] = start[k];
        }
    } else if (craft.segment == craft.ingress) {
        craft.state = kStateArrived;
        craft.phase = kPhaseCircling;
        event_at(stage, kEventArrived, craft.position, 0, 0);
    }
    craft.flight_angle = fixed::wrap_add(craft.flight_angle, kAngleStep);
    if (craft.flight_angle > kTwoPi) {
        craft.flight_angle -= kTwoPi;
    }
}

// Entering release_start opens the hatch, and release_end or later returns the craft to plain
// flight. Past the last segment it goes round again instead of leaving.
void phase_circling(StageState& stage)
{
    SupplyCraft& craft = stage.craft;
    advance_craft(stage);
    if (craft.segment > craft.last_segment) {
        craft.segment = 0;
    } else if (craft.segment == craft.release_start) {
        craft.state = kStateDropping;
        craft.hatch_state = kHatchOpening;
        craft.phase = kPhaseDropping;
    } else if (craft.segment >= craft.release_end) {
        craft.state = kStateFlying;
        craft.phase = kPhaseFlying;
        event_at(stage, kEventFlying, craft.position, 0, 0);
    }
}

// The craft keeps moving along its route while the hatch opens, releases crates and shuts. state
// stays at dropping after the hatch is shut; phase_circling changes it later.
void phase_dropping(StageState& stage)
{
    SupplyCraft& craft = stage.craft;
    advance_craft(stage);
    if (craft.segment > craft.last_segment) {
        craft.segment = 0;
    }
    switch (craft.hatch_state) {
    case kHatchOpening:
        craft.hatch_angle = fixed::wrap_add(craft.hatch_angle, kAngleStep);
        // Opening takes 54 steps: 54 * 983 = 53082 is the first angle above 52429, and it is then
        // set to exactly 51472.
        if (craft.hatch_angle > kHatchLimit) {
            craft.hatch_angle = kHatchOpenAngle;
            craft.hatch_state = kHatchOpen;
        }
        break;
    case kHatchOpen: {
        const std::int32_t n = craft.crates_aboard < 3 ? craft.crates_aboard : 3;
        if (n < 1) {
            craft.hatch_state = kHatchClosing;
            break;
        }
        for (std::int32_t k = 0; k < n; ++k) {
            SupplyCrate& crate = stage.crates[k];
            // A waiting crate also holds back those behind it. With delays of 0, 100 and 100, the
            // crates are let go on open steps 1, 101 and 201.
            if (crate.release_delay > 0) {
                crate.release_delay -= 1;
                break;
            }
            if (crate.state == kCrateAboard) {
                crate.state = kCrateFalling;
            }
        }
        bool all_out = true;
        for (std::int32_t k = 0; k < n; ++k) {
            all_out = all_out && stage.crates[k].state != kCrateAboard;
        }
        if (all_out) {
            craft.hatch_state = kHatchClosing;
        }
        break;
    }
    case kHatchClosing: {
        const std::int32_t angle = fixed::wrap_sub(craft.hatch_angle, kAngleStep);
        // An angle slightly below 0 is kept for a step: from 51472 the 53rd step gives -627, and
        // the 54th shuts the hatch.
        if (angle < -kAngleStep) {
            craft.hatch_angle = 0;
            craft.hatch_state = kHatchShut;
            craft.phase = kPhaseCircling;
        } else {
            craft.hatch_angle = angle;
        }
        break;
    }
    default:
        break;
    }
}

// The wreck moves in a straight line, because the tick derives the same velocity again from the
// two positions. Contact with a face or floor ends it, or else the countdown; without a loaded
// grid only the countdown can.
void phase_wreck(StageState& stage, const BattleCollisionGrid* grid)
{
    SupplyCraft& craft = stage.craft;
    for (int k = 0; k < 3; ++k) {
        craft.previous_position[k] = craft.position[k];
        craft.position[k] = fixed::wrap_add(craft.position[k], craft.velocity[k]);
    }
    event_at(stage, kEventWreck, craft.position, 0, 0);
    craft.wreck_countdown -= 1;
    bool landed = false;
    if (grid != nullptr && grid->loaded != 0) {
        CollisionBody body;
        body.position = {craft.position[0], craft.position[1], craft.position[2]};
        body.previous_position = {craft.previous_position[0], craft.previous_position[1],
                                  craft.previous_position[2]};
        body.velocity = {craft.velocity[0], craft.velocity[1], craft.velocity[2]};
        body.radius = kWreckRadius;
        body.restitution = 0;
        // Only the contact flags are used; the body is a local, so a push out of the ground
        // doesn't reach the craft.
        landed = (collision_collide_body(*grid, body) & (kCollisionFace | kCollisionFloor)) != 0;
    }
    if (landed || craft.wreck_countdown < 0) {
        event_at(stage, kEventSoundStop, craft.position, kEngineBank, kEngineCue);
        event_at(stage, kEventEffect, craft.position, kEffectCraftBlast, 0);
        craft.phase = kPhaseGone;
        craft.state = kStateGone;
    }
}

// Builds a level frame from the horizontal velocity: r2 points backwards, r1 up and r0 sideways.
// With a velocity along +z, r2 is (0, 0, -1) and r0 is (-1, 0, 0), so up comes out positive.
// Climbing or sinking doesn't tilt the craft.
void orient(SupplyCraft& craft)
{
    const Vec3 f = fixed::normalise32(craft.velocity[0], 0, fixed::wrap_sub(0, craft.velocity[2]));
    const std::int32_t r2[3] = {-f.x, 0, f.z};
    const Vec3 r0 = fixed::normalise32(f.z, 0, f.x);
    // r2 x r0 with r2 and r0 both horizontal points straight up.
    const std::int64_t up = std::int64_t{r2[2]} * r0.x - std::int64_t{r2[0]} * r0.z;
    const Vec3 r1 = fixed::normalise(0, up, 0);
    const std::int32_t rows[3][3] = {{r0.x, r0.y, r0.z}, {r1.x, r1.y, r1.z}, {r2[0], r2[1], r2[2]}};
    std::memcpy(craft.rotation, rows, sizeof rows);
    for (int k = 0; k < 3; ++k) {
        craft.previous_body_centre[k] = craft.body_centre[k];
        craft.frame_position[k] = craft.position[k];
        craft.body_centre[k] = fixed::wrap_add(craft.position[k], rs(r2[k], kBodyOffset));
    }
}

// Spins faster as life runs out: the speed is 1638 * 1800 / life, so 1638 at a life of 1800 and
// 3276 at 900. From 120 down it is fixed at 24570, the formula's value at 120, which also avoids
// dividing by 0.
void spin(SupplyCrate& crate)
{
    std::int32_t speed = kSpinFast;
    if (crate.life > kSpinFastLife) {
        const std::int64_t q = (kSpinScale + crate.life / 2) / crate.life;
        speed = static_cast<std::int32_t>(round16(q * kSpinGain));
    }
    crate.spin = fixed::wrap_add(crate.spin, speed);
    if (crate.spin >= kSpinWrapAt) {
        crate.spin -= kPi;
    }
}

void crates_tick(StageState& stage)
{
    SupplyCraft& craft = stage.craft;
    for (SupplyCrate& crate : stage.crates) {
        switch (crate.state) {
        case kCrateAboard:
        case kCrateGone:
            for (int k = 0; k < 3; ++k) {
                // These crates ride with the craft, 0.5 up and 2.7 behind, so a released crate
                // falls from its last carried position. orient must have filled frame_position and
                // rotation first.
                crate.position[k] = fixed::wrap_add(
                    craft.frame_position[k], round16_sat(std::int64_t{craft.rotation[1][k]} * kCrateHang +
                                                         std::int64_t{craft.rotation[2][k]} * kCrateBehind));
            }
            break;
        case kCrateFalling: {
            crate.position[1] = fixed::wrap_sub(crate.position[1], kCrateFall);
            // Crates rest 1.0 above the landing height. From 10.0 over that level, 40 steps of
            // 0.25 reach it and step 41 lands the crate, since equality doesn't count.
            const std::int32_t ground = fixed::wrap_add(craft.height, fixed::kOne);
            if (crate.position[1] < ground) {
                crate.position[1] = ground;
                crate.state = kCrateGround;
            }
            spin(crate);
            break;
        }
        case kCrateGround:
            // Holding the craft stops the life of crates on the ground, though falling and
            // spinning go on.
            if (craft.state != kStateHeld) {
                crate.life -= 1;
                if (crate.life < 0) {
                    crate.state = kCrateExpiring;
                }
            }
            spin(crate);
            break;
        case kCrateExpiring:
            // The effect is sent before the crate turns gone, because from the next update its
            // position follows the craft again.
            event_at(stage, kEventEffect, crate.position, kEffectCrateVanish, 0);
            crate.state = kCrateGone;
            break;
        default:
            break;
        }
    }
}

} // namespace

// Weights the four control points by the cubic Bernstein terms. At t = 32768 (0.5) b is 8192,
// 24576, 24576 and 8192, which add up to 65536. With no usable route the craft's own position is
// returned, so it stays put.
fixed::Vec3 route_bezier_point(const StageState& stage)
{
    const SupplyCraft& craft = stage.craft;
    const StagePropTables::Route* route = craft_route(stage);
    if (route == nullptr || route->empty()) {
        return {craft.position[0], craft.position[1], craft.position[2]};
    }
    const std::int32_t count = static_cast<std::int32_t>(route->size());
    std::int32_t segment = craft.segment < count - 1 ? craft.segment : count - 1;
    if (segment < 0) {
        segment = 0;
    }
    const RouteSegment& s = (*route)[static_cast<std::size_t>(segment)];
    const std::int64_t t = craft.t;
    const std::int64_t u = fixed::wrap_sub(fixed::kOne, craft.t);
    const std::int64_t t3 = t * 3;
    const std::int32_t b[4] = {rs(rs(u, u), u), rs(rs(t3, u), u), rs(rs(t3, t), u), rs(rs(t, t), t)};
    std::int32_t out[3];
    for (int k = 0; k < 3; ++k) {
        std::int32_t sum = 0;
        for (int i = 0; i < 4; ++i) {
            sum = fixed::wrap_add(sum, rs(b[i], s.points[i][k]));
        }
        out[k] = sum;
    }
    return {out[0], out[1], out[2]};
}

// Does nothing and draws nothing when the tables are missing or the selector is out of range. The
// route is drawn before the crate kinds from the same random state, so changing the order changes
// the results.
void stage_craft_start(StageState& stage, const RandTable& table, std::int32_t& random)
{
    if (stage.tables == nullptr || stage.selector < 0 || stage.selector >= StagePropTables::kSelectors) {
        return;
    }
    const StagePropTables& tables = *stage.tables;
    const std::int32_t choice = rand_table_scaled(table, random, tables.route_counts[stage.selector]);
    // A selector's choices lie 8 rows apart: selector 2 with choice 3 reads row 26.
    craft_reset(stage,
                choice_row(tables, std::int64_t{stage.selector} + std::int64_t{choice} * 8, stage.selector));

    for (int i = 0; i < 3; ++i) {
        SupplyCrate& crate = stage.crates[i];
        std::memset(&crate, 0, sizeof crate);
        crate.position[1] = kCrateStartHeight;
        crate.release_delay = i == 0 ? 0 : kCrateDelay;
        crate.life = kCrateLife;
        crate.intact = 1;
    }
    // This has to follow craft_reset, which zeroes the count.
    stage.craft.crates_aboard = 3;
    draw_crate_kinds(stage, table, random);
}

void stage_craft_tick(StageState& stage, const RandTable& table, std::int32_t& random,
                      const BattleCollisionGrid* grid)
{
    SupplyCraft& craft = stage.craft;
    if (stage.no_craft != 0 || craft.state == kStateOff) {
        return;
    }
    bool move = true;
    if (craft.state == kStateStarting) {
        event_at(stage, kEventFlying, craft.position, 0, 0);
        craft.state = kStateFlying;
    } else if (craft.state == kStateHeld) {
        move = false;
    }
    if (move && craft.phase <= kPhaseGone) {
        switch (craft.phase) {
        case kPhaseFlying:
            phase_flying(stage);
            break;
        case kPhaseCircling:
            phase_circling(stage);
            break;
        case kPhaseDropping:
            phase_dropping(stage);
            break;
        case kPhaseWreck:
            phase_wreck(stage, grid);
            break;
        default:
            // With the craft gone, finished crates return aboard, which the restart test below
            // waits for. Crates still falling or on the ground delay the new flight.
            for (SupplyCrate& crate : stage.crates) {
                if (crate.state == kCrateGone) {
                    crate.state = kCrateAboard;
                }
            }
            break;
        }
        for (int k = 0; k < 3; ++k) {
            craft.velocity[k] = fixed::wrap_sub(craft.position[k], craft.previous_position[k]);
        }
    }
    orient(craft);
    if (stage.no_crates != 0) {
        return;
    }
    crates_tick(stage);
    if (craft.state == kStateGone && stage.crates[0].state == kCrateAboard &&
        stage.crates[1].state == kCrateAboard && stage.crates[2].state == kCrateAboard) {
        stage_craft_start(stage, table, random);
    }
}

// A craft that is off or already shot down is refused. Horizontal velocity is cut to 0.6 of itself
// and the vertical set to -0.15 a step. Shooting down a held craft overwrites the hold, so a later
// resume returns false.
bool stage_craft_shot_down(StageState& stage)
{
    SupplyCraft& craft = stage.craft;
    if (craft.state == kStateOff || craft.state == kStateShotDown) {
        return false;
    }
    event_at(stage, kEventEffect, craft.position, kEffectCraftBlast, 0);
    craft.velocity[0] = static_cast<std::int32_t>(round16(std::int64_t{craft.velocity[0]} * kWreckDrift));
    craft.velocity[2] = static_cast<std::int32_t>(round16(std::int64_t{craft.velocity[2]} * kWreckDrift));
    craft.velocity[1] = kWreckSink;
    craft.phase = kPhaseWreck;
    craft.state = kStateShotDown;
    craft.wreck_countdown = kWreckCountdown;
    return true;
}

// A second hold is refused, since it would save kStateHeld as the state to return to and resume
// could no longer leave it.
bool stage_craft_hold(StageState& stage)
{
    SupplyCraft& craft = stage.craft;
    if (craft.state == kStateHeld) {
        return false;
    }
    craft.held_state = craft.state;
    craft.state = kStateHeld;
    return true;
}

// Sends the flight or arrival event again for the restored state; other states come back without
// one.
bool stage_craft_resume(StageState& stage)
{
    SupplyCraft& craft = stage.craft;
    if (craft.state != kStateHeld) {
        return false;
    }
    craft.state = craft.held_state;
    if (craft.state == kStateFlying) {
        event_at(stage, kEventFlying, craft.position, 0, 0);
    } else if (craft.state == kStateArrived || craft.state == kStateDropping) {
        event_at(stage, kEventArrived, craft.position, 0, 0);
    }
    return true;
}

// A flight number above the last falls back to 0. The crates themselves aren't reset, only counted
// as aboard. The result is the landing height, or 0 without tables.
std::int32_t stage_craft_start_ending(StageState& stage, std::uint32_t flight)
{
    if (flight > StagePropTables::kEndingFlights - 1) {
        flight = 0;
    }
    if (stage.tables == nullptr) {
        return 0;
    }
    const RouteChoice& choice = stage.tables->route_choices[StagePropTables::kEndingChoiceRow + flight];
    craft_reset(stage, choice);
    // This replaces the normal speed that craft_reset has just written.
    stage.craft.speed = stage.tables->ending_speeds[flight] / 2;
    stage.craft.crates_aboard = 3;
    return choice.height;
}

// Only the state changes, which is enough for the tick to return at once.
void stage_craft_off(StageState& stage)
{
    stage.craft.state = kStateOff;
}
