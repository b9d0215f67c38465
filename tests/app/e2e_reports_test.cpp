// The report session of a real run: consent on, a loopback address, a capture run that
// asks for reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>

#include <nlohmann/json.hpp>

#include "e2e_run.h"
#include "support/report_test_server.h"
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
    std::string error;
    ASSERT_TRUE(e2e::e2e_cooked_sample(root.path(), error)) << error;
    const fs::path reports = root / "home" / "xdg" / "Quarrytide" / "Quarrytide" / "reports";
    qt_test::write_file(reports / "consent.txt", "yes\n");
    const e2e::E2eRun run = e2e::e2e_run_program(
        root.path(),
        {"--data", (root / "data").string(), "--cooked", (root / "cooked").string(), "--size", "320x240",
         "--frames", "3", "--capture", (root / "capture").string()},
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
    std::string error;
    ASSERT_TRUE(e2e::e2e_cooked_sample(root.path(), error)) << error;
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
        {"--data", (root / "data").string(), "--cooked", (root / "cooked").string(), "--size", "320x240",
         "--frames", "100000", "--capture", (root / "capture").string()},
        {{"GRAVELSTORM_REPORT_URL", "http://127.0.0.1:9/quarrytide-reports"}, {"GRAVELSTORM_REPORTS", "1"}});
    killer.join();
    EXPECT_NE(run.exit_code, 0);
    EXPECT_EQ(reports_running_files(reports).size(), 1u);
}

// A start that cannot open its packs: one "startup" report reaches the server with the
// run's own log lines, and the program still ends within its bounded wait.
TEST(ReportsRun, AFailedStartSendsOneReport)
{
    const qt_test::TempDir root;
    qt_test::write_file(root / "data" / "manifest.sexp", "(manifest)\n");
    const fs::path user = root / "home" / "xdg" / "Quarrytide" / "Quarrytide";
    report_test::clear_proxy_variables();
    const report_test::ReportTestServer server(nlohmann::json{{"requests", 1}});
    ASSERT_TRUE(server.started());
    const std::vector<std::string> arguments = {
        "--data", (root / "data").string(), "--cooked", (root / "cooked").string(), "--size", "320x240"};
    const e2e::E2eEnvironment environment = {{"GRAVELSTORM_REPORT_URL", server.url()}};
    // The same start without consent: what the checked build's start and exit cost alone.
    qt_test::write_file(user / "reports" / "consent.txt", "no\n");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(e2e::e2e_run_program(root.path(), arguments, environment).exit_code, 1);
    const auto alone = std::chrono::steady_clock::now() - start;
    qt_test::write_file(user / "reports" / "consent.txt", "yes\n");
    start = std::chrono::steady_clock::now();
    const e2e::E2eRun run = e2e::e2e_run_program(root.path(), arguments, environment);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.exit_code, 1) << run.err;
    // The report may hold the exit for at most its 2.5 s. Two starts of a loaded machine
    // differ by seconds, so half the start's own time is allowed for that noise: an exit that
    // waited on the report without a bound would still be far past it.
    EXPECT_LT(took, alone + alone / 2 + std::chrono::milliseconds(2500));
    const std::vector<nlohmann::json> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u) << run.out << run.err;
    const nlohmann::json body =
        nlohmann::json::parse(report_test::decode_base64(requests[0]["body"].get<std::string>()));
    EXPECT_EQ(body["kind"], "startup");
    const std::string message = body["message"].get<std::string>();
    EXPECT_EQ(message.rfind("start: ", 0), 0u) << message;
    const std::string session = body["session"].get<std::string>();
    EXPECT_EQ(session.size(), 16u);
    EXPECT_EQ(session.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(body["session"], body["id"]);
    // The log's end is the run's own: its version line and the queued report's line.
    const std::vector<std::string> log = body["log"].get<std::vector<std::string>>();
    const auto has = [&log](const std::string& part) {
        return std::any_of(log.begin(), log.end(),
                           [&part](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("Quarrytide ")) << body["log"].dump();
    EXPECT_TRUE(has("report: startup queued: " + message)) << body["log"].dump();
    EXPECT_NE((run.out + run.err).find("report: startup sent ("), std::string::npos) << run.out << run.err;
}

} // namespace
