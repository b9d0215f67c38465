#include "base/stale_temporaries.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// The id of a process that has ended (and been reaped).
pid_t ended_process()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        std::_Exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

TEST(TemporaryWriter, Names)
{
    struct Case {
        const char* name;
        long writer;
    };
    const Case cases[] = {
        {"game.lisp.123-4.tmp", 123},
        {"a.12-0.tmp", 12},
        {"game.lisp.tmp", 0},
        {"game.lisp.12-.tmp", 0},
        {"game.lisp.-4.tmp", 0},
        {"game.lisp.1x-4.tmp", 0},
        {".12-3.tmp", 0},
        {"game.lisp", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(temporary_writer(c.name), c.writer) << c.name;
}

TEST(RemoveStaleTemporaries, OnlyThoseOfEndedWritersGo)
{
    qt_test::TempDir dir;
    const std::string dead = std::to_string(ended_process());
    const std::string live = std::to_string(::getpid());
    qt_test::write_file(dir / ("settings.lisp." + dead + "-0.tmp"), "half");
    qt_test::write_file(dir / ("settings.lisp." + live + "-0.tmp"), "in flight");
    qt_test::write_file(dir / "settings.lisp", "(kept)");
    qt_test::write_file(dir / "notes.tmp", "not ours");
    std::filesystem::create_directory(dir / ("folder." + dead + "-1.tmp"));
    remove_stale_temporaries(dir.path().string());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected = {"folder." + dead + "-1.tmp", "notes.tmp", "settings.lisp",
                                               "settings.lisp." + live + "-0.tmp"};
    EXPECT_EQ(names, expected);
}

} // namespace
