/*
 * Sets the developer environment variables one case at a time and checks what they change in a
 * fresh game: garages, story progress, carried-over weapons, a talk chain, a dump and a slot load.
 * Each case builds its own Switches, sets variables, calls the front end and reads the world back.
 * The environment belongs to the whole process, so Switches clears the variables when it is built
 * and again when it is destroyed.
 */
#include "frontend/dev_switches.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "save/game_options.h"
#include "save/save_slots.h"
#include "save/save_snapshot.h"
#include "save/save_writer.h"
#include "support/test_support.h"
#include "tables/part_catalogue.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

// A variable missing from this list would not be cleared and would leak into later tests.
const char* const kSwitches[] = {
    "GRAVELSTORM_DEV_BUILDS", "GRAVELSTORM_DEV_MONEY",  "GRAVELSTORM_DEV_CARRY", "GRAVELSTORM_DEV_DROP",
    "GRAVELSTORM_DEV_WON",    "GRAVELSTORM_DEV_BEATEN", "GRAVELSTORM_DEV_DAY",   "GRAVELSTORM_TALK_CHAIN",
    "GRAVELSTORM_LOAD_SLOT",  "GRAVELSTORM_STORY_DUMP",
};

// A front end on a fresh game with twenty made-up catalogue machines (machine i is named
// by the one code i), the switches cleared around it.
struct Switches {
    std::unique_ptr<World> world = std::make_unique<World>();
    FrontEnd front_end;
    GameOptions options;
    Ui ui;

    Switches()
    {
        clear();
        world->garages = save_default_garages();
        world->garages.unlocked = 0;
        world->story = save_default_story();
        front_end.world = world.get();
        front_end.game_options = &options;
        front_end.schedule.tournaments.assign(56, {});
        front_end.schedule.rules.assign(28, {});
        front_end.schedule.days.assign(60, {});
        front_end.schedule.pools.assign(272, {});
        for (int i = 0; i < 20; ++i) {
            ResolvedBuild m;
            m.body = 0;
            m.leg = 0;
            m.chip = 0;
            m.weapon_rows = {0, 0, 0, 0};
            // The -1 ends the name, so the first glyph alone tells which machine a garage
            // received.
            m.name_glyphs = {std::int16_t(i), -1};
            front_end.catalogue->machine_builds.push_back(m);
        }
    }
    ~Switches() { clear(); }

    static void clear()
    {
        for (const char* name : kSwitches)
            unsetenv(name);
    }

    // Applies the overrides and returns what they printed to standard output, which is empty when
    // there is nothing to report.
    std::string progress()
    {
        testing::internal::CaptureStdout();
        apply_dev_overrides(front_end);
        return testing::internal::GetCapturedStdout();
    }
};

// Numbers outside the twenty machines are skipped without using up a garage, so 5,9999,7 fills
// garages 0 and 1. Reading stops at an entry that is no number, so 4,,6 gives only 4. The eleventh
// machine finds no garage left.
TEST(DevSwitches, BuildsFillTheGaragesInTurn)
{
    struct Case {
        const char* value;
        std::vector<int> machines; // garage g holds machine machines[g]
        std::uint32_t unlocked;
        std::int32_t selected;
    };
    const Case cases[] = {
        {"5,9999,7", {5, 7}, 0x3, 0},
        {"1,2,3,4,5,6,7,8,9,10,11", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0x3ff, 0},
        {"x", {}, 0, -1},
        {"", {}, 0, -1},
        {"-3,19", {19}, 0x1, 0},
        {"4,,6", {4}, 0x1, 0},
    };
    for (const Case& c : cases) {
        Switches s;
        setenv("GRAVELSTORM_DEV_BUILDS", c.value, 1);
        // Starts from a selection that no case expects, so the switch has to rewrite it, to 0 or
        // to -1 when no garage is filled.
        s.world->garages.selected = 5;
        s.progress();
        const Garages& g = s.world->garages;
        EXPECT_EQ(g.unlocked, c.unlocked) << c.value;
        EXPECT_EQ(g.selected, c.selected) << c.value;
        for (std::size_t n = 0; n < 10; ++n) {
            // Garages past the listed machines have to be empty, which shows as -1 in the first
            // glyph.
            const std::int16_t name = n < c.machines.size() ? std::int16_t(c.machines[n]) : std::int16_t(-1);
            EXPECT_EQ(g.builds[n].name[0], name) << c.value << " garage " << n;
        }
    }
}

TEST(DevSwitches, ProgressOverridesAndTheirLine)
{
    struct Case {
        const char* won;
        const char* beaten;
        const char* day;
        const char* money;
        std::vector<int> won_flags;
        std::int32_t expected_day;
        const char* line;
    };
    const std::vector<int> story = {3,  4,  5,  6,  7,  8,  9,  10, 14, 20, 21, 22, 23, 24,
                                    25, 26, 27, 31, 37, 38, 39, 40, 41, 42, 43, 44, 48};
    std::vector<int> classes;
    // The classes value covers the story list without 14, 31 and 48.
    for (int t : story)
        if (t != 14 && t != 31 && t != 48)
            classes.push_back(t);
    // Days wrap around the 60 of the schedule: -1 becomes 59 and 125 becomes 5. A won list ends at
    // the first entry that is no number but skips numbers outside 0 to 55, so 55,56,-1,0 still
    // sets 0. Money alone, or beaten set to 0, prints no line.
    const Case cases[] = {
        {nullptr, nullptr, "-1", nullptr, {}, 59, "dev: day 59, line-up -1 -1 -1\n"},
        {nullptr, nullptr, "125", nullptr, {}, 5, "dev: day 5, line-up -1 -1 -1\n"},
        {"story", nullptr, nullptr, nullptr, story, 0, "dev: day 0, line-up -1 -1 -1\n"},
        {"classes", nullptr, nullptr, nullptr, classes, 0, "dev: day 0, line-up -1 -1 -1\n"},
        {"1,2,x,4", nullptr, nullptr, nullptr, {1, 2}, 0, "dev: day 0, line-up -1 -1 -1\n"},
        {"", nullptr, nullptr, nullptr, {}, 0, "dev: day 0, line-up -1 -1 -1\n"},
        {"55,56,-1,0", nullptr, nullptr, nullptr, {0, 55}, 0, "dev: day 0, line-up -1 -1 -1\n"},
        {nullptr, "1", nullptr, nullptr, {}, 0, "dev: day 0, line-up -1 -1 -1, beaten\n"},
        {nullptr, "0", nullptr, nullptr, {}, 0, ""},
        {nullptr, nullptr, nullptr, "12345", {}, 0, ""},
    };
    for (const Case& c : cases) {
        Switches s;
        if (c.won != nullptr)
            setenv("GRAVELSTORM_DEV_WON", c.won, 1);
        if (c.beaten != nullptr)
            setenv("GRAVELSTORM_DEV_BEATEN", c.beaten, 1);
        if (c.day != nullptr)
            setenv("GRAVELSTORM_DEV_DAY", c.day, 1);
        if (c.money != nullptr)
            setenv("GRAVELSTORM_DEV_MONEY", c.money, 1);
        const std::string line = s.progress();
        const std::string name = std::string(c.won ? c.won : "-") + "/" + (c.day ? c.day : "-");
        EXPECT_EQ(line, c.line) << name;
        EXPECT_EQ(s.world->story.day, c.expected_day) << name;
        std::vector<int> won;
        for (int t = 0; t < 56; ++t)
            if (s.world->story.won_tournaments[t] == 1)
                won.push_back(t);
        EXPECT_EQ(won, c.won_flags) << name;
        if (c.money != nullptr) {
            EXPECT_EQ(s.world->story.money, 12345);
        }
    }
}

// The second number is a bit mask of lost slots: 5 is binary 0101 and loses slots 0 and 2. Without
// it no slot is lost. A lost slot is broken, not ready and has no ammo.
TEST(DevSwitches, TheCarryOverKeepsAndLosesWeaponSlots)
{
    struct Case {
        const char* value;
        std::int32_t durability;
        std::uint8_t lost[4];
    };
    const Case cases[] = {
        {"500,5", 500, {1, 0, 1, 0}},
        {"700", 700, {0, 0, 0, 0}},
        {"x", 33, {0, 0, 0, 0}},
        {"10,15", 10, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Switches s;
        // A value no case passes in, so the unreadable x can be seen to leave the durability alone
        // while the carry-over is still set.
        s.world->story.finale_durability = 33;
        setenv("GRAVELSTORM_DEV_CARRY", c.value, 1);
        s.progress();
        const StoryProgress& story = s.world->story;
        EXPECT_EQ(story.finale_set, 1) << c.value;
        EXPECT_EQ(story.finale_durability, c.durability) << c.value;
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(story.finale_broken[j], c.lost[j]) << c.value << " slot " << j;
            EXPECT_EQ(story.finale_ready[j], 1 - c.lost[j]) << c.value << " slot " << j;
            EXPECT_EQ(story.finale_ammo[j], c.lost[j] ? 0 : 0x30000) << c.value << " slot " << j;
        }
    }
}

// Part words are found anywhere in the text, without separators, so armsbody drops both arms and
// the body. Shortened words such as arm or bod match nothing.
TEST(DevSwitches, DropStripsTheFirstGaragesParts)
{
    struct Case {
        const char* value;
        bool body, leg, arms, backs, chip; // dropped
    };
    const Case cases[] = {
        {"armsbody", true, false, true, false, false},
        {"legs chip backs", false, true, false, true, true},
        {"arm", false, false, false, false, false},
        {"bod", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        Switches s;
        // Garage 0 needs a machine first, or there would be no parts to drop.
        setenv("GRAVELSTORM_DEV_BUILDS", "3", 1);
        setenv("GRAVELSTORM_DEV_DROP", c.value, 1);
        s.progress();
        const GarageBuild& b = s.world->garages.builds[0];
        EXPECT_EQ(b.body == -1, c.body) << c.value;
        EXPECT_EQ(b.leg == -1, c.leg) << c.value;
        EXPECT_EQ(b.arm[0] == -1 && b.arm[1] == -1, c.arms) << c.value;
        EXPECT_EQ(b.back[0] == -1 && b.back[1] == -1, c.backs) << c.value;
        EXPECT_EQ(b.chip == -1, c.chip) << c.value;
        int used = 0;
        for (const OwnedPart& part : s.world->garages.owned)
            used += part.part != -1;
        // A full machine owns seven parts: body, leg, two arms, two backs and a chip. Dropped ones
        // leave the owned list too, so armsbody leaves 7 - 1 - 2 = 4.
        EXPECT_EQ(used, 7 - c.body - c.leg - 2 * c.arms - 2 * c.backs - c.chip) << c.value;
    }
}

TEST(DevSwitches, TheTalkChainStartsAFreshStoryWithItsRanges)
{
    struct Case {
        const char* value;
        int won_first, won_last, done_first, done_last; // -1: none
        std::int32_t pending;
    };
    // Ranges are cut to the valid numbers, so 0-70 ends at tournament 55 and 108-200 at event 109.
    // A leading minus belongs to the number: -5-2 runs from -5 to 2 and sets 0 to 2. A reversed
    // range sets nothing, and done without a range makes the whole value void.
    const Case cases[] = {
        {"6f 9f won 0-70 done 0-40", 0, 55, 0, 40, 40},
        {"15 3 won 3-2 done 108-200", -1, -1, 108, 109, 3},
        {"15 3 won -5-2 done -9-1", 0, 2, 0, 1, 3},
        {"15 3 won 1-2 done", -1, -1, -1, -1, -2},
    };
    for (const Case& c : cases) {
        Switches s;
        setenv("GRAVELSTORM_TALK_CHAIN", c.value, 1);
        // A recognisable starting value, so an ignored switch shows by leaving it in place.
        s.front_end.pending_state = 158;
        testing::internal::CaptureStderr();
        start_talk_chain(s.front_end, s.ui);
        testing::internal::GetCapturedStderr();
        if (c.pending == -2) {
            EXPECT_EQ(s.front_end.pending_state, 158) << c.value << ": ignored whole";
            continue;
        }
        EXPECT_EQ(s.front_end.pending_state, c.pending) << c.value;
        EXPECT_EQ(s.ui.fade_phase, 2) << c.value;
        for (int t = 0; t < 56; ++t)
            EXPECT_EQ(s.world->story.won_tournaments[t] == 1, t >= c.won_first && t <= c.won_last)
                << c.value << " tournament " << t;
        for (int e = 0; e < 160; ++e) {
            // Events are packed 32 to a word: event 109 is bit 13 of word 3.
            const bool done = (s.world->story.events_done[e / 32] >> (e % 32) & 1u) != 0;
            EXPECT_EQ(done, e >= c.done_first && e <= c.done_last) << c.value << " event " << e;
        }
    }
}

TEST(DevSwitches, TheStoryDumpAgainstItsGolden)
{
    Switches s;
    const std::string path = qt_test::process_temp_file("story_dump_test.txt");
    setenv("GRAVELSTORM_STORY_DUMP", path.c_str(), 1);
    s.front_end.state = 0x2a;
    s.front_end.previous_state = 0x13;
    s.world->story.talk_src = 0x15;
    s.world->story.talk_dst = 0x9f;
    s.world->story.class_wins_at_entry = 3;
    s.world->story.ranker_wins_at_entry = 1;
    // 0x5 has bits 0 and 2 set, which are the first two rows the dump has to list.
    s.world->story.events_done[0] = 0x5;
    s.world->story.events_done[3] = 0x2000; // event 109
    dump_story(s.front_end);
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string head = "state 0x2a previous 0x13\n"
                             "talk_src 0x15 talk_dst 0x9f class_wins_at_entry 3 ranker_wins_at_entry 1\n"
                             "done rows 0 2 109\n";
    // substr with a start past the end would throw, so a text that is too short has to stop the
    // test here.
    ASSERT_GE(text.size(), head.size());
    EXPECT_EQ(text.substr(0, head.size()), head);
    SaveSnapshot snapshot;
    // After its header the dump is the ordinary save text, so the expected part is made with the
    // save code itself from the same world and options.
    save_capture(snapshot, *s.world, s.options, 0);
    EXPECT_EQ(text.substr(head.size()), save_serialise(snapshot)) << "the save text of the live game";
    std::remove(path.c_str());

    setenv("GRAVELSTORM_STORY_DUMP", "/nonexistent-folder/dump.txt", 1);
    dump_story(s.front_end); // writes nothing and says nothing
}

TEST(DevSwitches, TheSlotLoadReportsAMissingSlotAndCopiesTheScreenOffset)
{
    Switches s;
    s.front_end.saves.folder = qt_test::process_temp_file("no-such-saves");
    setenv("GRAVELSTORM_LOAD_SLOT", "2", 1);
    s.options.screen_adjust_x = 7;
    s.options.screen_adjust_y = -3;
    testing::internal::CaptureStderr();
    load_slot(s.front_end, s.ui);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "load slot 2: can't open " + save_slot_path(s.front_end.saves, 2) + "\n")
        << "a slot without a file names the file it could not open";
    // The offset is copied from the options even though the slot could not be loaded.
    EXPECT_EQ(s.ui.screen_offset_x, 7);
    EXPECT_EQ(s.ui.screen_offset_y, -3);
    testing::internal::CaptureStderr();
    // The variable is still set, so the silence comes from load_slot having already run for this
    // front end.
    load_slot(s.front_end, s.ui);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "once per run";
}

} // namespace
