/*
 * Checks what goes into a crash report: the system's name, the session file's text, byte cuts,
 * random ids and the crash context. Plain helpers are compared with literal strings, and the
 * release reader also with a Python script that is started through the shell and answers in a
 * temporary folder. The context tests change one process-wide text. The last of them interrupts
 * its own writes with a timer signal, and the handler passes its findings back through globals.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/time.h>

#include "report/crash_context.h"
#include "report/report_session.h"
#include "support/test_support.h"

namespace {

TEST(ReportOsRelease, LastPrettyNameWinsWithoutQuotes)
{
    struct Case {
        const char* text;
        const char* name;
    };
    // A key with nothing after the equals sign gives an empty name, while a line without the sign
    // doesn't count and the fallback "Linux" comes back.
    const Case cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME=Plain Name\n", "Plain Name"},
        {"PRETTY_NAME=\n", ""},
        {"PRETTY_NAME=\"First\"\nPRETTY_NAME=\"Second\"\n", "Second"},
        {"PRETTY_NAME\n", "Linux"},
        {"ID=debian\n", "Linux"},
        {"", "Linux"},
        {"PRETTY_NAME=\"No line feed\"", "No line feed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os_name_from_release(c.text, "Linux"), c.name) << c.text;
}

TEST(ReportOsRelease, AgreesWithPythonsReader)
{
    const char* fixtures[] = {
        "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
        "PRETTY_NAME=\n",
        "PRETTY_NAME=\"First\"\nPRETTY_NAME=\"Second\"\n",
        "PRETTY_NAME\nID=x\n",
        "ID=debian\nVERSION_ID=12\n",
    };
    const qt_test::TempDir dir;
    for (const char* text : fixtures) {
        qt_test::write_file(dir / "os-release", text);
        const std::string command = std::string(QT_SYSTEM_PYTHON3) + " " + QT_OS_RELEASE_CHECK + " '" +
                                    (dir / "os-release").string() + "' Linux > '" + (dir / "out").string() +
                                    "'";
        // Assert, not expect: after a failed script the out file holds no answer worth comparing.
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(os_name_from_release(text, "Linux"), qt_test::read_file(dir / "out")) << text;
    }
}

TEST(ReportOsRelease, TheSessionFactsNameTheReleaseAndUname)
{
    const qt_test::TempDir dir;
    const std::string uname_out = (dir / "uname").string();
    ASSERT_EQ(std::system(("uname -sr > '" + uname_out + "'").c_str()), 0);
    std::string uname = qt_test::read_file(uname_out);
    if (!uname.empty() && uname.back() == '\n')
        uname.pop_back();
    // Without /etc/os-release the expected name stays at the fallback, so the test also holds on
    // systems that lack the file.
    std::string name = "Linux";
    if (std::filesystem::exists("/etc/os-release")) {
        const std::string command = std::string(QT_SYSTEM_PYTHON3) + " " + QT_OS_RELEASE_CHECK +
                                    " /etc/os-release Linux > '" + (dir / "out").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        name = qt_test::read_file(dir / "out");
    }
    EXPECT_EQ(collect_session_info()["system"]["os"].get<std::string>(), name + " (" + uname + ")");
}

TEST(ReportSessionFile, FourLines)
{
    EXPECT_EQ(session_file_text(4321, "00ab00ab00ab00ab", "/tmp/logs/run.log"),
              "quarrytide-session 1\npid 4321\nsession 00ab00ab00ab00ab\nlog /tmp/logs/run.log\n");
    // An empty log path still leaves the word log and its space, so the text keeps its four lines.
    EXPECT_EQ(session_file_text(1, "0000000000000001", ""),
              "quarrytide-session 1\npid 1\nsession 0000000000000001\nlog \n");
}

TEST(ReportCut, CutsByBytesEvenInsideALetter)
{
    EXPECT_EQ(cut_bytes(std::string(400, 'g'), 300), std::string(300, 'g'));
    // The letter é is the two bytes c3 a9. A limit of 3 keeps a, b and c3, so the result ends
    // inside the letter and is not valid UTF-8.
    EXPECT_EQ(cut_bytes("ab\xc3\xa9", 3), "ab\xc3");
    EXPECT_EQ(cut_bytes("short", 64), "short");
}

TEST(ReportIds, SixteenLowerCaseDigits)
{
    for (int i = 0; i < 200; ++i) {
        const std::string id = random_report_id();
        ASSERT_EQ(id.size(), 16u);
        for (char c : id)
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << id;
    }
}

TEST(ReportIds, TheGeneratorIsTheStandardOne)
{
    // The standard's own check value of the 64-bit Mersenne Twister.
    std::mt19937_64 generator;
    generator.discard(9999);
    EXPECT_EQ(generator(), 9981545732273789042ull);
}

TEST(ReportIds, EightThreadsNeverShareOne)
{
    // Each thread appends to its own list, so no lock is needed here. The eight lists exist before
    // the first thread starts and the outer vector never grows, so the captured references stay
    // valid.
    std::vector<std::vector<std::string>> drawn(8);
    std::vector<std::thread> threads;
    for (auto& list : drawn)
        threads.emplace_back([&list] {
            for (int i = 0; i < 1000; ++i)
                list.push_back(random_report_id());
        });
    for (std::thread& t : threads)
        t.join();
    std::set<std::string> all;
    for (const auto& list : drawn)
        all.insert(list.begin(), list.end());
    // A set drops duplicates, so 8 times 1000 draws give 8000 only when no two ids are equal.
    EXPECT_EQ(all.size(), 8000u);
}

TEST(ReportCrashContext, KeepsAtMostTheBufferSize)
{
    set_crash_context(std::string(70000, 'x'));
    EXPECT_EQ(std::strlen(crash_context_text()), kCrashContextMax);
    set_crash_context("short");
    EXPECT_STREQ(crash_context_text(), "short");
}

// The signal's view of the context: it must always be one whole text.
std::string context_text_a(60000, 'a');
std::string context_text_b(60000, 'b');
char context_seen[kCrashContextMax + 1];
// Test macros must not run in a signal handler, so it leaves its result in these plain flags for
// the test to read.
volatile std::sig_atomic_t context_torn = 0;
volatile std::sig_atomic_t context_samples = 0;

void sample_context(int)
{
    const char* text = crash_context_text();
    const std::size_t n = std::strlen(text);
    std::memcpy(context_seen, text, n);
    // Both texts are 60000 bytes long, so a mix of them would keep the right length and only the
    // byte comparison can tell.
    const bool whole_a =
        n == context_text_a.size() && std::memcmp(context_seen, context_text_a.data(), n) == 0;
    const bool whole_b =
        n == context_text_b.size() && std::memcmp(context_seen, context_text_b.data(), n) == 0;
    if (!whole_a && !whole_b)
        context_torn = 1;
    context_samples = context_samples + 1;
}

TEST(ReportCrashContext, ASignalAlwaysSeesAWholeText)
{
    // A whole known text must be in place before the timer starts, or the first sample could meet
    // an earlier test's context and count it as torn.
    set_crash_context(context_text_a);
    struct sigaction action {};
    action.sa_handler = &sample_context;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    struct sigaction old {};
    ASSERT_EQ(sigaction(SIGALRM, &action, &old), 0);
    itimerval every{{0, 50}, {0, 50}};
    ASSERT_EQ(setitimer(ITIMER_REAL, &every, nullptr), 0);
    for (int i = 0; i < 20000; ++i)
        set_crash_context(i % 2 == 0 ? context_text_b : context_text_a);
    itimerval stop{};
    // The timer stops before the old action returns, because the default action of SIGALRM ends
    // the process.
    setitimer(ITIMER_REAL, &stop, nullptr);
    sigaction(SIGALRM, &old, nullptr);
    EXPECT_EQ(context_torn, 0);
    // Without a single sample the check for torn texts would have proved nothing.
    EXPECT_GT(context_samples, 0);
}

} // namespace
