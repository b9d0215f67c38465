/*
 * Feeds small texts to the dance reader through real temporary files and checks the parsed motion
 * or the exact error. Channel names are also parsed directly, without a file. The file tests go
 * through read_dance, which cuts the temporary folder from errors so they can be compared as fixed
 * strings; the missing-file test calls the reader itself and expects the full path. The rule
 * behind most failures is that a dance holds (ticks + 1) * channels values.
 */
#include "battle/viewer/dance_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/scene/dance_motion.h"
#include "support/test_support.h"

namespace {

struct DanceRead {
    DanceMotion dance;
    bool ok = false;
    std::string error;
};

DanceRead read_dance(const std::string& text)
{
    // The folder must outlive the read below. The result keeps nothing that points into it.
    qt_test::TempDir dir;
    const std::string path = (dir / "moves.txt").string();
    qt_test::write_file(path, text);
    DanceRead read;
    read.ok = dance_file_read(read.dance, path, read.error);
    // An error that doesn't name the file is left whole, so an unexpected message still shows in
    // full.
    const std::size_t at = read.error.find("moves.txt");
    if (at != std::string::npos)
        read.error = read.error.substr(at);
    return read;
}

TEST(DanceFile, ChannelNames)
{
    struct Case {
        const char* name;
        bool ok;
        DanceChannel channel;
    };
    // Each triple is part, node, component. Parts are legs 0, arm_a 1, arm_b 2 and root 3;
    // components run rx, ry, rz, tx, ty, tz from 0 to 5, so legs.12.tx is {0, 12, 3}. The root
    // takes no node number. A node that is a word reads as 0 and a plus sign is accepted, but a
    // negative or overflowing number is refused.
    const Case cases[] = {
        {"root.ry", true, {3, 0, 1}},    {"root.tz", true, {3, 0, 5}},    {"legs.12.tx", true, {0, 12, 3}},
        {"arm_a.3.rz", true, {1, 3, 2}}, {"arm_b.0.rx", true, {2, 0, 0}}, {"legs.+7.ty", true, {0, 7, 4}},
        {"legs.x.ry", true, {0, 0, 1}},  {"legs.rx", false, {}},          {"legs.5.sx", false, {}},
        {"arm_b.-1.rx", false, {}},      {"root.r", false, {}},           {"root.rxx", false, {}},
        {"hand.1.rx", false, {}},        {"root.rw", false, {}},          {"legs.99999999999.rx", false, {}},
        {"rootry", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 9 occurs in no expected triple, so a field the parser leaves unset fails the comparison.
        DanceChannel channel{9, 9, 9};
        EXPECT_EQ(dance_channel_parse(c.name, channel), c.ok);
        if (c.ok) {
            EXPECT_EQ(channel.part, c.channel.part);
            EXPECT_EQ(channel.node, c.channel.node);
            EXPECT_EQ(channel.component, c.channel.component);
        }
    }
}

TEST(DanceFile, ReadsTicksChannelsAndValues)
{
    // Two ticks and two channels need (2 + 1) * 2 = 6 values. They are split 2, 3 and 1 over the
    // lines to show that line breaks don't have to match frames, and that blank and comment lines
    // may stand between them.
    const DanceRead read = read_dance("# a sway\n"
                                      "ticks 2\n"
                                      "channels root.ry legs.4.tx\n"
                                      "\n"
                                      "0 0.5\n"
                                      "# frame 1\n"
                                      "0.25 1e-1 -0.5\n"
                                      "-1.5\n");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.dance.ticks, 2);
    ASSERT_EQ(read.dance.channels.size(), 2u);
    EXPECT_EQ(read.dance.channels[1].part, 0);
    EXPECT_EQ(read.dance.channels[1].node, 4);
    EXPECT_EQ(read.dance.channels[1].component, 3);
    const std::vector<float> values = {0.0f, 0.5f, 0.25f, 0.1f, -0.5f, -1.5f};
    EXPECT_EQ(read.dance.values, values);
    EXPECT_FALSE(read.dance.white);
}

TEST(DanceFile, Failures)
{
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    // The wanted count is worked out even from refused ticks: without a ticks line it is (0 + 1) *
    // 1 = 1, and for -2 it is (-2 + 1) * 1 = -1. A matching count is therefore not enough to pass.
    // A bad channel is reported by name instead, cut to 80 characters when long.
    const Case cases[] = {
        {"one value too many", "ticks 1\nchannels root.ry\n1 2 3\n",
         "moves.txt: want ticks, channels and 2 values, read 3"},
        {"no ticks", "channels root.ry\n1\n", "moves.txt: want ticks, channels and 1 values, read 1"},
        {"too many ticks", "ticks 60001\nchannels\n", "moves.txt: want ticks, channels and 0 values, read 0"},
        {"no frames after the first", "ticks 0\nchannels root.ry\n1\n",
         "moves.txt: want ticks, channels and 1 values, read 1"},
        {"negative ticks", "ticks -2\nchannels root.ry\n",
         "moves.txt: want ticks, channels and -1 values, read 0"},
        {"bad channel", "ticks 1\nchannels root.ry legs.rx root.tx\n1 2\n", "moves.txt: bad channel legs.rx"},
        {"long bad channel", "ticks 1\nchannels " + std::string(100000, 'q') + "\n",
         "moves.txt: bad channel " + std::string(80, 'q') + "..."},
        // A word ends a line's values: the rest of the line is not read.
        {"word among values", "ticks 1\nchannels root.ry root.rx\n1 x 2\n3\n",
         "moves.txt: want ticks, channels and 4 values, read 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DanceRead read = read_dance(c.text);
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.error, c.error);
    }
}

TEST(DanceFile, MissingFile)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "none.txt").string();
    DanceMotion dance;
    std::string error;
    EXPECT_FALSE(dance_file_read(dance, path, error));
    // The path is compared in full here, since the test knows the folder it made.
    EXPECT_EQ(error, "can't read " + path);
}

TEST(DanceFile, ShortestDanceReads)
{
    const DanceRead read = read_dance("ticks 1\nchannels legs.2000000000.rx\n0.5\n\n# between\n0.25\n");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.dance.values, (std::vector<float>{0.5f, 0.25f}));
    // The track number is bounded by the fighter's skeleton when the clips are built.
    EXPECT_EQ(read.dance.channels[0].node, 2000000000);
}

TEST(DanceFile, LongestDanceReads)
{
    std::string text = "ticks 60000\nchannels root.ty\n";
    // Frame 0 counts as well as the last tick, hence <= and 60001 values for 60000 ticks.
    for (int f = 0; f <= 60000; ++f)
        text += "0.5\n";
    const DanceRead read = read_dance(text);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.dance.values.size(), 60001u);
}

} // namespace
