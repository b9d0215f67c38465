/*
 * Writes scene texts to temporary files, reads them back and checks each keyword, the defaults,
 * the seat given to each fighter and the exact error for bad input. The helper read_pose does the
 * writing and reading, and strips the folder from errors so that they start at the file name. Pad
 * and durability lines name a fighter by its place in the file, so they depend on what was read
 * before them. The last test skips the file and turns pad lines into one step's input.
 */
#include "battle/viewer/pose_file.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/viewer/pose_scene.h"
#include "support/test_support.h"
#include "world/flow/step_input.h"

namespace {

struct PoseRead {
    PoseScene scene;
    bool ok = false;
    std::string error;
};

PoseRead read_pose(const std::string& text)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "scene.txt").string();
    qt_test::write_file(path, text);
    PoseRead read;
    read.ok = read_pose_file(read.scene, path, read.error);
    // An error without the file name stays as it is, so it can still be read in a failed
    // comparison.
    const std::size_t at = read.error.find("scene.txt");
    if (at != std::string::npos)
        read.error = read.error.substr(at);
    return read;
}

TEST(PoseFile, ReadsEveryKeyword)
{
    // Covers trailing comments, a build given as a word, and the optional end of a fighter line: a
    // mode (still, ai or pad), a height, or both. A fighter line without a mode gets a pad.
    const PoseRead read = read_pose("# a test scene\n"
                                    "stage 3 # a comment\n"
                                    "day 2\nseed 77\nsteps 120\nfov 40.5\nroll -3\n"
                                    "eye 0 0 3 -6\nlook -1 0 2 10\n"
                                    "fighter 12 0 0 90\n"
                                    "fighter o2 1.5 -2 45 still 5\n"
                                    "fighter 4 3 4 0 ai\n"
                                    "fighter 5 0 0 0 pad 2.5\n"
                                    "pad 0 30 1 0 0 -0.5 0x40\n"
                                    "pad 3 2 0 0 0 0 1fzz\n"
                                    "pad 0 5 0 0 0 0 0\n"
                                    "durability 1 800\n");
    ASSERT_TRUE(read.ok) << read.error;
    const PoseScene& s = read.scene;
    EXPECT_EQ(s.stage, 3);
    EXPECT_EQ(s.day, 2);
    EXPECT_EQ(s.seed, 77);
    EXPECT_EQ(s.steps, 120);
    EXPECT_FLOAT_EQ(s.fov, 40.5f);
    EXPECT_FLOAT_EQ(s.roll, -3.0f);
    EXPECT_TRUE(s.has_eye);
    EXPECT_EQ(s.eye.slot, 0);
    EXPECT_FLOAT_EQ(s.eye.z, -6.0f);
    EXPECT_EQ(s.look.slot, -1);
    EXPECT_FLOAT_EQ(s.look.z, 10.0f);
    ASSERT_EQ(s.fighters.size(), 4u);
    EXPECT_EQ(s.fighters[0].build, "12");
    // Seats 0 and up are pads, -1 is a computer pilot and -2 a fighter that stands still. Only pad
    // fighters use up seats, so the fourth fighter here gets seat 1.
    EXPECT_EQ(s.fighters[0].seat, 0);
    EXPECT_FALSE(s.fighters[0].height_given);
    EXPECT_FLOAT_EQ(s.fighters[0].heading, 90.0f);
    // -1 means that no durability line named this fighter.
    EXPECT_EQ(s.fighters[0].durability, -1);
    EXPECT_EQ(s.fighters[1].build, "o2");
    EXPECT_EQ(s.fighters[1].seat, -2);
    EXPECT_TRUE(s.fighters[1].height_given);
    EXPECT_FLOAT_EQ(s.fighters[1].y, 5.0f);
    EXPECT_EQ(s.fighters[1].durability, 800);
    EXPECT_EQ(s.fighters[2].seat, -1);
    EXPECT_FALSE(s.fighters[2].height_given);
    EXPECT_EQ(s.fighters[3].seat, 1);
    EXPECT_FLOAT_EQ(s.fighters[3].y, 2.5f);
    // Lines for one fighter are collected in file order, even with another fighter's line between
    // them.
    ASSERT_EQ(s.pads[0].lines.size(), 2u);
    EXPECT_EQ(s.pads[0].lines[0].steps, 30);
    EXPECT_FLOAT_EQ(s.pads[0].lines[0].ry, -0.5f);
    EXPECT_EQ(s.pads[0].lines[0].buttons, 0x40);
    EXPECT_EQ(s.pads[0].lines[1].steps, 5);
    ASSERT_EQ(s.pads[1].lines.size(), 1u);
    // The line named fighter 3, but its script is stored under that fighter's seat, 1. Buttons are
    // hexadecimal with or without 0x, and reading stops at the first other character, so 1fzz
    // gives 0x1f.
    EXPECT_EQ(s.pads[1].lines[0].buttons, 0x1f);
}

TEST(PoseFile, UntouchedValuesKeepTheirStart)
{
    const PoseRead read = read_pose("fighter 0 0 0 0\n");
    ASSERT_TRUE(read.ok) << read.error;
    // These are the scene's own starting values; a file needs nothing but a fighter.
    EXPECT_EQ(read.scene.steps, 60);
    EXPECT_FLOAT_EQ(read.scene.fov, 52.0f);
    EXPECT_EQ(read.scene.eye.slot, -1);
    EXPECT_EQ(read.scene.look.slot, -1);
    EXPECT_FALSE(read.scene.has_eye);
}

TEST(PoseFile, FifthPadFighterIsAComputerPilot)
{
    // The five spaces make a blank line, which is skipped.
    const PoseRead read = read_pose(std::string(5, ' ') + "\nfighter 0 0 0 0\nfighter 1 0 0 0 pad\n"
                                                          "fighter 2 0 0 0\nfighter 3 0 0 0 still\n"
                                                          "fighter 4 0 0 0\nfighter 5 0 0 0 pad\n");
    ASSERT_TRUE(read.ok) << read.error;
    // Fighters 0, 1, 2 and 4 take the four seats, the still one takes none, and the last asks for
    // a pad when none is left, so it becomes a computer pilot.
    const std::int32_t seats[] = {0, 1, 2, -2, 3, -1};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(read.scene.fighters[i].seat, seats[i]) << i;
}

TEST(PoseFile, Failures)
{
    const std::string one = "fighter 0 0 0 0\n";
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"only comments", "# nothing\n\n   # more\n", "scene.txt: no fighter"},
        {"capital keyword", "Stage 3\n", "scene.txt:1: unknown line 'Stage'"},
        {"long keyword", std::string(100000, 'k') + " 1\n",
         "scene.txt:1: unknown line '" + std::string(80, 'k') + "...'"},
        {"stage without number", "# one\n# two\nstage\n", "scene.txt:3: bad 'stage' line"},
        {"stage with a word", "stage x\n", "scene.txt:1: bad 'stage' line"},
        {"seed out of range", "seed 99999999999\n", "scene.txt:1: bad 'seed' line"},
        {"eye missing z", "eye 0 1 2\n", "scene.txt:1: bad 'eye' line"},
        {"look missing", "look\n", "scene.txt:1: bad 'look' line"},
        {"fighter without heading", "fighter 3 0 0\n", "scene.txt:1: bad 'fighter' line"},
        {"seventh fighter", one + one + one + one + one + one + "\nfighter 1 0 0 0\n",
         "scene.txt:8: at most 6 fighters"},
        {"pad names a later fighter", one + "pad 1 5 0 0 0 0 1\nfighter 1 0 0 0\n",
         "scene.txt:2: bad 'pad' line"},
        {"pad names a computer fighter", "fighter 0 0 0 0 ai\npad 0 5 0 0 0 0 1\n",
         "scene.txt:2: bad 'pad' line"},
        {"pad names a still fighter", "fighter 0 0 0 0 still\npad 0 5 0 0 0 0 1\n",
         "scene.txt:2: bad 'pad' line"},
        {"pad buttons zz", one + "pad 0 5 0 0 0 0 zz\n", "scene.txt:2: bad 'pad' line"},
        {"pad without buttons", one + "pad 0 5 0 0 0 0\n", "scene.txt:2: bad 'pad' line"},
        {"durability of nobody", one + "durability 1 5\n", "scene.txt:2: bad 'durability' line"},
        {"negative steps", one + "steps -5\n", "scene.txt:2: steps -5 is outside 0 to 1000000"},
        {"huge steps", "steps 2147483647\n" + one, "scene.txt:1: steps 2147483647 is outside 0 to 1000000"},
        {"a pad line of negative steps", one + "\npad 0 -5 0 0 0 0 1\n",
         "scene.txt:3: steps -5 is outside 0 to 1000000"},
        {"a pad line of huge steps", one + "pad 0 1000001 0 0 0 0 1\n",
         "scene.txt:2: steps 1000001 is outside 0 to 1000000"},
        {"durability without value", one + "durability 0\n", "scene.txt:2: bad 'durability' line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PoseRead read = read_pose(c.text);
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.error, c.error);
    }
    PoseScene scene;
    std::string error;
    EXPECT_FALSE(read_pose_file(scene, "/nonexistent/scene.txt", error));
    // The path is passed in directly and must come back whole.
    EXPECT_EQ(error, "can't open /nonexistent/scene.txt");
}

TEST(PoseFile, PadsReplaceAllFourSeats)
{
    PoseScene scene;
    // Two steps with the left stick fully to one side and one button held.
    scene.pads[1].lines = {{2, 1.0f, 0.0f, 0.0f, 0.0f, 0x40}};
    StepInput input = step_input_cleared();
    // Leftover buttons and aim that must be gone afterwards, also for the three seats without a
    // script.
    for (SeatPad& pad : input.pads)
        pad.held = 0x8;
    for (SeatAdjust& aim : input.aim)
        aim = SeatAdjust{3, 4};
    pose_pads_to_step_input(scene, input);
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        // Seats with no lines still count as connected, with nothing held.
        EXPECT_EQ(input.pads[seat].connected, 1);
        EXPECT_EQ(input.pads[seat].held, seat == 1 ? 0x40 : 0);
        EXPECT_EQ(input.aim[seat].a, 0);
        EXPECT_EQ(input.aim[seat].b, 0);
    }
    // A stick value of 1.0 becomes the largest 16-bit value.
    EXPECT_EQ(input.pads[1].left_x, 32767);
    EXPECT_EQ(input.pads[1].pressed, 0x40);
    // The call also moves the script on: one of the line's two steps is used, so calling it twice
    // for one step would skip input.
    EXPECT_EQ(scene.pads[1].done, 1);
}

} // namespace
