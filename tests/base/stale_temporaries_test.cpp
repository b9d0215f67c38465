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

// Asked for by what their files end in, a whole name included: the setup asks for the
// manifest's own, and a killed write of it must not stay for good.
TEST(RemoveStaleTemporaries, OnlyThoseOfTheFilesAskedFor)
{
    struct Case {
        const char* suffix;
        std::vector<std::string> gone;
    };
    const Case cases[] = {
        {"manifest.sexp", {"manifest.sexp"}},
        {".pack", {"core.pack"}},
        {".sexp", {"manifest.sexp", "tables.sexp"}},
        {"", {"core.pack", "manifest.sexp", "tables.sexp"}},
    };
    const std::string dead = std::to_string(ended_process());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        qt_test::TempDir dir;
        const std::vector<std::string> targets = {"core.pack", "manifest.sexp", "tables.sexp"};
        for (const std::string& target : targets)
            qt_test::write_file(dir / (target + "." + dead + "-0.tmp"), "half");
        remove_stale_temporaries(dir.path().string(), c.suffix);
        for (const std::string& target : targets) {
            const bool gone = std::find(c.gone.begin(), c.gone.end(), target) != c.gone.end();
            EXPECT_NE(std::filesystem::exists(dir / (target + "." + dead + "-0.tmp")), gone) << target;
        }
    }
}

} // namespace
