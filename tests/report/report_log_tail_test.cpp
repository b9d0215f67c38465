/*
 * Checks how the end of a run log becomes the lines of a report. report_log_lines_of is tested on
 * text alone for splitting and limits, and report_log_lines on real files for the size of the tail
 * and for which paths it agrees to read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report/report_log_tail.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// A log of exactly size bytes whose first line is "first..." and whose lines are 63 bytes.
std::string log_of_size(std::size_t size)
{
    std::string text = "first";
    while (text.size() < size) {
        // Line feeds fall on offsets 63, 127 and so on, so a line takes 64 bytes with its feed.
        text.push_back(text.size() % 64 == 63 ? '\n' : char('a' + text.size() % 26));
    }
    text.resize(size);
    return text;
}

// A file of exactly the tail size is read whole and keeps its first line. One byte more makes the
// tail start inside that line, which is then dropped.
TEST(ReportLogTail, TheFirstLineGoesOnlyWhenTheTailCutsIt)
{
    const qt_test::TempDir dir;
    const std::string logs = (dir / "logs").string() + "/";
    for (const std::size_t size : {kReportLogTailBytes, kReportLogTailBytes + 1}) {
        const fs::path file = dir / "logs" / "run-1.log";
        qt_test::write_file(file, log_of_size(size));
        const std::vector<std::string> lines = report_log_lines(file.string(), logs);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().rfind("first", 0) == 0, size == kReportLogTailBytes) << size;
        // The exact size holds 768 full lines plus the empty piece after the last feed, 769 in
        // all. The extra byte turns that empty piece into a short line, and losing the first line
        // leaves 768.
        EXPECT_EQ(lines.size(), size == kReportLogTailBytes ? 769u : 768u) << size;
    }
}

TEST(ReportLogTail, LinesAreSplitCutAndKept)
{
    struct Case {
        std::string tail;
        bool cut_start;
        std::vector<std::string> lines;
    };
    const std::string long_line(600, 'L');
    // Just one carriage return before a feed is removed. A cut start drops everything up to the
    // first feed. Lines end at 400 bytes, and empty text still gives one empty line.
    const std::vector<Case> cases = {
        {"a\r\nb\r\n", false, {"a", "b", ""}},
        {"a\r\r\nb", false, {"a\r", "b"}},
        {"half\nwhole\n", true, {"whole", ""}},
        {"\n\n", false, {"", "", ""}},
        {long_line + "\n", false, {std::string(400, 'L'), ""}},
        {"", false, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report_log_lines_of(c.tail, c.cut_start), c.lines) << c.tail;
}

TEST(ReportLogTail, FiveThousandLinesKeepTheLastTwoThousand)
{
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += std::string(1, char('a' + i % 26)) + "\n";
    ASSERT_EQ(text.size(), 10000u);
    // The text splits into 5001 pieces, numbered 0 to 5000, of which 3001 to 5000 stay.
    const std::vector<std::string> lines = report_log_lines_of(text, false);
    ASSERT_EQ(lines.size(), 2000u);
    // The last piece is the empty one after the final line feed.
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(lines[1998], std::string(1, char('a' + 4999 % 26)));
    EXPECT_EQ(lines[0], std::string(1, char('a' + 3001 % 26)));
}

TEST(ReportLogTail, OnlyARunLogInsideTheLogsFolderIsRead)
{
    const qt_test::TempDir dir;
    const std::string logs = (dir / "logs").string() + "/";
    qt_test::write_file(dir / "logs" / "run-1.log", "inside\n");
    qt_test::write_file(dir / "logs" / "notes.txt", "not a log\n");
    qt_test::write_file(dir / "secret" / "run-2.log", "outside\n");
    // The link has a fitting name and place but leads outside the logs folder, so it must be
    // refused.
    fs::create_symlink(dir / "secret" / "run-2.log", dir / "logs" / "run-x.log");
    // A directory named like a run log must be refused as well.
    fs::create_directories(dir / "logs" / "run-d.log");
    struct Case {
        std::string path;
        std::string logs;
        std::string first;
    };
    // Paths are judged by where they lead: going out through .. and back in is accepted, ending in
    // another folder isn't. The logs folder works with or without its final slash, but an empty
    // one refuses even an existing log.
    const Case cases[] = {
        {(dir / "logs" / "run-1.log").string(), logs, "inside"},
        {(dir / "logs" / "run-1.log").string(), (dir / "logs").string(), "inside"},
        {(dir / "logs" / ".." / "logs" / "run-1.log").string(), logs, "inside"},
        {(dir / "secret" / "run-2.log").string(), logs, kNoRunLog},
        {(dir / "logs" / ".." / "secret" / "run-2.log").string(), logs, kNoRunLog},
        {(dir / "logs" / "run-x.log").string(), logs, kNoRunLog},
        {(dir / "logs" / "notes.txt").string(), logs, kNoRunLog},
        {(dir / "logs" / "run-d.log").string(), logs, kNoRunLog},
        {(dir / "logs" / "run-9.log").string(), logs, kNoRunLog},
        {"", logs, kNoRunLog},
        {(dir / "logs" / "run-1.log").string(), "", kNoRunLog},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = report_log_lines(c.path, c.logs);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.first) << c.path << " in " << c.logs;
    }
}

} // namespace
