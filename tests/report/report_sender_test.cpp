/*
 * Drives the sender's thread through uploads, retries and exits, and checks the outbox files,
 * whose names carry an id and a count of tries. The fake upload, or a scripted server in the two
 * tests that need real requests, is set up before start_sender_reports, since the thread may begin
 * sending as soon as reports_init runs. stop_report_sender then ends or abandons the thread, and
 * only after it do tests judge the log, the calls and the folder. The last test checks the file
 * name parser alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "report/report_clock.h"
#include "report/report_consent.h"
#include "report/report_host.h"
#include "report/report_outbox.h"
#include "report/report_queue.h"
#include "report/report_sender.h"
#include "report/report_state.h"
#include "report/reports.h"
#include "report_child.h"
#include "report_fake_upload.h"
#include "support/report_test_server.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using report_test::in_child;

// Distinctive enough that finding it in the log can only mean the token was written there.
constexpr const char* kSenderToken = "sender-token-0123456";

// Stands still except in PastTheDeadlineAReportIsKeptUntried, where a helper thread moves it while
// the sender may be reading it; hence the atomic.
std::atomic<std::uint64_t> sender_now_ns{1};
std::uint64_t sender_clock()
{
    return sender_now_ns.load();
}

// Consent on, a loopback address (the scripted server's, or one the fake stands in for).
void start_sender_reports(const fs::path& user_folder, const std::string& url, bool capture = false)
{
    report_test::set_env("GRAVELSTORM_REPORT_URL", url.c_str());
    report_test::set_env("GRAVELSTORM_REPORTS", nullptr);
    // A proxy set in the environment could otherwise take the requests meant for the loopback
    // server.
    report_test::clear_proxy_variables();
    // Consent has to be on disk before reports_init reads it, or the run would start with reports
    // off.
    qt_test::write_file(user_folder / "reports" / "consent.txt", "yes\n");
    ReportHost host;
    host.version = "1.2.3";
    host.user_folder = user_folder.string() + "/";
    set_report_host(host);
    set_report_clock(&sender_clock);
    // Capturing starts before reports_init, because several tests expect its "bug reports on" line
    // first in the log.
    report_test::capture_report_log();
    reports_init(capture);
}

fs::path outbox_of(const fs::path& user_folder)
{
    return user_folder / "reports" / "outbox";
}

// The outbox's file names, sorted, with the id replaced by "ID" when it is the given one.
std::string outbox_names(const fs::path& user_folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(outbox_of(user_folder), error))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted to make the joined text
    // comparable.
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ",") + name;
    return out;
}

// Backdates a file, since the outbox scan goes by age. Call it after write_file, because writing
// sets the time to now again.
void set_age(const fs::path& path, std::chrono::seconds age)
{
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

// Picks out the lines that contain the part and ends each with a semicolon: "a x\nb\nc x" searched
// for "x" gives "a x;c x;".
std::string lines_with(const std::string& log, const std::string& part)
{
    std::string out;
    std::size_t from = 0;
    while (from < log.size()) {
        const std::size_t end = log.find('\n', from);
        // On a last line without a newline, end is npos and the length is huge; substr cuts it to
        // what is left, and the step below then ends the loop.
        const std::string line = log.substr(from, end - from);
        if (line.find(part) != std::string::npos)
            out += line + ";";
        from = end == std::string::npos ? log.size() : end + 1;
    }
    return out;
}

TEST(ReportSender, TheStatusDecidesWhatIsKept)
{
    struct Case {
        // 0 makes the fake behave as if no answer came at all.
        int status;
        const char* log;
        bool kept;
    };
    // Success and a plain refusal such as 400 or 404 both end the report, since sending the same
    // body again would not help. No answer, a redirect, 408, 429 and the 5xx codes may pass with
    // time, so those reports stay in the outbox.
    const Case cases[] = {
        {0, "report: startup not sent: fake: no answer", true},
        {200, "report: startup sent (0 KiB)", false},
        {204, "report: startup sent (0 KiB)", false},
        // A redirect is never followed, but the report waits for a later try.
        {302, "report: startup not sent: HTTP 302", true},
        {307, "report: startup not sent: HTTP 307", true},
        {400, "report: startup not sent: HTTP 400", false},
        {404, "report: startup not sent: HTTP 404", false},
        {408, "report: startup not sent: HTTP 408", true},
        {429, "report: startup not sent: HTTP 429", true},
        {500, "report: startup not sent: HTTP 500", true},
        {503, "report: startup not sent: HTTP 503", true},
    };
    for (const Case& c : cases) {
        const qt_test::TempDir dir;
        const std::string seen = in_child([&] {
            report_test::fake_upload_script({c.status});
            report_test::use_fake_upload();
            start_sender_reports(dir.path(), "http://127.0.0.1:9/reports");
            // The token goes with the built-in address only; this one shows where it goes. The
            // outbox is empty, so the thread reads nothing meanwhile.
            report_state().token = kSenderToken;
            queue_report("startup", "start: no packs", "", {});
            // Waits for the upload to finish, so the log, the files and the calls below no longer
            // change.
            stop_report_sender(5.0);
            std::string out = lines_with(report_test::captured_report_log(), "report: startup ");
            const std::vector<fs::path> files = list_outbox(outbox_of(dir.path()).string(), "", ".json");
            out += std::to_string(files.size());
            const std::vector<report_test::FakeUploadCall> calls = report_test::fake_upload_calls();
            if (calls.size() == 1) {
                out += calls[0].token == kSenderToken ? " token" : " no token";
                const nlohmann::json body = nlohmann::json::parse(calls[0].body);
                // A kept file must hold exactly the bytes that were uploaded and be named by the
                // id inside them, with a count of 1 for the try just made.
                if (files.size() == 1)
                    out += files[0].filename().string() == body["id"].get<std::string>() + ".1.json" &&
                                   qt_test::read_file(files[0]) == calls[0].body
                               ? " same"
                               : " differs";
            }
            const std::string log = report_test::captured_report_log();
            // Neither the token nor the server's address may reach the log; either one adds words
            // that no expected text has.
            out += log.find(kSenderToken) == std::string::npos ? "" : " token logged";
            out += log.find("127.0.0.1") == std::string::npos ? "" : " address logged";
            return out;
        });
        EXPECT_EQ(seen, "report: startup queued: start: no packs;" + std::string(c.log) + ";" +
                            (c.kept ? "1 token same" : "0 token"))
            << c.status;
    }
}

TEST(ReportSender, TheOutboxScanDropsSendsAndSkips)
{
    const qt_test::TempDir dir;
    const fs::path box = outbox_of(dir.path());
    qt_test::write_file(box / "00000000000000a1.1.json", "{\"old\":1}");
    // At 31 days the file is too old and is deleted unsent, as its body is missing from the
    // expected calls.
    set_age(box / "00000000000000a1.1.json", std::chrono::hours(24 * 31));
    // An empty file is deleted without an upload too.
    qt_test::write_file(box / "00000000000000a2.0.json", "");
    // A count that is not a number reads as 0, so this file is sent like any other. It gets the
    // same age as y.1.json, which leaves the order of the two open.
    qt_test::write_file(box / "x.abc.json", "{\"abc\":1}");
    set_age(box / "x.abc.json", std::chrono::seconds(60));
    qt_test::write_file(box / "y.1.json", "{\"y\":1}");
    set_age(box / "y.1.json", std::chrono::seconds(60));
    qt_test::write_file(dir / "elsewhere.json", "{\"link\":1}");
    // A link is neither sent nor removed, although its name looks like a report's. Following it
    // would upload a file from outside the outbox.
    fs::create_symlink(dir / "elsewhere.json", box / "link.1.json");
    qt_test::write_file(box / "note.txt", "not a report");
    const std::string seen = in_child([&] {
        // One scripted status answers both uploads.
        report_test::fake_upload_script({200});
        report_test::use_fake_upload();
        start_sender_reports(dir.path(), "http://127.0.0.1:9/reports");
        stop_report_sender(5.0);
        std::string out;
        for (const report_test::FakeUploadCall& call : report_test::fake_upload_calls())
            out += call.body + ";";
        return out + lines_with(report_test::captured_report_log(), "kept report") + outbox_names(dir.path());
    });
    // Equal times come in no set order.
    EXPECT_TRUE(
        seen == "{\"abc\":1};{\"y\":1};report: kept report sent (0 KiB);report: kept report sent (0 KiB);"
                "link.1.json,note.txt" ||
        seen == "{\"y\":1};{\"abc\":1};report: kept report sent (0 KiB);report: kept report sent (0 KiB);"
                "link.1.json,note.txt")
        << seen;
}

TEST(ReportSender, AFileWithoutACountGoesOnceMore)
{
    const qt_test::TempDir dir;
    // Without a count the name reads as 3 tries. The file still gets one upload, and when that
    // fails the count becomes 4, which is over the limit, so it is dropped.
    qt_test::write_file(outbox_of(dir.path()) / "x.json", "{\"x\":1}");
    const std::string seen = in_child([&] {
        report_test::fake_upload_script({0});
        report_test::use_fake_upload();
        start_sender_reports(dir.path(), "http://127.0.0.1:9/reports");
        stop_report_sender(5.0);
        return lines_with(report_test::captured_report_log(), "report: ") + outbox_names(dir.path());
    });
    EXPECT_EQ(seen,
              "report: bug reports on;report: kept report not sent: fake: no answer;report: tried 4 times; "
              "dropped;");
}

TEST(ReportSender, TheScanEndsAtItsFirstFailure)
{
    const qt_test::TempDir dir;
    const fs::path box = outbox_of(dir.path());
    const char* names[] = {"00000000000000b1.0.json", "00000000000000b2.1.json", "00000000000000b3.2.json"};
    for (int i = 0; i < 3; ++i) {
        qt_test::write_file(box / names[i], "{\"n\":" + std::to_string(i) + "}");
        // Ages of 300, 200 and 100 seconds make b1 the oldest, and the scan starts with the
        // oldest.
        set_age(box / names[i], std::chrono::seconds(300 - i * 100));
    }
    const std::string seen = in_child([&] {
        report_test::fake_upload_script({0});
        report_test::use_fake_upload();
        start_sender_reports(dir.path(), "http://127.0.0.1:9/reports");
        stop_report_sender(5.0);
        std::string out;
        for (const report_test::FakeUploadCall& call : report_test::fake_upload_calls())
            out += call.body + ";";
        return out + outbox_names(dir.path());
    });
    // Only b1 is tried, and its count goes from 0 to 1. The others keep their names, so a server
    // that is down does not use up their tries.
    EXPECT_EQ(seen, "{\"n\":0};00000000000000b1.1.json,00000000000000b2.1.json,00000000000000b3.2.json");
}

TEST(ReportSender, ThreeRunsAgainstAServerThatIsDown)
{
    const qt_test::TempDir dir;
    // Lives in the parent across all three children, so its request list covers every run. The
    // single 503 answer is used for each request.
    const report_test::ReportTestServer server(
        nlohmann::json{{"requests", 3}, {"answers", {{{"status", 503}}}}});
    ASSERT_TRUE(server.started());
    std::string id;
    for (int run = 0; run < 3; ++run) {
        const std::string seen = in_child([&] {
            start_sender_reports(dir.path(), server.url());
            // Only the first run makes a report; the later two find it in the outbox.
            if (run == 0)
                queue_report("renderer", "draw: lost", "", {});
            stop_report_sender(5.0);
            // Each run ends in order, so the next one has no unclean exit to report.
            mark_clean_exit();
            return lines_with(report_test::captured_report_log(), "report: ") + "|" +
                   outbox_names(dir.path());
        });
        const std::size_t bar = seen.find('|');
        ASSERT_NE(bar, std::string::npos) << seen;
        const std::string files = seen.substr(bar + 1);
        if (run == 0) {
            // The id is made in the child, so it is read from the file name, where it takes the
            // first 16 characters. The later runs must show the same id with a higher count.
            id = files.substr(0, 16);
            EXPECT_EQ(seen,
                      "report: bug reports on;report: renderer queued: draw: lost;report: renderer not sent: "
                      "HTTP 503;|" +
                          id + ".1.json");
        } else if (run == 1) {
            EXPECT_EQ(seen,
                      "report: bug reports on;report: kept report not sent: HTTP 503;|" + id + ".2.json");
        } else {
            // The third failure brings the count to 3 and the file is deleted, so nothing follows
            // the bar.
            EXPECT_EQ(seen, "report: bug reports on;report: kept report not sent: HTTP 503;report: tried 3 "
                            "times; dropped;|");
        }
    }
    // One request per run: a failed report is not tried again until the next start.
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST(ReportSender, TenWaitingFilesLeaveNoRoomForAnEleventh)
{
    const qt_test::TempDir dir;
    // Ten files fill the outbox, and the reports folder offers no other place to keep a report
    // that could not be sent.
    for (int i = 0; i < 10; ++i)
        qt_test::write_file(outbox_of(dir.path()) / ("00000000000000c" + std::to_string(i) + ".1.json"),
                            "{}");
    const std::string seen = in_child([&] {
        // A quiet run leaves the outbox alone and serves the player's report only.
        report_test::fake_upload_script({503});
        report_test::use_fake_upload();
        start_sender_reports(dir.path(), "http://127.0.0.1:9/reports", true);
        queue_player_report("note", "", "");
        stop_report_sender(5.0);
        return lines_with(report_test::captured_report_log(), "outbox") +
               std::to_string(list_outbox(outbox_of(dir.path()).string(), "", ".json").size());
    });
    EXPECT_EQ(seen, "report: the outbox is full; this one is dropped;10");
}

TEST(ReportSender, ARetryInAFullOutboxTakesItsOwnPlace)
{
    const qt_test::TempDir dir;
    const fs::path box = outbox_of(dir.path());
    for (int i = 0; i < 10; ++i) {
        const fs::path path = box / ("00000000000000d" + std::to_string(i) + ".1.json");
        qt_test::write_file(path, "{\"d\":" + std::to_string(i) + "}");
        // File d0 gets the greatest age, 1000 seconds, so it is the one the scan tries. Its
        // failure ends the scan and leaves the other nine untouched.
        set_age(path, std::chrono::seconds(1000 - i * 10));
    }
    const std::string seen = in_child([&] {
        report_test::fake_upload_script({503});
        report_test::use_fake_upload();
        start_sender_reports(dir.path(), "http://127.0.0.1:9/reports");
        stop_report_sender(5.0);
        // Reads the renamed file as well, to see that the body came along unchanged when the count
        // went from 1 to 2.
        return lines_with(report_test::captured_report_log(), "report: ") + "|" + outbox_names(dir.path()) +
               "|" + qt_test::read_file(box / "00000000000000d0.2.json");
    });
    // The file being retried does not count against the outbox's room: the report stays.
    std::string names;
    for (int i = 0; i < 10; ++i)
        names +=
            (i == 0 ? "" : ",") + ("00000000000000d" + std::to_string(i) + (i == 0 ? ".2.json" : ".1.json"));
    EXPECT_EQ(seen, "report: bug reports on;report: kept report not sent: HTTP 503;|" + names + "|{\"d\":0}");
}

TEST(ReportSender, ABusyThreadTakesEightAndDropsTheNinth)
{
    const qt_test::TempDir dir;
    qt_test::write_file(outbox_of(dir.path()) / "00000000000000d1.1.json", "{}");
    qt_test::write_file(dir / "reports" / "shot-9.png", "png");
    const std::string seen = in_child([&] {
        report_test::fake_upload_script({200}, true);
        report_test::use_fake_upload();
        start_sender_reports(dir.path(), "http://127.0.0.1:9/reports");
        // The thread must already hold the kept file before the loop starts. Otherwise what it
        // takes and what waits would depend on timing.
        report_test::fake_upload_wait_calls(1);
        std::string out;
        for (int i = 0; i < 9; ++i) {
            QueuedReport report = make_queued_report("k" + std::to_string(i), "m");
            // Only the ninth report, the one that finds the queue full, carries a picture, so the
            // check below sees what a refusal does to it.
            if (i == 8)
                report.shot_path = (dir / "reports" / "shot-9.png").string();
            out += std::to_string(report_sender_wake(std::move(report)));
        }
        out += " " + std::to_string(report_sender_waiting().size());
        out += fs::exists(dir / "reports" / "shot-9.png") ? " picture kept" : " picture gone";
        // Without the release the thread would stay in its first upload and the eight waiting
        // reports would never be sent.
        report_test::fake_upload_release();
        stop_report_sender(5.0);
        return out + " " + std::to_string(report_test::fake_upload_calls().size());
    });
    // Eight accepted and the ninth refused, eight waiting, its picture deleted, and nine uploads:
    // the kept file plus the eight.
    EXPECT_EQ(seen, "111111110 8 picture gone 9");
}

TEST(ReportSender, NothingGoesOnceConsentIsTakenBack)
{
    const qt_test::TempDir dir;
    qt_test::write_file(outbox_of(dir.path()) / "00000000000000e1.1.json", "{}");
    const std::string seen = in_child([&] {
        report_test::fake_upload_script({503}, true);
        report_test::use_fake_upload();
        start_sender_reports(dir.path(), "http://127.0.0.1:9/reports");
        report_test::fake_upload_wait_calls(1);
        // Waits behind the held upload, so it is still unsent when consent is withdrawn.
        queue_report("startup", "start: one", "", {});
        qt_test::write_file(dir / "reports" / "shot-1.png", "png");
        qt_test::write_file(dir / "reports" / "shot.png", "png");
        // Withdrawn while an upload is open. The 503 arrives only after the release, and at that
        // point the failed report must not be written back to the outbox.
        set_report_consent(false);
        report_test::fake_upload_release();
        stop_report_sender(5.0);
        std::string pictures;
        for (const auto& entry : fs::directory_iterator(dir / "reports"))
            if (entry.path().extension() == ".png")
                pictures += entry.path().filename().string();
        return std::to_string(report_test::fake_upload_calls().size()) + "|" + outbox_names(dir.path()) +
               "|" + pictures;
    });
    // The one call is the upload that had already begun. The queued report, the outbox files and
    // both pictures, numbered or not, are gone.
    EXPECT_EQ(seen, "1||");
}

TEST(ReportSender, AnEmptyQueueIsJoinedAtOnce)
{
    const qt_test::TempDir dir;
    const std::string seen = in_child([&] {
        report_test::fake_upload_script({200});
        report_test::use_fake_upload();
        start_sender_reports(dir.path(), "http://127.0.0.1:9/reports");
        const auto start = std::chrono::steady_clock::now();
        // The result says whether the thread had to be left behind. With nothing to send it is 0,
        // and the call must not sit out its 2 seconds.
        const bool left = stop_report_sender(2.0);
        const auto took = std::chrono::steady_clock::now() - start;
        return std::to_string(left) + (took < std::chrono::milliseconds(300) ? " quick" : " slow");
    });
    EXPECT_EQ(seen, "0 quick");
}

TEST(ReportSender, ASlowServerIsLeftBehindAtExit)
{
    const qt_test::TempDir dir;
    const std::string seen = in_child([&] {
        // The third argument delays the answer far beyond the time the exit will wait.
        report_test::fake_upload_script({200}, false, 10000);
        report_test::use_fake_upload();
        start_sender_reports(dir.path(), "http://127.0.0.1:9/reports");
        queue_report("startup", "start: one", "", {});
        queue_player_report("two", "", "");
        report_test::fake_upload_wait_calls(1);
        // Measured in real time because the fake clock does not move here: the wait has to end by
        // itself even when the report clock stands still.
        const auto start = std::chrono::steady_clock::now();
        const bool left = stop_report_sender(2.0);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The bounds lie above the 2.0 seconds asked for, leaving room for a little extra waiting,
        // but far below the time the upload would take.
        return std::to_string(left) +
               (took > 2.2 && took < 2.8 ? " in time" : " took " + std::to_string(took));
    });
    EXPECT_EQ(seen, "1 in time");
}

TEST(ReportSender, AReportInFlightAtExitGoesWithTheNextRun)
{
    const qt_test::TempDir dir;
    const std::string first = in_child([&] {
        report_test::fake_upload_script({200}, false, 10000);
        report_test::use_fake_upload();
        start_sender_reports(dir.path(), "http://127.0.0.1:9/reports");
        queue_report("startup", "start: in flight", "", {});
        report_test::fake_upload_wait_calls(1);
        // Gives up after half a second with the upload still open, so the result is 1.
        const bool left = stop_report_sender(0.5);
        // The file is already there though no answer has come: a report is written with its first
        // try counted before the upload ends, so leaving the thread behind does not lose it.
        const std::vector<fs::path> files = list_outbox(outbox_of(dir.path()).string(), "", ".json");
        std::string out = std::to_string(left) + " " + std::to_string(files.size());
        if (files.size() == 1)
            out += " " + files[0].filename().string().substr(16) + " " +
                   nlohmann::json::parse(qt_test::read_file(files[0]))["message"].get<std::string>();
        return out;
    });
    EXPECT_EQ(first, "1 1 .1.json start: in flight");
    const std::string next = in_child([&] {
        report_test::fake_upload_script({200});
        report_test::use_fake_upload();
        start_sender_reports(dir.path(), "http://127.0.0.1:9/reports");
        stop_report_sender(5.0);
        // The first run never called mark_clean_exit, so the log may hold other lines as well; the
        // filter keeps only those about the kept file. An empty list of names after them means the
        // file was removed once sent.
        return lines_with(report_test::captured_report_log(), "kept report") + outbox_names(dir.path());
    });
    EXPECT_EQ(next, "report: kept report sent (0 KiB);");
}

TEST(ReportSender, PastTheDeadlineAReportIsKeptUntried)
{
    const qt_test::TempDir dir;
    // Its upload is held, which keeps the thread busy and the new report in the queue until the
    // deadline has passed.
    qt_test::write_file(outbox_of(dir.path()) / "00000000000000f1.2.json", "{}");
    const std::string seen = in_child([&] {
        report_test::fake_upload_script({200}, true);
        report_test::use_fake_upload();
        start_sender_reports(dir.path(), "http://127.0.0.1:9/reports");
        report_test::fake_upload_wait_calls(1);
        queue_report("startup", "start: late", "", {});
        // The thread is still busy when the deadline passes.
        std::thread later([] {
            // Gives stop_report_sender time to set its deadline from the clock before the clock
            // jumps.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // Moves the clock to 3 seconds against a deadline of 2. This must come before the
            // release, or the thread could find time left and upload the second report.
            sender_now_ns += 3'000'000'000ull;
            report_test::fake_upload_release();
        });
        const bool left = stop_report_sender(2.0);
        // Destroying a std::thread that was not joined ends the program.
        later.join();
        const std::vector<fs::path> files = list_outbox(outbox_of(dir.path()).string(), "", ".json");
        std::string out =
            std::to_string(left) + " " + std::to_string(report_test::fake_upload_calls().size());
        if (files.size() == 1)
            out += " " + files[0].filename().string().substr(16) + " " +
                   nlohmann::json::parse(qt_test::read_file(files[0]))["kind"].get<std::string>();
        return out;
    });
    // The thread finished, so nothing was left behind, and only the held file was uploaded. The
    // startup report was saved with a count of 0, so all its tries remain for later runs.
    EXPECT_EQ(seen, "0 1 .0.json startup");
}

TEST(ReportSender, ARunKilledDuringAnUploadKeepsItsFile)
{
    const qt_test::TempDir dir;
    const fs::path kept = outbox_of(dir.path()) / "00000000000000a7.1.json";
    qt_test::write_file(kept, "{\"held\":1}");
    // The delay keeps the answer back until well after the kill, so the child dies in the middle
    // of its upload.
    const report_test::ReportTestServer server(
        nlohmann::json{{"requests", 1}, {"answers", {{{"status", 200}, {"delay", 20}}}}});
    ASSERT_TRUE(server.started());
    // Forks directly, because the parent has to act while the child is still running.
    const pid_t pid = fork();
    if (pid == 0) {
        start_sender_reports(dir.path(), server.url());
        // Only keeps the process alive while the sender's thread works; the parent ends it much
        // earlier.
        std::this_thread::sleep_for(std::chrono::seconds(30));
        // Leaves without running exit handlers or returning into the test framework, which belongs
        // to the parent.
        _exit(0);
    }
    bool seen_request = false;
    // Polls for at most 200 times 50 ms, 10 seconds, which is shorter than the child's sleep, so
    // the child is still there to be killed.
    for (int i = 0; i < 200 && !seen_request; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        seen_request = !server.requests().empty();
    }
    // SIGKILL cannot be caught, so the child gets no chance to save or tidy anything.
    kill(pid, SIGKILL);
    int status = 0;
    // Waits until the child is really gone before the file is read, and clears its process entry.
    waitpid(pid, &status, 0);
    EXPECT_TRUE(seen_request);
    // Same name and same content: an upload that gets no result neither removes the file nor
    // raises its count.
    EXPECT_EQ(qt_test::read_file(kept), "{\"held\":1}");
}

TEST(ReportOutboxNames, CountsAfterTheLastFullStop)
{
    struct Case {
        // The file name without its ".json" ending.
        const char* stem;
        const char* id;
        int count;
    };
    // The id ends at the last full stop, so "a.b.1" gives "a.b" and 1. Leading digits are the
    // count, which makes "12y" 12 and anything without a leading digit 0. A missing count, or one
    // too large to hold, gives 3, which allows one more try before the file is dropped.
    const Case cases[] = {{"abc.0", "abc", 0},
                          {"abc.2", "abc", 2},
                          {"abc", "abc", 3},
                          {"x.abc", "x", 0},
                          {"a.b.1", "a.b", 1},
                          {"x.99999999999999999999", "x", 3},
                          {"x.", "x", 0},
                          {"x.12y", "x", 12},
                          // A sign is no digit: a negative count would be retried for ever.
                          {"x.-2147483648", "x", 0},
                          {"x.+2", "x", 0}};
    for (const Case& c : cases) {
        const OutboxName name = outbox_name_parts(c.stem);
        EXPECT_EQ(name.id, c.id) << c.stem;
        EXPECT_EQ(name.count, c.count) << c.stem;
    }
}

} // namespace
