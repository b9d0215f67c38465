/*
 * Checks what a new run makes of the session, crash and fight files that an earlier one left in
 * the reports folder. Most cases go through run_case: it sets up a host on a temporary folder,
 * lets the case write its files, calls check_last_session with a send that only records, and
 * returns the reports and the names left as one string to compare. The LastSessionFiles tests give
 * text or paths straight to the readers. The two LastSessionRun tests go the whole way, from a
 * process that really died to the body of the next run's upload.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "crash_child_run.h"
#include "report/crash_file_info.h"
#include "report/last_session_check.h"
#include "report/report_host.h"
#include "report/report_state.h"
#include "report/reports.h"
#include "report_child.h"
#include "report_fake_upload.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// pid_line comes with its own newline, or empty for a file without that line. An empty id leaves
// the whole session line out, which is not the same as a session line without a value.
std::string session_text(const std::string& pid_line, const std::string& id, const std::string& log)
{
    return "quarrytide-session 1\n" + pid_line + (id.empty() ? "" : "session " + id + "\n") + "log " + log +
           "\n";
}

// The reason is also part of the log path, so a report shows which file its log line came from.
// stack_lines counts the pc line: 3 gives the pc line, 0x1 and 0x2, and 1 gives the pc line alone.
std::string crash_text(const std::string& reason, const std::string& context, int stack_lines)
{
    std::string text = "quarrytide-crash 1\nreason " + reason + "\nlog /logs/run-" + reason +
                       ".log\ncontext " + context + "\nstack\npc 0x10 child+0x10\n";
    for (int i = 1; i < stack_lines; ++i)
        text += "0x" + std::to_string(i) + "\n";
    return text;
}

// Gives a pid whose process has ended. The wait matters: until it is reaped, a dead child is a
// zombie that still holds its pid, and a probe with kill would find it.
pid_t reaped_pid()
{
    const pid_t pid = fork();
    // _exit skips the exit handlers and buffered output copied from the parent, which would
    // otherwise run or be written twice.
    if (pid == 0)
        _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

// A file's time, so that the folder's order is the order written.
void age_file(const fs::path& path, int minutes)
{
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
}

// A directory is listed in no set order, hence the sort. Each name is followed by a blank, so an
// empty folder gives an empty string. This run's id is new each time and is replaced so that the
// expected text can be fixed.
std::string left_files(const fs::path& folder, const std::string& own_id)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        const std::size_t at = name.find(own_id);
        if (at != std::string::npos)
            name.replace(at, own_id.size(), "OWN");
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names)
        out += name + " ";
    return out;
}

// One row of a table. The test joins sent and left with " / " and compares that with what run_case
// returns, so a row checks both what was reported and what was deleted.
struct LastSessionCase {
    const char* name;
    // Fills the reports folder; own is this run's session id. May start a process it
    // ends in the clean-up.
    std::function<void(const fs::path& reports, const std::string& own)> setup;
    // Any other value is what the probe answers for whatever pid it is asked about: 0 for a
    // process that exists, or an errno value such as EPERM.
    int probe_answer; // -1: the real probe
    std::string sent; // one "kind message|session|log|fight|stack lines;" per report
    std::string left; // the folder's names afterwards, this run's id as OWN
};

// The case's files are written after reports_init, because init deals with an earlier run's files
// by itself, as the LastSessionRun tests show; written before, they could be gone when the check
// under test starts. The setup also needs the session id, which is read once init has run.
std::string run_case(const LastSessionCase& c)
{
    const qt_test::TempDir dir;
    return report_test::in_child([&] {
        ReportHost host;
        host.user_folder = dir.path().string() + "/";
        set_report_host(host);
        report_test::set_env("GRAVELSTORM_REPORT_URL", "http://127.0.0.1:9/reports");
        reports_init(false);
        const std::string own = report_state().session_id;
        const fs::path reports = dir / "reports";
        fs::create_directories(reports);
        c.setup(reports, own);
        LastSessionSeams seams;
        std::string sent;
        seams.send = [&](const QueuedReport& report) {
            const auto session = report.session_info.find("session");
            std::string id = session != report.session_info.end() ? session->get<std::string>() : "none";
            // A crash without a fight file and with only its pc line reads "crash
            // SIGSEGV|aaaa|/logs/run-SIGSEGV.log||1;", the two bars together being the empty fight
            // record. An id of "none" means the session info has no session entry; OWN means this
            // run's id was used.
            sent += report.kind + " " + report.message + "|" + (id == own ? "OWN" : id) + "|" +
                    report.log_path + "|" + report.fight_record + "|" + std::to_string(report.stack.size()) +
                    ";";
        };
        seams.probe =
            c.probe_answer < 0 ? default_last_session_seams().probe : [&](long) { return c.probe_answer; };
        check_last_session(own, seams);
        // The folder is listed after the check has returned, so the names are those it chose to
        // keep.
        return sent + " / " + left_files(reports, own);
    });
}

// How a report of a run that ended without a crash file begins in sent: its kind, a blank and its
// message.
const std::string kUnclean = std::string("crash ") + kUncleanExitMessage;

// A session file becomes an unclean exit report, and is deleted, when it names another session
// whose process is gone. A pid that is 0, missing or too large counts as gone. The file stays when
// the process lives, when it names no session, or when it is this run's own.
TEST(LastSessionCheck, SessionFiles)
{
    const std::string unclean = kUnclean + "|aaaa|/logs/run-a.log||0;";
    // A dead run's fight record goes with its report.
    const LastSessionCase cases[] = {
        {"a dead pid",
         [](const fs::path& r, const std::string&) {
             qt_test::write_file(
                 r / "running-aaaa.txt",
                 session_text("pid " + std::to_string(reaped_pid()) + "\n", "aaaa", "/logs/run-a.log"));
             qt_test::write_file(r / "crash-aaaa.fight", "GSFIGHT1");
         },
         -1, kUnclean + "|aaaa|/logs/run-a.log|GSFIGHT1|0;", ""},
        {"this pid with another session id",
         [](const fs::path& r, const std::string&) {
             // The probe would find this pid alive, since it is the caller's. But a file with
             // another session id cannot be this run's, so the pid was handed out again and the
             // old run is dead.
             qt_test::write_file(
                 r / "running-aaaa.txt",
                 session_text("pid " + std::to_string(getpid()) + "\n", "aaaa", "/logs/run-a.log"));
         },
         -1, unclean, ""},
        {"pid 0",
         [](const fs::path& r, const std::string&) {
             // To kill, pid 0 means the caller's whole process group and not one process, so a
             // plain probe would succeed and the file would stay for good.
             qt_test::write_file(r / "running-aaaa.txt", session_text("pid 0\n", "aaaa", "/logs/run-a.log"));
         },
         -1, unclean, ""},
        {"no pid line",
         [](const fs::path& r, const std::string&) {
             qt_test::write_file(r / "running-aaaa.txt", session_text("", "aaaa", "/logs/run-a.log"));
         },
         -1, unclean, ""},
        {"a 30-digit pid",
         [](const fs::path& r, const std::string&) {
             // The number overflows and is read as 0, so this ends like the case above with pid 0.
             qt_test::write_file(r / "running-aaaa.txt", session_text("pid 123456789012345678901234567890\n",
                                                                      "aaaa", "/logs/run-a.log"));
         },
         -1, unclean, ""},
        {"a live pid",
         [](const fs::path& r, const std::string&) {
             // The fixed answer 0 stands for a live process, so the result does not hang on
             // whether this machine has a process 4242.
             qt_test::write_file(r / "running-aaaa.txt",
                                 session_text("pid 4242\n", "aaaa", "/logs/run-a.log"));
         },
         0, "", "running-aaaa.txt "},
        {"a process of another user",
         [](const fs::path& r, const std::string&) {
             // EPERM means the process exists but may not be signalled, so it counts as alive.
             qt_test::write_file(r / "running-aaaa.txt",
                                 session_text("pid 4242\n", "aaaa", "/logs/run-a.log"));
         },
         EPERM, "", "running-aaaa.txt "},
        {"no session line",
         [](const fs::path& r, const std::string&) {
             // Pid 0 counts as gone, so only the missing session id keeps this file from being
             // reported.
             qt_test::write_file(r / "running-aaaa.txt", session_text("pid 0\n", "", "/logs/run-a.log"));
         },
         -1, "", "running-aaaa.txt "},
        {"this run's own",
         [](const fs::path& r, const std::string& own) {
             // Again pid 0 would make it a dead run; the match with this run's id is what protects
             // the file.
             qt_test::write_file(r / ("running-" + own + ".txt"),
                                 session_text("pid 0\n", own, "/logs/run-a.log"));
         },
         -1, "", "running-OWN.txt "},
        // The crash file tells the story: the first pass only clears the session file.
        {"a session that crashed",
         [](const fs::path& r, const std::string&) {
             qt_test::write_file(r / "running-aaaa.txt", session_text("pid 0\n", "aaaa", "/logs/run-a.log"));
             qt_test::write_file(r / "crash-aaaa.txt", crash_text("SIGSEGV", R"({"session":"aaaa"})", 3));
             // The pass over session files must leave this file in place, although it takes the
             // fight file in the case of a dead pid. Otherwise the crash report would go without
             // its record.
             qt_test::write_file(r / "crash-aaaa.fight", "GSFIGHT1 crashed");
         },
         -1, "crash SIGSEGV|aaaa|/logs/run-SIGSEGV.log|GSFIGHT1 crashed|3;", ""},
    };
    for (const LastSessionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run_case(c), c.sent + " / " + c.left);
    }
}

// The id read from a session file becomes part of other file names, so one that is not a plain
// name must lead to no report, no read and no deletion. With the first id, the fight file's name
// would lead from reports/crash-x two levels up and into outside/secret.fight.
TEST(LastSessionCheck, ASessionIdThatIsNoPlainNameTouchesNothing)
{
    const qt_test::TempDir dir;
    const fs::path outside = dir / "outside";
    const std::string seen = report_test::in_child([&] {
        ReportHost host;
        host.user_folder = dir.path().string() + "/";
        set_report_host(host);
        reports_init(false);
        const fs::path reports = dir / "reports";
        // The folder "crash-x" lets "crash-x/../../outside/secret" resolve outside.
        fs::create_directories(reports / "crash-x");
        qt_test::write_file(outside / "secret.fight", "GSFIGHT1 secret");
        // Two ids with path steps, one with the carriage return a Windows line end would leave,
        // and two with blanks.
        const char* ids[] = {"x/../../outside/secret", "../outside/secret", "aaaa\r", "ab cd",
                             "aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa"};
        for (int i = 0; i < 5; ++i) {
            const fs::path path = reports / ("running-" + std::to_string(i) + ".txt");
            qt_test::write_file(path, session_text("pid 0\n", ids[i], "/logs/run-a.log"));
            // Ages run from 10 minutes down to 6, so running-0 is the oldest. The check goes from
            // old to new, which lets the expected log be built by counting up.
            age_file(path, 10 - i);
        }
        report_test::capture_report_log();
        // Only send is replaced; the real probe stays. Pid 0 counts as gone, so nothing but the id
        // holds these files back.
        LastSessionSeams seams = default_last_session_seams();
        std::string sent;
        seams.send = [&](const QueuedReport& report) { sent += report.message + ";"; };
        check_last_session(report_state().session_id, seams);
        return sent + "|" + report_test::captured_report_log();
    });
    std::string log;
    for (int i = 0; i < 5; ++i)
        log += "report: running-" + std::to_string(i) + ".txt names no session of ours; left alone\n";
    // Nothing before the bar: no report was sent.
    EXPECT_EQ(seen, "|" + log);
    // The file outside is still there with its content, so it was not taken as a fight record and
    // deleted.
    EXPECT_EQ(qt_test::read_file(outside / "secret.fight"), "GSFIGHT1 secret");
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(fs::exists(dir / "reports" / ("running-" + std::to_string(i) + ".txt"))) << i;
}

TEST(LastSessionCheck, ALiveProcessIsProbedForReal)
{
    const pid_t sleeper = fork();
    // The child must not fall through into the test's code: it waits for a signal, and _exit ends
    // it should pause return.
    if (sleeper == 0) {
        pause();
        _exit(0);
    }
    const LastSessionCase c = {"a sleeping child",
                               [sleeper](const fs::path& r, const std::string&) {
                                   qt_test::write_file(r / "running-aaaa.txt",
                                                       session_text("pid " + std::to_string(sleeper) + "\n",
                                                                    "aaaa", "/logs/run-a.log"));
                               },
                               -1, "", ""};
    // An EXPECT and not an ASSERT, so that a failure still reaches the lines that end and reap the
    // sleeper.
    EXPECT_EQ(run_case(c), " / running-aaaa.txt ");
    kill(sleeper, SIGKILL);
    waitpid(sleeper, nullptr, 0);
}

// At most three crashes are reported, the newest three, sent from old to new. Files that are too
// old or have a bad header are deleted unsent together with their fight files; only this run's own
// stay. A context that cannot be used costs the report its old session id but does not stop it.
TEST(LastSessionCheck, CrashFiles)
{
    const LastSessionCase cases[] = {
        {"five crash files",
         [](const fs::path& r, const std::string&) {
             const char* reasons[] = {"one", "two", "three", "four", "five"};
             for (int i = 0; i < 5; ++i) {
                 const fs::path path = r / ("crash-" + std::string(reasons[i]) + ".txt");
                 qt_test::write_file(path, crash_text(reasons[i], R"({"session":"s"})", 1));
                 // "one" is 10 minutes old and "five" is 6, so "one" and "two" fall outside the
                 // newest three.
                 age_file(path, 10 - i);
             }
             // It belongs to a crash that is dropped, and must go with it rather than stay behind
             // without its crash file.
             qt_test::write_file(r / "crash-one.fight", "GSFIGHT1 unsent");
         },
         -1,
         "crash three|s|/logs/run-three.log||1;crash four|s|/logs/run-four.log||1;"
         "crash five|s|/logs/run-five.log||1;",
         ""},
        {"a carriage return after the header",
         [](const fs::path& r, const std::string&) {
             std::string text = crash_text("SIGSEGV", "{}", 1);
             // The header line now ends in a carriage return and no longer matches exactly, so the
             // file is no crash file to the reader. It is still deleted, or it would be met again
             // at each start.
             text.insert(text.find('\n'), "\r");
             qt_test::write_file(r / "crash-aaaa.txt", text);
             qt_test::write_file(r / "crash-aaaa.fight", "GSFIGHT1");
         },
         -1, "", ""},
        {"100 stack lines",
         [](const fs::path& r, const std::string&) {
             // The report carries 64 of the 100 lines. The context here is a valid object without
             // a session, so it is used as it stands and the id reads "none", not OWN.
             qt_test::write_file(r / "crash-aaaa.txt", crash_text("SIGSEGV", "{}", 100));
         },
         -1, "crash SIGSEGV|none|/logs/run-SIGSEGV.log||64;", ""},
        {"a cut context",
         [](const fs::path& r, const std::string&) {
             // The text ends inside a string, as a context cut at its length limit can. It does
             // not parse, so this run's session info takes its place.
             qt_test::write_file(r / "crash-aaaa.txt", crash_text("SIGSEGV", R"({"session":"aa)", 1));
         },
         -1, "crash SIGSEGV|OWN|/logs/run-SIGSEGV.log||1;", ""},
        {"a context that is no object",
         [](const fs::path& r, const std::string&) {
             // This one parses, but an array has no session entry to look up, so it is treated
             // like the cut one.
             qt_test::write_file(r / "crash-aaaa.txt", crash_text("SIGSEGV", R"(["aaaa"])", 1));
         },
         -1, "crash SIGSEGV|OWN|/logs/run-SIGSEGV.log||1;", ""},
        {"this run's own crash file",
         [](const fs::path& r, const std::string& own) {
             // The context has no id in it, so the file name alone marks these two as this run's.
             qt_test::write_file(r / ("crash-" + own + ".txt"), crash_text("SIGSEGV", "{}", 1));
             qt_test::write_file(r / ("crash-" + own + ".fight"), "GSFIGHT1");
         },
         -1, "", "crash-OWN.fight crash-OWN.txt "},
        {"a fight file beside the crash",
         [](const fs::path& r, const std::string&) {
             // The reason holds blanks, brackets and a colon, and so does the log path made from
             // it: a value is the whole rest of its line.
             qt_test::write_file(r / "crash-aaaa.txt",
                                 crash_text("SIGABRT (aborted): boom", R"({"session":"aaaa"})", 2));
             qt_test::write_file(r / "crash-aaaa.fight", "GSFIGHT1 of the crash");
         },
         -1,
         "crash SIGABRT (aborted): boom|aaaa|/logs/run-SIGABRT (aborted): boom.log|GSFIGHT1 of the crash|2;",
         ""},
    };
    for (const LastSessionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run_case(c), c.sent + " / " + c.left);
    }
}

// The home folder's name is masked in the log line only. The report handed to send still has the
// message as it was read, which the part after the bar shows.
TEST(LastSessionCheck, TheLogNamesTheReasonWithoutTheUserName)
{
    const qt_test::TempDir dir;
    const std::string seen = report_test::in_child([&] {
        ReportHost host;
        host.user_folder = dir.path().string() + "/";
        set_report_host(host);
        reports_init(false);
        qt_test::write_file(dir / "reports" / "crash-aaaa.txt",
                            crash_text("SIGABRT (aborted): /home/alice/save.sexp", "{}", 1));
        report_test::capture_report_log();
        LastSessionSeams seams = default_last_session_seams();
        std::string message;
        seams.send = [&](const QueuedReport& report) { message = report.message; };
        check_last_session(report_state().session_id, seams);
        return report_test::captured_report_log() + "|" + message;
    });
    EXPECT_EQ(seen, "report: last time's crash (SIGABRT (aborted): /home/~/save.sexp) goes now\n|"
                    "SIGABRT (aborted): /home/alice/save.sexp");
}

// The rows need no header: lines are taken by their first word. Digits are read up to the first
// other character, so "12x" is 12 and "-12" is 0. The last of repeated lines wins, a last line
// without a newline counts, and 2147483647 is the largest pid taken; one more gives 0. A carriage
// return stays in the session id, which the check then refuses as no plain name.
TEST(LastSessionFiles, SessionLinesThatCount)
{
    struct Case {
        const char* text;
        long pid;
        const char* session;
        const char* log;
    };
    const Case cases[] = {
        {"quarrytide-session 1\npid 12\nsession ab\nlog /l\n", 12, "ab", "/l"},
        {"pid 12x\nsession ab\r\n", 12, "ab\r", ""},
        {"pid -12\nsession a\nsession b\n", 0, "b", ""},
        {"pid 2147483647\n", 2147483647, "", ""},
        {"pid 2147483648\n", 0, "", ""},
        {"pid 123456789012345678901234567890\n", 0, "", ""},
        {"pid\nsession\nlog\n", 0, "", ""},
        {"session ", 0, "", ""},
        {"log x", 0, "", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SessionFileFacts facts = session_facts_from_text(c.text);
        EXPECT_EQ(facts.pid, c.pid);
        EXPECT_EQ(facts.session_id, c.session);
        EXPECT_EQ(facts.log_path, c.log);
    }
}

TEST(LastSessionFiles, CrashFileLines)
{
    CrashFileInfo info;
    // Another version in the header is refused even though the reason line is well formed.
    EXPECT_FALSE(crash_info_from_text("quarrytide-crash 2\nreason x\n", info));
    EXPECT_FALSE(crash_info_from_text("", info));
    // Starts from empty fields, so that nothing from the refused calls can pass for a parsed
    // value.
    info = {};
    const std::string long_line(200000, 'x');
    // Before the stack line, "log" without a value leaves the path empty, "other" is skipped, and
    // the second reason replaces the first. After it, each line is a stack entry whatever it says,
    // so "reason c" and the empty line are entries and the reason stays "b".
    ASSERT_TRUE(crash_info_from_text("quarrytide-crash 1\nreason a\nreason b\nlog\ncontext " + long_line +
                                         "\nother\nstack\n" + long_line + "\nreason c\n\nlast",
                                     info));
    EXPECT_EQ(info.reason, "b");
    EXPECT_EQ(info.log_path, "");
    // The line is cut at 131072 characters, and "context " takes 8 of them.
    EXPECT_EQ(info.context.size(), 131072u - 8u);
    ASSERT_EQ(info.stack.size(), 4u);
    // A stack entry is cut at 200 characters.
    EXPECT_EQ(info.stack[0], std::string(200, 'x'));
    EXPECT_EQ(info.stack[1], "reason c");
    EXPECT_EQ(info.stack[2], "");
    EXPECT_EQ(info.stack[3], "last");
}

TEST(LastSessionFiles, ACrashFileIsReadOnlyAsFarAsAReportCanUse)
{
    const qt_test::TempDir dir;
    const fs::path path = dir / "crash-aaaa.txt";
    // Past the bound nothing counts: a file of any size costs one bounded read.
    const std::string filler(kCrashFileReadMax, 'f');
    qt_test::write_file(path,
                        "quarrytide-crash 1\nreason SIGSEGV\n" + filler + "\nlog /late.log\nstack\n0x1\n");
    CrashFileInfo info;
    ASSERT_TRUE(read_crash_file(path.string(), info));
    EXPECT_EQ(info.reason, "SIGSEGV");
    EXPECT_EQ(info.log_path, "");
    EXPECT_TRUE(info.stack.empty());
}

TEST(LastSessionCheck, AHugeReasonIsLoggedAsOneShortLine)
{
    const qt_test::TempDir dir;
    const std::string seen = report_test::in_child([&] {
        ReportHost host;
        host.user_folder = dir.path().string() + "/";
        set_report_host(host);
        reports_init(false);
        // The reason ends in a terminal sequence that clears the screen and in U+0085, a line
        // break in UTF-8. Either could spoil a log that is one line per entry.
        qt_test::write_file(dir / "reports" / "crash-aaaa.txt",
                            crash_text("SIGSEGV " + std::string(100000, 'r') + "\x1b[2J\xc2\x85", "{}", 1));
        report_test::capture_report_log();
        LastSessionSeams seams = default_last_session_seams();
        seams.send = [](const QueuedReport&) {};
        check_last_session(report_state().session_id, seams);
        return report_test::captured_report_log();
    });
    // "SIGSEGV " is 8 characters, and 192 more make the 200 that are kept before the dots.
    EXPECT_EQ(seen, "report: last time's crash (SIGSEGV " + std::string(192, 'r') + "...) goes now\n");
}

// Opening a FIFO for reading blocks until something opens it for writing, so a reader that just
// opened the path would hang the start. Both readers must return false instead.
TEST(LastSessionFiles, AFifoIsNotRead)
{
    const qt_test::TempDir dir;
    const fs::path fifo = dir / "crash-aaaa.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    CrashFileInfo info;
    EXPECT_FALSE(read_crash_file(fifo.string(), info));
    SessionFileFacts facts;
    EXPECT_FALSE(read_session_file(fifo.string(), facts));
}

// A consented run on the user folder, its uploads going to the fake; the bodies it sent
// once count of them went.
std::vector<nlohmann::json> bodies_of_a_consented_run(const fs::path& user_folder, std::size_t count)
{
    // The fake upload, the environment, the consent file and the host all have to be in place
    // before reports_init, which starts sending what the last run left.
    report_test::fake_upload_script({200});
    report_test::use_fake_upload();
    report_test::set_env("GRAVELSTORM_REPORT_URL", "http://127.0.0.1:9/reports");
    report_test::set_env("GRAVELSTORM_REPORTS", nullptr);
    qt_test::write_file(user_folder / "reports" / "consent.txt", "yes\n");
    ReportHost host;
    host.version = "1.2.3";
    host.user_folder = user_folder.string() + "/";
    set_report_host(host);
    reports_init(false);
    // A count of 0 is for the run that is to be killed, which has no earlier files to send.
    report_test::fake_upload_wait_calls(count);
    std::vector<nlohmann::json> bodies;
    for (const report_test::FakeUploadCall& call : report_test::fake_upload_calls())
        bodies.push_back(nlohmann::json::parse(call.body));
    return bodies;
}

TEST(LastSessionRun, ACrashGoesWithTheNextConsentedRun)
{
    const qt_test::TempDir dir;
    fs::create_directories(dir / "reports");
    // The child writes straight into the folder that the next run will look through.
    const report_test::ChildRun crash = report_test::run_crash_child({"null", (dir / "reports").string()});
    ASSERT_TRUE(WIFSIGNALED(crash.status));
    const std::string seen = report_test::in_child([&] {
        const std::vector<nlohmann::json> bodies = bodies_of_a_consented_run(dir.path(), 1);
        std::string out = std::to_string(bodies.size());
        for (const nlohmann::json& body : bodies) {
            // The session must be the one in the crash file's context, not the id of the run that
            // sends it.
            out += " " + body["kind"].get<std::string>() + " " + body["session"].get<std::string>() + " " +
                   body["message"].get<std::string>();
            const nlohmann::json& stack = body["stack"];
            // The pc line comes first and a plain frame second. If not, the whole stack goes into
            // the text, so that a failed comparison shows it.
            out += stack.size() > 1 && stack[0].get<std::string>().rfind("pc 0x", 0) == 0 &&
                           stack[1].get<std::string>().rfind("0x", 0) == 0
                       ? " frames"
                       : " stack " + stack.dump();
        }
        mark_clean_exit();
        out += fs::exists(dir / "reports" / "crash-child.txt") ? " kept" : " gone";
        return out;
    });
    EXPECT_EQ(seen, "1 crash 0123456789abcdef SIGSEGV (bad memory access) at 0x0 frames gone");
}

TEST(LastSessionRun, AKilledRunGoesAsAnUncleanExit)
{
    const qt_test::TempDir dir;
    // This run writes its session file and then waits. SIGKILL cannot be caught, so the run gets
    // no chance to remove the file or to write a crash file.
    const pid_t killed = fork();
    if (killed == 0) {
        bodies_of_a_consented_run(dir.path(), 0);
        pause();
        _exit(0);
    }
    std::string killed_id;
    // Looks every 10 ms for at most about 4 seconds, and stops as soon as the id is known.
    for (int i = 0; i < 400 && killed_id.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::error_code error;
        // The child may not have made the folder yet. With an error code the iterator is then
        // simply empty, where the other form would throw.
        for (const auto& entry : fs::directory_iterator(dir / "reports", error)) {
            const std::string name = entry.path().filename().string();
            // 8 characters of "running-", 16 of the id and 4 of ".txt"; a name of another length
            // is passed over.
            if (name.rfind("running-", 0) == 0 && name.size() == 8 + 16 + 4)
                killed_id = name.substr(8, 16);
        }
    }
    // The kill comes before the ASSERT, so the child does not outlive a test that found no id. The
    // wait after it is needed too: as a zombie the child would still look alive to the next run's
    // probe, and no report would go.
    kill(killed, SIGKILL);
    waitpid(killed, nullptr, 0);
    ASSERT_FALSE(killed_id.empty());
    const std::string seen = report_test::in_child([&] {
        const std::vector<nlohmann::json> bodies = bodies_of_a_consented_run(dir.path(), 1);
        std::string out = std::to_string(bodies.size());
        for (const nlohmann::json& body : bodies)
            out += " " + body["kind"].get<std::string>() + " " + body["session"].get<std::string>() + " " +
                   body["message"].get<std::string>();
        mark_clean_exit();
        // Looked up by the killed run's id, since the folder may also hold the session file of the
        // run doing the sending.
        out += fs::exists(dir / "reports" / ("running-" + killed_id + ".txt")) ? " kept" : " gone";
        return out;
    });
    EXPECT_EQ(seen, "1 crash " + killed_id + " " + kUncleanExitMessage + " gone");
}

} // namespace
