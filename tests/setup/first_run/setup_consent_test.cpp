// The report question of the ready screen, against a report store set up for each case. The
// report system reads its environment once per process: each case runs in a child.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "report/report_consent.h"
#include "report/report_host.h"
#include "report/reports.h"
#include "setup_window_harness.h"
#include "support/test_support.h"

namespace {

// Runs body in a forked child and returns the text it made, carried back over a pipe. Trouble
// shows in that text: "no pipe" when no pipe could be made, and " (child failed)" added when the
// child was killed or left with a non-zero status, so the comparison in the test fails with a
// reason.
std::string consent_in_child(const std::function<std::string()>& body)
{
    int ends[2];
    if (pipe(ends) != 0)
        return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        const std::string seen = body();
        std::size_t done = 0;
        // One write may take only part of the text, so the loop goes on from done. An error ends
        // it and the parent gets a shorter text.
        while (done < seen.size()) {
            const ssize_t n = write(ends[1], seen.data() + done, seen.size() - done);
            if (n <= 0)
                break;
            done += std::size_t(n);
        }
        // The child must not return into the parent's test run, and _exit also skips the exit
        // handlers and static destructors it inherited.
        _exit(0);
    }
    // read reports the end only once no write end is open, so the loop below would never finish
    // while the parent kept its own.
    close(ends[1]);
    std::string seen;
    char buffer[4096];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
        seen.append(buffer, std::size_t(n));
    close(ends[0]);
    int status = 0;
    // Waiting comes after the reading: a child with more text than the pipe holds would otherwise
    // block in write while the parent waits for it.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        seen += " (child failed)";
    return seen;
}

// A report store on a loopback address in user_folder; asking forced as a capture run would.
void consent_start_reports(const std::filesystem::path& user_folder)
{
    // Both variables have to be set before reports_init.
    setenv("GRAVELSTORM_REPORT_URL", "http://127.0.0.1:9/quarrytide-reports", 1);
    setenv("GRAVELSTORM_DEV_REPORT_ASK", "1", 1);
    ReportHost host;
    host.version = "1.2.3";
    host.label = "Quarrytide 1.2.3";
    host.user_folder = user_folder.string() + "/";
    set_report_host(host);
    reports_init(true);
}

} // namespace

TEST(SetupConsent, AnswersRecordedOnce)
{
    if (!setup_display_available())
        GTEST_SKIP() << "no X display";
    struct Case {
        const char* name;
        SDL_Keycode key;
        // Right presses before the key: 0 stays on YES, 1 moves to NO.
        int focus_moves;
        const char* seen;
    };
    const Case cases[] = {
        {"yes", SDLK_RETURN, 0, "asked YES;NO; answered 1 yes\n ready 45"},
        {"no", SDLK_SPACE, 1, "asked YES;NO; answered 2 no\n ready 45"},
        {"escape", SDLK_ESCAPE, 0, "asked YES;NO; answered 2 no\n ready 45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qt_test::TempDir dir;
        const std::string seen = consent_in_child([&] {
            consent_start_reports(dir.path());
            SetupWindowHarness h;
            if (!h.started())
                return std::string("no window");
            // The first frame after the work is done raises the question, and the second one lays
            // out its buttons.
            h.job().state = kSetupWorkDone;
            h.frame();
            std::string out = h.screen().asking_consent ? "asked " : "not asked ";
            h.frame();
            for (const SetupButton& button : h.screen().buttons)
                out += std::string(button.label) + ";";
            if (!h.drew("1/fcc400ff/0/800/Send crash reports to help fix bugs?"))
                out += " (no question drawn)";
            for (int i = 0; i < c.focus_moves; ++i)
                h.push_key(SDLK_RIGHT);
            h.push_key(c.key);
            h.frame();
            out += " answered " + std::to_string(report_consent_state()) + " " +
                   qt_test::read_file(dir / "reports" / "consent.txt");
            // The expected 45 is this 1 plus 44 more frames that return true before the screen
            // closes itself.
            int ready = 1; // the frame of the answer counted the first
            while (h.frame())
                ++ready;
            out += " ready " + std::to_string(ready);
            return out;
        });
        EXPECT_EQ(seen, c.seen);
    }
}

TEST(SetupConsent, AskedOnlyBeforeTheReadyCountStarts)
{
    if (!setup_display_available())
        GTEST_SKIP() << "no X display";
    const qt_test::TempDir dir;
    const std::string seen = consent_in_child([&] {
        consent_start_reports(dir.path());
        // Taken before the window opens: the 1 shows that the question is still due, so its
        // absence below comes from the count alone.
        std::string out = std::to_string(should_ask_report_consent());
        SetupWindowHarness h;
        if (!h.started())
            return std::string("no window");
        // A count already at 1 means the ready screen has begun. The frame then asks nothing and
        // moves the count on to 2.
        h.screen().frames_since_done = 1;
        h.job().state = kSetupWorkDone;
        h.frame();
        out += h.screen().asking_consent ? " asked" : " not asked";
        out += " " + std::to_string(h.screen().frames_since_done);
        return out;
    });
    EXPECT_EQ(seen, "1 not asked 2");
}
