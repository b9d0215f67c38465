// The report session of a real run: consent on, a loopback address, a capture run that
// asks for reports.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>

#include "e2e_run.h"
#include "make_sample_data/sample_data.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> reports_running_files(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code code;
    for (const auto& entry : fs::directory_iterator(folder, code))
        if (entry.path().filename().string().rfind("running-", 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

TEST(ReportsRun, AnOrderlyRunLeavesNoSessionFile)
{
    const qt_test::TempDir root;
    SampleDataOptions sample;
    sample.folder = (root / "data").string();
    std::string summary, error;
    ASSERT_TRUE(make_sample_data(sample, summary, error)) << error;
    const fs::path reports = root / "home" / "xdg" / "Quarrytide" / "Quarrytide" / "reports";
    qt_test::write_file(reports / "consent.txt", "yes\n");
    const e2e::E2eRun run = e2e::e2e_run_program(
        root.path(),
        {"--data", sample.folder, "--cooked", (root / "cooked").string(), "--size", "320x240", "--frames",
         "3", "--capture", (root / "capture").string()},
        {{"GRAVELSTORM_REPORT_URL", "http://127.0.0.1:9/quarrytide-reports"}, {"GRAVELSTORM_REPORTS", "1"}});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::string said = run.out + run.err;
    EXPECT_NE(said.find("report: bug reports on"), std::string::npos) << said;
    EXPECT_TRUE(fs::is_directory(reports / "outbox"));
    EXPECT_TRUE(reports_running_files(reports).empty());
}

TEST(ReportsRun, AKilledRunLeavesItsSessionFile)
{
    const qt_test::TempDir root;
    SampleDataOptions sample;
    sample.folder = (root / "data").string();
    std::string summary, error;
    ASSERT_TRUE(make_sample_data(sample, summary, error)) << error;
    const fs::path reports = root / "home" / "xdg" / "Quarrytide" / "Quarrytide" / "reports";
    qt_test::write_file(reports / "consent.txt", "yes\n");
    // The session file names the run's process: kill that one once its first frames are in.
    std::thread killer([&reports] {
        for (int i = 0; i < 600; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const std::vector<std::string> running = reports_running_files(reports);
            if (running.empty())
                continue;
            const std::string text = qt_test::read_file(reports / running[0]);
            const std::size_t at = text.find("\npid ");
            if (at == std::string::npos)
                continue;
            std::this_thread::sleep_for(std::chrono::seconds(1));
            kill(pid_t(std::stol(text.substr(at + 5))), SIGKILL);
            return;
        }
    });
    const e2e::E2eRun run = e2e::e2e_run_program(
        root.path(),
        {"--data", sample.folder, "--cooked", (root / "cooked").string(), "--size", "320x240", "--frames",
         "100000", "--capture", (root / "capture").string()},
        {{"GRAVELSTORM_REPORT_URL", "http://127.0.0.1:9/quarrytide-reports"}, {"GRAVELSTORM_REPORTS", "1"}});
    killer.join();
    EXPECT_NE(run.exit_code, 0);
    EXPECT_EQ(reports_running_files(reports).size(), 1u);
}

} // namespace
