#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "world/stage/route_choice.h"
#include "world/stage/route_segment.h"
#include "world/stage/selector_props.h"

// The props, flight routes and crate tables of the eight stage selectors (stage x 2 +
// night). Owned by the battle scene while a stage is loaded; the stage block points at it.
struct StagePropTables {
    static constexpr int kSelectors = 8;
    static constexpr int kPropTypes = 9;
    static constexpr int kRouteChoices = 31;
    static constexpr int kEndingFlights = 7;
    static constexpr int kEndingChoiceRow = 24;
    static constexpr int kCrateKinds = 10;

    using Route = std::vector<RouteSegment>;
    using Weights = std::array<std::int32_t, kCrateKinds>;
    using Point = std::array<float, 3>;

    std::int32_t prop_scores[kPropTypes] = {};
    std::int32_t asset_set_props[8] = {};
    std::int32_t asset_set_craft[2] = {};
    std::int32_t asset_set_sky[2] = {};
    SelectorProps selectors[kSelectors];
    std::vector<Route> routes;
    RouteChoice route_choices[kRouteChoices];
    std::int32_t route_counts[kSelectors] = {};
    std::int32_t ending_speeds[kEndingFlights] = {};
    std::int32_t sky_route_index[kSelectors] = {};
    std::int32_t sky_route_last_segment[kSelectors] = {};
    std::int32_t craft_body_models[2] = {};
    std::int32_t craft_wreck_models[2] = {};
    std::int32_t craft_rotor_models[2] = {};
    std::int32_t craft_hatch_a_models[2] = {};
    std::int32_t craft_hatch_b_models[2] = {};
    std::int32_t crate_models[20] = {};
    std::int32_t sky_screen_textures[6] = {};
    Point ambience_points[4] = {};
    Point moon_points[4] = {};
    std::int32_t moon_textures[30] = {};
    std::vector<Weights> pickup_weights;                      // by tournament id
    std::vector<std::array<std::int32_t, 4>> day_tournaments; // by day row, one per stage
};
