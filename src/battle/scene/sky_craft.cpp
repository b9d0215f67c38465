/*
 * Moves the sky craft one tick at a time along its stage's Bezier route and steps its tilt,
 * propellers, light and screens. Init picks the route and places the craft at its start, so it
 * must run before the first tick. A tick first stores the old matrix, tilt and propeller angle, so
 * that a frame can be drawn between two ticks, then finds the new point and builds the matrix from
 * the travel since the last one. Entering certain segments sets the state that drives the tilt.
 */
#include "battle/scene/sky_craft.h"

#include <cmath>
#include <cstdio>

#include <SDL3/SDL_log.h>

#include "world/fixed/fixed_point.h"
#include "world/stage/stage_prop_tables.h"

namespace {

constexpr float kSkyTwoPi = 6.2831855f;
// Bezier parameter per tick: a segment takes about 667 ticks.
constexpr float kSkyStep = 0.0015f;
constexpr float kSkyPropellerStep = 0.015f;
constexpr float kSkyTiltStep = 0.001f;
constexpr float kSkyTiltUp = 0.5235988f;   // 30 degrees
constexpr float kSkyTiltHold = 0.2617994f; // 15 degrees
constexpr float kSkyLightStep = 0.025f;
// Scroll per step; two steps a tick make 0.0005, so the screens stay lit for about 2000 ticks,
// then dark for as long.
constexpr float kSkyScreenStep = 0.00025f;
constexpr int kSkyScreenStepsPerTick = 2;
constexpr std::int32_t kSkyScreenTextures = 5;

constexpr std::int32_t kSkyCruise = 0;
constexpr std::int32_t kSkyTiltingUp = 1;
constexpr std::int32_t kSkyTiltingDown = 2;
constexpr std::int32_t kSkyHoldingUp = 3;
constexpr std::int32_t kSkyHolding = 4;
constexpr std::int32_t kSkyOff = 5;

// The route the craft flies, or null (reported once) when the tables cannot give one.
const StagePropTables::Route* sky_route(SkyCraft& craft, const StagePropTables& tables)
{
    const char* wrong = nullptr;
    const StagePropTables::Route* route = nullptr;
    if (craft.route < 0 || std::size_t(craft.route) >= tables.routes.size()) {
        wrong = "is not in the stage tables";
    } else {
        route = &tables.routes[std::size_t(craft.route)];
        if (route->empty()) {
            wrong = "has no segments";
            route = nullptr;
        }
    }
    // The flag lives in the craft, so the report comes once until init resets it.
    if (wrong != nullptr && craft.route_warned == 0) {
        craft.route_warned = 1;
        SDL_Log("sky craft: route %d %s", craft.route, wrong);
    }
    return route;
}

void sky_control_point(const RouteSegment& segment, int i, float (&out)[3])
{
    for (int a = 0; a < 3; ++a)
        out[a] = fixed::to_float(segment.points[i][a]);
}

// The segment's Bezier point at the craft's t; segments past the route fly its last one.
void sky_route_point(const StagePropTables::Route& route, std::int32_t segment, float t, float (&out)[3])
{
    // Needs a route with segments, which sky_route ensures. With 4 segments, segment 9 gives index
    // 3 and -1 gives 0.
    const std::int32_t last = std::int32_t(route.size()) - 1;
    const RouteSegment& s = route[std::size_t(segment < last ? (segment < 0 ? 0 : segment) : last)];
    const float u = 1.0f - t;
    // The weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float b[4] = {u * u * u, 3.0f * t * u * u, 3.0f * t * t * u, t * t * t};
    float p[4][3];
    for (int i = 0; i < 4; ++i)
        sky_control_point(s, i, p[i]);
    for (int a = 0; a < 3; ++a)
        out[a] = b[0] * p[0][a] + b[1] * p[1][a] + b[2] * p[2][a] + b[3] * p[3][a];
}

// The state a segment's start sets, or the state as it was.
std::int32_t state_at_segment(std::int32_t segment, std::int32_t state)
{
    // Asked only when the segment changes, so a state the tilt step has ended is not set again
    // during the same segment.
    switch (segment) {
    case 3:
    case 38:
        return kSkyHolding;
    case 11:
    case 21:
        return kSkyTiltingUp;
    case 14:
    case 26:
        return kSkyTiltingDown;
    case 34:
    case 52:
        return kSkyHoldingUp;
    default:
        return state;
    }
}

void sky_tilt_step(SkyCraft& craft)
{
    // Segment 11 starts the rise, which reaches 30 degrees after about 524 ticks and leaves the
    // tilt there in cruise; segment 14 starts the fall, which ends at or just below 0.
    if (craft.state == kSkyTiltingUp) {
        craft.tilt += kSkyTiltStep;
        if (craft.tilt >= kSkyTiltUp)
            craft.state = kSkyCruise;
    } else if (craft.state == kSkyTiltingDown) {
        craft.tilt -= kSkyTiltStep;
    } else if (craft.state == kSkyHoldingUp && craft.tilt >= kSkyTiltHold) {
        craft.state = kSkyCruise;
    }
    if (craft.tilt <= 0.0f)
        craft.state = kSkyCruise;
}

// Axes along the level travel, -z forward; all zero when the craft did not move sideways.
void sky_transform_build(SkyCraft& craft)
{
    const float dx = craft.position[0] - craft.previous_position[0];
    const float dz = craft.position[2] - craft.previous_position[2];
    const float length = std::sqrt(dx * dx + dz * dz);
    Mat4& m = craft.current;
    m = {};
    // Travel towards +x gives m[2] = 1 and m[8] = -1, turning the model's -z to +x. The test keeps
    // a still craft from dividing by zero, as on the first tick, which evaluates the start point
    // again.
    if (length > 0.0f) {
        m[0] = -dz / length;
        m[2] = dx / length;
        m[5] = 1.0f;
        m[8] = -dx / length;
        m[10] = -dz / length;
    }
    m[12] = craft.position[0];
    m[13] = craft.position[1];
    m[14] = craft.position[2];
    m[15] = 1.0f;
}

void sky_screen_step(SkyCraft& craft)
{
    for (int i = 0; i < kSkyScreenStepsPerTick; ++i) {
        craft.screen_scroll += kSkyScreenStep;
        if (craft.screen_scroll > 1.0f) {
            // The texture moves on when the screens light up, so one is shown per lit period: 0,
            // dark, 1, dark, up to 4 and back to 0.
            craft.screen_on = craft.screen_on != 0 ? 0 : 1;
            if (craft.screen_on != 0)
                craft.screen_texture = (craft.screen_texture + 1) % kSkyScreenTextures;
            craft.screen_scroll -= 1.0f;
        }
    }
}

} // namespace

void sky_craft_init(SkyCraft& craft, const StagePropTables& tables, std::int32_t selector)
{
    craft = SkyCraft{};
    craft.light = 1.0f;
    craft.screen_on = 1;
    craft.refresh = 1;
    if (selector < 0 || selector >= StagePropTables::kSelectors) {
        craft.route = -1;
    } else {
        craft.route = tables.sky_route_index[selector];
        craft.segment_limit = tables.sky_route_last_segment[selector];
    }
    if (const StagePropTables::Route* route = sky_route(craft, tables)) {
        sky_control_point(route->front(), 0, craft.position);
        sky_control_point(route->front(), 0, craft.previous_position);
    }
}

void sky_craft_tick(SkyCraft& craft, const StagePropTables& tables)
{
    craft.previous = craft.current;
    craft.previous_tilt = craft.tilt;
    craft.previous_propeller = craft.propeller;
    if (craft.state == kSkyOff)
        return;

    for (int a = 0; a < 3; ++a)
        craft.previous_position[a] = craft.position[a];
    // A route the tables cannot give leaves the craft where it is.
    if (const StagePropTables::Route* route = sky_route(craft, tables))
        sky_route_point(*route, craft.segment, craft.t, craft.position);

    // The point above used t before this step, so a new segment is first flown at exactly t = 0.
    // The limit is the last segment flown: with 5, segment 5 is followed by 0.
    if (craft.t + kSkyStep <= 1.0f) {
        craft.t += kSkyStep;
    } else {
        craft.t = 0.0f;
        craft.segment += 1;
        if (craft.segment > craft.segment_limit)
            craft.segment = 0;
        else
            craft.state = state_at_segment(craft.segment, craft.state);
    }

    const float propeller = craft.propeller + kSkyPropellerStep;
    if (propeller > kSkyTwoPi) {
        craft.propeller = propeller - kSkyTwoPi;
        // The previous angle wraps too, so blending does not spin backwards: 6.28 steps on to
        // 0.0118, with -0.0032 before it.
        craft.previous_propeller -= kSkyTwoPi;
    } else {
        craft.propeller = propeller;
    }

    sky_tilt_step(craft);
    sky_transform_build(craft);

    craft.light = std::sin(craft.light_phase);
    craft.light_phase += kSkyLightStep;
    if (craft.light_phase > kSkyTwoPi)
        craft.light_phase -= kSkyTwoPi;
    craft.refresh = 1;
    sky_screen_step(craft);
}
