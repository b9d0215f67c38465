/*
 * Checks how a report run starts, keeps its session, limits what it accepts and fills its queue,
 * with a clock that stands still until a test moves it. start_reports sets the endpoint, host and
 * clock and then calls reports_init, so files and variables a test depends on must be in place
 * before it. Apart from the rate limit test, each body runs through in_child and packs what it saw
 * into one string, which the parent compares whole. Tests that inspect queued reports call
 * hold_sender before start_reports, so that the sender is stuck on an upload meanwhile.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "report/crash_context.h"
#include "report/queued_report.h"
#include "report/report_clock.h"
#include "report/report_consent.h"
#include "report/report_host.h"
#include "report/report_queue.h"
#include "report/report_sender.h"
#include "report/report_settings.h"
#include "report/report_state.h"
#include "report/reports.h"
#include "report_check_run.h"
#include "report_child.h"
#include "report_fake_upload.h"
#include "support/test_support.h"

namespace {

using report_test::in_child;
using report_test::run_body_check;
using report_test::set_env;
using report_test::shell_quoted;

// Nanoseconds. Atomic because report code may read the clock from the sender's thread while a test
// moves it.
std::atomic<std::uint64_t> fake_now_ns{1};
std::uint64_t fake_clock()
{
    return fake_now_ns;
}

// Starts the report system on a user folder with a loopback endpoint.
void start_reports(const std::filesystem::path& user_folder, bool capture = false)
{
    // Every start begins from the same tick, so a test that sets the clock to 1 plus
    // 20'000'000'000 is exactly 20 seconds into the run.
    fake_now_ns = 1;
    set_env("GRAVELSTORM_REPORT_URL", "http://127.0.0.1:9/quarrytide-reports");
    ReportHost host;
    host.version = "1.2.3";
    host.label = "Quarrytide 1.2.3";
    // An empty folder has to stay empty: adding the slash regardless would turn it into "/", the
    // root of the file system.
    host.user_folder = user_folder.empty() ? std::string() : user_folder.string() + "/";
    set_report_host(host);
    set_report_clock(&fake_clock);
    reports_init(capture);
}

// Keeps the sender busy with a report an earlier run left, so what is queued stays queued.
void hold_sender(const std::filesystem::path& user_folder)
{
    // The count of 1 in the name marks a file that was tried once and may be tried again. It has
    // to exist before reports_init, which is when a normal run looks through the outbox.
    qt_test::write_file(user_folder / "reports" / "outbox" / "0000000000000001.1.json", "{}");
    // The second argument holds the upload open until fake_upload_release. The tests that use
    // hold_sender never release it, so the thread stays busy until the child ends.
    report_test::fake_upload_script({200}, true);
    report_test::use_fake_upload();
}

std::string running_files(const std::filesystem::path& folder)
{
    std::string names;
    std::error_code code;
    // With the error_code overload a folder that cannot be opened gives an end iterator, so the
    // result is an empty string instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, code))
        if (entry.path().filename().string().rfind("running-", 0) == 0)
            names += entry.path().filename().string() + ";";
    return names;
}

TEST(ReportStart, ConsentFileWords)
{
    struct Case {
        const char* contents; // null: no file
        // 1 is consent given, 2 is consent refused and 0 is no answer yet.
        int consent;
    };
    // The first word decides, after leading spaces and in exact case: "yes more" still counts as
    // yes, while "YES" and an empty file count as no answer.
    const Case cases[] = {{"yes\n", 1}, {"yes more\n", 1}, {" yes\n", 1}, {"no\n", 2},
                          {"YES\n", 0}, {"", 0},           {nullptr, 0}};
    for (const Case& c : cases) {
        const qt_test::TempDir dir;
        if (c.contents != nullptr)
            qt_test::write_file(dir / "reports" / "consent.txt", c.contents);
        const std::string seen = in_child([&] {
            start_reports(dir.path());
            return std::to_string(report_consent_state());
        });
        EXPECT_EQ(seen, std::to_string(c.consent)) << (c.contents != nullptr ? c.contents : "(missing)");
    }
}

// Sets the host by hand, because start_reports would put in the loopback address. Plain http to
// another host is not accepted as an endpoint.
TEST(ReportStart, NoEndpointLeavesReportsUnconfigured)
{
    const qt_test::TempDir dir;
    qt_test::write_file(dir / "reports" / "consent.txt", "yes\n");
    const std::string seen = in_child([&] {
        set_env("GRAVELSTORM_REPORT_URL", "http://example.org/r");
        ReportHost host;
        host.user_folder = dir.path().string() + "/";
        set_report_host(host);
        reports_init(false);
        return std::to_string(reports_configured()) + std::to_string(report_consent_state()) +
               std::to_string(should_ask_report_consent());
    });
    // Not configured, consent 0 although the file says yes, and no question for the player:
    // without an endpoint there is nothing to consent to.
    EXPECT_EQ(seen, "000");
}

TEST(ReportStart, WithoutAReportsFolderAStrayConsentFileIsNotRead)
{
    const qt_test::TempDir dir;
    qt_test::write_file(dir / "consent.txt", "yes\n");
    const std::string seen = in_child([&] {
        // With an empty user folder a path built from it would be relative. Standing in the folder
        // that holds the stray file makes sure such a read would find its "yes" and fail the test.
        std::filesystem::current_path(dir.path());
        start_reports({});
        // There is no folder to store the answer in, so even an explicit yes leaves the state at
        // 0.
        set_report_consent(true);
        return std::to_string(report_consent_state()) + " " + report_shot_path() + "|" +
               queue_player_report("note", "", "");
    });
    EXPECT_EQ(seen, "0 |Bug reports are off. Turn them on in PC CONFIG, GAME.");
}

TEST(ReportStart, TheAskRule)
{
    struct Case {
        bool capture;
        const char* ask;
        const char* consent; // null: no file
        bool asked;
    };
    // A normal run asks when there is no answer. A capture run asks only if the ask variable is
    // "1", and a stored answer, yes or no, stops the question in both.
    const Case cases[] = {
        {false, nullptr, nullptr, true}, {true, nullptr, nullptr, false},  {true, "1", nullptr, true},
        {true, "0", nullptr, false},     {false, nullptr, "yes\n", false}, {true, "1", "no\n", false},
    };
    for (const Case& c : cases) {
        const qt_test::TempDir dir;
        if (c.consent != nullptr)
            qt_test::write_file(dir / "reports" / "consent.txt", c.consent);
        const std::string seen = in_child([&] {
            // Both variables are put in place before the start, so a value from the shell that
            // runs the tests cannot decide a case.
            set_env("GRAVELSTORM_REPORTS", nullptr);
            set_env("GRAVELSTORM_DEV_REPORT_ASK", c.ask);
            start_reports(dir.path(), c.capture);
            return std::to_string(should_ask_report_consent());
        });
        EXPECT_EQ(seen, c.asked ? "1" : "0") << c.capture << " " << (c.ask != nullptr ? c.ask : "-");
    }
}

TEST(ReportSession, SessionFileLivesUntilTheCleanExit)
{
    const qt_test::TempDir dir;
    qt_test::write_file(dir / "reports" / "consent.txt", "yes\n");
    const std::string seen = in_child([&] {
        start_reports(dir.path());
        const std::string& id = report_state().session_id;
        const std::filesystem::path file = dir / "reports" / ("running-" + id + ".txt");
        // The whole file is compared, so a change to its line order or spacing fails here. getpid
        // is called in the child, whose process is the one that owns the session.
        std::string out = qt_test::read_file(file) == "quarrytide-session 1\npid " +
                                                          std::to_string(getpid()) + "\nsession " + id +
                                                          "\nlog \n"
                              ? "lines ok;"
                              : "lines wrong: " + qt_test::read_file(file) + ";";
        // Equality with owner_all means that any permission bit for group or others fails.
        // write_file made this folder before the start, so an existing folder has to end up
        // private too.
        const auto mode = std::filesystem::status(dir / "reports").permissions();
        out += mode == std::filesystem::perms::owner_all ? "private;" : "open folder;";
        out += std::filesystem::is_directory(dir / "reports" / "outbox") ? "outbox;" : "no outbox;";
        const nlohmann::json context = nlohmann::json::parse(crash_context_text());
        out += context["session"] == id ? "context;" : "no context;";
        out += context["game"].dump() + ";";
        // The second call must find nothing left to do. After it running_files adds no name, which
        // is why the expected text ends right after the game object.
        mark_clean_exit();
        mark_clean_exit();
        out += running_files(dir / "reports");
        return out;
    });
    EXPECT_EQ(seen,
              "lines ok;private;outbox;context;{\"fighting\":false,\"rules\":\"retail\",\"state\":-1};");
}

TEST(ReportSession, MarkBeforeInitAndWithoutASessionDoNothing)
{
    const qt_test::TempDir dir;
    const std::string seen = in_child([&] {
        mark_clean_exit();
        start_reports(dir.path());
        const bool was_clean = report_state().clean_exit;
        mark_clean_exit();
        return std::to_string(was_clean) + std::to_string(report_state().clean_exit) +
               std::to_string(report_state().session_started);
    });
    // The mark before the start leaves clean_exit at 0, the one after it sets 1 even though no
    // session exists, and session_started stays 0 because nobody consented.
    EXPECT_EQ(seen, "010");
}

TEST(ReportSession, TurningConsentOnWritesTheFileAndStartsOneSession)
{
    const qt_test::TempDir dir;
    const std::string seen = in_child([&] {
        start_reports(dir.path());
        std::string out = std::to_string(report_consent_state());
        set_report_consent(true);
        // A copy, not a reference, so that the later comparison would notice a second session
        // replacing the file name.
        const std::string first = report_state().session_file;
        set_report_consent(true);
        out += std::to_string(report_consent_state()) + qt_test::read_file(dir / "reports" / "consent.txt");
        out += report_state().session_file == first ? "one session;" : "two sessions;";
        set_report_consent(false);
        out += std::to_string(report_consent_state()) + qt_test::read_file(dir / "reports" / "consent.txt");
        out += std::to_string(report_state().session_started);
        return out;
    });
    // Reads as state 0, then 1 with "yes" on disk, one session, then 2 with "no" on disk. The
    // final 1 says that withdrawing consent does not undo session_started.
    EXPECT_EQ(seen, "01yes\none session;2no\n1");
}

TEST(ReportSession, SettingsGpuAndGameStateReachTheContext)
{
    const qt_test::TempDir dir;
    qt_test::write_file(dir / "reports" / "consent.txt", "yes\n");
    const std::string seen = in_child([&] {
        start_reports(dir.path());
        // Longer than the limits on purpose: 400 characters of GPU text come back as 300, and the
        // 100 character setting below as 64. The lone byte c3 begins a two-byte UTF-8 letter that
        // never ends, and comes back as U+FFFD, bytes ef bf bd.
        report_set_gpu_text(std::string(400, 'g'));
        report_set_settings({{"long", std::string(100, 'v')}, {"broken", "ab\xc3"}});
        report_set_game_state(3, true, "cheats");
        nlohmann::json context = nlohmann::json::parse(crash_context_text());
        std::string out = std::to_string(context["system"]["gpu"].get<std::string>().size()) + ";";
        out += std::to_string(context["settings"]["long"].get<std::string>().size()) + ";";
        out += context["settings"]["broken"].get<std::string>() + ";";
        out += context["game"].dump() + ";";
        // Saved to disk because the body check runs in the parent, after the child and its context
        // are gone. It must be written before the marker replaces the text.
        qt_test::write_file(dir / "context.json", crash_context_text());
        // An unchanged state leaves the context alone.
        set_crash_context("marker");
        // If the same state rebuilt the context, JSON would stand here in place of the marker.
        report_set_game_state(3, true, "cheats");
        out += crash_context_text();
        return out;
    });
    EXPECT_EQ(seen, std::string(
                        "300;64;ab\xef\xbf\xbd;{\"fighting\":true,\"rules\":\"cheats\",\"state\":3};marker"));
    // Read as a server would: every object's members sorted, the cut letter one U+FFFD.
    const std::string context = shell_quoted((dir / "context.json").string());
    EXPECT_EQ(run_body_check("tree " + context),
              "build(commit,date,label,release,version),game(fighting,rules,state),session,"
              "settings(broken,long),system(cores,gpu,os,platform,ram_mb)\n");
    EXPECT_EQ(run_body_check("value " + context + " settings broken"), "\"ab\\ufffd\"\n");
}

TEST(ReportQueue, RateLimitOnTheClock)
{
    // One run of reports on the fake clock: (seconds, kind, repeatable, accepted, reason).
    struct Step {
        double at;
        const char* kind;
        bool repeatable;
        bool accepted;
        const char* reason;
    };
    // Ten seconds must pass since the last accepted report; a refused one does not restart the
    // wait, so 56 s passes 11 s after 45 s despite the refusals at 50 and 52. A one-time kind goes
    // once. By 100 s seven reports have gone, six of them one-time kinds, and even the new kind d
    // is refused, while the repeatable manual still passes at 111 s.
    const Step steps[] = {
        {0.0, "startup", false, true, ""},
        {5.0, "renderer", false, false, "A report just went. Try again in a few seconds."},
        {10.0, "renderer", false, true, ""},
        {40.0, "renderer", false, false, "already sent one"},
        {45.0, "manual", true, true, ""},
        {50.0, "manual", true, false, "A report just went. Try again in a few seconds."},
        {52.0, "hang", false, false, "A report just went. Try again in a few seconds."},
        {56.0, "hang", false, true, ""},
        {67.0, "a", false, true, ""},
        {78.0, "b", false, true, ""},
        {89.0, "c", false, true, ""},
        {100.0, "d", false, false, "already sent one"},
        {111.0, "manual", true, true, ""},
    };
    ReportState state;
    // The clock starts from the same offset, so step 0.0 falls on the start of the run and 5.0
    // becomes 1000 + 5'000'000'000.
    state.start_ticks = 1000;
    set_report_clock(&fake_clock);
    for (const Step& step : steps) {
        fake_now_ns = 1000 + std::uint64_t(step.at * 1e9);
        // Fresh for each step, so an accepted report has to leave it empty.
        std::string reason;
        EXPECT_EQ(report_rate_limit(state, step.kind, step.repeatable, reason), step.accepted)
            << step.at << " " << step.kind;
        EXPECT_EQ(reason, step.reason) << step.at << " " << step.kind;
    }
    // This test runs in the test process itself, so the fake clock would otherwise stay in place
    // for the tests after it.
    set_report_clock(nullptr);
}

TEST(ReportQueue, QueuedReportsCarryTheirParts)
{
    const qt_test::TempDir dir;
    qt_test::write_file(dir / "reports" / "consent.txt", "yes\n");
    qt_test::write_file(dir / "shot.png", "png");
    const std::string seen = in_child([&] {
        hold_sender(dir.path());
        start_reports(dir.path());
        std::string out;
        // The reports fall at 20, 32, 35 and 45 seconds. The one at 35 is only 3 seconds after the
        // last accepted one and is refused; the one at 45 is 13 seconds after it and passes.
        fake_now_ns = 1 + 20'000'000'000ull;
        out += std::to_string(queue_report("startup", std::string(600, 'm'), "fight", {"frame 1"})) + ";";
        fake_now_ns += 12'000'000'000ull;
        out += queue_player_report(std::string(1200, 'n'), (dir / "shot.png").string(), "") + ";";
        fake_now_ns += 3'000'000'000ull;
        out += queue_player_report("again", "", "") + ";";
        fake_now_ns += 10'000'000'000ull;
        out += queue_player_report("missing picture", (dir / "none.png").string(), "") + ";";
        const std::vector<QueuedReport> waiting = report_sender_waiting();
        out += std::to_string(waiting.size()) + ";";
        // Guards the indexing below, so a wrong count shows up as a text difference instead of a
        // read past the end.
        if (waiting.size() == 3) {
            // The 600 character message is cut to 500. Joined without separators this reads
            // "500fightframe 120", that is "frame 1" followed by an uptime of 20.
            out += std::to_string(waiting[0].message.size()) + waiting[0].fight_record + waiting[0].stack[0] +
                   std::to_string(waiting[0].uptime) + ";";
            out += std::to_string(waiting[1].note.size()) + " " +
                   (waiting[1].shot_path.rfind((dir / "reports" / "shot-").string(), 0) == 0 ? "moved"
                                                                                             : "kept") +
                   " " + std::to_string(std::filesystem::exists(waiting[1].shot_path)) + ";";
            // A picture that does not exist leaves the path empty, but the report itself is still
            // queued.
            out +=
                waiting[2].shot_path + "|" + waiting[2].session_info["build"]["version"].get<std::string>();
        }
        return out;
    });
    EXPECT_EQ(seen,
              "1;;A report just went. Try again in a few seconds.;;3;500fightframe 120;1000 moved 1;|1.2.3");
}

TEST(ReportQueue, QuietRunsQueueOnlyThePlayersReports)
{
    const qt_test::TempDir dir;
    qt_test::write_file(dir / "reports" / "consent.txt", "yes\n");
    const std::string seen = in_child([&] {
        set_env("GRAVELSTORM_REPORTS", "0");
        hold_sender(dir.path());
        start_reports(dir.path(), true);
        std::string out = std::to_string(queue_report("startup", "x", "", {})) + "|";
        out += queue_player_report("n", "", "") + "|";
        // A quiet run leaves the outbox alone: the held upload is the player's report.
        report_test::fake_upload_wait_calls(1);
        // The report counts once whether it still waits or is already with the fake upload. Had
        // the kept file been sent as well, the sum would be 2.
        return out + std::to_string(report_sender_waiting().size() + report_test::fake_upload_calls().size());
    });
    EXPECT_EQ(seen, "0||1");
}

TEST(ReportQueue, ADroppedPlayersReportSaysSoAndTakesItsPictureAway)
{
    const qt_test::TempDir dir;
    qt_test::write_file(dir / "reports" / "consent.txt", "yes\n");
    const std::string seen = in_child([&] {
        hold_sender(dir.path());
        start_reports(dir.path());
        // Waking the sender directly passes by the rate limit, so the queue fills without any
        // report counting as sent. The refusal below therefore comes from the full queue, although
        // its words are those of the ten second rule.
        for (std::size_t i = 0; i < kReportQueueMax; ++i)
            report_sender_wake(QueuedReport{});
        qt_test::write_file(dir / "shot.png", "png");
        const std::string said = queue_player_report("n", (dir / "shot.png").string(), "");
        std::string pictures;
        // Looks in the reports folder, where an accepted picture is moved, so a picture left
        // behind by the dropped report would be listed.
        for (const auto& entry : std::filesystem::directory_iterator(dir / "reports"))
            if (entry.path().extension() == ".png")
                pictures += entry.path().filename().string();
        return said + "|" + pictures;
    });
    EXPECT_EQ(seen, "A report just went. Try again in a few seconds.|");
}

} // namespace
