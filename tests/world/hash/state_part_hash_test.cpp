/*
 * Checks the list of named hashes that hash_state_parts builds from a World and the names that
 * diff_state_parts reports for two Worlds. Entries are found by position, so the order of the list
 * is part of what is tested: 1 is the camera, 6 the whole of fighter 0, 61 the stage and 66 the
 * letterbox. Most tests start from a World with its player controls zeroed and change one field at
 * a time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/hash/state_part_hash.h"
#include "world/hash/world_hash.h"
#include "world/world.h"

namespace {

// Sets the four player controls to a known 0, so that writing 1 to one of them in the diff test is
// certain to be a change.
std::unique_ptr<World> controls_zeroed_world()
{
    auto w = std::make_unique<World>();
    w->player_controls[0] = w->player_controls[1] = w->player_controls[2] = w->player_controls[3] = 0;
    return w;
}

std::vector<StatePartHash> parts_of(const World& w)
{
    std::vector<StatePartHash> parts;
    hash_state_parts(w, parts);
    return parts;
}

TEST(StatePartHash, SeventyThreeNamesInOrder)
{
    std::vector<std::string> expected = {"step", "camera"};
    // Each fighter brings eight entries: four parts, the whole fighter (the empty suffix), then
    // its ai, hud and battle slot. With step and camera in front that makes 2 + 6 * 8 = 50, and
    // the 23 names below bring it to 73.
    for (int i = 0; i < 6; ++i) {
        const std::string f = "fighters[" + std::to_string(i) + "]";
        for (const char* s : {".combat", ".camo", ".pose", ".camera", ""}) {
            expected.push_back(f + s);
        }
        expected.push_back("ai[" + std::to_string(i) + "]");
        expected.push_back("huds[" + std::to_string(i) + "]");
        expected.push_back("battle_state.slots[" + std::to_string(i) + "]");
    }
    for (const char* s : {"combat.shots",
                          "combat.threats",
                          "combat.events",
                          "lock_warnings",
                          "random",
                          "vs",
                          "rules",
                          "stage.props",
                          "stage.craft",
                          "stage.crates",
                          "stage.events",
                          "stage",
                          "battle_state",
                          "battle_state.events",
                          "battle_phase",
                          "battle_state.result",
                          "battle_state.letterbox",
                          "story",
                          "garages",
                          "profile",
                          "rumble",
                          "player_buttons",
                          "player_controls"}) {
        expected.push_back(s);
    }
    auto w = controls_zeroed_world();
    const auto parts = parts_of(*w);
    ASSERT_EQ(parts.size(), 73u);
    ASSERT_EQ(expected.size(), 73u);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].name, expected[i]) << "entry " << i + 1;
    }
    EXPECT_EQ(parts[2].name, "fighters[0].combat");
    // Fighter 5 starts at 2 + 5 * 8 = 42 and its battle slot is the eighth of its entries, so 49.
    EXPECT_EQ(parts[49].name, "battle_state.slots[5]");
}

TEST(StatePartHash, AppendsWithoutClearing)
{
    auto w = controls_zeroed_world();
    std::vector<StatePartHash> parts = {{"mine", 1}};
    hash_state_parts(*w, parts);
    // The second run starts behind the caller's entry and the first 73, at index 74, and ends with
    // 1 + 2 * 73 = 147 entries.
    hash_state_parts(*w, parts);
    ASSERT_EQ(parts.size(), 147u);
    EXPECT_EQ(parts[0].name, "mine");
    EXPECT_EQ(parts[1].name, "step");
    EXPECT_EQ(parts[74].name, "step");
}

TEST(StatePartHash, EntriesStartFromTheirOwnSeed)
{
    auto w = controls_zeroed_world();
    const auto parts = parts_of(*w);
    EXPECT_EQ(parts[0].hash, 0xf8bb92c91b3f5cc0ull); // one value 0
    // The mixers are run here from a fresh seed. Equal results show that an entry depends on its
    // own part alone and not on the entries before it, so a change in one part cannot spread down
    // the list.
    std::uint64_t camera = kWorldHashSeed;
    mix_camera(camera, w->camera);
    EXPECT_EQ(parts[1].hash, camera);
    std::uint64_t fighter = kWorldHashSeed;
    mix_fighter(fighter, w->fighters[0]);
    EXPECT_EQ(parts[6].hash, fighter);
    std::uint64_t stage = kWorldHashSeed;
    mix_stage(stage, w->stage);
    EXPECT_EQ(parts[61].hash, stage);
}

TEST(StatePartHash, Letterbox)
{
    struct Case {
        std::int32_t mode, letterbox;
        std::uint64_t hash;
    };
    // The letterbox entry does not follow the seeded pattern of the others. Equal values of 0 or
    // 77 give 0, yet equal values of -1 do not, so a hash of 0 is an ordinary result here and
    // equality alone does not guarantee it.
    const Case cases[] = {
        {0, 0, 0},
        {77, 77, 0},
        {-1, -1, 0x38feff8538feff85ull},
    };
    for (const Case& c : cases) {
        auto w = controls_zeroed_world();
        w->battle_state.letterbox_mode = c.mode;
        w->battle_state.letterbox = c.letterbox;
        EXPECT_EQ(parts_of(*w)[66].hash, c.hash) << c.mode;
    }
    auto a = controls_zeroed_world();
    a->battle_state.letterbox_mode = 3;
    a->battle_state.letterbox = 9;
    auto b = controls_zeroed_world();
    b->battle_state.letterbox_mode = 9;
    b->battle_state.letterbox = 3;
    // Swapping mode and letterbox leaves the hash as it was, so this entry cannot tell 3 and 9
    // from 9 and 3.
    EXPECT_EQ(parts_of(*a)[66].hash, parts_of(*b)[66].hash);
    EXPECT_NE(parts_of(*a)[66].hash, 0u);
}

// One field changed names exactly the entries that hold it, in list order.
TEST(StatePartHash, DiffNamesThePartsThatHoldAChange)
{
    struct Case {
        const char* names;
        std::function<void(World&)> change;
    };
    // A field inside a fighter part is named twice, by the part and by the whole fighter, while
    // shots have no enclosing combat entry and are named once. The battle result and letterbox do
    // not show under battle_state either. The last group matters when reading a diff: ai_reach,
    // shot_cursor and event_count do move hash_record, so an empty diff does not prove that two
    // Worlds hash alike.
    const Case cases[] = {
        {"", [](World&) {}},
        {"step", [](World& w) { w.step_count = 1; }},
        {"camera", [](World& w) { w.camera.yaw = 1; }},
        {"fighters[0].combat fighters[0]", [](World& w) { w.fighters[0].combat.slots[3].ammo = 2; }},
        {"fighters[1].camo fighters[1]", [](World& w) { w.fighters[1].camo.camo_lock_hit = 1; }},
        {"fighters[2].pose fighters[2]", [](World& w) { w.fighters[2].pose.attach_points[19].slot = -1; }},
        {"fighters[3].camera fighters[3]", [](World& w) { w.fighters[3].camera.reserved_116 = 1; }},
        {"fighters[4]", [](World& w) { w.fighters[4].tick_events = 1; }},
        {"ai[5]", [](World& w) { w.ai[5].collision_sample = 1; }},
        {"huds[1]", [](World& w) { w.huds[1].single_lock_done = 1; }},
        {"battle_state.slots[4] battle_state",
         [](World& w) { w.battle_state.slots[4].build.options[9] = 1; }},
        {"combat.shots", [](World& w) { w.combat.shots[1023].seen_mask = 1; }},
        {"combat.threats", [](World& w) { w.combat.threats[5].laser_count = 1; }},
        {"combat.events", [](World& w) { w.combat.events[127].aux_b = 1; }},
        {"lock_warnings", [](World& w) { w.lock_warnings[5].on = 1; }},
        {"random", [](World& w) { w.random = 1; }},
        {"vs", [](World& w) { w.vs.stick_repeats[3].counter = 1; }},
        {"rules", [](World& w) { w.rules[2] = 1; }},
        {"stage.props stage", [](World& w) { w.stage.props[50].swing_angle = 1; }},
        {"stage.craft stage", [](World& w) { w.stage.craft.previous_body_centre[2] = 1; }},
        {"stage.crates stage", [](World& w) { w.stage.crates[2].taken[5] = 1; }},
        {"stage.events stage", [](World& w) { w.stage.events[63].e = 1; }},
        {"stage", [](World& w) { w.stage.event_count = 1; }},
        {"battle_state", [](World& w) { w.battle_state.focus_shown = 1; }},
        {"battle_state battle_state.events", [](World& w) { w.battle_state.cues[15].extra = 1; }},
        {"battle_phase", [](World& w) { w.battle_phase = 1; }},
        {"battle_state.result", [](World& w) { w.battle_state.result.front_end_flag = 1; }},
        {"battle_state.letterbox", [](World& w) { w.battle_state.letterbox = 1; }},
        {"story", [](World& w) { w.story.finale_broken[3] = 1; }},
        {"garages", [](World& w) { w.garages.owned[0].garage = 1; }},
        {"profile", [](World& w) { w.profile.weapons_destroyed = 1; }},
        {"rumble", [](World& w) { w.rumble[3].pool_queued[7] = 1; }},
        {"player_buttons", [](World& w) { w.player_buttons[0].control = 1; }},
        {"player_controls", [](World& w) { w.player_controls[3] = 1; }},
        // Values that no entry holds.
        {"", [](World& w) { w.ai_reach = 1; }},
        {"", [](World& w) { w.combat.shot_cursor = 1; }},
        {"", [](World& w) { w.combat.event_count = 1; }},
        {"step fighters[2].pose fighters[2] stage",
         [](World& w) {
             // Three changes at once come back in list order. The stage selector belongs to no
             // stage sub-entry, so only the whole stage is named.
             w.step_count = 5;
             w.fighters[2].pose.node_masks[0] = 1;
             w.stage.selector = 1;
         }},
    };
    auto base = controls_zeroed_world();
    for (const Case& c : cases) {
        auto w = std::make_unique<World>(*base);
        c.change(*w);
        // The result must not depend on which World comes first, so both orders are compared with
        // the same names.
        EXPECT_EQ(diff_state_parts(*base, *w), c.names);
        EXPECT_EQ(diff_state_parts(*w, *base), c.names);
    }
}

} // namespace
