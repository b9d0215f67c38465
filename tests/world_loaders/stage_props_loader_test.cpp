/*
 * Loads stage props, routes, pickup weights and the day schedule from three tables and checks how
 * they are linked. Routes are declared by address, and the loader turns the addresses in
 * route-choice and sky-routes into indices of the route list. Pickup weights are stored by
 * tournament id, and pickup_weights_row_for_day picks such an id from the schedule. Positions,
 * heights and weights are 16.16, and angles become 32-bit fractions of a turn.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "world_loaders/core_pack_fixture.h"
#include "world_loaders/stage_props_loader.h"

namespace {

const char* const kStageProps = R"(
(prop-scores 1 2 3 4 5 6 7 8 9)
(stage-props (selector 0)
  (placements (prop (model 5) (pos 1.5 -0.5 2) (rot 3.14159274 0 -1.57079637) (cell 0 0 0x1) (gate 2))
              (prop (alt 9) (rot 1 0.5 0) (shape -1)))
  (types 2 0x3 (5))
  (shapes (shape (0 0 0 1 0 0 0 1 0))))
(stage-props (selector 8) (placements (prop (model 1))))
(route (address 0x100) (segment (0 0 0) (1 0 0) (2 0 0) (3 0 0)))
(route (address 0x200))
(route (address 0x100) (segment (9 9 9) (9 9 9) (9 9 9) (9 9 9)))
(route-counts 1 2 3 0 0 0 0 0)
(route-choice (row 0) (count 4) (ingress 1) (release-start 2) (release-end 3) (height 2.5) (route 0x100))
(route-choice (row 1) (route 0x999))
(route-choice (row 31) (count 99))
(sky-routes (sky (route 0x200) (count 3)))
)";

// Id 5000 is too large and id -1 is negative; neither may create a row. The name money is repeated
// on purpose of the weight check below.
const char* const kTournaments = R"(
(tournament (id 1) (pickup_weights (money 0.5) (money 0.25)))
(tournament (id 5000) (pickup_weights (money 1)))
(tournament (id -1))
)";

const char* const kDays = "(day (tournament 1 2 3 4)) (day (tournament 5 6 7 8))";

TEST(StagePropsLoader, ReadsPlacementsRoutesAndWeights)
{
    CorePackFixture core;
    std::string error;
    ASSERT_TRUE(core.write(
        {{"stage_props.sexp", kStageProps}, {"tournaments.sexp", kTournaments}, {"day_schedule.sexp", kDays}},
        error))
        << error;
    StagePropTables t;
    std::vector<std::string> warnings;
    ASSERT_TRUE(load_stage_props(t, core.pack, error, &warnings)) << error;

    EXPECT_EQ(t.prop_scores[8], 9);
    const SelectorProps& s = t.selectors[0];
    ASSERT_EQ(s.placements.size(), 2u);
    const PropPlacement& p = s.placements[0];
    EXPECT_EQ(p.model, 5);
    // Keys a placement leaves out get defaults: -1 for alt and gate, but 0 for shape.
    EXPECT_EQ(p.alternate_model, -1);
    EXPECT_EQ(p.position[0], 98304);
    EXPECT_EQ(p.position[1], -32768);
    EXPECT_EQ(p.position[2], 131072);
    // A full turn is 2^32. The radians are rounded to 16.16 first: 3.14159274 becomes 205887, and
    // 205887 x 683565276 / 65536 rounds to 2147479309, slightly under the half turn 0x80000000.
    EXPECT_EQ(p.rotation[0], 0x7FFFEF0Du);
    EXPECT_EQ(p.rotation[1], 0u);
    // Negative angles wrap around: -1.57079637 becomes -102944 in 16.16, slightly more than a
    // quarter turn back, so the result lies just below 0xC0000000.
    EXPECT_EQ(p.rotation[2], 0xBFFFF41Au);
    EXPECT_EQ(p.cell[2], 1);
    EXPECT_EQ(p.shape, 0);
    EXPECT_EQ(p.gate, 2);
    const PropPlacement& q = s.placements[1];
    EXPECT_EQ(q.alternate_model, 9);
    EXPECT_EQ(q.rotation[0], 0x28BE60DCu);
    EXPECT_EQ(q.rotation[1], 0x145F306Eu);
    EXPECT_EQ(q.shape, -1);
    EXPECT_EQ(q.gate, -1);
    // The list (5) isn't a number and is skipped.
    EXPECT_EQ(s.types, (std::vector<std::int32_t>{2, 3}));
    ASSERT_EQ(s.shapes.size(), 1u);
    // The indices are triangle, point and axis. Nine numbers fill one triangle, and the second,
    // which isn't given, reads zero.
    EXPECT_EQ(s.shapes[0].triangles[0][1][0], 65536);
    EXPECT_EQ(s.shapes[0].triangles[0][2][1], 65536);
    EXPECT_EQ(s.shapes[0].triangles[1][0][0], 0);

    // Each route form gets an entry in file order, including the one without segments and the one
    // that repeats an address.
    ASSERT_EQ(t.routes.size(), 3u);
    EXPECT_TRUE(t.routes[1].empty());
    EXPECT_EQ(t.routes[0][0].points[3][0], 3 * 65536);
    EXPECT_EQ(t.route_counts[2], 3);
    const RouteChoice& c = t.route_choices[0];
    EXPECT_EQ(c.route, 2); // the later route with the same address wins
    EXPECT_EQ(c.last_segment, 4);
    EXPECT_EQ(c.release_end, 3);
    EXPECT_EQ(c.height, 163840);
    EXPECT_EQ(t.route_choices[1].route, 0); // undeclared address
    // 0x200 belongs to the second route form, hence index 1.
    EXPECT_EQ(t.sky_route_index[0], 1);
    EXPECT_EQ(t.sky_route_last_segment[0], 3);
    EXPECT_EQ(t.sky_route_index[1], 0);

    // The tournament id is the row index, so id 1 needs two rows and row 0 stays zero.
    ASSERT_EQ(t.pickup_weights.size(), 2u);
    // Both weights are named money, yet they fill slots 0 and 1: the position decides, not the
    // name.
    EXPECT_EQ(t.pickup_weights[1][0], 32768);
    EXPECT_EQ(t.pickup_weights[1][1], 16384);
    EXPECT_EQ(t.pickup_weights[1][2], 0);
    EXPECT_EQ(t.pickup_weights[0][0], 0);
    // Id 5000 is reported; id -1 is dropped without a warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "load: tables/tournaments.sexp: tournament id 5000 is beyond the limit of 4095; its "
              "pickup weights are skipped");
    ASSERT_EQ(t.day_tournaments.size(), 2u);
    EXPECT_EQ(t.day_tournaments[1][3], 8);
}

TEST(StagePropsLoader, Failures)
{
    struct Case {
        std::map<std::string, std::string> files;
        std::string error_part;
    };
    // The second case has no props and a route without segments, and the third has a prop but no
    // route; either lack fails the load. The last case gets past an empty tournaments table and
    // stops at the missing schedule.
    const Case cases[] = {
        {{{"tournaments.sexp", ""}, {"day_schedule.sexp", ""}}, " (gs_extract --only stage-props)"},
        {{{"stage_props.sexp", "(route (address 1))"}, {"tournaments.sexp", ""}, {"day_schedule.sexp", ""}},
         "stage_props.sexp has no routes or props"},
        {{{"stage_props.sexp", "(stage-props (selector 0) (placements (prop)))"},
          {"tournaments.sexp", ""},
          {"day_schedule.sexp", ""}},
         "stage_props.sexp has no routes or props"},
        {{{"stage_props.sexp", kStageProps}, {"tournaments.sexp", ""}}, "day_schedule.sexp"},
    };
    for (const Case& c : cases) {
        CorePackFixture core;
        std::string error;
        ASSERT_TRUE(core.write(c.files, error)) << error;
        StagePropTables t;
        EXPECT_FALSE(load_stage_props(t, core.pack, error));
        EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
    }
}

TEST(StagePropsLoader, WeightsRowForDay)
{
    std::vector<std::array<std::int32_t, 4>> days(60);
    for (int d = 0; d < 60; ++d) {
        // Each entry is day x 10 + column, so a result shows which row and column were read.
        days[static_cast<std::size_t>(d)] = {d * 10, d * 10 + 1, d * 10 + 2, d * 10 + 3};
    }
    // 6 is returned for 6 and 7 without using the schedule, whose row for day 3 holds 30 to 33.
    EXPECT_EQ(pickup_weights_row_for_day(days, 7, 3), 6);
    EXPECT_EQ(pickup_weights_row_for_day(days, 6, 3), 6);
    // Day 65 wraps to 65 - 60 = 5, and 52 is column 2 of that row. With 1 below giving column 0,
    // this fits halving the second argument.
    EXPECT_EQ(pickup_weights_row_for_day(days, 4, 65), 52);
    EXPECT_EQ(pickup_weights_row_for_day(days, 1, 0), 0);
    // An empty schedule has no row to wrap into, so the result is again 6.
    EXPECT_EQ(pickup_weights_row_for_day({}, 0, 0), 6);
}

} // namespace
