/*
 * Checks the run log from its text formatting up to the process-wide open and close. The simpler
 * tests call one function at a time: line, file name, header, rotation and message kind. Others
 * build a RunLog by hand, open its file, feed run_log_callback and read the file back once it is
 * closed. One of them installs that callback as SDL's output function and puts the saved one back
 * before its RunLog leaves scope. The last test drives the process log through run_log_open and
 * run_log_close, which act once, so no other test here calls them.
 */
#include "app/run_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL3/SDL_log.h>
#include <SDL3/SDL_timer.h>
#include <SDL3/SDL_version.h>

#include "app/pref_folder.h"
#include "battle/hud/bark_talks.h"
#include "support/test_support.h"
#include "ui/layouts/ui_layout.h"
#include "ui/ui.h"

namespace {

namespace fs = std::filesystem;

// Splits at newlines and drops them. Empty text gives no lines, and a last line without its
// newline still counts as one.
std::vector<std::string> run_log_lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Directory iteration has no specified order, so the names are sorted before they are compared
// with a sorted list. A folder that doesn't exist makes the iterator throw, which fails the test.
std::vector<std::string> names_in(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The time is right-aligned to nine characters with three decimals and followed by one space, so
// 12345.6789 rounds to 12345.679 and just fills the field. INFO carries no level word, while
// TRACE, INVALID and COUNT, which have no word of their own, get "info".
TEST(RunLog, LineFormatAndLevelWords)
{
    struct Case {
        double seconds;
        SDL_LogPriority priority;
        const char* line;
    };
    const Case cases[] = {
        {1.5, SDL_LOG_PRIORITY_WARN, "    1.500 warn: load: x\n"},
        {1.5, SDL_LOG_PRIORITY_INFO, "    1.500 load: x\n"},
        {0.0, SDL_LOG_PRIORITY_VERBOSE, "    0.000 verbose: load: x\n"},
        {0.0, SDL_LOG_PRIORITY_DEBUG, "    0.000 debug: load: x\n"},
        {0.0, SDL_LOG_PRIORITY_ERROR, "    0.000 error: load: x\n"},
        {0.0, SDL_LOG_PRIORITY_CRITICAL, "    0.000 critical: load: x\n"},
        {0.0, SDL_LOG_PRIORITY_TRACE, "    0.000 info: load: x\n"},
        {0.0, SDL_LOG_PRIORITY_INVALID, "    0.000 info: load: x\n"},
        {0.0, SDL_LOG_PRIORITY_COUNT, "    0.000 info: load: x\n"},
        {12345.6789, SDL_LOG_PRIORITY_INFO, "12345.679 load: x\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(format_run_log_line(c.seconds, c.priority, "load: x"), c.line);
    }
}

// Every part of the date is zero-padded to a fixed width, so sorting file names as text also sorts
// them by time. That is what lets rotation pick the oldest logs by name.
TEST(RunLog, FileNameAndHeader)
{
    SDL_DateTime when{};
    when.year = 2026;
    when.month = 3;
    when.day = 7;
    when.hour = 9;
    when.minute = 5;
    when.second = 1;
    EXPECT_EQ(run_log_file_name(when), "run-20260307-090501.log");

    const char* argv[] = {"/bin/quarrytide", "--data", "a b", "--viewer"};
    // SDL packs its version as major * 1000000 + minor * 1000 + patch, so 1002003 would read as
    // 1.2.3. Asking the library at run time keeps the expected text right whichever SDL is linked.
    const int v = SDL_GetVersion();
    const std::string sdl = "SDL " + std::to_string(v / 1000000) + "." + std::to_string(v / 1000 % 1000) +
                            "." + std::to_string(v % 1000) + " (" + SDL_GetRevision() + ")";
    // Arguments are joined by single spaces without quotes, so "a b" looks like two arguments in
    // the header.
    EXPECT_EQ(run_log_header(when, 4, argv),
              "run: 2026-03-07 09:05:01, " + sdl + ", /bin/quarrytide --data a b --viewer");
}

// With a limit of 10, rotation leaves at most nine logs, so the file opened next makes the tenth.
// Twelve logs lose 12 - 9 = 3, ten lose one, and nine or none lose nothing.
TEST(RunLog, RotationKeepsTheNewest)
{
    struct Case {
        int existing;
        int deleted;
    };
    for (Case c : {Case{12, 3}, Case{10, 1}, Case{9, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.existing);
        qt_test::TempDir logs;
        std::vector<std::string> names;
        // For twelve files the day part runs from 30 down to 19, so it stays two digits wide and
        // text order equals date order.
        for (int i = 0; i < c.existing; ++i) {
            // Written newest first, so the folder's order is not the name order.
            std::string name = "run-200001" + std::to_string(30 - i) + "-000000.log";
            qt_test::write_file(logs / name, "x\n");
            names.push_back(name);
        }
        qt_test::write_file(logs / "notes.txt", "keep\n");
        // Starts like a log but doesn't end in ".log", so rotation must look at more than the
        // prefix to leave it alone.
        qt_test::write_file(logs / "run-old.txt", "keep\n");
        std::sort(names.begin(), names.end());

        rotate_run_logs(logs.path().string() + "/", 10);

        // The names are in ascending order, so the oldest c.deleted of them are skipped at the
        // front.
        std::vector<std::string> expected(names.begin() + c.deleted, names.end());
        expected.push_back("notes.txt");
        expected.push_back("run-old.txt");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names_in(logs.path()), expected);
    }
}

// Eight threads share one RunLog and take no lock themselves, so the callback has to keep each
// line in one piece. A torn or mixed line fails the pattern, and a lost or doubled one changes a
// count: 8 * 400 = 3200 lines, with as many distinct pairs of thread and line.
TEST(RunLog, ConcurrentLinesStayWhole)
{
    qt_test::TempDir folder;
    const fs::path path = folder / "run.log";
    RunLog log;
    log.file = std::fopen(path.c_str(), "a");
    ASSERT_NE(log.file, nullptr);
    log.open_ns = SDL_GetTicksNS();

    constexpr int kThreadCount = 8;
    constexpr int kLinesEach = 400;
    const std::string padding(200, 'p');
    // Numbers spelled in letters: messages that differ only in their numbers would fold.
    const auto spelled = [](int n) {
        // Turns each digit into a letter from a to j, so 399 becomes "djj" and different numbers
        // still give different text.
        std::string text = std::to_string(n);
        for (char& c : text)
            c = static_cast<char>('a' + (c - '0'));
        return text;
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreadCount; ++t) {
        // t is captured by value because the loop changes it while the threads run. The objects
        // captured by reference outlive the threads, which are joined below.
        threads.emplace_back([&log, &padding, &spelled, t] {
            for (int i = 0; i < kLinesEach; ++i) {
                std::string message = "t" + spelled(t) + " n" + spelled(i) + " " + padding;
                // Odd lines are warnings, so lines with and without a level word are mixed in the
                // file.
                run_log_callback(&log, SDL_LOG_CATEGORY_APPLICATION,
                                 i % 2 ? SDL_LOG_PRIORITY_WARN : SDL_LOG_PRIORITY_INFO, message.c_str());
            }
        });
    }
    // Every thread must be finished before the close, or one could still write to a closed file.
    for (std::thread& thread : threads)
        thread.join();
    std::fclose(log.file);
    // The null pointer is how the callback knows that the file is gone; fclose alone would leave
    // the old pointer in place.
    log.file = nullptr;
    // After the close a late message finds no file and is dropped.
    run_log_callback(&log, SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO, "late");

    const std::regex shape("^ {0,8}[0-9]+\\.[0-9]{3} (warn: )?t([a-j]+) n([a-j]+) p{200}$");
    std::set<std::string> seen;
    const std::vector<std::string> lines = run_log_lines_of(qt_test::read_file(path));
    for (const std::string& line : lines) {
        std::smatch match;
        // An ASSERT stops at the first bad line, before the groups of a failed match are read.
        // Group 2 is the thread and group 3 the line; group 1 is only the optional level word.
        ASSERT_TRUE(std::regex_match(line, match, shape)) << line;
        seen.insert(match[2].str() + ":" + match[3].str());
    }
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(kThreadCount * kLinesEach));
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreadCount * kLinesEach));
}

// Messages of one kind are counted together, so values are masked and wording is kept. A word with
// a digit in it becomes # as a whole (0x6, 889F, body_0), but a minus sign or a point stays, so -4
// gives -# and 0.3s gives #.#. A word with a slash becomes /, which takes in 87/s as well as
// paths. Quoted text becomes "*", escaped quotes included, and a quote left open is masked to the
// end and closed.
TEST(RunLog, MessageKindMasksValues)
{
    struct Case {
        const char* message;
        const char* kind;
    };
    const Case cases[] = {
        {"tables: no Unicode for Shift-JIS 889F", "tables: no Unicode for Shift-JIS #"},
        {"load: tables/states.sexp: state 23 has cadence -4, taken as 1",
         "load: /: state # has cadence -#, taken as #"},
        {"state 0x6 battle (update 161)", "state # battle (update #)"},
        {"cook: body_0: can't read /d/models/a.gltf: data too short",
         "cook: #: can't read /: data too short"},
        {R"(audio: cue 44: refused file name "../x \"y\".wav": not a plain name)",
         R"(audio: cue #: refused file name "*": not a plain name)"},
        {R"(ui: an open "quote)", R"(ui: an open "*")"},
        {"perf: 30 frames in 0.3s (87/s)", "perf: # frames in #.# (/)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run_log_message_kind(c.message), c.kind) << c.message;
}

// Keeps what the log passes on to its previous output. The mutex guards the lines while messages
// arrive; the tests read them without it once logging is over.
struct SaidLines {
    std::mutex mutex;
    std::vector<std::string> lines;
};

// The message arrives without a level word, so one is added here to match the file's lines. Only
// WARN gets it, so a test that compares the two must keep to INFO and WARN.
void SDLCALL keep_said_line(void* userdata, int, SDL_LogPriority priority, const char* message)
{
    auto& said = *static_cast<SaidLines*>(userdata);
    const std::lock_guard<std::mutex> lock(said.mutex);
    said.lines.push_back(std::string(priority == SDL_LOG_PRIORITY_WARN ? "warn: " : "") + message);
}

// The file's lines without their times.
std::vector<std::string> untimed_lines(const fs::path& path)
{
    std::vector<std::string> lines;
    // The time takes nine characters and a space, so ten come off, which holds while times stay
    // below 100000 seconds. A line of ten characters or fewer is kept whole.
    for (const std::string& line : run_log_lines_of(qt_test::read_file(path)))
        lines.push_back(line.size() > 10 ? line.substr(10) : line);
    return lines;
}

// The first three messages of a kind are written and later ones only counted. run_log_write_counts
// then adds a line for each kind that had some held back, made of the kind's first message and
// their number: 1000 - 3 = 997 and 5 - 3 = 2. A kind seen exactly three times gets no such line.
TEST(RunLog, RepeatedKindsFoldIntoOneCount)
{
    qt_test::TempDir folder;
    const fs::path path = folder / "run.log";
    SaidLines said;
    RunLog log;
    log.file = std::fopen(path.c_str(), "a");
    ASSERT_NE(log.file, nullptr);
    log.open_ns = SDL_GetTicksNS();
    log.previous_output = keep_said_line;
    log.previous_userdata = &said;
    const auto say = [&log](SDL_LogPriority priority, const std::string& message) {
        run_log_callback(&log, SDL_LOG_CATEGORY_APPLICATION, priority, message.c_str());
    };

    for (int i = 0; i < 1000; ++i)
        say(SDL_LOG_PRIORITY_INFO, "ui: no table title_backdrop_sprites in layouts/title.sexp");
    // One format, its values changing: one kind.
    for (int i = 0; i < 5; ++i)
        say(SDL_LOG_PRIORITY_INFO, "tables: predicate names " + std::to_string(i) + " and " +
                                       std::to_string(i + 7) + " don't match the code");
    // Other formats, and the same text at another level: kinds of their own.
    for (int i = 0; i < 3; ++i) {
        say(SDL_LOG_PRIORITY_INFO, "tables: predicate names " + std::to_string(i) + " match");
        say(SDL_LOG_PRIORITY_WARN, "tables: predicate names 1 and 2 don't match the code");
        // Letters aren't masked, so tables a, b and c are three kinds of one message each.
        say(SDL_LOG_PRIORITY_INFO, "tables: no table " + std::string(1, char('a' + i)));
    }
    run_log_write_counts(log);
    // Every kind starts afresh after the counts.
    say(SDL_LOG_PRIORITY_INFO, "ui: no table title_backdrop_sprites in layouts/title.sexp");
    // The title has been seen only once since the last counts, so this call writes nothing and the
    // expected list ends with the bare title.
    run_log_write_counts(log);
    std::fclose(log.file);
    log.file = nullptr;

    const std::string title = "ui: no table title_backdrop_sprites in layouts/title.sexp";
    // The count lines come in the order in which their kinds were first seen, not by size.
    const std::vector<std::string> expected = {
        title,
        title,
        title,
        "tables: predicate names 0 and 7 don't match the code",
        "tables: predicate names 1 and 8 don't match the code",
        "tables: predicate names 2 and 9 don't match the code",
        "tables: predicate names 0 match",
        "warn: tables: predicate names 1 and 2 don't match the code",
        "tables: no table a",
        "tables: predicate names 1 match",
        "warn: tables: predicate names 1 and 2 don't match the code",
        "tables: no table b",
        "tables: predicate names 2 match",
        "warn: tables: predicate names 1 and 2 don't match the code",
        "tables: no table c",
        title + " (997 more like this)",
        "tables: predicate names 0 and 7 don't match the code (2 more like this)",
        title,
    };
    EXPECT_EQ(untimed_lines(path), expected);
    EXPECT_EQ(said.lines, expected);
}

// Gives every slot a kind of its own, then sends one more kind ten times. With no slot to count it
// in, that kind must pass each time rather than be lost, and take_counts stays empty because no
// kind in the table was held back.
TEST(RunLog, KindsPastTheTableAreWrittenUncounted)
{
    LogFold fold;
    for (std::size_t i = 0; i < LogFold::kMaxKinds; ++i) {
        // Digits would be masked into a single kind, so i is spelled as two run lengths: 27 gives
        // "kkqq", and no two values give the same text.
        const std::string message =
            "load: kind " + std::string(i % 26 + 1, 'k') + std::string(i / 26 + 1, 'q');
        ASSERT_TRUE(fold.pass(0, SDL_LOG_PRIORITY_INFO, message.c_str())) << message;
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(fold.pass(0, SDL_LOG_PRIORITY_INFO, "load: one more kind"));
    EXPECT_TRUE(fold.take_counts().empty());
}

// The program's own messages reach the log through SDL's: a menu table missing once a frame
// and a damaged bark file asked at every bark are folded, in the file and the output alike.
TEST(RunLog, TheProgramsMessagesFoldThroughTheLog)
{
    qt_test::TempDir folder;
    const fs::path path = folder / "run.log";
    // Neither the quote nor the list is closed, so parsing fails and bark_length returns 0 each
    // time it is asked.
    qt_test::write_file(folder / "text/bark.sexp", "(text bark_1 \"cut");
    SaidLines said;
    RunLog log;
    log.file = std::fopen(path.c_str(), "a");
    ASSERT_NE(log.file, nullptr);
    log.open_ns = SDL_GetTicksNS();
    log.previous_output = keep_said_line;
    log.previous_userdata = &said;
    SDL_LogOutputFunction saved = nullptr;
    void* saved_data = nullptr;
    SDL_GetLogOutputFunction(&saved, &saved_data);
    // From here SDL holds a pointer to a local RunLog, so the saved function has to go back in
    // before log is destroyed. The checks in between are EXPECTs, which carry on after a failure;
    // an ASSERT would return early and skip the restore.
    SDL_SetLogOutputFunction(run_log_callback, &log);
    {
        Ui ui;
        ui.data_folder = folder.path().string();
        for (int frame = 0; frame < 1000; ++frame) {
            EXPECT_EQ(ui_find_table(ui, "title", "title_backdrop_sprites"), nullptr);
            EXPECT_EQ(hud::bark_length(ui, 1), 0);
        }
    }
    run_log_write_counts(log);
    SDL_SetLogOutputFunction(saved, saved_data);
    std::fclose(log.file);
    log.file = nullptr;

    const std::vector<std::string> lines = untimed_lines(path);
    EXPECT_EQ(lines, said.lines);
    // Matches by the start of the line, so a kind's count line is included: three messages written
    // plus one count line make 4.
    const auto count = [&lines](const std::string& start) {
        return std::count_if(lines.begin(), lines.end(),
                             [&start](const std::string& line) { return line.rfind(start, 0) == 0; });
    };
    const std::string table = "ui: no table title_backdrop_sprites in layouts/title.sexp";
    EXPECT_EQ(count(table), 4);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), table + " (997 more like this)"), 1);
    EXPECT_EQ(count("hud: can't parse " + folder.path().string() + "/text/bark.sexp"), 4);
}

// run_log_open acts once per process, so the whole life of the process log is one test.
TEST(RunLog, OpenLogCloseOncePerProcess)
{
    const fs::path logs = pref_folder() + "logs";
    const char* argv[] = {"quarrytide", "--data", "/d"};
    run_log_open(3, argv, 10);
    const std::string path = run_log_path();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(fs::path(path).parent_path(), logs);
    EXPECT_TRUE(
        std::regex_match(fs::path(path).filename().string(), std::regex("run-[0-9]{8}-[0-9]{6}\\.log")));

    SDL_Log("load: an info line");
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "load: a warning");
    SDL_LogCritical(SDL_LOG_CATEGORY_APPLICATION, "load: critical");
    run_log_close();
    SDL_Log("after the close");
    // Neither a second open nor a second close writes anything.
    run_log_open(3, argv, 10);
    run_log_close();
    // The path is still known after the close, which is how the file is found and read below.
    EXPECT_EQ(run_log_path(), path);

    const std::vector<std::string> lines = run_log_lines_of(qt_test::read_file(path));
    // The header, the log's own path, three messages and the end line make six. The message after
    // the close and the second open and close add none.
    ASSERT_EQ(lines.size(), 6u);
    const std::string time = "^ {0,8}[0-9]+\\.[0-9]{3} ";
    EXPECT_TRUE(std::regex_match(
        lines[0], std::regex(time + "run: [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}, SDL "
                                    "[0-9]+\\.[0-9]+\\.[0-9]+ \\(.*\\), quarrytide --data /d")))
        << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(time + "run: this log is " + path))) << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(time + "load: an info line"))) << lines[2];
    EXPECT_TRUE(std::regex_match(lines[3], std::regex(time + "warn: load: a warning"))) << lines[3];
    EXPECT_TRUE(std::regex_match(lines[4], std::regex(time + "critical: load: critical"))) << lines[4];
    EXPECT_TRUE(std::regex_match(lines[5], std::regex(time + "run: the end"))) << lines[5];
    // A single name shows that the second open created no file. It also needs the folder to hold
    // no log from an earlier run.
    EXPECT_EQ(names_in(logs).size(), 1u);
}

} // namespace
