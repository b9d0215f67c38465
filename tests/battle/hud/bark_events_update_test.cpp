/*
 * Tests how hud::bark_events_update picks, starts, interrupts and advances the short talks called
 * barks. Triggers come in as bits of a fighter's tick_events, ranker defeats as battle cues, and a
 * bark's script is looked up by a number made from the speaker's reaction profile and the trigger.
 * The fixture's update() makes the call, then clears the events and moves the step on, as one step
 * of a fight would. The tests read the running script's name, the count of start sounds and the
 * random state to see which rule applied.
 */
#include "battle/hud/bark_events_update.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "battle/hud/battle_hud_state.h"
#include "support/test_support.h"
#include "ui/ui.h"
#include "world/data/battle_data.h"
#include "world/world.h"

namespace {

#include "bark_draws_expected.inc"

constexpr std::int32_t kBarkTestProfileA = 0x100; // profile 0 speaks 0x100 + trigger
constexpr std::int32_t kBarkTestProfileB = 0x200; // profile 1 speaks 0x200 + trigger
constexpr std::int32_t kBarkTestRanker = 0x300;   // the ranker-defeat scripts 0x300..0x302
constexpr std::int32_t kBarkTestQuiet = 2;        // a profile with no barks

// A fight in progress with a loaded bark table whose chances all take their triggers up,
// two reaction profiles, and a data folder with a three-run talk for every bark.
struct BarkEventsFixture {
    // Holds the script and text files that the barks are loaded from, so it has to live as long as
    // the rest of the fixture.
    qt_test::TempDir dir;
    std::unique_ptr<World> world = std::make_unique<World>();
    Ui ui;
    hud::HudState hud;

    BarkEventsFixture()
    {
        world->battle_data = std::make_shared<BattleData>();
        world->battle_state.front_end_state = 6;
        // An even step. Barks advance on odd steps, so a bark started by the first update is not
        // run until the second.
        world->step_count = 2;
        hud.tables_loaded = true;
        hud::BarkTable& t = hud.bark.barks;
        t.loaded = true;
        // A draw is taken when it does not exceed the chance, so 1 lets it through. Tests that
        // need a refusal lower single values.
        t.chance_human.fill(1.0f);
        t.chance_fixed_opponent.fill(1.0f);
        t.chance_ai.fill(1.0f);
        // The third id is 0, for which no script is written; one test uses it to reach the message
        // about a missing script.
        t.ranker_defeat_scripts = {kBarkTestRanker, kBarkTestRanker + 1, 0};
        // The third profile gets no barks below and serves as kBarkTestQuiet.
        hud.identities.reaction_profiles.resize(3);
        std::string scripts;
        for (std::int32_t k = 0; k < hud::kBarkTriggers; ++k) {
            hud.identities.reaction_profiles[0].barks[std::size_t(k)] = kBarkTestProfileA + k;
            hud.identities.reaction_profiles[1].barks[std::size_t(k)] = kBarkTestProfileB + k;
            scripts += script_text(kBarkTestProfileA + k) + script_text(kBarkTestProfileB + k);
        }
        for (std::int32_t i = 0; i < 3; ++i)
            scripts += script_text(kBarkTestRanker + i);
        qt_test::write_file(dir / "text/bark.sexp", "");
        qt_test::write_file(dir / "scripts/bark.sexp", scripts);
        ui.data_folder = dir.path().string();
    }

    static std::string script_text(std::int32_t id)
    {
        char text[64];
        // The id is printed in hex, so trigger 3 of profile 1 becomes bark_203 and trigger 18
        // becomes bark_212.
        std::snprintf(text, sizeof text, "(script bark_%x (wait 1) (wait 1) (wait 1))\n", unsigned(id));
        return text;
    }

    // A computer pilot speaking from a reaction profile; kind 2 is a fixed opponent.
    FighterSlot& pilot(int slot, std::int16_t reaction, std::int32_t kind = 0)
    {
        FighterSlot& f = world->fighters[slot];
        f.in_use = 1;
        // A seat of -1 makes the fighter a computer pilot, whose triggers use chance_ai unless
        // kind says otherwise.
        f.seat = -1;
        BattleSlotEntry& e = world->rumble[0].roster[slot];
        e.reaction = reaction;
        e.ticket.kind = kind;
        // No identities by default; the speaker test sets them where names and sprites matter.
        e.pilot_identity = -1;
        e.pilot_gantrek_identity = -1;
        return f;
    }

    // Fighter 0 seated, with the player code of slot 0; its chip picks profile chip_profile.
    FighterSlot& player(std::int32_t code, std::int32_t chip_profile = 1)
    {
        FighterSlot& f = world->fighters[0];
        f.in_use = 1;
        f.seat = 0;
        // With a code of 1, 2 or 3 the tests expect the player rules: fighter 0 is the one who may
        // speak, and few triggers start a bark.
        world->battle_state.slots[0].battle_state = code;
        // Chip 0 selects the first entry of chip_bark_profiles. The default profile is 1, which is
        // why the player's barks are named bark_2xx.
        world->battle_state.slots[0].build.chip = 0;
        hud.identities.chip_bark_profiles = {chip_profile};
        return f;
    }

    void raise(int slot, std::initializer_list<int> triggers)
    {
        // Trigger k is bit k of the event mask, so several can be raised for the same step.
        for (int k : triggers)
            world->fighters[slot].tick_events |= std::uint64_t(1) << k;
    }

    void update()
    {
        hud::bark_events_update(hud, ui, *world);
        // Events and cues last for one step; left standing, they would fire again in the next
        // update.
        for (FighterSlot& f : world->fighters)
            f.tick_events = 0;
        world->battle_state.cue_count = 0;
        world->step_count += 1;
    }

    // An empty string means that no bark is running.
    std::string running() const { return hud.bark.bark_active ? hud.bark.bark_script.name : std::string(); }

    // Counts the start cues since the fixture was made. The list is not cleared between updates,
    // so a second start gives 2.
    int start_sounds() const
    {
        int n = 0;
        for (const auto& cue : ui.cues)
            n += cue.bank == 1 && cue.cue == 45 ? 1 : 0;
        return n;
    }

    void ranker_defeat(std::int32_t value)
    {
        // Appends a cue of kind 3 whose value is an index into ranker_defeat_scripts: value 1
        // leads to bark_301.
        BattleCue& c = world->battle_state.cues[world->battle_state.cue_count++];
        c = BattleCue{};
        c.kind = 3;
        c.value = value;
    }
};

TEST(BarkEventsUpdate, TheLowestTriggerSpeaksAndTheLowerSlotOnATie)
{
    BarkEventsFixture t;
    t.pilot(1, 0);
    t.pilot(2, 1);
    t.raise(1, {5});
    t.raise(2, {3});
    t.update();
    // Slot 2's trigger 3 beats slot 1's trigger 5, although slot 1 comes first.
    EXPECT_EQ(t.running(), "bark_203");
    EXPECT_EQ(t.start_sounds(), 1);
    // Two draws and one start.
    EXPECT_EQ(t.hud.bark.bark_random, kBarkStateAfter2 + 1);
    EXPECT_EQ(t.hud.bark.bark_choice, (std::array<std::int32_t, 6>{35, 35, 35, 35, 35, 35}));

    BarkEventsFixture tie;
    tie.pilot(1, 0);
    tie.pilot(2, 1);
    tie.raise(1, {3});
    tie.raise(2, {3});
    tie.update();
    // With equal triggers the lower slot wins, so the name comes from profile 0.
    EXPECT_EQ(tie.running(), "bark_103");
}

TEST(BarkEventsUpdate, EveryEligibleBitDrawsAndTheDrawIsTheModels)
{
    BarkEventsFixture t;
    t.pilot(1, 0);
    t.hud.bark.barks.chance_ai[2] = kBarkDrawFirstFrom1;  // exactly the first draw: taken
    t.hud.bark.barks.chance_ai[7] = kBarkDrawSecondFrom1; // would pass too, but 2 is lower
    t.raise(1, {2, 7});
    t.update();
    EXPECT_EQ(t.running(), "bark_102");
    // Trigger 2 already decides the bark, yet trigger 7 has used a draw as well; the start itself
    // adds one more.
    EXPECT_EQ(t.hud.bark.bark_random, kBarkStateAfter2 + 1);

    BarkEventsFixture below;
    below.pilot(1, 0);
    // One float below the draw is enough to refuse it, which pins the comparison to draw <=
    // chance.
    below.hud.bark.barks.chance_ai[2] = std::nextafter(kBarkDrawFirstFrom1, 0.0f);
    below.hud.bark.barks.chance_ai[7] = std::nextafter(kBarkDrawSecondFrom1, 0.0f);
    below.raise(1, {2, 7});
    below.update();
    EXPECT_EQ(below.running(), "");
    // Both draws were used, and without a start the extra step is missing.
    EXPECT_EQ(below.hud.bark.bark_random, kBarkStateAfter2);
}

TEST(BarkEventsUpdate, SpeakerRulesSkipWithoutADraw)
{
    BarkEventsFixture t;
    t.pilot(1, 0);
    // The speaker is a computer pilot of kind 0, so neither rule lets it speak. Triggers 3 and 4
    // drop out before the random state is touched, and trigger 6 takes the single draw.
    t.hud.bark.barks.speaker_rules[3] = 1; // human seats only
    t.hud.bark.barks.speaker_rules[4] = 2; // fixed opponents only
    t.raise(1, {3, 4, 6});
    t.update();
    EXPECT_EQ(t.running(), "bark_106");
    EXPECT_EQ(t.hud.bark.bark_random, kBarkStateAfter1 + 1);
}

TEST(BarkEventsUpdate, TriggerFourInterruptsAndStartsOnlyWithoutPlayerRules)
{
    BarkEventsFixture t;
    t.pilot(1, 0);
    t.raise(1, {6});
    t.update();
    ASSERT_EQ(t.running(), "bark_106");
    // Trigger 4 cuts off the running bark and, with no player rules in force, starts its own.
    t.raise(1, {4});
    t.update();
    EXPECT_EQ(t.running(), "bark_104");

    BarkEventsFixture p;
    // Now the player rules apply. The pilot's trigger 4 still stops the player's bark, but nothing
    // takes its place.
    p.player(3);
    p.pilot(1, 0);
    p.raise(0, {9});
    p.update();
    ASSERT_EQ(p.running(), "bark_209");
    p.raise(1, {4});
    p.update();
    EXPECT_EQ(p.running(), "");

    // A lower trigger of another fighter wins: nothing is interrupted.
    BarkEventsFixture lower;
    lower.pilot(1, 0);
    lower.pilot(2, 0);
    lower.raise(1, {6});
    lower.update();
    lower.raise(1, {4});
    // Trigger 2 wins the step, so the 4 of slot 1 has no effect; and because a bark is running,
    // the 2 does not start one either.
    lower.raise(2, {2});
    lower.update();
    EXPECT_EQ(lower.running(), "bark_106");
}

TEST(BarkEventsUpdate, PlayerRulesSpeakOnlyForFighterZero)
{
    BarkEventsFixture t;
    t.player(3);
    t.pilot(1, 0);
    // Trigger 9 would start a bark for fighter 0, but it comes from fighter 1, so there is neither
    // a bark nor a sound.
    t.raise(1, {9});
    t.update();
    EXPECT_EQ(t.running(), "");
    EXPECT_EQ(t.start_sounds(), 0);
}

TEST(BarkEventsUpdate, PlayerTriggerEighteenWaitsAndNineReplaces)
{
    // Trigger 18 starts a bark only while none is running, whereas trigger 9 replaces the running
    // one. The sound count shows the difference, as a repeated 18 would leave the name unchanged.
    BarkEventsFixture t;
    t.player(1);
    t.raise(0, {18});
    t.update();
    ASSERT_EQ(t.running(), "bark_212");
    t.raise(0, {18});
    t.update();
    EXPECT_EQ(t.running(), "bark_212"); // the second 18 started nothing
    EXPECT_EQ(t.start_sounds(), 1);
    t.raise(0, {9});
    t.update();
    EXPECT_EQ(t.running(), "bark_209");
    EXPECT_EQ(t.start_sounds(), 2);
    // Other player triggers never start a bark.
    BarkEventsFixture other;
    // Another player code with an ordinary trigger, which stays silent even though nothing is
    // running.
    other.player(2);
    other.raise(0, {6});
    other.update();
    EXPECT_EQ(other.running(), "");
}

TEST(BarkEventsUpdate, OutsideTheFightABarkStillRunsAndRankerDefeatsStillStart)
{
    // Two ways of being outside the fight: round 0 sets the versus flag and round 1 a battle phase
    // of 1.
    for (int gate = 0; gate < 2; ++gate) {
        BarkEventsFixture t;
        t.pilot(1, 0);
        t.raise(1, {6});
        t.update();
        ASSERT_EQ(t.running(), "bark_106");
        if (gate == 0)
            t.hud.vs_active = true;
        else
            t.world->battle_phase = 1;
        // A low trigger that has to be ignored while the gate is closed.
        t.raise(1, {2});
        t.update(); // odd step: the talk advances
        EXPECT_EQ(t.running(), "bark_106");
        // The first bark began on step 2, so this update on step 3 is its first run and leaves it
        // past the first wait.
        EXPECT_EQ(t.hud.bark.bark_player.resume_pc, 1);
        t.ranker_defeat(1);
        t.update();
        // A ranker defeat passes the gate and replaces the running bark.
        EXPECT_EQ(t.running(), "bark_301");
        EXPECT_EQ(t.hud.bark.bark_player.flags, 0x80000001u);
    }
}

TEST(BarkEventsUpdate, AProfileWithoutABarkLeavesTheRunningOneAlone)
{
    BarkEventsFixture t;
    t.pilot(1, 0);
    t.pilot(2, kBarkTestQuiet);
    t.raise(1, {6});
    t.update();
    ASSERT_EQ(t.running(), "bark_106");
    // A running bark would keep a new one from starting anyway. With none running, it is the
    // missing bark of the profile that keeps the HUD silent.
    t.hud.bark.bark_active = false; // let the general rule start one
    t.raise(2, {3});
    t.update();
    EXPECT_EQ(t.running(), "");
    // Still 1, the sound of the first bark.
    EXPECT_EQ(t.start_sounds(), 1);
}

TEST(BarkEventsUpdate, AChanceOfZeroTakesADrawOfZero)
{
    BarkEventsFixture t;
    t.pilot(1, 0);
    t.hud.bark.barks.chance_ai.fill(0.0f);
    // A state whose next draw is exactly 0, which passes even a chance of 0 because 0 <= 0.
    t.hud.bark.bark_random = kBarkZeroDrawState;
    t.raise(1, {5});
    t.update();
    EXPECT_EQ(t.running(), "bark_105");

    BarkEventsFixture t2;
    t2.pilot(1, 0);
    t2.hud.bark.barks.chance_ai.fill(0.0f);
    // From the default state the draw is above 0, so the same chance refuses it.
    t2.raise(1, {5});
    t2.update();
    EXPECT_EQ(t2.running(), "");
}

TEST(BarkEventsUpdate, WithoutATableRankerDefeatsOnlyStop)
{
    BarkEventsFixture t;
    t.pilot(1, 0);
    t.raise(1, {6});
    t.update();
    ASSERT_EQ(t.running(), "bark_106");
    // Takes the table away while a bark is running. The trigger then has no effect, and the ranker
    // defeat stops the talk without starting another.
    t.hud.bark.barks = hud::BarkTable{};
    t.raise(1, {6});
    t.ranker_defeat(0);
    t.update();
    EXPECT_EQ(t.running(), "");
    EXPECT_EQ(t.start_sounds(), 1);
}

TEST(BarkEventsUpdate, TheBarkAdvancesOnOddStepsAndEndsByItself)
{
    BarkEventsFixture t;
    t.ranker_defeat(0);
    t.update(); // step 2: started, not run
    EXPECT_EQ(t.hud.bark.bark_player.resume_pc, 0);
    int odd_runs = 0;
    // The limit of 10 makes a talk that does not end fail the count below instead of hanging the
    // test.
    while (t.hud.bark.bark_active && odd_runs < 10) {
        // Counted before the call, because update() moves the step on. The talk runs on steps 3,
        // 5, 7 and 9.
        odd_runs += (t.world->step_count & 1) != 0 ? 1 : 0;
        t.update();
    }
    // Three waits: three runs that kept it running, then the run that ended it.
    EXPECT_EQ(odd_runs, 4);
    EXPECT_TRUE(t.hud.bark.bark_draws.empty());
    // A ranker-defeat id of 0 tries bark_0, which does not exist.
    t.ranker_defeat(2);
    testing::internal::CaptureStderr();
    t.update();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("hud: no script bark_0"), std::string::npos);
    EXPECT_EQ(t.running(), "");
}

// Speaker lines as the talk's texts: glyph codes, then the end code.
GameText bark_line(std::initializer_list<std::uint16_t> codes)
{
    // The end code is added here, so the callers list just the glyphs.
    GameText text(codes);
    text.push_back(kGameTextEnd);
    return text;
}

TEST(BarkEventsUpdate, SpeakerLinesComeFromThePilotAndTheMachine)
{
    // Glyphs A=1, B=2, ... for the identity and chip names.
    const auto with_font = [](BarkEventsFixture& t) {
        // Names become glyph codes through this table; without it the expected lines below could
        // not be met.
        for (std::uint32_t c = 'A'; c <= 'Z'; ++c)
            t.ui.font.glyphs[c] = std::int32_t(c - 'A' + 1);
        // Identity 3 has an empty name but a sprite, which separates the two lookups: the name
        // falls back while the sprite is still 43.
        t.hud.identities.identity_names = {"AB", "CD", "E", ""};
        t.hud.identities.identity_sprites = {40, 41, 42, 43};
        t.hud.identities.chip_names = {"XY", "Z"};
    };
    // A human seat: the pilot's name ends early at its first negative code.
    const auto seated = [&](BarkEventsFixture& t, std::int32_t family, bool chip_names,
                            const std::function<void(BarkEventsFixture&)>& also = {}) {
        with_font(t);
        t.player(1);
        t.hud.identities.chip_families = {family};
        // Unused places are negative, and the first of them ends the name. The 11 at index 4 lies
        // behind the gap at index 3 and must not appear.
        t.world->profile.pilot_name.fill(-1);
        t.world->profile.pilot_name[0] = 7;
        t.world->profile.pilot_name[1] = 8;
        t.world->profile.pilot_name[2] = 9;
        t.world->profile.pilot_name[4] = 11; // past the end
        // The machine's name comes from build 2 when chip names are off.
        t.world->garages.selected = 2;
        t.world->garages.builds[2].name.fill(-1);
        t.world->garages.builds[2].name[0] = 20;
        t.world->garages.builds[2].name[1] = 21;
        t.world->battle_state.use_chip_names = chip_names ? 1 : 0;
        // Runs after the defaults and before the update, so a case can take away a name or the
        // selection.
        if (also)
            also(t);
        // Trigger 9 is one that the player rules let through.
        t.raise(0, {9});
        t.update();
        EXPECT_EQ(t.running(), "bark_209");
        return t.hud.bark.bark_view;
    };
    const GameText pilot = bark_line({7, 8, 9});
    struct Case {
        const char* what;
        std::int32_t family;
        bool chip_names;
        std::function<void(BarkEventsFixture&)> also;
        GameText machine;
        std::int32_t machine_sprite;
    };
    // The machine line falls back in order. With chip names on it is the family's identity name,
    // then the chip's name, then the pilot's; with them off it is the garage name, then the
    // pilot's. The sprite follows the family whichever name is used: family 1 gives 41 even beside
    // a garage name, and family 9, outside the four identities, gives -1.
    const Case cases[] = {
        {"the family's identity name", 1, true, {}, bark_line({3, 4}), 41},
        {"an empty family name: the chip's name", 3, true, {}, bark_line({24, 25}), 43},
        {"a family outside the list: the chip's name", 9, true, {}, bark_line({24, 25}), -1},
        {"no names at all: the pilot's name", 3, true,
         [](BarkEventsFixture& t) { t.hud.identities.chip_names.clear(); }, pilot, 43},
        {"the selected garage's machine name", 1, false, {}, bark_line({20, 21}), 41},
        {"a garage name starting negative: the pilot's name", 1, false,
         [](BarkEventsFixture& t) { t.world->garages.builds[2].name[0] = -1; }, pilot, 41},
        {"no garage selected: the pilot's name", 1, false,
         [](BarkEventsFixture& t) { t.world->garages.selected = -1; }, pilot, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BarkEventsFixture t;
        const TalkContext v = seated(t, c.family, c.chip_names, c.also);
        EXPECT_EQ(v.speaker_a_text, pilot);
        EXPECT_EQ(v.speaker_b_text, c.machine);
        // A human pilot has no identity here, hence no sprite.
        EXPECT_EQ(v.sprite_a, -1);
        EXPECT_EQ(v.sprite_b, c.machine_sprite);
    }

    // A computer pilot: its identity's and its machine's names and sprites.
    BarkEventsFixture computer;
    with_font(computer);
    computer.pilot(1, 0);
    // Identity 0 is "AB" with sprite 40 and identity 2 is "E" with sprite 42. Pilot and machine
    // are looked up separately, so swapping the two would fail the checks below.
    computer.world->rumble[0].roster[1].pilot_identity = 0;
    computer.world->rumble[0].roster[1].pilot_gantrek_identity = 2;
    computer.raise(1, {6});
    computer.update();
    ASSERT_EQ(computer.running(), "bark_106");
    EXPECT_EQ(computer.hud.bark.bark_view.speaker_a_text, bark_line({1, 2}));
    EXPECT_EQ(computer.hud.bark.bark_view.speaker_b_text, bark_line({5}));
    EXPECT_EQ(computer.hud.bark.bark_view.sprite_a, 40);
    EXPECT_EQ(computer.hud.bark.bark_view.sprite_b, 42);
}

} // namespace
