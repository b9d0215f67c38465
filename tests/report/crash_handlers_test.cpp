/*
 * Runs a separate child process that dies in a chosen way, then reads the crash file it left in a
 * temporary folder and checks it line by line. The file's order is fixed: header, reason, log,
 * context, the word stack, the pc line, then the frames. To check which function a frame lies in,
 * module_offset splits the line and names_function has function_at look the offset up in the
 * child's binary. The last test reads frames from the child's printed output instead, since that
 * child lives on and exits normally.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>

#include "crash_child_run.h"
#include "report/crash_file_info.h"
#include "report/crash_handlers.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using report_test::run_crash_child;

// The final newline adds no empty entry, so the size is the number of lines written and the tests
// can index by position.
std::vector<std::string> crash_lines(const fs::path& path)
{
    std::vector<std::string> lines;
    std::istringstream in(qt_test::read_file(path));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// "MODULE+0xOFFSET" of a frame line, empty without one.
std::string module_offset(const std::string& line, std::string& module)
{
    // The module is a bare file name, without blanks or slashes. "0x55d0 child+0x1a2b" gives
    // module child and offset 0x1a2b, with or without "pc " in front; a bare address does not
    // match and gives an empty offset.
    static const std::regex frame(R"(^(?:pc )?0x[0-9a-f]+ ([^ /]+)\+(0x[0-9a-f]+)$)");
    std::smatch match;
    if (!std::regex_match(line, match, frame))
        return {};
    module = match[1];
    return match[2];
}

// Frames carry only the module's file name while the lookup needs the full path, so the name is
// compared first and the path is passed on. Frames in other modules are skipped, as their offsets
// mean nothing in the child's binary. The function is searched for as a substring, so a mangled
// name or one with parameters still matches.
bool names_function(const std::vector<std::string>& lines, const std::string& function)
{
    const std::string child = QT_CRASH_CHILD;
    const std::string child_name = fs::path(child).filename().string();
    for (const std::string& line : lines) {
        std::string module;
        const std::string offset = module_offset(line, module);
        if (!offset.empty() && module == child_name &&
            report_test::function_at(child, offset).find(function) != std::string::npos)
            return true;
    }
    return false;
}

TEST(CrashHex, FormatsWithoutLeadingZeros)
{
    struct Case {
        std::uint64_t value;
        const char* text;
    };
    // The largest value needs 18 characters and the terminator, so kHexTextMax must be at least
    // 19. The returned length leaves the terminator out.
    const Case cases[] = {
        {0, "0x0"}, {0xff, "0xff"}, {0x10, "0x10"}, {~std::uint64_t(0), "0xffffffffffffffff"}};
    for (const Case& c : cases) {
        char buffer[kHexTextMax];
        const std::size_t length = format_hex(buffer, c.value);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(length, std::string(c.text).size());
    }
}

TEST(CrashFile, EachWayToDieLeavesItsReason)
{
    struct Case {
        const char* name;
        std::vector<std::string> options;
        int signal_number;
        const char* reason; // the whole line, or its beginning when prefix
        bool prefix;
        std::size_t fight_bytes; // 0: no fight file
    };
    const Case cases[] = {
        {"null", {}, SIGSEGV, "reason SIGSEGV (bad memory access) at 0x0", false, 0},
        {"null", {"--fight", "1000"}, SIGSEGV, "reason SIGSEGV (bad memory access) at 0x0", false, 1000},
        {"throw", {}, SIGABRT, "reason SIGABRT (aborted): boom", false, 0},
        {"terminate", {"--fight", "268"}, SIGABRT, "reason SIGABRT (aborted): std::terminate", false, 268},
        {"fpe", {"--fight", "200000"}, SIGFPE, "reason SIGFPE (arithmetic error)", false, 200000},
        {"fpe", {}, SIGFPE, "reason SIGFPE (arithmetic error)", false, 0},
        {"overflow", {}, SIGSEGV, "reason SIGSEGV (bad memory access) at 0x", true, 0},
        {"two", {}, SIGSEGV, "reason SIGSEGV (bad memory access) at 0x0", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that a child that wrote nothing cannot pass on the file
        // of the case before.
        const qt_test::TempDir dir;
        std::vector<std::string> arguments = {c.name, dir.path().string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const report_test::ChildRun run = run_crash_child(arguments);
        // WTERMSIG means something only for a child ended by a signal, so this has to stop the
        // test. It also shows that the handler let the signal kill the process instead of exiting.
        ASSERT_TRUE(WIFSIGNALED(run.status)) << run.status;
        EXPECT_EQ(WTERMSIG(run.status), c.signal_number);
        const std::vector<std::string> lines = crash_lines(dir / "crash-child.txt");
        // Indexes 0 to 5 are read below.
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(lines[0], "quarrytide-crash 1");
        // The address of a stack overflow differs from run to run, so that case fixes only the
        // beginning of the line.
        if (c.prefix)
            EXPECT_EQ(lines[1].rfind(c.reason, 0), 0u) << lines[1];
        else
            EXPECT_EQ(lines[1], c.reason);
        EXPECT_NE(lines[1], "reason SIGSEGV (bad memory access) at 0x0x");
        EXPECT_EQ(lines[2], "log /logs/run-1.log");
        EXPECT_EQ(lines[3], R"(context {"session":"0123456789abcdef"})");
        EXPECT_EQ(lines[4], "stack");
        EXPECT_EQ(lines[5].rfind("pc 0x", 0), 0u) << lines[5];
        // One writer: one file, one reason.
        int reasons = 0;
        for (const std::string& line : lines)
            reasons += line.rfind("reason ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(reasons, 1);
        // Below the pc line a frame has no "pc " in front, and its module part may be missing.
        static const std::regex frame(R"(^0x[0-9a-f]+( [^ /]+\+0x[0-9a-f]+)?$)");
        for (std::size_t i = 6; i < lines.size(); ++i)
            EXPECT_TRUE(std::regex_match(lines[i], frame)) << lines[i];
        EXPECT_LE(lines.size(), 6u + kStackFramesMax);
        struct stat facts {};
        ASSERT_EQ(stat((dir / "crash-child.txt").c_str(), &facts), 0);
        // The mask drops the file type bits; what is left must be read and write for the owner
        // alone.
        EXPECT_EQ(facts.st_mode & 0777, 0600u);
        const fs::path fight = dir / "crash-child.fight";
        if (c.fight_bytes == 0) {
            EXPECT_FALSE(fs::exists(fight));
        } else {
            ASSERT_TRUE(fs::exists(fight));
            std::string expected(c.fight_bytes, '\0');
            // 251 is prime, so the pattern does not line up with blocks of a power of two: byte
            // 4096 is 80, not 0, and a lost or repeated block shows.
            for (std::size_t i = 0; i < expected.size(); ++i)
                expected[i] = char(i % 251);
            EXPECT_EQ(qt_test::read_file(fight), expected);
        }
    }
}

TEST(CrashFile, TheStackNamesTheFaultingFunction)
{
    struct Case {
        const char* mode;
        const char* function;
    };
    const Case cases[] = {
        {"null", "crash_null_write"}, {"fpe", "crash_divide"}, {"overflow", "crash_recurse"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const qt_test::TempDir dir;
        run_crash_child({c.mode, dir.path().string()});
        const std::vector<std::string> lines = crash_lines(dir / "crash-child.txt");
        ASSERT_GE(lines.size(), 6u);
        EXPECT_TRUE(names_function({lines[5].substr(3)}, c.function)) << lines[5];
    }
}

TEST(CrashFile, LongPathsAndContextsAreCut)
{
    const qt_test::TempDir dir;
    run_crash_child({"null", dir.path().string(), "--log", "2000", "--context", "100000"});
    const std::vector<std::string> lines = crash_lines(dir / "crash-child.txt");
    ASSERT_GE(lines.size(), 4u);
    // The slash counts too: the path kept is kCrashPathMax characters of the longer one asked for.
    EXPECT_EQ(lines[2], "log /" + std::string(kCrashPathMax - 1, 'l'));
    EXPECT_EQ(lines[3], "context " + std::string(65535, 'c'));
}

TEST(CrashFile, WhatTheChildWroteReadsBackWhole)
{
    const qt_test::TempDir dir;
    run_crash_child({"throw", dir.path().string()});
    const std::vector<std::string> lines = crash_lines(dir / "crash-child.txt");
    CrashFileInfo info;
    ASSERT_TRUE(read_crash_file((dir / "crash-child.txt").string(), info));
    EXPECT_EQ(info.reason, "SIGABRT (aborted): boom");
    EXPECT_EQ(info.log_path, "/logs/run-1.log");
    EXPECT_EQ(info.context, R"({"session":"0123456789abcdef"})");
    ASSERT_EQ(info.stack.size(), lines.size() - 5);
    for (std::size_t i = 0; i < info.stack.size(); ++i)
        EXPECT_EQ(info.stack[i], lines[5 + i].substr(0, kCrashStackLineMax));
    EXPECT_EQ(info.stack[0].rfind("pc ", 0), 0u);
}

TEST(MainStackCapture, NamesTheFunctionTheMainThreadIsStuckIn)
{
    const qt_test::TempDir dir;
    const report_test::ChildRun run = run_crash_child({"stuck", dir.path().string()});
    // The capture must leave the child running to its normal end; a death by signal has no exit
    // status to read.
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    std::vector<std::string> lines;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_GE(lines.size(), 2u) << run.output;
    EXPECT_TRUE(names_function(lines, "stuck_here")) << run.output;
    // The handler's own frame is left out.
    EXPECT_FALSE(names_function(lines, "on_stack_capture_signal")) << run.output;
    // And nothing is left of the capture in the crash file's place.
    EXPECT_FALSE(fs::exists(dir / "crash-child.txt"));
}

} // namespace
