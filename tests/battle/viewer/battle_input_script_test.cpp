/*
 * Checks the text scripts that stand in for a pad, in two halves. The reading tests write a script
 * to a temporary file and compare the parsed lines, or the error and the lines kept before it. The
 * playing tests fill InputScript directly and call input_script_step once per game step, looking
 * at the held, pressed and released words and the stick values. The script carries the position
 * and the previous buttons from step to step, so the pad can be a new one each time.
 */
#include "battle/viewer/battle_input_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "world/flow/seat_pad.h"

namespace {

namespace fs = std::filesystem;

std::vector<InputScriptLine> read_text(const std::string& text, bool& ok, std::string& error,
                                       const std::string& name = "pad.txt")
{
    qt_test::TempDir dir;
    const std::string path = (dir / name).string();
    qt_test::write_file(path, text);
    std::vector<InputScriptLine> lines;
    ok = read_input_script(lines, path, error);
    // The temporary folder's path differs between runs, so the message is cut to start at the file
    // name. A message without the name makes substr throw, which fails the test.
    if (!ok)
        error = error.substr(error.find(name)); // the message with the file name alone
    return lines;
}

TEST(InputScript, LineGrammar)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<InputScriptLine> lines;
    };
    // Buttons are hexadecimal with or without 0x, and the low 16 bits are kept: 40 gives 0x40,
    // 10001 gives 1 and -1 gives 0xffff. Reading stops at the first character that is no hex
    // digit, so 1fzz gives 0x1f. A step count that doesn't fit in 32 bits, such as 3000000000,
    // drops its line without an error.
    const Case cases[] = {
        {"empty file", "", {}},
        {"comments and blanks", "# only a comment\n\n \t\r\n", {}},
        {"CRLF and a comment",
         "3 0 0 0 0 40 # hold\r\n2 1 0 0 0 0\r\n",
         {{3, 0, 0, 0, 0, 0x40}, {2, 1, 0, 0, 0, 0}}},
        {"last line without newline", "1 0.5 -1 0 2e-1 0x100", {{1, 0.5f, -1, 0, 0.2f, 0x100}}},
        {"non-numeric and out-of-range steps skipped",
         "hello 1 2 3\n3000000000 0 0 0 0 1\n+4 0 0 0 0 1\n",
         {{4, 0, 0, 0, 0, 1}}},
        {"zero and negative steps stored",
         "0 1 1 1 1 ff\n-2 0 0 0 0 1\n",
         {{0, 1, 1, 1, 1, 0xff}, {-2, 0, 0, 0, 0, 1}}},
        {"button words",
         "1 0 0 0 0 0x1\n1 0 0 0 0 1\n1 0 0 0 0 10001\n1 0 0 0 0 1fzz extra\n1 0 0 0 0 -1\n",
         {{1, 0, 0, 0, 0, 1},
          {1, 0, 0, 0, 0, 1},
          {1, 0, 0, 0, 0, 1},
          {1, 0, 0, 0, 0, 0x1f},
          {1, 0, 0, 0, 0, 0xffff}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected result, so a value that was never set can't pass.
        bool ok = false;
        std::string error;
        const std::vector<InputScriptLine> lines = read_text(c.text, ok, error);
        ASSERT_TRUE(ok) << error;
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].steps, c.lines[i].steps) << i;
            EXPECT_FLOAT_EQ(lines[i].lx, c.lines[i].lx) << i;
            EXPECT_FLOAT_EQ(lines[i].ly, c.lines[i].ly) << i;
            EXPECT_FLOAT_EQ(lines[i].rx, c.lines[i].rx) << i;
            EXPECT_FLOAT_EQ(lines[i].ry, c.lines[i].ry) << i;
            EXPECT_EQ(lines[i].buttons, c.lines[i].buttons) << i;
        }
    }
}

TEST(InputScript, BadLinesStopTheReadWithTheirNumber)
{
    struct Case {
        const char* name;
        std::string text;
        std::string error;
        std::size_t kept;
    };
    const Case cases[] = {
        {"no buttons word on line 4", "# a\n\n1 0 0 0 0 1\n5 0 0 0 0\n1 0 0 0 0 1\n",
         "pad.txt:4: want steps lx ly rx ry buttons", 1},
        {"letters after the step count", "12abc 0 0 0 0 1\n", "pad.txt:1: want steps lx ly rx ry buttons", 0},
        {"buttons word without a hex digit", "1 0 0 0 0 zz\n", "pad.txt:1: want steps lx ly rx ry buttons",
         0},
        {"buttons word beyond 64 bits", "1 0 0 0 0 12345678901234567\n",
         "pad.txt:1: want steps lx ly rx ry buttons", 0},
        {"a stick out of float range", "1 1e99 0 0 0 1\n", "pad.txt:1: want steps lx ly rx ry buttons", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = true;
        std::string error;
        const std::vector<InputScriptLine> lines = read_text(c.text, ok, error);
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(lines.size(), c.kept);
    }
}

// A script is outside input: a folder, a FIFO or a device is refused at once (a FIFO would
// block, /dev/zero would be read endlessly), and so is an oversized file.
TEST(InputScript, RefusesWhatIsNoBoundedRegularFile)
{
    qt_test::TempDir dir;
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    const std::string missing = (dir / "none.txt").string();
    const std::string big = (dir / "big.txt").string();
    qt_test::write_file(big, "");
    // Growing an empty file sets the size one byte past the limit without writing the contents
    // out.
    fs::resize_file(big, input_script_file_bytes_max + 1);
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {missing, "can't open " + missing},
        {(dir / "folder").string(), "can't read " + (dir / "folder").string() + ": not a regular file"},
        {(dir / "fifo").string(), "can't read " + (dir / "fifo").string() + ": not a regular file"},
        {"/dev/zero", "can't read /dev/zero: not a regular file"},
        {big,
         "can't read " + big + ": larger than " + std::to_string(input_script_file_bytes_max) + " bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<InputScriptLine> lines;
        std::string error;
        EXPECT_FALSE(read_input_script(lines, c.path, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScript, StepsPlayLinesWithEdgeWords)
{
    InputScript script;
    // Lines with zero or negative steps are passed over within a single step. The fourth step
    // therefore goes from the first line straight to the last, and the 0xff buttons never reach
    // the pad.
    script.lines = {{3, 0, 0, 0, 0, 0x40}, {0, 1, 1, 1, 1, 0xff}, {-2, 1, 1, 1, 1, 0xff}, {2, 1, 0, 0, 0, 0}};
    struct Want {
        std::uint16_t held, pressed, released, held_prev;
        std::int16_t left_x;
    };
    // Press and release each show for one step: 0x40 is pressed at index 0, held through index 2
    // and released at index 3. Indices 5 and 6 lie past the end and give a neutral pad.
    const Want want[] = {
        {0x40, 0x40, 0, 0, 0}, {0x40, 0, 0, 0x40, 0}, {0x40, 0, 0, 0x40, 0}, {0, 0, 0x40, 0x40, 32767},
        {0, 0, 0, 0, 32767},   {0, 0, 0, 0, 0},       {0, 0, 0, 0, 0},
    };
    for (std::size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        // A new pad each time, so held_prev can come only from the script. The 7 in repeat shows
        // that a step clears it.
        SeatPad pad;
        pad.repeat = 7;
        const SeatPad& result = input_script_step(pad, script);
        EXPECT_EQ(&result, &pad);
        EXPECT_EQ(pad.connected, 1);
        EXPECT_EQ(pad.held, want[i].held);
        EXPECT_EQ(pad.pressed, want[i].pressed);
        EXPECT_EQ(pad.released, want[i].released);
        EXPECT_EQ(pad.held_prev, want[i].held_prev);
        EXPECT_EQ(pad.left_x, want[i].left_x);
        EXPECT_EQ(pad.repeat, 0);
    }
    EXPECT_EQ(script.line, 4);
    // The total is a plain sum that includes the negative line: 3 + 0 - 2 + 2 = 3, although five
    // steps were played.
    EXPECT_EQ(input_script_total_steps(script.lines), 3);

    input_script_rewind(script);
    EXPECT_EQ(script.line, 0);
    EXPECT_EQ(script.done, 0);
    EXPECT_EQ(script.previous_buttons, 0);
    EXPECT_EQ(script.lines.size(), 4u);
    SeatPad pad;
    // After a rewind the first line counts as a new press again.
    EXPECT_EQ(input_script_step(pad, script).pressed, 0x40);
}

TEST(InputScript, SticksScaleRoundAndClamp)
{
    // Values are clamped to -1..1 and scaled by 32767: 0.5 gives 16383.5, which rounds to 16384.
    // The lowest result is -32767, so negating any of these still fits in 16 bits.
    const struct {
        float value;
        std::int16_t stick;
    } cases[] = {{0.5f, 16384}, {-0.5f, -16384}, {2.0f, 32767}, {-7.0f, -32767}, {1.0f, 32767}, {0.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        InputScript script;
        script.lines = {{1, c.value, -c.value, c.value, -c.value, 0}};
        SeatPad pad;
        input_script_step(pad, script);
        EXPECT_EQ(pad.left_x, c.stick);
        EXPECT_EQ(pad.left_y, std::int16_t(-c.stick));
        EXPECT_EQ(pad.right_x, c.stick);
        EXPECT_EQ(pad.right_y, std::int16_t(-c.stick));
    }
}

TEST(InputScript, EmptyScriptGivesANeutralConnectedPad)
{
    InputScript script;
    // Each step past the end of the script, here from the very first, still marks the pad as
    // connected.
    for (int i = 0; i < 3; ++i) {
        SeatPad pad;
        input_script_step(pad, script);
        EXPECT_EQ(pad.connected, 1);
        EXPECT_EQ(pad.held, 0);
        EXPECT_EQ(pad.left_x, 0);
    }
    EXPECT_EQ(input_script_total_steps({}), 0);
}

TEST(InputScript, TotalStepsWrapIn32Bits)
{
    // The running sum passes the 32-bit maximum after the second line, at 0x80000001, and the -5
    // brings it back to 0x7ffffffc.
    const std::vector<InputScriptLine> lines = {{0x7fffffff}, {2}, {-5}};
    EXPECT_EQ(input_script_total_steps(lines), 0x7ffffffc);
}

} // namespace
