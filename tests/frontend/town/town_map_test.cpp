/*
 * Tests the town map's paid turns, its starting spot and exits, the flight and grabbing of the
 * marker, and what is drawn. The turning and marker formulas are checked against a separate Python
 * model: a test writes one text line per case, runs the model once and compares its answers in
 * order. The rest drives the screen through TownRig, which enters the map in its constructor, runs
 * the fade-in with to_active and then plays one update per step. Money and the turn counter live
 * in the world's story, the marker's state in the screen.
 */
#include "frontend/town/town_map_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "pc/pads/pad_state.h"
#include "support/test_support.h"
#include "tables/story_operations.h"
#include "ui/layouts/layout_file.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

// The marker's sprite number; the drawn key is expected at 0x10000 plus this.
constexpr std::int32_t kTownMapTestMarker = 2669;

// The model's output lines for the input lines.
std::vector<std::string> town_model_lines(const std::vector<std::string>& input_lines)
{
    const std::string input = qt_test::process_temp_file("town_map_model_in.txt");
    {
        // The block closes the file before the model is started, so the model finds the input
        // complete.
        std::ofstream out(input);
        for (const std::string& line : input_lines)
            out << line << '\n';
    }
    // The interpreter and the model's path come from macros the build has to define, and the shell
    // feeds the input file to the model.
    const std::string command = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_TOWN_MAP_MODEL + " < " + input;
    std::vector<std::string> out;
    // If the process cannot be started the result is empty, and the callers fail on their line
    // counts instead of comparing nothing.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    // An answer has to fit 511 characters, as fgets would otherwise return it in two pieces and
    // shift the answers after it. The newline stays on, which the stream parsing in the tests
    // skips.
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
        out.emplace_back(line);
    pclose(pipe);
    return out;
}

// Wider than the pad's 16-bit axes; TownRig narrows the values when it hands them over.
struct StickStep {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The stick going round from angle a0 by step radians for n updates.
std::vector<StickStep> town_circle(double a0, double step, int n)
{
    std::vector<StickStep> out;
    for (int i = 0; i < n; ++i) {
        // The radius of 30000 keeps both axes inside the 16-bit range. A positive step turns
        // anticlockwise with y pointing up.
        const double a = a0 + step * i;
        out.push_back({std::int32_t(std::lround(30000.0 * std::cos(a))),
                       std::int32_t(std::lround(30000.0 * std::sin(a)))});
    }
    return out;
}

// Spots 0..7 each with sprites 0 and 1 side by side and a pop-up, on 16 x 16 textures.
LayoutFile town_layout()
{
    LayoutFile layout;
    LayoutTable sprites;
    sprites.name = "town_map_spot_sprites";
    for (int s = 0; s < 8; ++s) {
        const double x = 40.0 * s;
        const double y = 20.0 + 30.0 * s;
        // A spot takes nine values, three groups of sprite, x and y. Spot 2 has sprites 106 at
        // (80, 80), 107 at (96, 88) and the pop-up 108 at (82, 50).
        const double spot[] = {100.0 + 3 * s, x,     y,     101.0 + 3 * s, x + 16, y + 8,
                               102.0 + 3 * s, x + 2, y - 30};
        sprites.values.insert(sprites.values.end(), std::begin(spot), std::end(spot));
    }
    sprites.count = std::int32_t(sprites.values.size());
    layout.push_back(sprites);
    LayoutTable offsets;
    offsets.name = "town_map_popup_offsets";
    // Two values a spot, x then y, so spot 2 has the offset (-20, 10).
    for (int s = 0; s < 8; ++s) {
        offsets.values.push_back(-10.0 * s);
        offsets.values.push_back(5.0 * s);
    }
    offsets.count = 16;
    layout.push_back(offsets);
    LayoutTable labels;
    labels.name = "town_map_spot_labels";
    // This table carries its content in strings instead of values, and its count is the number of
    // strings.
    labels.layout = "string";
    labels.strings = {"GARAGE", "CLUB", "PARTS", "TUNING", "MUSIC", "DEALER C", "DEALER B", "DEALER A"};
    labels.count = 8;
    layout.push_back(labels);
    return layout;
}

// The town map on a recording Ui.
struct TownRig {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();

    explicit TownRig(std::int32_t caller = 13, std::int32_t cadence = 60)
    {
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        ui.layouts["town_map"] = town_layout();
        ui.cadence = cadence;
        front_end.world = world.get();
        world->story.money = 1000;
        front_end.screen = TownMapScreen{};
        // The caller has to be in place before the map is entered and first updated, as the
        // starting spot depends on it.
        front_end.previous_state = caller;
        town_map_enter(front_end, ui);
    }
    TownMapScreen& s() { return std::get<TownMapScreen>(front_end.screen); }
    // Plays one update and returns the cues it raised. Pad input and the pointer's click, move and
    // wheel last for this update alone, while the pointer's position and its held button stay
    // until a test changes them.
    std::vector<int> step(std::uint16_t pressed = 0, StickStep stick = {})
    {
        ui.cues.clear();
        ui.draw_list.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        ui.pads[0].left_x = std::int16_t(stick.x);
        ui.pads[0].left_y = std::int16_t(stick.y);
        town_map_update(front_end, ui);
        ui.pads[0] = SeatPad{};
        ui.pointer.clicked = false;
        ui.pointer.moved = false;
        ui.pointer.wheel = 0;
        // The Ui's tick is moved on here, once per update, since the tests have no outer loop to
        // do it.
        ++ui.tick;
        std::vector<int> cues;
        for (const UiCue& c : ui.cues)
            cues.push_back(c.cue);
        return cues;
    }
    void to_active()
    {
        // One update first gets the screen out of its starting step; the loop then waits for the
        // fade-in to end, however long the cadence makes it.
        step();
        while (s().step == kTownMapFadeIn)
            step();
    }
    // Through the fade-out to the exit.
    void leave()
    {
        step(kPadA);
        for (int i = 0; i < 200 && front_end.exit_index < 0; ++i)
            step();
    }
};

TEST(TownMapTurn, StickScriptsAgainstTheModel)
{
    struct Script {
        const char* what;
        std::int32_t spin;
        std::int32_t money;
        std::vector<StickStep> moves;
    };
    std::vector<StickStep> back_and_forth;
    for (int k = 0; k < 6; ++k) {
        // Even arcs go from 0 to 3.0 radians in twelve steps of 0.25 and odd ones go back from 3.0
        // to 0, so the sum returns to where it began and stays short of 2 pi.
        const std::vector<StickStep> arc = town_circle(k % 2 == 0 ? 0.0 : 3.0, k % 2 == 0 ? 0.25 : -0.25, 13);
        back_and_forth.insert(back_and_forth.end(), arc.begin(), arc.end());
    }
    // Fifteen positions make fourteen steps, 4.2 radians. Two such arcs would add up to more than
    // a full turn, so a payment would show that centring the stick had not cleared the sum.
    std::vector<StickStep> released = town_circle(0.5, 0.3, 15);
    released.push_back({0, 0});
    const std::vector<StickStep> more = town_circle(1.0, 0.3, 15);
    released.insert(released.end(), more.begin(), more.end());
    // A turn in steps of 0.5 needs 13 of them, as 12 give 6.0 and 13 give 6.5 against 2 pi = 6.28.
    // That is where the length 12 * 13 + 3 for twelve turns comes from.
    const Script scripts[] = {
        {"a full turn anticlockwise", 0, 1000, town_circle(0.0, 0.2, 40)},
        {"a full turn clockwise", 0, 1000, town_circle(1.0, -0.3, 30)},
        {"back and forth never completes a turn", 0, 1000, back_and_forth},
        {"twelve turns in one day pay ten", 0, 1000, town_circle(0.0, 0.5, 12 * 13 + 3)},
        {"the counter already past 99 pays nothing", 100, 1000, town_circle(0.0, 0.4, 40)},
        {"at the money cap the counter still grows", 0, StoryProgress::kMoneyMax - 5,
         town_circle(0.0, 0.4, 60)},
        {"a centred stick starts the turn afresh", 0, 1000, released},
        {"large steps wrap into -pi..pi", 0, 1000, town_circle(0.0, 3.0, 20)},
    };
    std::vector<std::string> input;
    for (const Script& sc : scripts) {
        // The model gets the starting counter, the starting money, the number of positions and
        // then the positions as pairs.
        std::string line = "turn " + std::to_string(sc.spin) + " " + std::to_string(sc.money) + " " +
                           std::to_string(sc.moves.size());
        for (const StickStep& m : sc.moves)
            line += " " + std::to_string(m.x) + " " + std::to_string(m.y);
        input.push_back(line);
    }
    const std::vector<std::string> lines = town_model_lines(input);
    // The model answers once per stick position, not once per script, so this index runs on across
    // the scripts and is not reset.
    std::size_t at = 0;
    for (const Script& sc : scripts) {
        SCOPED_TRACE(sc.what);
        // Screen and story are fresh for each script but carry over between its updates, because
        // the turn is summed up over many calls.
        TownMapScreen s;
        StoryProgress story{};
        story.map_spin_money = sc.spin;
        story.money = sc.money;
        for (std::size_t i = 0; i < sc.moves.size(); ++i, ++at) {
            ASSERT_LT(at, lines.size());
            const std::int32_t money_before = story.money;
            const bool paid = town_map_turn(s, story, float(sc.moves[i].x), float(sc.moves[i].y));
            std::istringstream want(lines[at]);
            double marker = 0, sum = 0;
            std::int32_t spin = 0, money = 0, want_paid = 0;
            want >> marker >> sum >> spin >> money >> want_paid;
            // The angles are compared exactly, without a tolerance, so the model has to follow the
            // same single-precision arithmetic step by step.
            EXPECT_EQ(double(s.marker_angle), marker) << "update " << i;
            EXPECT_EQ(double(s.turn_sum), sum) << "update " << i;
            EXPECT_EQ(story.map_spin_money, spin) << "update " << i;
            EXPECT_EQ(story.money, money) << "update " << i;
            EXPECT_EQ(paid, want_paid != 0) << "update " << i << " from " << money_before;
        }
    }
    // An answer left over would mean that the two sides disagree on the number of updates.
    EXPECT_EQ(at, lines.size());
}

TEST(TownMapTurn, PaidTurnsEndForTheDayAndComeBackAfterTheNight)
{
    TownMapScreen s;
    StoryProgress story{};
    story.money = 0;
    for (const StickStep& m : town_circle(0.0, 0.5, 12 * 13 + 3))
        town_map_turn(s, story, float(m.x), float(m.y));
    // The 158 steps of 0.5 make 79 radians, a little over twelve turns, but at 10 a turn the
    // payments stop once the counter reaches 100.
    EXPECT_EQ(story.money, 100);
    EXPECT_EQ(story.map_spin_money, 100);
    advance_day(story, ScheduleTables{}, 0);
    EXPECT_EQ(story.map_spin_money, 0);
    // A fresh screen drops the part of a turn left over from the day before. The 13 steps that
    // follow make 6.5 radians, just enough for one payment.
    s = TownMapScreen{};
    for (const StickStep& m : town_circle(0.0, 0.5, 14))
        town_map_turn(s, story, float(m.x), float(m.y));
    EXPECT_EQ(story.money, 110);
}

TEST(TownMap, TheStartingSpotFollowsTheCaller)
{
    struct Case {
        std::int32_t caller;
        std::int32_t dealer_kind;
        std::int32_t spot;
    };
    // The dealer kind matters for caller 34 alone: kinds 0, 1 and 2 start at spots 7, 6 and 5, and
    // an unknown kind such as 9 also ends up at 5. Callers without a spot of their own start at 0.
    const Case cases[] = {
        {8, 0, 1},   {50, 0, 1},  {152, 0, 1}, {15, 0, 2},  {140, 0, 2}, {20, 0, 4},
        {132, 0, 4}, {153, 0, 4}, {27, 0, 3},  {143, 0, 3}, {34, 0, 7},  {34, 1, 6},
        {34, 2, 5},  {34, 9, 5},  {13, 0, 0},  {24, 1, 0},  {-1, 0, 0},  {41, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(town_map_start_spot(c.caller, c.dealer_kind), c.spot)
            << c.caller << " kind " << c.dealer_kind;
        TownRig rig(c.caller);
        // The map has been entered by now, yet the kind still counts, because the spot is picked
        // in the first update.
        rig.front_end.dealer_kind = c.dealer_kind;
        rig.step();
        EXPECT_EQ(rig.s().spot, c.spot) << c.caller;
        EXPECT_EQ(rig.s().previous_spot, c.spot);
        // The previous spot equals the current one and the counter stands at a full flight of 8,
        // so the marker begins at rest instead of flying in.
        EXPECT_EQ(rig.s().move_counter, 8);
        EXPECT_EQ(rig.s().grab_allowed, 0);
    }
}

TEST(TownMap, EachSpotLeavesByItsExit)
{
    struct Case {
        std::int32_t caller;
        std::int32_t dealer_kind;
        std::int32_t exit;
        std::int32_t entry_mode; // -1: left alone
    };
    // Spots 5, 6 and 7 share exit 5, and the entry mode tells them apart: it is 7 minus the spot,
    // so spot 5 gives 2 and spot 7 gives 0.
    const Case cases[] = {
        {13, 0, 0, -1}, {8, 0, 1, -1}, {15, 0, 2, -1}, {27, 0, 3, -1},
        {20, 0, 4, -1}, {34, 2, 5, 2}, {34, 1, 5, 1},  {34, 0, 5, 0},
    };
    for (const Case& c : cases) {
        TownRig rig(c.caller);
        rig.front_end.dealer_kind = c.dealer_kind;
        // Set to a value no dealer spot writes, so that an exit which leaves the mode alone can be
        // told from one that writes 0.
        rig.front_end.dealer_entry_mode = -1;
        rig.to_active();
        const std::vector<int> cues = rig.step(kPadA);
        EXPECT_EQ(cues, std::vector<int>{5});
        EXPECT_EQ(rig.s().step, kTownMapFadeOut);
        EXPECT_EQ(rig.front_end.exit_index, -1) << "only once the fade-out ran";
        for (int i = 0; i < 200 && rig.front_end.exit_index < 0; ++i)
            rig.step();
        EXPECT_EQ(rig.front_end.exit_index, c.exit) << c.caller;
        EXPECT_EQ(rig.front_end.dealer_entry_mode, c.entry_mode) << c.caller;
        EXPECT_EQ(rig.s().step, kTownMapDone);
    }
}

TEST(TownMap, FadeInTakesHalfTheCadenceAndMovesWaitForTheFlight)
{
    for (const std::int32_t cadence : {60, 30}) {
        SCOPED_TRACE(cadence);
        TownRig rig(13, cadence);
        rig.step();
        EXPECT_EQ(rig.s().countdown, cadence / 2);
        rig.to_active();
        // The clock reads 31 at a cadence of 60 and 16 at 30 when the map becomes active.
        EXPECT_EQ(rig.s().clock, cadence / 2 + 1);
        EXPECT_EQ(rig.s().bob_start, rig.s().clock);
        EXPECT_TRUE(rig.s().song.shown);
        EXPECT_EQ(rig.s().song.y, 419);
        // Right moves the list index up, so the spot goes 0 -> 7.
        std::vector<int> cues = rig.step(kPadRight);
        // The list runs from spot 7 down to spot 0, so spot 0 is its last entry and going right
        // wraps round to the first, spot 7.
        EXPECT_EQ(rig.s().spot, 7);
        EXPECT_EQ(cues, (std::vector<int>{4, 24}));
        EXPECT_EQ(rig.s().grab_allowed, -1);
        // Going from 0 to 7 is one step down round the ring, so it faces the same way as the step
        // from 7 to 6 further on and not as the one from 6 to 7.
        EXPECT_EQ(rig.s().facing, 1); // higher by more than one
        // A flight takes 8 updates at a cadence of 60 and 16 at 30.
        const std::int32_t limit = 8 * (60 / cadence);
        // Counting from 1 stops one update short of the end, so the last update of the flight is
        // the plain step after the loop, and the marker may not be grabbed before it.
        for (std::int32_t i = 1; i < limit; ++i) {
            rig.step(kPadRight);
            EXPECT_EQ(rig.s().spot, 7) << "ignored mid-flight at " << i;
        }
        EXPECT_EQ(rig.s().grab_allowed, -1);
        rig.step();
        // The end of the flight replaces the -1 with the time the bobbing started, which is what
        // allows grabbing again.
        EXPECT_EQ(rig.s().grab_allowed, rig.s().bob_start) << "the flight is complete";
        rig.step(kPadRight);
        EXPECT_EQ(rig.s().spot, 6);
        EXPECT_EQ(rig.s().facing, 1); // lower by one
        for (std::int32_t i = 0; i < limit; ++i)
            rig.step();
        rig.step(kPadLeft);
        EXPECT_EQ(rig.s().spot, 7);
        EXPECT_EQ(rig.s().facing, 0); // higher by one
    }
}

TEST(TownMap, PaidTurnsPlayTheirSoundOnlyWhenTheMoneyChanged)
{
    // At the cap the counter still grows by 10, but the money cannot, and the sound depends on the
    // money.
    for (const std::int32_t money : {1000, StoryProgress::kMoneyMax}) {
        TownRig rig;
        rig.world->story.money = money;
        rig.to_active();
        int sounds = 0;
        // Fourteen positions make 13 steps of 0.5, 6.5 radians, so one turn is completed.
        for (const StickStep& m : town_circle(0.0, 0.5, 14)) {
            rig.ui.cues.clear();
            rig.step(0, m);
            for (const UiCue& c : rig.ui.cues)
                sounds += c.bank == 1 && c.cue == 19;
        }
        EXPECT_EQ(rig.world->story.map_spin_money, 10);
        EXPECT_EQ(rig.world->story.money, std::min(money + 10, StoryProgress::kMoneyMax));
        EXPECT_EQ(sounds, money == 1000 ? 1 : 0) << money;
    }
}

TEST(TownMap, AGrabbedMarkerTurnsByThePointerAndBlocksTheSpots)
{
    TownRig rig;
    rig.to_active();
    // Spot 0's marker on 16 x 16 textures: its place (300, 103) plus half the size.
    const float cx = 308.0f;
    const float cy = 111.0f;
    rig.ui.pointer.present = true;
    // Being 17 to the side is just inside the 17.6, and it places the pointer at angle 0 for the
    // turn that follows.
    rig.ui.pointer.x = cx + 17.0f; // half side 0.6 x 16 + 8 = 17.6
    rig.ui.pointer.y = cy;
    rig.ui.pointer.clicked = true;
    rig.ui.pointer.held = true;
    rig.step();
    EXPECT_EQ(rig.s().grabbed, 1);
    EXPECT_EQ(rig.s().spinning, 1);
    // Accept does not leave while grabbed, by pad or by a click on the spot.
    rig.step(kPadA);
    EXPECT_EQ(rig.s().step, kTownMapActive);
    // Round the marker with the button held: a full circle pays.
    for (int i = 1; i <= 14; ++i) {
        // The grab began at angle 0, so fourteen moves of 0.5 make 7.0 radians: past one full
        // turn, well short of a second.
        const double a = 0.5 * i;
        rig.ui.pointer.x = cx + float(40.0 * std::cos(a));
        rig.ui.pointer.y = cy + float(40.0 * std::sin(a));
        // step clears this after the update, so it has to be set again for each move; the held
        // button stays down by itself.
        rig.ui.pointer.moved = true;
        rig.step();
    }
    EXPECT_EQ(rig.world->story.money, 1010);
    // A pointer within 3 pixels of the centre changes nothing this update.
    const float before = rig.s().marker_angle;
    // One pixel off on both axes is a distance of about 1.4, where the angle would jump with the
    // smallest movement.
    rig.ui.pointer.x = cx + 1.0f;
    rig.ui.pointer.y = cy + 1.0f;
    rig.step();
    EXPECT_EQ(rig.s().marker_angle, before);
    EXPECT_EQ(rig.s().spinning, 1);
    // Letting go ends the grab; accept leaves again.
    rig.ui.pointer.held = false;
    // The release is noticed in an update, so one has to run before accept is tried again.
    rig.step();
    EXPECT_EQ(rig.s().grabbed, 0);
    EXPECT_EQ(rig.s().spinning, 0);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().step, kTownMapFadeOut);
}

TEST(TownMap, AClickOutsideTheMarkerDoesNotGrabIt)
{
    TownRig rig;
    rig.step();
    // Grab allowed is 0 from the start; outside the square nothing is grabbed.
    rig.ui.pointer.present = true;
    // A distance of 18 lies just beyond the half side of 17.6 worked out for the same marker in
    // the test above.
    rig.ui.pointer.x = 308.0f + 18.0f;
    rig.ui.pointer.y = 111.0f;
    rig.ui.pointer.clicked = true;
    rig.ui.pointer.held = true;
    rig.to_active();
    // The click set earlier was used up by the first update inside to_active, so it is given again
    // for an update with the map active.
    rig.ui.pointer.clicked = true;
    rig.step();
    EXPECT_EQ(rig.s().grabbed, 0);
}

TEST(TownMap, MarkerPresenceBobAndFlightAgainstTheModel)
{
    struct Case {
        std::int32_t clock, bob, appear, leave, move, cadence, from, to;
    };
    // The -1 entries stand for starts that have not happened. The cases cover a marker not yet
    // shown, one appearing, one leaving, and flights between two spots at both cadences.
    const Case cases[] = {
        {10, -1, -1, -1, 8, 60, 0, 0},  {10, 10, 10, -1, 8, 60, 0, 0}, {14, 10, 10, -1, 8, 60, 0, 0},
        {30, 10, 10, -1, 3, 60, 2, 3},  {77, 10, 10, -1, 0, 30, 7, 5}, {77, 10, 10, -1, 11, 30, 7, 5},
        {90, 10, 10, 86, 8, 60, 4, 4},  {99, 10, 10, 86, 8, 60, 4, 4}, {250, 20, 20, -1, 8, 60, 1, 6},
        {1000, 3, 3, -1, 16, 30, 6, 1},
    };
    std::vector<std::string> input;
    // The sprites are collected first and compared later, so the model has to be started once for
    // the whole list.
    std::vector<SpriteDraw> drawn;
    for (const Case& c : cases) {
        Ui ui;
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        ui.layouts["town_map"] = town_layout();
        ui.cadence = c.cadence;
        TownMapScreen s;
        s.clock = c.clock;
        s.bob_start = c.bob;
        s.marker_appear_start = c.appear;
        s.marker_leave_start = c.leave;
        s.move_counter = c.move;
        s.previous_spot = c.from;
        s.spot = c.to;
        drawn.push_back(town_map_marker_sprite(ui, s));
        const TownMapPlace from = town_map_place(c.from);
        const TownMapPlace to = town_map_place(c.to);
        // The model has no layout to look in, so it is told the centre of the target spot's first
        // sprite: its place plus 8, half of the 16-pixel texture.
        const TownMapSpotSprite first = town_map_spot_sprite(ui, c.to, 0);
        std::ostringstream line;
        line << "marker " << c.clock << ' ' << c.bob << ' ' << c.appear << ' ' << c.leave << ' ' << c.move
             << ' ' << c.cadence << ' ' << from.x << ' ' << from.y << ' ' << to.x << ' ' << to.y << " 16 16 "
             << first.x + 8.0f << ' ' << first.y + 8.0f;
        input.push_back(line.str());
    }
    const std::vector<std::string> lines = town_model_lines(input);
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::istringstream want(lines[i]);
        double x = 0, y = 0, v = 0;
        want >> x >> y >> v;
        // Places pass through text with few digits, hence the tolerance; the scale is held to
        // float precision.
        EXPECT_NEAR(drawn[i].x, x, 1e-3) << "case " << i;
        EXPECT_NEAR(drawn[i].y, y, 1e-3) << "case " << i;
        EXPECT_FLOAT_EQ(drawn[i].scale_x, float(v)) << "case " << i;
        EXPECT_EQ(drawn[i].key, 0x10000 + kTownMapTestMarker);
        EXPECT_EQ(drawn[i].blend, 258);
    }
}

TEST(TownMap, TheMarkerTurnsAroundAQuarterOfItsHeightAndFacesItsWay)
{
    Ui ui;
    // The height differs from the width here, so the expected pivot of -6, a quarter of 24, cannot
    // come from the width by mistake.
    ui_test::seed_texture_sizes(ui, 4000, 16.0f, 24.0f);
    TownMapScreen s;
    s.marker_angle = 0.75f;
    struct Case {
        std::int32_t from;
        std::uint8_t facing;
        bool mirrored;
    };
    // Spot 3 faces the other way: the marker mirrors when its facing differs from the flag.
    const Case cases[] = {{0, 0, false}, {0, 1, true}, {3, 1, false}, {3, 0, true}};
    for (const Case& c : cases) {
        // The current spot stays at its default throughout, so the difference between the cases
        // for 0 and 3 shows that the mirroring follows the spot the marker comes from.
        s.previous_spot = c.from;
        s.facing = c.facing;
        const SpriteDraw d = town_map_marker_sprite(ui, s);
        // The stick's angle is negated for drawing: the sum runs anticlockwise with y up, while
        // the screen's y points down.
        EXPECT_FLOAT_EQ(d.angle, -0.75f);
        EXPECT_FLOAT_EQ(d.pivot_y, -6.0f);
        EXPECT_EQ((d.flags & kSpriteMirrorX) != 0, c.mirrored) << c.from << " " << int(c.facing);
    }
}

TEST(TownMap, RectsListSpotsFromSevenDownAndDrawingShowsTheSpot)
{
    Ui ui;
    ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
    ui.layouts["town_map"] = town_layout();
    std::array<SpriteRect, TownMapScreen::kSpots> rects;
    town_map_spot_rects(ui, rects);
    for (int i = 0; i < 8; ++i) {
        const int spot = 7 - i;
        const float x = 40.0f * float(spot);
        const float y = 20.0f + 30.0f * float(spot);
        // The rectangle joins a spot's two side-by-side sprites, 32 wide and 24 high, and carries
        // the number of the first. Entry 5 is spot 2: (80, 80) to (112, 104) with sprite 106.
        EXPECT_EQ(rects[std::size_t(i)], (SpriteRect{x, y, x + 32.0f, y + 24.0f, 100 + 3 * spot})) << i;
    }
    FrontEnd front_end;
    TownMapScreen s;
    s.spot = 2;
    s.label_start = 0;
    s.clock = 4;
    // The label is set up for the spot before drawing, as the test skips the updates that would
    // otherwise lead here.
    town_map_label_set(ui, s, 2);
    town_map_draw(front_end, ui, s);
    // Spot 2's first sprite is 100 + 3 * 2 = 106, and its pop-up is 108.
    const std::vector<ui_test::SeenSprite> body = ui_test::seen_sprites_of(ui, 106);
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0].blend, 257);
    EXPECT_EQ(body[0].flags & 0x2008u, 0x2008u);
    // The pop-up half grown at clock 4 of 8: scale 0.5 on its way from the offset point.
    const std::vector<ui_test::SeenSprite> popup = ui_test::seen_sprites_of(ui, 108);
    ASSERT_EQ(popup.size(), 1u);
    EXPECT_FLOAT_EQ(popup[0].scale_x, 0.5f);
    EXPECT_EQ(popup[0].blend, 259);
    EXPECT_TRUE(ui_test::seen_sprites_of(ui, 100).empty()) << "only the current spot";
}

} // namespace
