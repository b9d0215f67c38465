// The report case on the made-up disc: a fresh user folder, the first run from the disc's
// folder form, and the setup window's report question answered as a user would, by a click
// (xdotool) on its YES or NO button where the setup lays it out, on an X server of the test's
// own so that no other test's window is under the pointer; then starts on what it
// extracted and cooked, with a report server on this machine. Answered yes, a developer
// crash leaves a crash report that the next start sends once; answered no, a crash writes
// nothing and the next start sends nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e_run.h"
#include "e2e_test_disc.h"
#include "private_display.h"
#include "setup/first_run/setup_button.h"
#include "setup/first_run/setup_work.h"
#include "support/report_test_server.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Nothing listens there: a send from the first run or the crashing run can't reach anything.
constexpr const char* kDiscReportsNowhere = "http://127.0.0.1:9/quarrytide-reports";
// The setup is captured every few frames, the question's frames among them.
constexpr int kQuestionShotStep = 3;

std::vector<std::string> disc_reports_arguments(const fs::path& root, const char* frames)
{
    return {"--data", (root / "data").string(), "--cooked", (root / "cooked").string(), "--frames", frames,
            "--size", e2e::kE2eTextRunSize};
}

fs::path disc_reports_folder(const fs::path& root)
{
    return root / "home" / "xdg" / "Quarrytide" / "Quarrytide" / "reports";
}

struct AnsweredRun {
    e2e::E2eRun run;
    int answer_code = -1;
    std::string answer_out;
};

// The script of the user's hand on the run's display: it waits for a setup capture that shows
// the question (the question stays until answered, so the click can't land on a frame before
// it), finds the setup window by the program's pid, moves the pointer onto the logical point
// (x, y) of the window's letterboxed 1280 x 960 canvas and clicks, then waits for the answer to
// be stored. A question never shown or a click not taken asks the program to quit, so the run
// ends either way.
std::string disc_reports_answer_script(const e2e::PrivateDisplay& display, const fs::path& root, float x,
                                       float y)
{
    const fs::path consent = disc_reports_folder(root) / "consent.txt";
    // The pointer goes back where it was, or the later runs' windows would open under it.
    return display.shell_line() +
           "eval \"$(xdotool getmouselocation --shell)\"\nhome=\"$X $Y\"\n"
           "trap 'xdotool mousemove $home' EXIT\n"
           "out='" +
           (root / "stdout.txt").string() + "'\nconsent='" + consent.string() + "'\n" +
           e2e::e2e_program_pid_lines(root) + "'" + QT_APP_PYTHON + "' '" + QT_E2E_SETUP_QUESTION_CHECK +
           "' \"$out\" \"$pid\" || { kill -TERM \"$pid\" 2>/dev/null; exit 2; }\n"
           "window=$(timeout 60 xdotool search --sync --onlyvisible --pid \"$pid\" | head -n1)\n"
           "[ -n \"$window\" ] || { echo 'no setup window'; kill -TERM \"$pid\" 2>/dev/null; exit 4; }\n"
           "eval \"$(xdotool getwindowgeometry --shell \"$window\")\"\n"
           "point=$(awk -v w=\"$WIDTH\" -v h=\"$HEIGHT\" -v x=" +
           std::to_string(x) + " -v y=" + std::to_string(y) +
           " 'BEGIN { s = w / 1280; if (h / 960 < s) s = h / 960;"
           " printf \"%d %d\", (w - 1280 * s) / 2 + x * s, (h - 960 * s) / 2 + y * s }')\n"
           "xdotool windowraise \"$window\"\n"
           "xdotool mousemove --sync --window \"$window\" $point\n"
           "sleep 0.3\n"
           "xdotool click 1\n"
           "for i in $(seq 300); do [ -s \"$consent\" ] && break; sleep 0.1; done\n"
           "[ -s \"$consent\" ] || { echo \"the click at $point (window $WIDTH x $HEIGHT) was not taken\";"
           " kill -TERM \"$pid\" 2>/dev/null; exit 5; }\n"
           "echo \"clicked at $point\"\n";
}

// The first run on a fresh user folder, its question answered by a click on the button of
// action, placed where the setup lays that button out. A run with a frame count is quiet and
// would not ask: the question is forced, and the run itself queues no report.
AnsweredRun disc_reports_first_run(const e2e::PrivateDisplay& display, const fs::path& root,
                                   std::int32_t action)
{
    AnsweredRun answered;
    const e2e::MadeUpDisc& disc = e2e::made_up_disc();
    const std::vector<SetupButton> buttons = setup_buttons_for(kSetupWorkDone, true);
    const SetupButton* button = nullptr;
    for (const SetupButton& b : buttons) {
        if (b.action == action)
            button = &b;
    }
    if (button == nullptr) {
        ADD_FAILURE() << "the question has no button " << action;
        return answered;
    }
    const fs::path shots = root / "shots";
    fs::create_directories(shots);
    std::string frames;
    for (int frame = 0; frame <= std::atoi(e2e::kDiscQuitFrame); frame += kQuestionShotStep)
        frames += (frames.empty() ? "" : ",") + std::to_string(frame);
    const std::string script = disc_reports_answer_script(display, root, button->x + button->width / 2,
                                                          button->y + button->height / 2);
    std::thread hand([&] { answered.answer_code = e2e::e2e_shell(script, answered.answer_out); });
    e2e::E2eEnvironment environment = display.environment();
    environment.insert(environment.end(), {{"GRAVELSTORM_DEV_SETUP_SHOTS", frames},
                                           {"GRAVELSTORM_DEV_REPORT_ASK", "1"},
                                           {"GRAVELSTORM_REPORT_URL", kDiscReportsNowhere}});
    answered.run = e2e::disc_run_with_arguments(root, disc.key, disc.folder() / "game", e2e::kDiscQuitFrame,
                                                environment, {"--capture", (shots / "game.png").string()});
    hand.join();
    return answered;
}

class E2eDiscReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = e2e::e2e_missing_hand_tools();
        if (!missing.empty())
            GTEST_SKIP() << missing;
        display_.emplace(root_ / "xvfb.txt");
        ASSERT_TRUE(display_->started()) << display_->error();
        const e2e::MadeUpDisc& disc = e2e::made_up_disc();
        ASSERT_EQ(disc.tool_status, 0) << disc.tool_out;
        ASSERT_FALSE(disc.key.empty()) << disc.tool_out;
        report_test::clear_proxy_variables();
    }

    // The first run with the question answered by action's button: the question was shown,
    // the click was taken, the answer stored as word and logged as switched, and the data
    // made ready.
    void answer_first_run(std::int32_t action, const char* word, const char* switched)
    {
        const AnsweredRun first = disc_reports_first_run(*display_, root_.path(), action);
        ASSERT_EQ(first.answer_code, 0) << first.answer_out << e2e::disc_setup_log(first.run.err);
        EXPECT_EQ(e2e::e2e_lines_starting(first.answer_out, "setup question: frame ").size(), 1u)
            << first.answer_out;
        ASSERT_EQ(first.run.exit_code, 0) << e2e::disc_setup_log(first.run.err);
        ASSERT_EQ(e2e::e2e_lines_starting(first.run.err, "setup: ").back(),
                  "setup: data ready, starting the game")
            << e2e::disc_setup_log(first.run.err);
        EXPECT_EQ(qt_test::read_file(reports() / "consent.txt"), std::string(word) + "\n");
        EXPECT_EQ(
            e2e::e2e_lines_starting(first.run.err, "report: bug reports " + std::string(switched)).size(), 1u)
            << first.run.err;
    }

    e2e::E2eRun crash_run() const
    {
        e2e::E2eEnvironment environment = display_->environment();
        environment.insert(environment.end(), {{"GRAVELSTORM_REPORT_URL", kDiscReportsNowhere},
                                               {"GRAVELSTORM_REPORTS", "1"},
                                               {"GRAVELSTORM_DEV_CRASH", "30"}});
        return e2e::e2e_run_crashing_program(root_.path(), disc_reports_arguments(root_.path(), "120"),
                                             environment);
    }

    e2e::E2eRun start_sending_to(const report_test::ReportTestServer& server) const
    {
        e2e::E2eEnvironment environment = display_->environment();
        environment.insert(environment.end(),
                           {{"GRAVELSTORM_REPORT_URL", server.url()}, {"GRAVELSTORM_REPORTS", "1"}});
        return e2e::e2e_run_program(root_.path(), disc_reports_arguments(root_.path(), "3"), environment);
    }

    fs::path reports() const { return disc_reports_folder(root_.path()); }

    qt_test::TempDir root_;
    // After root_, which holds its log: it goes first.
    std::optional<e2e::PrivateDisplay> display_;
};

TEST_F(E2eDiscReports, AnsweredYesACrashIsReportedAndTheNextStartSendsItOnce)
{
    ASSERT_NO_FATAL_FAILURE(answer_first_run(kSetupYes, "yes", "on"));
    const e2e::E2eRun crashed = crash_run();
    EXPECT_EQ(crashed.signal, SIGSEGV) << crashed.exit_code << crashed.out << crashed.err;
    ASSERT_EQ(e2e::e2e_crash_files(reports()).size(), 1u) << crashed.err;

    const report_test::ReportTestServer server(nlohmann::json{{"requests", 1}});
    ASSERT_TRUE(server.started());
    const e2e::E2eRun next = start_sending_to(server);
    EXPECT_EQ(next.exit_code, 0) << next.out << next.err;
    const std::vector<nlohmann::json> bodies = report_test::request_bodies(server);
    ASSERT_EQ(bodies.size(), 1u) << next.out << next.err;
    EXPECT_EQ(bodies[0]["kind"], "crash");
    EXPECT_NE(bodies[0]["message"].get<std::string>().find("SIGSEGV (bad memory access) at 0x0"),
              std::string::npos)
        << bodies[0]["message"];
    // Sent once: the crash file is gone, and a further start sends nothing.
    EXPECT_TRUE(e2e::e2e_crash_files(reports()).empty());
    const e2e::E2eRun again = start_sending_to(server);
    EXPECT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(E2eDiscReports, AnsweredNoACrashWritesNothingAndNothingIsSent)
{
    ASSERT_NO_FATAL_FAILURE(answer_first_run(kSetupNo, "no", "off"));
    const e2e::E2eRun refused = crash_run();
    EXPECT_NE(refused.exit_code, 0);
    // Nothing beside the answer: no crash file, no session, no outbox.
    std::vector<std::string> written;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(reports()))
        written.push_back(fs::relative(entry.path(), reports()).string());
    EXPECT_EQ(written, std::vector<std::string>{"consent.txt"});

    const report_test::ReportTestServer server(nlohmann::json{{"requests", 1}});
    ASSERT_TRUE(server.started());
    const e2e::E2eRun next = start_sending_to(server);
    EXPECT_EQ(next.exit_code, 0) << next.out << next.err;
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
