/*
 * Drives the set-up of versus fights, from the choice of entrants to starting, ticking and ending
 * a fight. One test calls vs_entrants_build alone with tables of seats; the others start a whole
 * fight through VersusFixture, which fills in the request, calls battle_run_start and keeps both
 * output streams for the checks. They change tables before the packs are written, and seats and
 * stale state before the start that reads them. A fight that starts is closed with end_battle,
 * while one that fails must leave nothing behind in the run or the world.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "audio/audio.h"
#include "battle/camera/battle_camera.h"
#include "battle/run/versus_entrants.h"
#include "battle/scene/fight_view.h"
#include "battle/support/fight_fixture.h"
#include "render/renderer.h"
#include "render/renderer_views.h"
#include "render/sprite_batcher.h"
#include "world/flow/step_input.h"

namespace {

// The buttons an entrant gets with a stock machine. A fight's player_buttons do not keep this
// order: their entry 0 comes from entry 3 here, which is why the set-up tests expect 5 there.
constexpr std::int32_t kDefaultButtons[kVsButtonValues] = {0, 0, 0, 5, 4, 1, 3, 7, 6, 0, 2};

// Buttons count up from first_button, so a value tells both the machine and the index it came
// from: with 300, button 4 is 304.
VsSavedMachine saved_machine(bool in_use, std::int16_t body, std::int32_t first_button)
{
    VsSavedMachine machine;
    machine.in_use = in_use;
    machine.build_row.body.id = body;
    for (int i = 0; i < kVsButtonValues; ++i)
        machine.buttons[i] = first_button + i;
    return machine;
}

// Covers the mapping alone, without packs or a fight. Seats that did not join are skipped, so an
// entrant's index can be lower than its seat number.
TEST(VersusEntrants, SeatsBecomeEntrantsInSeatOrder)
{
    // Index 1 is not in use, so a seat that chooses it must fall back to its stock machine.
    const std::vector<VsSavedMachine> saved = {saved_machine(true, 11, 100), saved_machine(false, 12, 200),
                                               saved_machine(true, 13, 300)};
    struct Case {
        const char* name;
        VsSeatEntry seats[4];
        std::vector<std::int32_t> seat_of;
        std::vector<std::int32_t> builds;
        std::vector<std::int32_t> first_buttons; // -1 the default buttons
        std::vector<std::int32_t> saved_bodies;
    };
    // A seat reads as joined, stock build, index into saved. In the last case seat 0 takes saved
    // machine 2 and gets build 9, seat 2 has index -3 and keeps stock build 5, and seat 3 takes
    // saved machine 0 and gets build 10. The saved bodies are therefore 13 and 11, in seat order
    // and not in the order of the saved list.
    const Case cases[] = {
        {"nobody", {}, {}, {}, {}, {}},
        {"seats 2 and 3 on stock machines",
         {{}, {}, {true, 4, -1}, {true, 6, -1}},
         {2, 3},
         {4, 6},
         {-1, -1},
         {}},
        {"out of range and unused choices fall back to the stock machine",
         {{true, 1, 3}, {true, 2, 1}, {}, {}},
         {0, 1},
         {1, 2},
         {-1, -1},
         {}},
        {"two saved machines get the builds after the stock ones",
         {{true, 1, 2}, {}, {true, 5, -3}, {true, 2, 0}},
         {0, 2, 3},
         {9, 5, 10},
         {300, -1, 100},
         {13, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 9 is where the ids of saved builds start, so stock builds keep the ids below it.
        const VsEntrants vs = vs_entrants_build(c.seats, saved, 9);
        // Sizes are asserted before the loops, because a shorter result would be indexed past its
        // end.
        ASSERT_EQ(vs.entrants.size(), c.seat_of.size());
        for (std::size_t k = 0; k < c.seat_of.size(); ++k) {
            EXPECT_EQ(vs.entrants[k].seat, c.seat_of[k]) << k;
            EXPECT_EQ(vs.entrants[k].build, c.builds[k]) << k;
            for (int b = 0; b < kVsButtonValues; ++b) {
                // A negative first button stands for the default table; otherwise the saved
                // machine's run of numbers is rebuilt from its first value.
                const std::int32_t expected =
                    c.first_buttons[k] < 0 ? kDefaultButtons[b] : c.first_buttons[k] + b;
                EXPECT_EQ(vs.entrants[k].buttons[b], expected) << k << " " << b;
            }
        }
        ASSERT_EQ(vs.saved_builds.size(), c.saved_bodies.size());
        for (std::size_t k = 0; k < c.saved_bodies.size(); ++k)
            EXPECT_EQ(vs.saved_builds[k].body, c.saved_bodies[k]) << k;
    }
}

// A fight fixture with its own view to draw into, and the text the last start wrote to each
// stream.
struct VersusFixture : FightFixture {
    FightView view;
    std::string out;
    std::string err;

    // Call it after write_packs and after the seats are set. A null audio starts the fight without
    // sound. When it returns true the caller has to end the battle; when it returns false, error
    // holds the reason.
    bool start_versus(Audio* audio = nullptr)
    {
        request.versus = true;
        request.kind = FightKind::kFight;
        run.services.fight_view = &view;
        run.services.audio = audio;
        error.clear();
        // Both captures are closed before the result is returned, also when the start fails,
        // because the test library allows one capture of a stream at a time.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool started = battle_run_start(run, *world, request, error);
        err = testing::internal::GetCapturedStderr();
        out = testing::internal::GetCapturedStdout();
        return started;
    }
};

// Compares the whole object byte by byte, so a change to a field that no test names is noticed
// too.
bool same_group(const RumbleContext& a, const RumbleContext& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every failing set-up gives back what it borrowed and leaves no fight behind.
TEST(VersusSetup, FailuresCleanUp)
{
    // One way to make the start fail: no seat entered, a stage without entry points, or a table
    // left out of the packs.
    struct Case {
        const char* name;
        bool entered;
        int entry_points;
        const char* missing_table;
        std::string error; // empty: the loader's own text
    };
    // The first two cases expect an exact text. The last two remove a table, and there any
    // non-empty error will do.
    const Case cases[] = {
        {"nobody entered", false, 2, nullptr, "vs: nobody entered"},
        {"no entry points", true, 0, nullptr, "no entry points"},
        {"no stage props", true, 2, "stage_props.sexp", ""},
        {"no bodies", true, 2, "bodies.sexp", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VersusFixture f;
        f.packs.entry_points = c.entry_points;
        // Erased before write_packs, so that the packs on disk lack the table.
        if (c.missing_table != nullptr)
            f.packs.tables.erase(c.missing_table);
        ASSERT_TRUE(f.write_packs()) << f.error;
        f.world->rumble[0].roster[3].value = 77; // a borrowed group shows any change
        const RumbleContext before = f.world->rumble[0];
        // Seat 1 is the one seat this test touches, so false leaves the fight without entrants.
        f.request.seat_joined[1] = c.entered;
        EXPECT_FALSE(f.start_versus());
        if (c.error.empty()) {
            EXPECT_FALSE(f.error.empty());
        } else {
            EXPECT_EQ(f.error, c.error);
        }
        EXPECT_FALSE(f.run.active);
        EXPECT_FALSE(f.run.vs);
        EXPECT_FALSE(f.world->battle_data);
        EXPECT_TRUE(same_group(f.world->rumble[0], before));
        // A stage that was loaded before the failure has to be out of the library's cache again.
        EXPECT_FALSE(f.packs.library.is_cached("stage_0"));
        // The slot lines belong to a fight that started, so a failed one must not have printed
        // them.
        EXPECT_EQ(f.out.find("vs: slot"), std::string::npos);
    }
}

// Effects, split views and sounds are set up for the area in the fight's own order.
TEST(VersusSetup, EffectsViewsAndSoundsOfTheFight)
{
    // Seats 0 and 3 give two entrants and so two views, while the gap between them shows that
    // views are counted by entrants and not by seat number.
    VersusFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    f.request.seat_joined[0] = true;
    f.request.seat_joined[3] = true;
    auto audio_owner = std::make_unique<Audio>();
    Audio& audio = *audio_owner;
    // owned_banks keeps each bank alive and banks holds a plain pointer to it. All eight slots are
    // filled, so the mute check further down has a bank to read in each.
    for (std::size_t slot = 0; slot < 8; ++slot) {
        audio.owned_banks.push_back(std::make_unique<SoundBank>());
        audio.banks[slot] = audio.owned_banks.back().get();
    }
    ASSERT_TRUE(f.start_versus(&audio)) << f.error;
    ASSERT_TRUE(f.run.effects);
    EXPECT_EQ(f.run.effects->stage_selector, 0);
    EXPECT_TRUE(f.run.effects->assets.loaded);
    // The emitter system points at tables inside the same effects object, so moving or copying
    // that object would leave the pointer aimed at the old one.
    EXPECT_EQ(f.run.effects->emitter_system.tables, &f.run.effects->tables);
    EXPECT_EQ(f.run.scenery->effects, f.run.effects.get());
    // The selector's light direction (0.5, -1, 0.25), negated.
    EXPECT_EQ(f.run.effects->sun_direction.x, -0.5f);
    EXPECT_EQ(f.run.effects->sun_direction.y, 1.0f);
    EXPECT_EQ(f.run.effects->sun_direction.z, -0.25f);

    ASSERT_EQ(f.renderer.sprites->view_count, 2); // an unstarted renderer counts none itself
    for (int k = 0; k < 2; ++k) {
        const ViewLayout::View& view = f.run.view_layout.view[k];
        // Elements 1 and 3 of a rectangle are its y and height. The frame of a layout view becomes
        // the renderer's view rectangle, and its fill becomes the widened one.
        EXPECT_EQ(renderer_view_rect(f.renderer, k)[1], view.frame.y) << k;
        EXPECT_EQ(renderer_view_rect(f.renderer, k)[3], view.frame.h) << k;
        EXPECT_EQ(f.renderer.sprites->widen_rects[k][1], view.fill.y) << k;
        EXPECT_EQ(f.renderer.sprites->widen_rects[k][3], view.fill.h) << k;
    }

    EXPECT_EQ(f.run.battle_sounds.stage, 0);
    // Starting the fight mutes slots 1 and 2 and leaves the other six audible.
    const bool muted[8] = {false, true, true, false, false, false, false, false};
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(audio.banks[std::size_t(slot)]->muted != 0, muted[slot]) << slot;
    EXPECT_TRUE(audio.has_2d_place);
    // With the listener at the origin facing along z, this place for flat sounds lies two units
    // straight ahead.
    const float cue[3] = {0.0f, 0.0f, 2.0f};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(audio.place_2d[i], cue[i]) << i;
    // Asserted first, because the next line subtracts one from an unsigned count, which would wrap
    // at zero. The listener command has to be the last one the start put in the ring.
    ASSERT_GT(audio.ring_write.load(), 0u);
    EXPECT_EQ(audio.ring[audio.ring_write.load() - 1].kind, kSetListener);
    const float at[3] = {0, 0, 0};
    const float forward[3] = {0, 0, 1};
    const float up[3] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio.listener.position[i], at[i]) << i;
        EXPECT_EQ(audio.listener.forward[i], forward[i]) << i;
        EXPECT_EQ(audio.listener.up[i], up[i]) << i;
    }
    // audio_owner is declared after the fixture and is destroyed before it, so the fight that was
    // given its pointer is ended while the audio still exists.
    end_battle(f.run, *f.world);
}

// One seat draws unsplit; without audio nothing of the sound is set up; packs without
// the camera tables are reported and do not stop the fight.
TEST(VersusSetup, OneSeatWithoutAudioOrCameraTables)
{
    // Plants stale values in the renderer and the view before the start, so that each check
    // afterwards proves a reset and not just an untouched default.
    VersusFixture f;
    f.packs.tables.erase("camera_rails.sexp");
    ASSERT_TRUE(f.write_packs()) << f.error;
    f.request.seat_joined[2] = true;
    // Three views are left over from before; the start has to bring the count down to none.
    const float three[3][4] = {};
    renderer_set_views(f.renderer, three, three, 3);
    f.view.follow_slot = 4;
    f.view.previous.camera.eye[0] = 9.0f;
    f.view.current.fighters[1].position[0] = 9.0f;
    ASSERT_TRUE(f.start_versus()) << f.error;
    // The missing camera tables show up on stderr and not in error, which stays empty because the
    // start succeeded.
    EXPECT_TRUE(f.error.empty());
    // An unsplit screen is 0 views to the sprite batcher but 1 view to the layout.
    EXPECT_EQ(f.renderer.sprites->view_count, 0);
    EXPECT_EQ(f.run.view_layout.views, 1);
    EXPECT_EQ(f.run.view_layout.view[0].seat, 2);
    // The -1 means no stage was set for the sounds, where a start with audio gives stage 0.
    EXPECT_EQ(f.run.battle_sounds.stage, -1);
    // rfind with position 0 can match just at the start, so this tests that the text begins with
    // the prefix.
    EXPECT_EQ(f.err.rfind("scene cameras: ", 0), 0u) << f.err;
    EXPECT_EQ(f.view.follow_slot, -1);
    // Both snapshots are refilled from the one start World: the stale values are gone.
    EXPECT_EQ(f.view.previous, f.view.current);
    EXPECT_NE(f.view.previous.camera.eye[0], 9.0f);
    EXPECT_NE(f.view.current.fighters[1].position[0], 9.0f);
    end_battle(f.run, *f.world);
}

// Entrants are packed into slots from 0 upwards, so seats 2 and 3 become slots 0 and 1. The checks
// tell apart what is indexed by slot, such as fighters and in_versus, from what is indexed by
// seat, such as start_points.
TEST(VersusSetup, SlotsFollowTheEnteredSeats)
{
    VersusFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    f.request.seat_joined[2] = true;
    f.request.seat_joined[3] = true;
    ASSERT_TRUE(f.start_versus()) << f.error;
    EXPECT_NE(f.out.find("vs: slot 0 seat 2 build 0\nvs: slot 1 seat 3 build 0\n"), std::string::npos)
        << f.out;
    EXPECT_TRUE(f.run.active);
    EXPECT_TRUE(f.run.vs);
    EXPECT_EQ(f.world->vs.active, 1);
    EXPECT_EQ(f.world->vs.in_versus[0], 1);
    EXPECT_EQ(f.world->vs.in_versus[1], 1);
    EXPECT_EQ(f.world->vs.in_versus[2], 0);
    EXPECT_EQ(f.world->fighters[0].seat, 2);
    EXPECT_EQ(f.world->fighters[1].seat, 3);
    // Indexed by seat: seat 2 gets start point 0 and seat 3 gets point 1.
    EXPECT_EQ(f.world->battle_state.start_points[2], 0);
    EXPECT_EQ(f.world->battle_state.start_points[3], 1);
    EXPECT_NE(f.world->fighters[0].position[0], f.world->fighters[1].position[0]); // own start points
    EXPECT_EQ(f.world->rumble[0].entrants, 2);
    EXPECT_EQ(f.world->rumble[0].roster[2].player, -2);
    EXPECT_EQ(f.world->player_buttons[2].buttons[0], 5);
    EXPECT_EQ(f.run.view_layout.views, 2);
    EXPECT_EQ(f.run.view_layout.view[0].seat, 2);
    EXPECT_EQ(f.run.view_layout.view[1].seat, 3);
    EXPECT_EQ(f.run.hud.view_layout, 2);
    EXPECT_EQ(f.run.hud.draw_view, 0);
    EXPECT_EQ(f.run.camera_rig.area, 0);
    EXPECT_EQ(f.view.follow_slot, -1);

    // Ending the battle must clear the versus flag and release the battle data, which the two
    // checks after it confirm.
    end_battle(f.run, *f.world);
    EXPECT_FALSE(f.run.vs);
    EXPECT_FALSE(f.world->battle_data);
}

// Each seat fights with the kept machine it chose when that machine read whole, else with
// its stock machine, as the versus entry hands them over in the request.
TEST(VersusSetup, KeptMachinesThatReadWellOrNotAndAStockMachine)
{
    // Covers three joined seats at once: one with a readable kept machine, one with a damaged one
    // and one that chose none.
    VersusFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    FightKeptMachine good;
    good.read_ok = true;
    good.row.body.id = 0;
    for (int b = 0; b < FightKeptMachine::kButtons; ++b)
        good.buttons[std::size_t(b)] = 100 + b;
    // Alike but for read_ok, so if seat 1 ends up with the stock buttons, that flag alone decided
    // it.
    FightKeptMachine damaged = good;
    damaged.read_ok = false;
    f.request.kept_machines = {damaged, good};
    f.request.seat_joined = {true, true, true, false};
    f.request.seat_builds = {0, 0, 0, 0};
    // Each entry is an index into kept_machines, with -1 for none: seat 0 takes the good machine
    // at 1 and seat 1 the damaged one at 0.
    f.request.seat_kept = {1, 0, -1, 1}; // seat 3 has not joined
    ASSERT_TRUE(f.start_versus()) << f.error;
    // Kept builds are numbered after the stock loadouts, so the first gets their count as its id,
    // or 0 when there is no roster.
    const std::size_t stock = f.run.services.roster != nullptr ? f.run.services.roster->loadouts.size() : 0;
    const std::string lines = "vs: slot 0 seat 0 build " + std::to_string(stock) +
                              "\nvs: slot 1 seat 1 build 0\nvs: slot 2 seat 2 build 0\n";
    EXPECT_NE(f.out.find(lines), std::string::npos) << f.out;
    // The kept buttons are 100, 101, 102 and so on, and entry 3 of them comes first here, giving
    // 103.
    EXPECT_EQ(f.world->player_buttons[0].buttons[0], 103) << "the kept machine's own buttons";
    EXPECT_EQ(f.world->player_buttons[1].buttons[0], 5) << "a damaged machine: the stock buttons";
    EXPECT_EQ(f.world->player_buttons[2].buttons[0], 5);
    end_battle(f.run, *f.world);
}

} // namespace

// Every tick places the cameras into the fight's draw snapshots.
TEST(VersusSetup, EachTickPlacesTheCameras)
{
    // Two seats have joined, but the check covers every shot in the rig, including those of seats
    // without a fighter.
    VersusFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    f.request.seat_joined[0] = true;
    f.request.seat_joined[1] = true;
    ASSERT_TRUE(f.start_versus()) << f.error;
    f.run.camera_tables.loaded = true; // the fight packs carry no camera tables: none of them
    // A marker that placing the cameras has to overwrite; a shot that still holds -7 was skipped
    // by the tick.
    for (CameraRig::Shot& shot : f.run.camera_rig.seats)
        shot.mode = -7;
    // The tick must hand this number on to the effects as their view mode, which is checked after
    // it.
    f.run.camera_rig.replay_camera = 3;

    StepInput input = step_input_cleared();
    battle_run_tick(f.run, *f.world, input);
    for (const CameraRig::Shot& shot : f.run.camera_rig.seats)
        EXPECT_NE(shot.mode, -7);
    // Effects and scenery may be absent, and the check reads through the effects pointer.
    if (f.run.effects && f.run.scenery) {
        EXPECT_EQ(f.run.effects->view_mode, 3);
    }
    end_battle(f.run, *f.world);
}
