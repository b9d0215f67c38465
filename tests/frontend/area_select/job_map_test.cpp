/*
 * Drives the job map's walkers, its ranker icon and card, and the rules panel through the front
 * end on a small made-up stage, and checks walking and coordinate conversion against the answers
 * of a separate model. The walker tests mark who is present, call job_map_setup to load the routes
 * and place the walkers, and then step job_map_walkers_update. Setup and updates take their draws
 * through one random index held in the world. A test that predicts a drawn value therefore copies
 * that index first and repeats the draws in the same order.
 */
#include "frontend/area_select/job_map.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "area_select_model_run.h"
#include "frontend/area_select/area_select_draw.h"
#include "frontend/area_select/area_select_screen.h"
#include "frontend/front_end.h"
#include "support/fight_packs.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "ui/widgets/ui_pop_in.h"
#include "world/data/battle_data.h"
#include "world/fixed/rand_draws.h"
#include "world/world.h"

namespace {

// Routes of the test stage: kind 0 by the entry point, a two-segment kind-3 route that
// leads on to a kind-7 dead end.
constexpr const char* kJobMapRoutes =
    "(enpt"
    " (node (id 0) (kind 0) (segments 1) (points 0 2 -5 0 2 -10 0 2 -15 0 2 -20))"
    " (node (id 1) (kind 3) (segments 2) (links 2)"
    "  (points 40 0 40 50 0 40 60 0 50 60 0 60 60 0 70 55 0 80 50 0 90))"
    " (node (id 2) (kind 7) (segments 1) (points 50 0 90 45 0 90 40 0 95 40 0 100)))";

class JobMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        packs.entry_points = 1; // (0, 0, -5)
        // A route of n cubic segments holds 3n + 1 points, since neighbouring segments share an
        // end: 4 points for routes 0 and 2, 7 for route 1.
        packs.stage_entries = {{"nav/1687_b00_shinjuku.sexp", kJobMapRoutes}};
        ASSERT_TRUE(packs.write(error)) << error;
        auto data = std::make_shared<BattleData>();
        // 7919 is odd and 32768 a power of two, so neighbouring entries differ (13, 7932, 15851
        // and so on) and a draw too many or too few shows up in the results.
        for (int i = 0; i < kRandTableSize; ++i)
            data->rand_table.values[std::size_t(i)] = (i * 7919 + 13) % 32768;
        world->battle_data = data;
        world->story.lineup[0] = -1;
        for (BattleSlotEntry& e : world->rumble[0].roster)
            e.player = -2;
        // The front end and the Ui hold plain pointers to the world and the pack library, which
        // the fixture owns and keeps alive for the whole test.
        front_end.world = world.get();
        ui.packs = &packs.library;
        ui.cadence = 60;
        front_end.screen = AreaSelectScreen{};
        screen().slot = 0;
        screen().lineup = {-1, -1, -1, -1};
    }

    // std::get throws unless the front end holds an AreaSelectScreen, so SetUp has to assign one
    // before the first call.
    AreaSelectScreen& screen() { return std::get<AreaSelectScreen>(front_end.screen); }
    RumbleContext& context() { return world->rumble[0]; }

    // Entry 0 is the player's and is left alone. From entry 1 on, -1 marks an entrant who is there
    // and -2, set in SetUp, an empty place, so present(3, 1) leaves entry 2 free.
    void present(std::int32_t entrants, std::int32_t here)
    {
        context().entrants = entrants;
        for (std::int32_t i = 1; i <= here; ++i)
            context().roster[i].player = -1;
    }

    // The timer a walker draws: cadence x base + trunc(R / 65536 x cadence x spread).
    std::int32_t expected_timer(std::int32_t& index, std::int32_t base, float spread) const
    {
        // The draw moves index on, which keeps the caller's copy level with the world's own index.
        // With r = 32768, base 120 and spread 115 the result is 7200 + 3450 = 10650 ticks.
        const std::int32_t r = rand_table_scaled_rounded(world->battle_data->rand_table, index, 0x10000);
        return 60 * base + std::int32_t(float(r) / 65536.0f * 60.0f * spread);
    }

    qt_test::FightPacks packs;
    std::string error;
    std::unique_ptr<World> world = std::make_unique<World>();
    FrontEnd front_end;
    Ui ui;
};

TEST_F(JobMap, SetUpPutsEntrantsOnTheWalkedRoutes)
{
    present(3, 2);
    world->random = 100;
    std::int32_t index = world->random;
    job_map_setup(front_end, ui, screen());
    EXPECT_EQ(front_end.job_map.route_stage, 0);
    ASSERT_TRUE(front_end.job_map.stages_loaded);
    ASSERT_EQ(front_end.job_map.routes.nodes.size(), 3u);
    for (std::int32_t i = 1; i <= 2; ++i) {
        const MapWalker& w = screen().walkers[std::size_t(i)];
        // The value is not used, but the draw has to be taken: setup makes one draw scaled by the
        // three routes before each walker's timer draw, and without it every later expectation
        // would be one draw off.
        rand_table_scaled(world->battle_data->rand_table, index, 3);
        // Only route 1 is of a kind walkers start on: its first point.
        EXPECT_FLOAT_EQ(w.x, 40.0f) << i;
        EXPECT_FLOAT_EQ(w.z, 40.0f) << i;
        EXPECT_EQ(w.timer, expected_timer(index, 120, 115.0f)) << i;
        EXPECT_TRUE(w.placed);
        EXPECT_EQ(w.route, 1);
        EXPECT_EQ(w.segments, 2);
        // The speed is 10 units a second, divided by the cadence of 60 to give the step of one
        // update.
        EXPECT_FLOAT_EQ(w.speed, 10.0f / 60.0f);
        EXPECT_EQ(w.body_class, 7);
        EXPECT_EQ(w.leg_class, 8);
    }
    // Equal indices prove that setup took two draws for each walker and no others.
    EXPECT_EQ(world->random, index);
    EXPECT_FALSE(screen().walkers[0].placed); // the player has no walker
}

TEST_F(JobMap, AMissingRouteGraphIsReportedAndLeavesNoWalkers)
{
    present(3, 2);
    screen().slot = 1; // "stage_2" is not in the packs
    testing::internal::CaptureStderr();
    job_map_setup(front_end, ui, screen());
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("job map: "), std::string::npos) << printed;
    // -1 means that no stage's routes are held; after a good load the field has the slot's number,
    // 0 in the test above.
    EXPECT_EQ(front_end.job_map.route_stage, -1);
    EXPECT_FALSE(screen().walkers[1].placed);
    job_map_walkers_update(front_end, ui, screen()); // nothing to walk on
}

// The way in is route 0. A walker outside the entry point's reach falls back to route 1, the only
// one of a kind walkers start on. Height 0 already counts as outside, so the walker must be
// strictly above the point.
TEST_F(JobMap, PlacingJustAboveAnEntryPointTakesTheWayIn)
{
    job_map_setup(front_end, ui, screen());
    struct Case {
        float y;
        float x;
        std::int32_t route;
    };
    // The entry point is at (0, 0, -5): above it by less than 10.5 and within 5.97.
    const Case cases[] = {
        {1.0f, 0.0f, 0}, {10.4f, 5.9f, 0}, {0.0f, 0.0f, 1}, {10.6f, 0.0f, 1}, {1.0f, 6.0f, 1}};
    for (const Case& c : cases) {
        MapWalker w;
        w.x = c.x;
        w.y = c.y;
        // Sharing the entry point's z makes x alone the horizontal distance, so 5.9 is inside and
        // 6.0 outside.
        w.z = -5.0f;
        job_map_walker_place(front_end, 0, w, kWalkKinds);
        EXPECT_EQ(w.route, c.route) << c.x << ", " << c.y;
        EXPECT_TRUE(w.placed);
        EXPECT_EQ(w.segment, 0);
    }
}

// Both sides get the same routes and the same start, then are compared update by update: positions
// within 0.001, route and segment exactly. The steps add up, so an early difference would carry
// into the later updates.
TEST_F(JobMap, WalkersFollowTheBezierRoutesOfTheModel)
{
    present(2, 1);
    job_map_setup(front_end, ui, screen());
    MapWalker& w = screen().walkers[1];
    // Far more than the 750 updates made here, so the timer can't run out and add draws of its
    // own.
    w.timer = 100000;
    std::vector<std::string> lines;
    for (const RouteNode& node : front_end.job_map.routes.nodes) {
        std::ostringstream line;
        line << "node " << node.kind << ' ' << node.segments;
        for (const std::int32_t link : node.links)
            line << ' ' << link;
        line << " ;";
        for (const fixed::Vec3& p : node.points)
            line << ' ' << p.x << ' ' << p.y << ' ' << p.z;
        lines.push_back(line.str());
    }
    // At 10 / 60 units a step, 700 updates cover about 116 units. The control polygons of routes 1
    // and 2 add up to about 84, and a curve is no longer than its polygon, so the walker is sure
    // to reach the dead end.
    constexpr int kUpdates = 700;
    lines.push_back("walk 60 " + std::to_string(kUpdates) + " 40 0 40 1");
    const std::vector<std::string> model = frontend_test::area_select_model(lines);
    // Only the walk line is answered, with one line for each update; the node lines before it give
    // no output.
    ASSERT_EQ(model.size(), std::size_t(kUpdates));
    bool reached_dead_end = false;
    for (int u = 0; u < kUpdates; ++u) {
        job_map_walkers_update(front_end, ui, screen());
        std::istringstream in(model[std::size_t(u)]);
        float x = 0, y = 0, z = 0;
        int route = 0, segment = 0;
        in >> x >> y >> z >> route >> segment;
        ASSERT_NEAR(w.x, x, 1e-3) << "update " << u;
        ASSERT_NEAR(w.y, y, 1e-3) << "update " << u;
        ASSERT_NEAR(w.z, z, 1e-3) << "update " << u;
        ASSERT_EQ(w.route, route) << "update " << u;
        ASSERT_EQ(w.segment, segment) << "update " << u;
        // The flag is kept once set, so the check after the loop doesn't depend on the state at
        // the very last update.
        reached_dead_end = reached_dead_end || (w.route == 2 && w.progress >= 1.0f);
    }
    // The dead end keeps the walker at its last point without a draw.
    ASSERT_TRUE(reached_dead_end);
    const std::int32_t index = world->random;
    for (int u = 0; u < 50; ++u)
        job_map_walkers_update(front_end, ui, screen());
    EXPECT_EQ(world->random, index);
    EXPECT_EQ(w.route, 2);
    // It stays by its last target, near the route's end.
    EXPECT_NEAR(w.x, w.target_x, w.speed);
    // The walker halts within one step of its target, so the tolerance is its speed, about 0.17
    // units, and not zero.
    EXPECT_NEAR(w.z, w.target_z, w.speed);
    EXPECT_NEAR(w.z, 100.0f, 1.0f);
}

// Entry 1's timer has run out, yet it stays as long as it is the only one present. Once entry 2 is
// filled, the next update lets entry 1 go and starts the timer for its empty place.
TEST_F(JobMap, TheLastEntrantPresentNeverLeaves)
{
    present(3, 1);
    job_map_setup(front_end, ui, screen());
    screen().walkers[1].timer = 0;
    // Keeps entry 2's empty place from asking for a newcomer, which would take draws and could
    // fill it.
    screen().walkers[2].timer = 100000;
    for (int u = 0; u < 3; ++u)
        job_map_walkers_update(front_end, ui, screen());
    EXPECT_EQ(context().roster[1].player, -1);

    context().roster[2].player = -1;
    // Copied right before the update, because the first draw of that update is the one for the new
    // timer: 1200 ticks plus up to 1080.
    std::int32_t index = world->random;
    job_map_walkers_update(front_end, ui, screen());
    EXPECT_EQ(context().roster[1].player, -2);
    EXPECT_EQ(screen().walkers[1].timer, expected_timer(index, 20, 18.0f));
    EXPECT_EQ(context().roster[2].player, -1);
}

TEST_F(JobMap, AnEmptyPlaceIsOfferedANewcomerEveryUpdateUntilOneComes)
{
    present(2, 0);
    job_map_setup(front_end, ui, screen());
    // An expired timer on an empty place is what triggers the offer. It stays expired while nobody
    // comes, so the offer is repeated on the next update.
    screen().walkers[1].timer = 0;
    for (int u = 0; u < 3; ++u) {
        const std::int32_t index = world->random;
        job_map_walkers_update(front_end, ui, screen());
        EXPECT_EQ(context().roster[1].player, -2) << u;
        EXPECT_GT(world->random, index) << "a draw was tried on update " << u;
    }
    RumbleContext::Queue& q = context().queues[0];
    // With one ticket queued and ready, the same draw that came to nothing three times now brings
    // an entrant.
    q.tickets[0] = RumbleTicket{0, 1, 1, -1, -1};
    q.count = q.ready = q.drawable = 1;
    context().regular_quota = 5;
    job_map_walkers_update(front_end, ui, screen());
    EXPECT_EQ(context().roster[1].player, -1);
    const MapWalker& w = screen().walkers[1];
    // It comes in at the entry point and takes the way in.
    EXPECT_EQ(w.route, 0);
    EXPECT_TRUE(w.placed);
    // A newcomer gets the long timer of a present entrant, at least 60 x 120 = 7200 ticks, instead
    // of the short one of an empty place.
    EXPECT_GE(w.timer, 60 * 120);
}

TEST_F(JobMap, RankerSlotsHaveNoWalkers)
{
    present(3, 2);
    job_map_setup(front_end, ui, screen());
    // Walkers are set up before the ranker is put in the slot, so there is one that could move.
    // Route 1 sets out along x, and 20 updates would carry it up to 3.3 units.
    const float x = screen().walkers[1].x;
    screen().lineup[0] = front_end.schedule.area_ranker_tournaments[0];
    ASSERT_NE(tournament_group_match(front_end.schedule, 0, screen().lineup[0]), 0);
    for (int u = 0; u < 20; ++u)
        job_map_walkers_update(front_end, ui, screen());
    EXPECT_FLOAT_EQ(screen().walkers[1].x, x);
}

// Builds a float table of evenly spaced numbers: count 3, first 100 and step 1 give 100, 101, 102.
// A value then tells which index was read.
LayoutTable jm_numbers(const char* name, std::size_t count, double first, double step)
{
    LayoutTable table;
    table.name = name;
    table.layout = "float";
    for (std::size_t i = 0; i < count; ++i)
        table.values.push_back(first + step * double(i));
    table.count = std::int32_t(count);
    return table;
}

// Follows one ranker from the line-up through the opponent row to pilot, loadout and parts. Row 1
// is used throughout and row 0 is filler, so a lookup that wrongly lands on 0 gives other values.
TEST_F(JobMap, ARankerWaitsAtItsBlockedGateAndFillsThePanel)
{
    present(3, 2);
    job_map_setup(front_end, ui, screen());
    screen().lineup[0] = front_end.schedule.area_ranker_tournaments[0]; // opponent row 1
    screen().blocked_gate[0] = 2;
    RosterTables& roster = front_end.roster;
    roster.opponents.resize(2);
    roster.opponents[1] = BattleOpponentRow{1, 1, 4, 8, 0};
    roster.pilots.resize(2);
    roster.pilots[1].identity = 5;
    roster.pilots[1].gantrek_identity = 6;
    roster.pilots[1].team = 2;
    roster.pilots[1].destruction_base = 1000.0f;
    roster.loadouts.resize(2);
    roster.loadout_names = {"first", "Ranker"};
    RosterPartRow body;
    body.kind = 2;
    RosterPartRow leg;
    leg.kind = 3; // leg class 5
    roster.bodies = {body};
    roster.legs = {leg};
    // Icon 9 b + l is texture 500 + 9 b + l; gate g of area 0 at (100 + 2 g, 101 + 2 g).
    ui.layouts["job"] =
        LayoutFile{jm_numbers("job_map_icon_sprites", 72, 500, 1), jm_numbers("job_gate_points", 18, 100, 1)};
    // 600 lies above 571, the highest icon number: 72 icons from 500 on.
    ui_test::seed_texture_sizes(ui, 600, 16.0f, 16.0f);
    ui.draw_list.clear();
    job_map_fighters_draw(front_end, ui, screen(), -1);
    // Body class 2 and leg class 5 give texture 523. Gate 2 starts at index 4 of the points, hence
    // x 104 and y 105.
    const std::vector<ui_test::SeenSprite> ranker = ui_test::seen_sprites_of(ui, 500 + 9 * 2 + 5);
    ASSERT_EQ(ranker.size(), 1u);
    EXPECT_FLOAT_EQ(ranker[0].x, 104.0f);
    EXPECT_FLOAT_EQ(ranker[0].y, 105.0f);
    // The ranker is gold although the selection passed is -1; walkers are gold only when selected.
    EXPECT_EQ(ranker[0].color, 0xFFFFD300u);
    EXPECT_EQ(ui.draw_list.size(), 1u); // and no walkers

    const EntrantCard card = job_entrant_card(front_end, screen());
    EXPECT_EQ(card.identity, 5);
    EXPECT_EQ(card.gantrek_identity, 6);
    EXPECT_EQ(card.team, 2);
    EXPECT_EQ(card.name, "Ranker");
    const std::int32_t base = int_curve_value(RosterCurve{1000.0f, 0.0f, 0.0f, 0, 1, true}, 8);
    // The factor is 8 / 64 + 1 = 1.125, and the product is cut to a whole number, not rounded.
    EXPECT_EQ(card.value, std::int32_t((8.0f / 64.0f + 1.0f) * float(base)));

    // The same slot without its ranker shows the entrants walking.
    screen().lineup[0] = -1;
    // Drawing appends to the list, so the ranker's sprite has to be cleared out first.
    ui.draw_list.clear();
    job_map_fighters_draw(front_end, ui, screen(), 2);
    const std::vector<ui_test::SeenSprite> walkers = ui_test::seen_sprites_of(ui, 500 + 9 * 7 + 8);
    ASSERT_EQ(walkers.size(), 2u);
    // Entries 1 and 2 on layers 259 and 260; the selected one in gold with the pulse flag.
    EXPECT_EQ(walkers[0].blend, 259);
    EXPECT_EQ(walkers[1].blend, 260);
    EXPECT_EQ(walkers[0].color, 0xFF6DFFF1u);
    EXPECT_EQ(walkers[0].flags & (kSpritePulse | kSpritePulseHigh), 0u);
    EXPECT_EQ(walkers[1].color, 0xFFFFD300u);
    EXPECT_EQ(walkers[1].flags & (kSpritePulse | kSpritePulseHigh), kSpritePulseHigh);
}

// The rules panel shows the entry fee from x 60 and the money mark as its suffix, 2 pixels
// past the number's right end (62 minus the measured width, which is negative).
TEST_F(JobMap, TheEntryFeesMoneyMarkFollowsTheNumber)
{
    // Every glyph is equally wide, so the number's width is its digit count times 12. For 500 that
    // is 36, which puts the mark at 60 + 36 + 2 = 98.
    constexpr std::int32_t kAdvance = 12;
    LayoutTable fonts;
    fonts.name = kNumberFontTable;
    fonts.layout = "NumberFontEntry";
    for (std::int32_t k = 0; k < 5 * 16; ++k)
        fonts.font_rows.push_back(NumberFontEntry{1000 + k, kAdvance});
    ui.layouts[kNumberFontLayout] = LayoutFile{fonts};
    ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
    front_end.schedule.tournaments.resize(8);
    front_end.schedule.tournaments[7].rule = 0;
    front_end.schedule.rules.resize(1);
    front_end.schedule.rules[0].entry_fee = 500;
    // Tournament 7 points to rule 0, whose fee is the 500 the panel prints.
    screen().lineup[0] = 7;
    ui_timer_init(screen().panel_timer, 898, 5, 10);
    ui_timer_start(ui, screen().panel_timer, false, 0, 0, 1.0f, 1.0f);
    ui.tick += 100; // the panel is in
    ui.draw_list.clear();
    job_rules_panel_update(front_end, ui, screen());
    std::vector<ui_test::SeenSprite> mark;
    for (const ui_test::SeenSprite& seen : ui_test::seen_sprites_of(ui, 3754)) {
        if (seen.y == 353.0f)
            mark.push_back(seen); // not the money box's or the slot side's
    }
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_EQ(mark[0].x, float(62 + 3 * kAdvance)); // three digits from x 60
    EXPECT_EQ(mark[0].y, 353.0f);
}

TEST(JobMapNumbers, MapTransformsAndFixedPointMatchTheModel)
{
    const float points[][2] = {{0.0f, 0.0f}, {100.0f, -50.0f}, {-12.5f, 33.25f}};
    // Awkward inputs for a conversion to 1/65536 units: halves of either sign, values far below
    // one unit, a NaN, and magnitudes that overflow 32 bits once scaled.
    const float values[] = {0x1p-34f,
                            -0.5f / 65536.0f,
                            std::numeric_limits<float>::quiet_NaN(),
                            1e12f,
                            -1e12f,
                            1.5f / 65536.0f,
                            -2.5f / 65536.0f,
                            123.456f,
                            0x1p-33f};
    std::vector<std::string> lines;
    for (int area = 0; area < 3; ++area) {
        for (const auto& p : points)
            lines.push_back("map " + std::to_string(area) + " " + std::to_string(p[0]) + " " +
                            std::to_string(p[1]));
    }
    for (const float v : values) {
        char hex[16];
        // The bits are sent as hex because decimal text would lose them: std::to_string keeps six
        // decimals and would turn 2^-34 into 0.
        std::snprintf(hex, sizeof hex, "%08x", std::bit_cast<std::uint32_t>(v));
        lines.push_back(std::string("fixed ") + hex);
    }
    const std::vector<std::string> model = frontend_test::area_select_model(lines);
    ASSERT_EQ(model.size(), lines.size());
    // Answers come back in the order the lines were pushed, nine map points and then nine fixed
    // values, so k has to run on across both loops.
    std::size_t k = 0;
    for (int area = 0; area < 3; ++area) {
        for (const auto& p : points) {
            std::istringstream in(model[k++]);
            float x = 0, y = 0;
            in >> x >> y;
            const MapPoint at = job_map_screen_point(area, p[0], p[1]);
            EXPECT_NEAR(at.x, x, 1e-3) << "area " << area;
            EXPECT_NEAR(at.y, y, 1e-3) << "area " << area;
        }
    }
    for (const float v : values)
        EXPECT_EQ(std::to_string(job_map_fixed(v)), model[k++]) << v;
}

// An area outside 0 to 2, negative ones included, has no gates and gives 0.
TEST(JobMapNumbers, GateCounts)
{
    EXPECT_EQ(area_gate_count(0), 3);
    EXPECT_EQ(area_gate_count(1), 2);
    EXPECT_EQ(area_gate_count(2), 2);
    EXPECT_EQ(area_gate_count(3), 0);
    EXPECT_EQ(area_gate_count(-1), 0);
}

} // namespace
