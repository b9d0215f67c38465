#include "battle/battle_input_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

} // namespace

TEST(InputScript, ReadsLinesAndSkipsBlankOnes)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "pad.txt").string();
    qt_test::write_file(path, "10 0.5 -1 0 0 0x100\n\n  \t\n3 0 0 1 0 16");
    BattleInputScript script;
    std::string error;
    ASSERT_TRUE(read_input_script(script, path, error)) << error;
    ASSERT_EQ(script.lines.size(), 2u);
    EXPECT_EQ(script.lines[0].steps, 10);
    EXPECT_FLOAT_EQ(script.lines[0].left_x, 0.5f);
    EXPECT_EQ(script.lines[0].buttons, 0x100u);
    EXPECT_EQ(script.lines[1].buttons, 16u);
    EXPECT_FLOAT_EQ(script.lines[1].right_x, 1.0f);
}

// A script is outside input: a folder, a FIFO or a device is refused at once (a FIFO would
// block, /dev/zero would be read into one endless line), and so are oversized files and lines.
TEST(InputScript, RefusesWhatIsNoBoundedRegularFile)
{
    qt_test::TempDir dir;
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    const std::string long_line = (dir / "long.txt").string();
    qt_test::write_file(long_line,
                        "1 0 0 0 0 0\n" + std::string(input_script_line_bytes_max + 1, ' ') + "\n");
    const std::string missing = (dir / "none.txt").string();
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {(dir / "folder").string(), (dir / "folder").string() + ": not a regular file"},
        {(dir / "fifo").string(), (dir / "fifo").string() + ": not a regular file"},
        {"/dev/zero", "/dev/zero: not a regular file"},
        {missing, missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        BattleInputScript script;
        std::string error;
        EXPECT_FALSE(read_input_script(script, c.path, error));
        EXPECT_EQ(error, "can't read " + c.error);
    }
    BattleInputScript script;
    std::string error;
    EXPECT_FALSE(read_input_script(script, long_line, error));
    EXPECT_EQ(error,
              long_line + ":2: line longer than " + std::to_string(input_script_line_bytes_max) + " bytes");

    const std::string big = (dir / "big.txt").string();
    qt_test::write_file(big, "");
    fs::resize_file(big, input_script_file_bytes_max + 1);
    EXPECT_FALSE(read_input_script(script, big, error));
    EXPECT_EQ(error, "can't read " + big + ": larger than " + std::to_string(input_script_file_bytes_max) +
                         " bytes");
}
