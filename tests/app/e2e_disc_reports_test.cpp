// The report case on the made-up disc: the report question answered (its stored answer in the
// user folder, as the setup's YES and NO buttons write it), the first run from the disc's
// folder form, then starts on what it extracted and cooked, with a report server on this
// machine. Answered yes, a developer crash leaves a crash report that the next start sends
// once; answered no, a crash writes nothing and the next start sends nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e_run.h"
#include "e2e_test_disc.h"
#include "support/report_test_server.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Nothing listens there: a send from the crashing run can't reach anything.
constexpr const char* kDiscReportsNowhere = "http://127.0.0.1:9/quarrytide-reports";

std::vector<std::string> disc_reports_arguments(const fs::path& root, const char* frames)
{
    return {"--data", (root / "data").string(), "--cooked", (root / "cooked").string(), "--frames", frames,
            "--size", e2e::kE2eTextRunSize};
}

TEST(E2eDiscReports, TheAnsweredQuestionDecidesWhetherACrashIsReportedAndSent)
{
    if (!e2e::disc_display_here())
        GTEST_SKIP() << "no X display";
    const e2e::MadeUpDisc& disc = e2e::made_up_disc();
    ASSERT_EQ(disc.tool_status, 0) << disc.tool_out;
    ASSERT_FALSE(disc.key.empty()) << disc.tool_out;
    qt_test::TempDir root;
    const fs::path reports = root / "home" / "xdg" / "Quarrytide" / "Quarrytide" / "reports";
    qt_test::write_file(reports / "consent.txt", "yes\n");
    const e2e::E2eRun first = e2e::disc_run(root.path(), disc.key, disc.folder() / "game", "200");
    ASSERT_EQ(first.exit_code, 0) << e2e::disc_setup_log(first.err);
    ASSERT_EQ(e2e::e2e_lines_starting(first.err, "setup: ").back(), "setup: data ready, starting the game")
        << e2e::disc_setup_log(first.err);
    report_test::clear_proxy_variables();

    // Answered yes.
    const e2e::E2eRun crashed =
        e2e::e2e_run_crashing_program(root.path(), disc_reports_arguments(root.path(), "120"),
                                      {{"GRAVELSTORM_REPORT_URL", kDiscReportsNowhere},
                                       {"GRAVELSTORM_REPORTS", "1"},
                                       {"GRAVELSTORM_DEV_CRASH", "30"}});
    EXPECT_EQ(crashed.signal, SIGSEGV) << crashed.exit_code << crashed.out << crashed.err;
    ASSERT_EQ(e2e::e2e_crash_files(reports).size(), 1u) << crashed.err;
    {
        const report_test::ReportTestServer server(nlohmann::json{{"requests", 1}});
        ASSERT_TRUE(server.started());
        const e2e::E2eRun next =
            e2e::e2e_run_program(root.path(), disc_reports_arguments(root.path(), "3"),
                                 {{"GRAVELSTORM_REPORT_URL", server.url()}, {"GRAVELSTORM_REPORTS", "1"}});
        EXPECT_EQ(next.exit_code, 0) << next.out << next.err;
        const std::vector<nlohmann::json> bodies = report_test::request_bodies(server);
        ASSERT_EQ(bodies.size(), 1u) << next.out << next.err;
        EXPECT_EQ(bodies[0]["kind"], "crash");
        EXPECT_NE(bodies[0]["message"].get<std::string>().find("SIGSEGV (bad memory access) at 0x0"),
                  std::string::npos)
            << bodies[0]["message"];
        // Sent once: the crash file is gone, and a further start sends nothing.
        EXPECT_TRUE(e2e::e2e_crash_files(reports).empty());
        const e2e::E2eRun again =
            e2e::e2e_run_program(root.path(), disc_reports_arguments(root.path(), "3"),
                                 {{"GRAVELSTORM_REPORT_URL", server.url()}, {"GRAVELSTORM_REPORTS", "1"}});
        EXPECT_EQ(again.exit_code, 0) << again.err;
        EXPECT_EQ(server.requests().size(), 1u);
    }

    // Answered no.
    qt_test::write_file(reports / "consent.txt", "no\n");
    const e2e::E2eRun refused =
        e2e::e2e_run_crashing_program(root.path(), disc_reports_arguments(root.path(), "120"),
                                      {{"GRAVELSTORM_REPORT_URL", kDiscReportsNowhere},
                                       {"GRAVELSTORM_REPORTS", "1"},
                                       {"GRAVELSTORM_DEV_CRASH", "30"}});
    EXPECT_NE(refused.exit_code, 0);
    EXPECT_TRUE(e2e::e2e_crash_files(reports).empty());
    const report_test::ReportTestServer server(nlohmann::json{{"requests", 1}});
    ASSERT_TRUE(server.started());
    const e2e::E2eRun next =
        e2e::e2e_run_program(root.path(), disc_reports_arguments(root.path(), "3"),
                             {{"GRAVELSTORM_REPORT_URL", server.url()}, {"GRAVELSTORM_REPORTS", "1"}});
    EXPECT_EQ(next.exit_code, 0) << next.out << next.err;
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
