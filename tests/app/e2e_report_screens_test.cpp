// The report overlay's developer switches in a real versus fight on the sample data, with
// consent on and a report server on this machine: the dev report goes once from the fight,
// the note screen opened over the pause sends the fight's picture, and the crash switch
// leaves a crash report that the next start sends.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e_run.h"
#include "make_sample_data/sample_ui.h"
#include "support/report_test_server.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kReportScreensPad = "200 0 1 0 0 0 # walk\n";
// Where the versus pause draws its box (the sample's first pause picture) and its first item.
constexpr int kReportScreensPauseBoxX = 261;
constexpr int kReportScreensPauseBoxY = 193;
constexpr int kReportScreensPauseItemY = 226;

// A cooked copy of the sample folder with consent given in a private home, and a versus
// fight's command line.
struct ReportScreensRun {
    qt_test::TempDir root;
    fs::path data = root / "data";

    bool make(std::string& error)
    {
        if (!e2e::e2e_cooked_sample(root.path(), error))
            return false;
        qt_test::write_file(root / "pad.txt", kReportScreensPad);
        qt_test::write_file(reports() / "consent.txt", "yes\n");
        return true;
    }

    fs::path reports() const { return root / "home" / "xdg" / "Quarrytide" / "Quarrytide" / "reports"; }

    std::vector<fs::path> crash_files() const { return e2e::e2e_crash_files(reports()); }

    std::vector<std::string> arguments(int frames, const std::string& size,
                                       const std::string& presses = "") const
    {
        std::vector<std::string> a = {"--data",
                                      data.string(),
                                      "--cooked",
                                      (root / "cooked").string(),
                                      "--vs",
                                      "2",
                                      "--size",
                                      size,
                                      "--frames",
                                      std::to_string(frames),
                                      "--battle-script",
                                      (root / "pad.txt").string()};
        if (!presses.empty()) {
            a.push_back("--press");
            a.push_back(presses);
        }
        return a;
    }
};

TEST(E2eReportScreens, TheDevReportInAFightSendsOneManualReport)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display";
    ReportScreensRun fight;
    std::string error;
    ASSERT_TRUE(fight.make(error)) << error;
    report_test::clear_proxy_variables();
    const report_test::ReportTestServer server(nlohmann::json{{"requests", 1}});
    ASSERT_TRUE(server.started());
    const e2e::E2eRun run = e2e::e2e_run_program(fight.root.path(), fight.arguments(120, "320x240"),
                                                 {{"GRAVELSTORM_REPORT_URL", server.url()},
                                                  {"GRAVELSTORM_REPORTS", "1"},
                                                  {"GRAVELSTORM_DEV_REPORT", "40"}});
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(e2e::e2e_lines_starting(run.out, "report: dev report"),
              std::vector<std::string>{"report: dev report at update 40: queued"})
        << run.out;
    const std::vector<nlohmann::json> bodies = report_test::request_bodies(server);
    ASSERT_EQ(bodies.size(), 1u) << run.out << run.err;
    EXPECT_EQ(bodies[0]["kind"], "manual");
    EXPECT_EQ(bodies[0]["note"], "DEV CHECK");
    EXPECT_EQ(bodies[0]["game"]["state"], 6) << "sent from the fight";
    EXPECT_EQ(bodies[0]["game"]["fighting"], true);
    // A versus start leaves the fight recorder as the last story fight left it: with none
    // in this run, no fight goes with the report.
    EXPECT_FALSE(bodies[0].contains("replay"));
    EXPECT_FALSE(bodies[0].contains("shot"));
}

TEST(E2eReportScreens, TheNoteScreenOverThePauseSendsThePicture)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display";
    ReportScreensRun fight;
    std::string error;
    ASSERT_TRUE(fight.make(error)) << error;
    report_test::clear_proxy_variables();
    const report_test::ReportTestServer server(nlohmann::json{{"requests", 1}});
    ASSERT_TRUE(server.started());
    // Paused at 50 and captured with the pause menu at frame 55, the note screen opened at
    // 60 and its picture taken, Start sends it.
    std::vector<std::string> arguments = fight.arguments(140, "640x480", "80:start");
    arguments.push_back("--capture");
    arguments.push_back((fight.root / "frame.png").string());
    const e2e::E2eRun run = e2e::e2e_run_program(fight.root.path(), arguments,
                                                 {{"GRAVELSTORM_REPORT_URL", server.url()},
                                                  {"GRAVELSTORM_REPORTS", "1"},
                                                  {"GRAVELSTORM_DEV_PAUSE", "50"},
                                                  {"GRAVELSTORM_DEV_REPORT_OPEN", "60"},
                                                  {"GRAVELSTORM_DEV_SHOTS", "55"}});
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    const std::vector<nlohmann::json> bodies = report_test::request_bodies(server);
    ASSERT_EQ(bodies.size(), 1u) << run.out << run.err;
    EXPECT_EQ(bodies[0]["kind"], "manual");
    ASSERT_TRUE(bodies[0].contains("shot")) << run.out << run.err;
    // The 640-wide picture comes as a JPEG 512 wide, as Pillow reads it.
    const fs::path jpeg = fight.root / "shot.jpg";
    {
        std::ofstream out(jpeg, std::ios::binary);
        out << report_test::decode_base64(bodies[0]["shot"].get<std::string>());
    }
    // The sample pause box's band above the menu items, where the pause draws it: solid in
    // the capture of the paused frame, absent from the picture.
    const SamplePauseImage& box = kSamplePauseImages[0];
    const std::string band =
        std::to_string(kReportScreensPauseBoxX) + "," + std::to_string(kReportScreensPauseBoxY) + "," +
        std::to_string(kReportScreensPauseBoxX + box.width) + "," + std::to_string(kReportScreensPauseItemY);
    const std::string colour =
        std::to_string(box.r) + "," + std::to_string(box.g) + "," + std::to_string(box.b);
    std::string said;
    const int code =
        e2e::e2e_shell(std::string(QT_APP_PYTHON) + " '" + QT_REPORT_SHOT_CHECK + "' '" + jpeg.string() +
                           "' '" + (fight.root / "frame_55.png").string() + "' " + band + " " + colour,
                       said);
    EXPECT_EQ(code, 0) << said;
    EXPECT_EQ(said, "JPEG 512\npaused: menu\nshot: no menu\n");
    // The picture file is gone once the report went.
    EXPECT_FALSE(
        fs::exists(fight.root / "home" / "xdg" / "Quarrytide" / "Quarrytide" / "reports" / "shot.png"));
}

// A report address where nothing listens: the crashing run sends nothing.
constexpr const char* kReportScreensNowhere = "http://127.0.0.1:9/reports";

TEST(E2eReportScreens, ADevCrashLeavesACrashReportTheNextStartSendsOnce)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display";
    ReportScreensRun fight;
    std::string error;
    ASSERT_TRUE(fight.make(error)) << error;
    report_test::clear_proxy_variables();
    const e2e::E2eRun crashed =
        e2e::e2e_run_crashing_program(fight.root.path(), fight.arguments(120, "320x240"),
                                      {{"GRAVELSTORM_REPORT_URL", kReportScreensNowhere},
                                       {"GRAVELSTORM_REPORTS", "1"},
                                       {"GRAVELSTORM_DEV_CRASH", "30"}});
    EXPECT_EQ(crashed.signal, SIGSEGV) << crashed.exit_code << crashed.out << crashed.err;
    const std::vector<fs::path> crashes = fight.crash_files();
    ASSERT_EQ(crashes.size(), 1u) << crashed.err;
    EXPECT_NE(qt_test::read_file(crashes[0]).find("SIGSEGV (bad memory access) at 0x0"), std::string::npos)
        << qt_test::read_file(crashes[0]);

    const report_test::ReportTestServer server(nlohmann::json{{"requests", 1}});
    ASSERT_TRUE(server.started());
    const e2e::E2eRun next =
        e2e::e2e_run_program(fight.root.path(),
                             {"--data", fight.data.string(), "--cooked", (fight.root / "cooked").string(),
                              "--size", "320x240", "--frames", "3"},
                             {{"GRAVELSTORM_REPORT_URL", server.url()}, {"GRAVELSTORM_REPORTS", "1"}});
    EXPECT_EQ(next.exit_code, 0) << next.out << next.err;
    const std::vector<nlohmann::json> bodies = report_test::request_bodies(server);
    ASSERT_EQ(bodies.size(), 1u) << next.out << next.err;
    EXPECT_EQ(bodies[0]["kind"], "crash");
    EXPECT_NE(bodies[0]["message"].get<std::string>().find("SIGSEGV (bad memory access) at 0x0"),
              std::string::npos)
        << bodies[0]["message"];
    // Sent once: the crash file is gone.
    EXPECT_TRUE(fight.crash_files().empty());
}

TEST(E2eReportScreens, WithConsentOffACrashWritesAndSendsNothing)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display";
    ReportScreensRun fight;
    std::string error;
    ASSERT_TRUE(fight.make(error)) << error;
    qt_test::write_file(fight.reports() / "consent.txt", "no\n");
    report_test::clear_proxy_variables();
    const e2e::E2eRun crashed =
        e2e::e2e_run_crashing_program(fight.root.path(), fight.arguments(120, "320x240"),
                                      {{"GRAVELSTORM_REPORT_URL", kReportScreensNowhere},
                                       {"GRAVELSTORM_REPORTS", "1"},
                                       {"GRAVELSTORM_DEV_CRASH", "30"}});
    EXPECT_NE(crashed.exit_code, 0);
    EXPECT_TRUE(fight.crash_files().empty());
    const report_test::ReportTestServer server(nlohmann::json{{"requests", 1}});
    ASSERT_TRUE(server.started());
    const e2e::E2eRun next =
        e2e::e2e_run_program(fight.root.path(),
                             {"--data", fight.data.string(), "--cooked", (fight.root / "cooked").string(),
                              "--size", "320x240", "--frames", "3"},
                             {{"GRAVELSTORM_REPORT_URL", server.url()}, {"GRAVELSTORM_REPORTS", "1"}});
    EXPECT_EQ(next.exit_code, 0) << next.out << next.err;
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
