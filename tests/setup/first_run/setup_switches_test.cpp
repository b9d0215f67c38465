/*
 * Feeds the switch parsers texts directly, then reads the same kinds of values through the process
 * environment.
 */
#include "setup/first_run/setup_switches.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(SetupSwitches, ShotLists)
{
    struct Case {
        const char* text;
        std::vector<std::int32_t> frames;
    };
    // An empty field ends the list, so "5,,7" gives only 5. A field that is no number counts as 0,
    // and one too large is held at 2147483647.
    const Case cases[] = {
        {nullptr, {}}, {"", {}},   {"3,10,20", {3, 10, 20}}, {"5,", {5}},
        {"5,,7", {5}}, {",5", {}}, {" 7,x,9", {7, 0, 9}},    {"99999999999,-3", {2147483647, -3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse_setup_shot_frames(c.text), c.frames) << (c.text != nullptr ? c.text : "(unset)");
}

TEST(SetupSwitches, FrameNumbers)
{
    // Unset is -1, which no frame number matches, while unreadable text means frame 0.
    EXPECT_EQ(parse_setup_frame(nullptr), -1);
    EXPECT_EQ(parse_setup_frame("0"), 0);
    EXPECT_EQ(parse_setup_frame("12"), 12);
    EXPECT_EQ(parse_setup_frame("not a number"), 0);
}

TEST(SetupSwitches, ReadFromTheEnvironment)
{
    setenv("GRAVELSTORM_DEV_SETUP_SHOTS", "1,2", 1);
    setenv("GRAVELSTORM_DEV_SETUP_QUIT", "4", 1);
    // A value inherited from the shell would otherwise break the -1 below.
    unsetenv("GRAVELSTORM_DEV_SETUP_CANCEL");
    setenv("GRAVELSTORM_DEV_SETUP_DROP", "/discs/game.iso", 1);
    const SetupSwitches switches = read_setup_switches();
    EXPECT_EQ(switches.shot_frames, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(switches.quit_frame, 4);
    EXPECT_EQ(switches.cancel_frame, -1);
    EXPECT_EQ(switches.drop_path, "/discs/game.iso");
    // Later tests in this process must not see these values.
    for (const char* name :
         {"GRAVELSTORM_DEV_SETUP_SHOTS", "GRAVELSTORM_DEV_SETUP_QUIT", "GRAVELSTORM_DEV_SETUP_DROP"})
        unsetenv(name);
}
