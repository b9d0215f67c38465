// The developer switches as the program reads them: from the environment, once per process,
// so each case runs this test program again as a child with the variable set.

#include "frontend/pc_config/report_dev_switches.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "frontend/pc_config/report_harness.h"
#include "report/reports.h"
#include "support/test_support.h"

namespace {

struct DevChildRun {
    std::string out;
    int status = 0;
};

// This program again, running only the child test below with the given variables. Its
// temporary folder is one of this test's: a child that crashes can't clean up after itself.
DevChildRun dev_child_run(const std::string& variables)
{
    const qt_test::TempDir child_temp;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // exec: the status is the child's own, a signal included.
    const std::string command = "exec env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX QT_REPORT_DEV_CHILD=1 "
                                "ASAN_OPTIONS=handle_segv=0:detect_leaks=0 TMPDIR='" +
                                child_temp.path().string() + "' " + variables + " '" + self +
                                "' --gtest_filter=ReportDevSwitchesChild.RunsFourHundredUpdates 2>/dev/null";
    DevChildRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        run.out += buffer;
    run.status = pclose(pipe);
    return run;
}

// The lines of the text that begin with the prefix.
std::string dev_lines_starting(const std::string& text, const std::string& prefix)
{
    std::string lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        if (line.rfind(prefix, 0) == 0)
            lines += line + "\n";
        at = end + 1;
    }
    return lines;
}

// Only in a child: the overlay under the environment's switches, a fight paused.
TEST(ReportDevSwitchesChild, RunsFourHundredUpdates)
{
    if (std::getenv("QT_REPORT_DEV_CHILD") == nullptr)
        GTEST_SKIP() << "runs as a child of the switch tests";
    frontend_test::ReportHarness h(true);
    h.services.crash_now = [] { dev_crash_now(); };
    h.front_end.pause_open = true;
    for (int i = 0; i < 400; ++i) {
        const bool was_open = h.front_end.report.screen != 0;
        h.update();
        if (!was_open && h.front_end.report.screen != 0)
            std::printf("child: opened at update %d, from pause %d\n", h.front_end.update_count,
                        h.front_end.report.from_pause ? 1 : 0);
    }
    std::printf("child: done\n");
    std::fflush(stdout);
}

TEST(ReportDevSwitches, ReadFromTheEnvironmentInAChild)
{
    const DevChildRun report = dev_child_run("GRAVELSTORM_DEV_REPORT=300");
    EXPECT_EQ(dev_lines_starting(report.out, "report: "), "report: dev report at update 300: queued\n");
    EXPECT_EQ(dev_lines_starting(report.out, "child: "), "child: done\n");
    EXPECT_TRUE(WIFEXITED(report.status) && WEXITSTATUS(report.status) == 0) << report.out;

    const DevChildRun open = dev_child_run("GRAVELSTORM_DEV_REPORT_OPEN=250");
    EXPECT_EQ(dev_lines_starting(open.out, "child: "),
              "child: opened at update 250, from pause 1\nchild: done\n");
    EXPECT_EQ(dev_lines_starting(open.out, "report: "), "");

    const DevChildRun none = dev_child_run("");
    EXPECT_EQ(dev_lines_starting(none.out, "child: "), "child: done\n");
    EXPECT_EQ(dev_lines_starting(none.out, "report: "), "");

    const DevChildRun crash = dev_child_run("GRAVELSTORM_DEV_CRASH=5");
    EXPECT_TRUE(WIFSIGNALED(crash.status) && WTERMSIG(crash.status) == SIGSEGV) << crash.status;
    EXPECT_EQ(dev_lines_starting(crash.out, "child: "), "");
}

} // namespace
