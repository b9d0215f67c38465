// Runs the real program and checks what a user sees: exit codes, standard error and the
// run log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/message_box_closer.h"
#include "cook/driver/build_cook_plan.h"
#include "cook/driver/cook_thread_count.h"
#include "cook/driver/core_tables.h"
#include "e2e_run.h"
#include "packs/asset_manifest.h"
#include "packs/collision_grid.h"
#include "packs/cook_plan_entry.h"
#include "packs/cooked_model_set.h"
#include "packs/fighter_table.h"
#include "packs/motion_set.h"
#include "packs/pack_builder.h"
#include "packs/pack_file.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_sexp_entry.h"
#include "packs/stage_table.h"
#include "sexp/sexp_document.h"
#include "support/core_pack.h"
#include "support/fight_packs.h"
#include "support/menu_files.h"
#include "support/shared_sample_data.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

using Environment = e2e::E2eEnvironment;

using ProgramRun = e2e::E2eRun;

// Splits on newlines. A final newline adds no empty last line, but blank lines inside the text are
// kept: "a\n\nb\n" gives "a", "" and "b". Empty text gives an empty list.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A line counts when the text sits at its very first character: rfind with position 0 looks
// nowhere else. An empty start matches the first line there is, yet still gives false for empty
// text, so callers with nothing to look for must skip the call.
bool has_line_starting(const std::string& text, const std::string& start)
{
    for (const std::string& line : lines_of(text)) {
        if (line.rfind(start, 0) == 0)
            return true;
    }
    return false;
}

// What a log line says, without its time field.
std::string message_of(const std::string& line)
{
    // The time field may be padded on the left, so leading spaces are skipped first and the cut
    // comes at the first space after the field: "  0.125 run: the end" gives "run: the end". A
    // line that is one word with no space after it comes back whole.
    std::size_t at = line.find_first_not_of(' ');
    at = line.find(' ', at == std::string::npos ? 0 : at);
    return at == std::string::npos ? line : line.substr(at + 1);
}

// One private home with a data folder and a packs folder.
class Sandbox {
public:
    fs::path home() const { return root_ / "home"; }
    fs::path data() const { return root_ / "data"; }
    fs::path cooked() const { return root_ / "cooked"; }
    // The tests expect the program to keep its user files here, below the private home. The
    // constructor doesn't make this folder, so finding it, or the xdg folder above it, shows that
    // a run or the test itself wrote there.
    fs::path user_folder() const { return home() / "xdg" / "Quarrytide" / "Quarrytide"; }
    fs::path logs() const { return user_folder() / "logs"; }

    // Makes the three folders a run is pointed at and nothing more. The xdg folder is left out on
    // purpose of the checks that a refused run leaves no trace.
    Sandbox()
    {
        fs::create_directories(home());
        fs::create_directories(data());
        fs::create_directories(cooked());
    }

    void add_manifest() const { qt_test::write_file(data() / "manifest.sexp", "(manifest)\n"); }

    // The smallest core pack a game run starts on: a plan with the core pack alone, the menu
    // files and, unless left out, the random table.
    void add_core_pack(bool rand_table = true) const
    {
        PackBuilder builder;
        qt_test::add_menu_files(builder, data());
        // Leaving the table out gives a pack that is otherwise complete, so a start failure on it
        // comes down to the missing table.
        if (rand_table) {
            std::string text = "(rand-table";
            // Writes the numbers 0 to 2046, which makes 2047 values, as one list on a single line.
            // Fixed contents keep runs on this pack repeatable.
            for (int i = 0; i < 2047; ++i)
                text += " " + std::to_string(i);
            text += ")\n";
            builder.add_entry(pack_kind_sexp, kPackNoId, "tables/rand_table.sexp",
                              std::vector<std::uint8_t>(text.begin(), text.end()));
        }
        std::string error;
        // A failed ASSERT returns from this helper alone. The test is marked as failed but its
        // body goes on, so the run after it may report further failures that stem from this one.
        ASSERT_TRUE(qt_test::write_core_pack(builder, cooked(), data(), error)) << error;
    }

    std::vector<fs::path> log_files() const
    {
        // With the error code given, a missing logs folder yields an empty list rather than an
        // exception. Tests count on that to ask how many logs there are after runs that write
        // none.
        std::vector<fs::path> files;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(logs(), error)) {
            if (entry.path().filename().string().rfind("run-", 0) == 0)
                files.push_back(entry.path());
        }
        // The log names carry date and time in fixed-width digits, as in run-20000113-000000.log,
        // so sorting by name also sorts by age. The newest log is therefore the last one, which
        // last_log relies on.
        std::sort(files.begin(), files.end());
        return files;
    }

    // The lines of the newest run log, without their time fields.
    std::vector<std::string> last_log() const
    {
        // Gives an empty list when no log was written. Callers that index into the result must
        // first assert its size, or a missing log would end in a read past the end.
        std::vector<fs::path> files = log_files();
        std::vector<std::string> messages;
        if (files.empty())
            return messages;
        for (const std::string& line : lines_of(qt_test::read_file(files.back())))
            messages.push_back(message_of(line));
        return messages;
    }

    // Without game data the program opens the setup window, which here closes at its first
    // frame unless the run says otherwise.
    ProgramRun run(std::vector<std::string> arguments, const Environment& extra = {},
                   bool folders = true) const
    {
        // The folders go in front, so the test's own arguments follow them. Pass false when the
        // run must have no folders, or when the arguments already name theirs, as those from
        // ViewerPacks do.
        if (folders) {
            arguments.insert(arguments.begin(), {"--data", data().string(), "--cooked", cooked().string()});
        }
        Environment environment = extra;
        // The default is added only when the caller hasn't named this variable, so a test can set
        // its own value without the list holding two entries for the same name.
        if (std::none_of(environment.begin(), environment.end(),
                         [](const auto& entry) { return entry.first == "GRAVELSTORM_DEV_SETUP_QUIT"; }))
            environment.emplace_back("GRAVELSTORM_DEV_SETUP_QUIT", "0");
        return e2e::e2e_run_program(root_.path(), std::move(arguments), environment);
    }

private:
    qt_test::TempDir root_;
};

// Covers an unknown option, an option without its value and a size that isn't a full width and
// height. Standard error has to equal the usage text exactly, so an extra message would fail the
// test too.
TEST(Program, BadCommandLinePrintsUsageAndTouchesNothing)
{
    for (std::vector<std::string> arguments :
         {std::vector<std::string>{"--bogus"}, {"--data"}, {"--size", "800"}}) {
        SCOPED_TRACE(arguments.front());
        Sandbox sandbox;
        // No folders are added, so the program sees just the arguments under test.
        ProgramRun run = sandbox.run(arguments, {}, false);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.err, usage_text);
        EXPECT_EQ(run.out, "");
        // The refusal has to come before the program makes its user folder: the sandbox doesn't
        // create xdg, so its existence would mean the program got that far.
        EXPECT_FALSE(fs::exists(sandbox.home() / "xdg"));
    }
}

// Without an absolute user folder the program says so and ends, rather than using folders
// relative to wherever it was started or at the file system's root; folders given on the
// command line are enough for the tools that keep no settings.
TEST(Program, NoUserFolder)
{
    // The first case sets both variables to nothing, the second to relative paths. Both must count
    // as having no user folder.
    const Environment cases[] = {
        {{"HOME", ""}, {"XDG_DATA_HOME", ""}},
        {{"HOME", "home"}, {"XDG_DATA_HOME", "xdg"}},
    };
    for (const Environment& environment : cases) {
        SCOPED_TRACE(environment[0].second);
        Sandbox sandbox;
        ProgramRun run = sandbox.run({"--frames", "2"}, environment, false);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.err, "start: no user folder: neither XDG_DATA_HOME nor HOME names an absolute folder "
                           "(or give --data and --cooked)\n");

        // The same environment with folders given: the tool gets as far as its own "talk: "
        // message, so the missing user folder didn't stop it. Its exit code isn't checked here.
        ProgramRun given = sandbox.run({"--talk", "intro"}, environment, true);
        EXPECT_TRUE(has_line_starting(given.err, "talk: ")) << given.err;

        // The framework's settings have no folder of their own either: nothing is written.
        const bool data_was_here = fs::exists("data");
        // A game run needs the user folder even when both folders are given. The message then
        // comes without the hint to give --data and --cooked, because they are already there.
        ProgramRun started = sandbox.run({"--frames", "2"}, environment, true);
        EXPECT_EQ(started.exit_code, 1);
        EXPECT_EQ(started.err,
                  "start: no user folder: neither XDG_DATA_HOME nor HOME names an absolute folder\n");
        // Compared with the state before the run, since the folder the tests are started in may
        // already hold something called data. What matters is that the run didn't add one.
        EXPECT_EQ(fs::exists("data"), data_was_here);
        EXPECT_FALSE(fs::exists(sandbox.logs()));
    }
}

// The framework's root named empty on purpose is refused as such, not as a missing user folder.
TEST(Program, EmptyFrameworkRoot)
{
    Sandbox sandbox;
    // The variable is set to an empty value, which differs from not being set: the other tests
    // leave it out of their lists and don't meet this refusal.
    ProgramRun run = sandbox.run({"--frames", "2"}, {{"GRAVELSTORM_BRINDLE_ROOT", ""}});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "start: GRAVELSTORM_BRINDLE_ROOT is set but empty: unset it or name a folder\n");
    EXPECT_FALSE(fs::exists(sandbox.logs()));
}

// The tool ends with its own message and result and leaves no run log, although the folders are
// given and the sandbox has a place for one.
TEST(Program, TalkRunsAlone)
{
    Sandbox sandbox;
    ProgramRun run = sandbox.run({"--talk", "intro"});
    EXPECT_EQ(run.exit_code, 1); // the tool's own result
    EXPECT_TRUE(has_line_starting(run.err, "talk: ")) << run.err;
    EXPECT_FALSE(fs::exists(sandbox.logs()));
}

// Failures before the game loop starts. The run log must already be open by then, since its third
// line is checked in each case, while the closing line must be missing.
TEST(Program, StartFailures)
{
    struct Case {
        const char* name;
        bool manifest;
        Environment environment;
        int exit_code;
        // The beginning of one line on standard error. A bare prefix such as "SDL: " is used where
        // the rest of the message isn't pinned down.
        const char* error_line;
        bool log_ends; // the log's last line is "run: the end"
    };
    const Case cases[] = {
        {"SDL can't start", true, {{"SDL_VIDEO_DRIVER", "no-such-driver"}}, 1, "SDL: ", false},
        {"no display",
         true,
         {{"SDL_VIDEO_DRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
         1,
         "window: no display; set DISPLAY or WAYLAND_DISPLAY, or run under xvfb-run",
         false},
        {"no core pack and no cook", true, {}, 1, "start: ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox sandbox;
        if (c.manifest)
            sandbox.add_manifest();
        ProgramRun run = sandbox.run({}, c.environment);
        EXPECT_EQ(run.exit_code, c.exit_code);
        EXPECT_TRUE(has_line_starting(run.err, c.error_line)) << run.err;
        std::vector<std::string> log = sandbox.last_log();
        // The version is the third line, so at least three are needed before log[2] may be read.
        // It moves down by one when a user folder was moved, as MovesTheOlderUserFolder checks.
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log[2], "Quarrytide 0.2.0 2026-11-13 98a98c7");
        // Compares two truth values, so it checks both directions: with log_ends false, the log
        // must not finish with the closing line.
        EXPECT_EQ(log.back() == "run: the end", c.log_ends) << log.back();
    }
}

// A machine without a usable Vulkan driver: SDL refuses the Vulkan window, which is the
// renderer's failure to start, with exit code 1. A player's run shows its box (closed here as
// a user would); a run of a set number of frames or a capture has nobody to close one, so it
// prints the failure and ends.
TEST(Program, NoVulkanDriverIsARendererFailure)
{
    // An unset variable and an empty one both mean no display. Without one the program would stop
    // at the missing window, and the Vulkan failure this test is about would not be reached.
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        GTEST_SKIP() << "no X display";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool box;
    };
    // One sandbox serves all cases. It holds a core pack so that the failure can be put down to
    // the driver and not to missing packs.
    Sandbox sandbox;
    sandbox.add_core_pack();
    const Case cases[] = {
        {"a player's run", {}, true},
        {"frames", {"--frames", "2"}, false},
        {"a capture", {"--capture", (sandbox.home() / "shot.png").string()}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must exist before the run starts, because run returns only after the program has ended
        // and an open box would hold it up. A new closer for each case also keeps the count of
        // closed boxes apart.
        MessageBoxCloser closer("Quarrytide");
        // The variable tells the Vulkan loader which driver files to use. Naming a file that
        // doesn't exist leaves it without a driver, whatever the machine has installed.
        ProgramRun run = sandbox.run(c.arguments, {{"VK_DRIVER_FILES", "/nonexistent/no_driver.json"}});
        EXPECT_EQ(run.exit_code, 1) << run.err;
        EXPECT_TRUE(has_line_starting(run.err, "vulkan: ")) << run.err;
        EXPECT_TRUE(has_line_starting(run.err, "start: ")) << run.err;
        // A "window: " line would mean the run was reported as having no usable display, and a
        // data hash line would mean it got as far as hashing the packs. Neither may appear for
        // this failure.
        EXPECT_FALSE(has_line_starting(run.err, "window: ")) << run.err;
        EXPECT_FALSE(has_line_starting(run.out, "data hash: ")) << run.out;
        if (c.box)
            EXPECT_GE(closer.closed(), 1);
        else
            EXPECT_EQ(closer.closed(), 0);
    }
}

// Runs that reach the game loop. Both successful and failed ones must print the data hash and
// finish their log with the closing line, so an exit code of 1 from the battle is still an orderly
// shutdown.
TEST(Program, RunsAndShutsDown)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int exit_code;
        const char* error_line; // a line standard error must hold; null: none asked
    };
    // These packs hold no stage, so the viewer would end with 1: a 0 shows the game loop ran.
    // Versus takes the game loop to the battle state, whose fight cannot start on them.
    const Case cases[] = {
        {"capture run of the game loop", {"--frames", "3"}, 0, nullptr},
        {"versus beats the viewer",
         {"--viewer", "--vs", "2", "--frames", "3"},
         1,
         "battle: pack core has no manifest"},
        {"dialogue switch", {"--no-dialogue", "--frames", "2"}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox sandbox;
        sandbox.add_core_pack();
        ProgramRun run = sandbox.run(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
        // Only the versus case names an error line, so the check for the battle state belongs with
        // it: the state line on standard output shows that the loop entered the battle before the
        // fight failed to start.
        if (c.error_line != nullptr) {
            EXPECT_TRUE(has_line_starting(run.err, c.error_line)) << run.err;
            EXPECT_TRUE(has_line_starting(run.out, "state 0x6 battle (update ")) << run.out;
        }
        EXPECT_TRUE(has_line_starting(run.out, "data hash: ")) << run.out;
        std::vector<std::string> log = sandbox.last_log();
        ASSERT_GE(log.size(), 4u);
        EXPECT_EQ(log.back(), "run: the end");
    }
}

// Ties endings to exit codes: 1 when the game can't start on its data, 2 when a route or battle
// script can't be read or understood, and 0 when a route asks to quit.
TEST(Program, GameRunEndings)
{
    struct Case {
        const char* name;
        bool rand_table;
        std::string route; // route file text; empty: no --route
        std::vector<std::string> arguments;
        int exit_code;
        const char* error_line; // empty: no standard error line expected
        const char* out_line;
    };
    const Case cases[] = {
        {"no random table", false, "", {"--frames", "2"}, 1, "start: ", ""},
        {"route can't be read", true, "", {"--route", "missing.txt"}, 2, "route: can't read missing.txt", ""},
        {"battle script can't be read",
         true,
         "",
         {"--battle-script", "missing.txt"},
         2,
         "battle script: can't open missing.txt",
         ""},
        {"route is a device",
         true,
         "",
         {"--route", "/dev/zero"},
         2,
         "route: can't read /dev/zero: not a regular file",
         ""},
        {"battle script is a device",
         true,
         "",
         {"--battle-script", "/dev/zero"},
         2,
         "battle script: can't read /dev/zero: not a regular file",
         ""},
        {"bad route line", true, "* 5\n", {}, 2, "route: route.txt:1: want STATE WAIT ACTION", ""},
        {"route includes itself",
         true,
         "\ninclude route.txt\n",
         {},
         2,
         "route: route.txt:2: include route.txt includes itself",
         ""},
        {"route quits", true, "* 3 quit\n", {}, 0, "", "route: route.txt:1 in state 0x9e: quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox sandbox;
        sandbox.add_core_pack(c.rand_table);
        std::vector<std::string> arguments = c.arguments;
        // The route is written into the data folder and passed by its full path, after the case's
        // own arguments. An empty text means that no --route is added here; the case may still
        // bring its own.
        if (!c.route.empty()) {
            const fs::path route = sandbox.data() / "route.txt";
            qt_test::write_file(route, c.route);
            arguments.insert(arguments.end(), {"--route", route.string()});
        }
        ProgramRun run = sandbox.run(arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
        // An empty expectation has to be skipped, not looked up: has_line_starting gives false for
        // a run that printed nothing at all, which is fine for these cases.
        if (*c.error_line != '\0') {
            EXPECT_TRUE(has_line_starting(run.err, c.error_line)) << run.err;
        }
        if (*c.out_line != '\0') {
            EXPECT_TRUE(has_line_starting(run.out, c.out_line)) << run.out;
        }
    }
}

// Thirty-six frames are numbered 0 to 35. The list of wanted pictures holds a space after a comma,
// which must be accepted, and the number 40, which the run doesn't reach.
TEST(Program, CaptureRunWritesNumberedPictures)
{
    Sandbox sandbox;
    sandbox.add_core_pack();
    const fs::path shots = sandbox.data() / "shots";
    fs::create_directories(shots);
    const fs::path route = sandbox.data() / "route.txt";
    // The route's picture is named without a folder and is expected beside the --capture file, in
    // shots.
    qt_test::write_file(route, "* 2 shot:mid.png\n");
    ProgramRun run =
        sandbox.run({"--capture", (shots / "out.png").string(), "--frames", "36", "--route", route.string()},
                    {{"GRAVELSTORM_DEV_SHOTS", "0, 1,2,33,34,40"}});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // The boot's first screen is the publisher's movie, whose start shows the screen at
    // once, so the route's wait of two updates ends on frame 2 and its shot takes the
    // place of that numbered picture.
    for (const char* name : {"out.png", "out_0.png", "out_1.png", "out_33.png", "out_34.png", "mid.png"})
        EXPECT_TRUE(fs::exists(shots / name)) << name;
    // None of these may exist: 2 gave way to the route's picture, 35 was drawn but not asked for,
    // and 40 was asked for but lies past the last frame.
    for (const char* name : {"out_2.png", "out_35.png", "out_40.png"})
        EXPECT_FALSE(fs::exists(shots / name)) << name;
}

// Shows how the switch is read: among these values, the ones that begin with the digit 0 turn the
// log file off. An empty value and the word "off" leave it on.
TEST(Program, RunLogSwitch)
{
    struct Case {
        const char* value;
        bool file_log;
    };
    for (Case c : {Case{"0", false}, Case{"05", false}, Case{"1", true}, Case{"", true}, Case{"off", true}}) {
        SCOPED_TRACE(c.value);
        Sandbox sandbox;
        ProgramRun run = sandbox.run({}, {{"GRAVELSTORM_RUN_LOG", c.value}});
        // The sandbox has no game data, so the run ends at the setup window with 1 whatever the
        // switch says. What differs between the cases is whether a log file was left behind.
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(sandbox.log_files().size(), c.file_log ? 1u : 0u);
        // SDL's own output still gets every line.
        EXPECT_TRUE(has_line_starting(run.err, "Quarrytide 0.2.0")) << run.err;
    }
}

// Twelve old logs, dated the 10th to the 21st, plus the one this run writes make thirteen. Keeping
// ten drops the three oldest, so the first one left is the 13th.
TEST(Program, KeepsTheNewestTenLogs)
{
    Sandbox sandbox;
    for (int i = 10; i < 22; ++i)
        qt_test::write_file(sandbox.logs() / ("run-200001" + std::to_string(i) + "-000000.log"), "old\n");
    // Has no "run-" at its start, so it is not a run log: it must neither be deleted nor count
    // towards the ten.
    qt_test::write_file(sandbox.logs() / "notes.txt", "mine\n");
    sandbox.run({});
    std::vector<fs::path> files = sandbox.log_files();
    ASSERT_EQ(files.size(), 10u);
    EXPECT_EQ(files.front().filename(), "run-20000113-000000.log");
    // The first ten characters are "run-" and the year and month. The twelve old files share them,
    // so a last name that differs must be the log of the run just made.
    EXPECT_NE(files.back().filename().string().substr(0, 10), "run-200001");
    EXPECT_TRUE(fs::exists(sandbox.logs() / "notes.txt"));
}

// A save in the folder of the older name must turn up under the new one with its contents intact,
// and the old folder must be gone together with its parent, so this is a move and not a copy.
TEST(Program, MovesTheOlderUserFolder)
{
    Sandbox sandbox;
    const fs::path old_folder = sandbox.home() / "xdg" / "GravelStorm" / "GravelStorm";
    qt_test::write_file(old_folder / "saves" / "slot1.sexp", "(save (version 1))\n");
    sandbox.run({});
    EXPECT_EQ(qt_test::read_file(sandbox.user_folder() / "saves" / "slot1.sexp"), "(save (version 1))\n");
    EXPECT_FALSE(fs::exists(old_folder.parent_path()));
    // The report of the move comes third, ahead of the version line, which is therefore the fourth
    // here and not the third as in other runs.
    std::vector<std::string> log = sandbox.last_log();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[2], "user folder: moved " + old_folder.string() + " to " + sandbox.user_folder().string());
    EXPECT_EQ(log[3], "Quarrytide 0.2.0 2026-11-13 98a98c7");
}

// The synthetic fight packs with a filled random table, so the viewer can stand a fight
// on them.
struct ViewerPacks {
    qt_test::FightPacks packs;
    // Receives the reason when packs.write fails, for the tests to print.
    std::string error;

    // The tables have to be in place before the packs are written, so they are added here. Writing
    // is left to the test, which can then assert that it worked.
    ViewerPacks() { qt_test::add_viewer_tables(packs); }

    std::vector<std::string> arguments(std::vector<std::string> more) const
    {
        // The arguments carry the folders of these packs, so Sandbox::run must be called with its
        // folders switch off. Otherwise the sandbox's own empty folders would be named as well.
        more.insert(more.begin(),
                    {"--data", packs.data.string(), "--cooked", packs.cooked.string(), "--viewer"});
        return more;
    }
};

// Keeps the order of the output, so a result can be compared as a whole list or indexed. Use it
// when the number of lines matters; has_line_starting only tells whether there is one.
std::vector<std::string> lines_starting(const std::string& text, const std::string& start)
{
    std::vector<std::string> found;
    for (const std::string& line : lines_of(text)) {
        if (line.rfind(start, 0) == 0)
            found.push_back(line);
    }
    return found;
}

// Runs the same fight twice, in two processes, with the same seed and the same pad script, and
// compares the complete list of per-step hashes. A difference in a single step fails the test.
TEST(Viewer, ScriptedFightPrintsTheSameHashesEveryRun)
{
    ViewerPacks packs;
    ASSERT_TRUE(packs.packs.write(packs.error)) << packs.error;
    Sandbox sandbox;
    const fs::path script = sandbox.data() / "pad.txt";
    // The first number on a line is how many steps it lasts, so the two lines cover 20 + 10 = 30
    // steps. The text after # is a comment and must not disturb the values.
    qt_test::write_file(script, "20 0 1 0 0 0 # walk on\n10 0.5 0 0 0 100\n");
    const std::vector<std::string> arguments = packs.arguments(
        {"--script", script.string(), "--hash", "1", "--trace", "10", "--opponents", "0,o0", "--seed", "5"});
    const ProgramRun first = sandbox.run(arguments, {}, false);
    ASSERT_EQ(first.exit_code, 0) << first.err;
    const std::vector<std::string> hashes = lines_starting(first.out, "hash ");
    // The script's 30 steps plus one frame, one step a frame.
    ASSERT_EQ(hashes.size(), 31u) << first.out;
    EXPECT_EQ(hashes.front().rfind("hash 1 ", 0), 0u);
    EXPECT_EQ(hashes.back().rfind("hash 31 ", 0), 0u);
    // Every 10 steps fighter 0's line and the combat summary.
    std::vector<std::string> states;
    std::vector<std::string> summaries;
    for (const std::string& line : lines_starting(first.out, "step ")) {
        // Both kinds of line begin with "step N", so they are told apart by what follows. With 30
        // scripted steps and a trace every 10, there are three of each: steps 10, 20 and 30.
        if (line.find(" state ") != std::string::npos)
            states.push_back(line);
        if (line.find(" combat: shots ") != std::string::npos)
            summaries.push_back(line);
    }
    ASSERT_EQ(states.size(), 3u) << first.out;
    EXPECT_EQ(states[0].rfind("step 10 state ", 0), 0u) << states[0];
    ASSERT_EQ(summaries.size(), 3u) << first.out;
    EXPECT_EQ(summaries[2].rfind("step 30 combat: shots ", 0), 0u) << summaries[2];
    for (const char* slot : {" | slot 0 dur ", " | slot 1 dur ", " | slot 2 dur "})
        EXPECT_NE(summaries[0].find(slot), std::string::npos) << summaries[0];
    const std::vector<std::string> slots = lines_starting(first.out, "slot ");
    // The player and two opponents. The entry "0" names a build and gets level 0, profile 4 and no
    // team (-1), while "o0" names an opponent row, which brings its own level 3, profile 2 and
    // team 5.
    ASSERT_EQ(slots.size(), 3u) << first.out;
    EXPECT_EQ(slots[0].rfind("slot 0: build 0 player level 0 profile 4 team -1 at ", 0), 0u) << slots[0];
    EXPECT_EQ(slots[1].rfind("slot 1: build 0 AI level 0 profile 4 team -1 at ", 0), 0u) << slots[1];
    EXPECT_EQ(slots[2].rfind("slot 2: build 0 AI level 3 profile 2 team 5 at ", 0), 0u) << slots[2];
    EXPECT_EQ(lines_starting(first.out, "fighter: leg class ").size(), 1u);

    const ProgramRun second = sandbox.run(arguments, {}, false);
    ASSERT_EQ(second.exit_code, 0) << second.err;
    EXPECT_EQ(lines_starting(second.out, "hash "), hashes);
}

// A fighter line gives build, x, z and heading, so "0 1.5 2 90" is reported at 1.50 0.00 2.00. The
// second fighter's trailing 2 shows up as its height, and the word still gives it seat -2 instead
// of 0.
TEST(Viewer, PoseFilePlacesTheLineUp)
{
    ViewerPacks packs;
    ASSERT_TRUE(packs.packs.write(packs.error)) << packs.error;
    Sandbox sandbox;
    const fs::path pose = sandbox.data() / "scene.txt";
    qt_test::write_file(pose, "seed 3\nfighter 0 1.5 2 90\nfighter 0 -4 6 180 still 2\npad 0 4 0 1 0 0 1\n");
    const ProgramRun run =
        sandbox.run(packs.arguments({"--pose", pose.string(), "--frames", "4", "--hash", "2"}), {}, false);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(lines_starting(run.out, "pose: "),
              (std::vector<std::string>{"pose: slot 0 build 0 at 1.50 0.00 2.00 heading 90.0 seat 0",
                                        "pose: slot 1 build 0 at -4.00 2.00 6.00 heading 180.0 seat -2"}))
        << run.out;
    // Four frames with a hash every second step give hashes for steps 2 and 4.
    EXPECT_EQ(lines_starting(run.out, "hash ").size(), 2u);
}

// Bad files and option combinations end with 2, while problems with the fight's data or values end
// with 1. Successful runs name no error line, and for them only the exit code is checked.
TEST(Viewer, Endings)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int exit_code;
        std::string error_line;
    };
    // The dance case without a camera names a file too, yet the message must be about the camera:
    // that check comes before the file is read. The reach of 40000 is refused because a signed
    // 16.16 number ends just below 32768.
    const Case cases[] = {
        {"missing pose file", {"--pose", "/nonexistent/p.txt"}, 2, "pose: can't open /nonexistent/p.txt"},
        {"missing script", {"--script", "/nonexistent/s.txt"}, 2, "script: can't open /nonexistent/s.txt"},
        {"dance without camera", {"--dance", "d.bin", "--frames", "1"}, 2, "dance: needs --camera"},
        {"unknown opponent row",
         {"--opponents", "o99", "--frames", "1"},
         1,
         "battle: --opponents: no opponent entry o99"},
        {"reach beyond 16.16", {"--ai-reach", "40000", "--frames", "1"}, 1, "battle: --ai-reach: "},
        // The drawn fighter of slot 0 is assembled from its build row.
        {"build beyond the list",
         {"--build", "99", "--frames", "1"},
         1,
         "start: no build row 99 in tables/fighter_assets.sexp"},
        {"one frame", {"--frames", "1"}, 0, ""},
        {"free camera", {"--camera", "1,2,3,45,-10", "--frames", "2", "--hash", "1"}, 0, ""},
        {"seven opponents", {"--opponents", "0,0,0,0,0,0,0", "--frames", "1"}, 0, ""},
        {"dance file missing",
         {"--camera", "0,0,0,0,0", "--dance", "/nonexistent/d.txt", "--frames", "1"},
         2,
         "dance: can't read /nonexistent/d.txt"},
    };
    // The packs are written once and shared by all cases, which only read them. Each case gets its
    // own sandbox, so user files from one run can't affect the next.
    ViewerPacks packs;
    ASSERT_TRUE(packs.packs.write(packs.error)) << packs.error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox sandbox;
        const ProgramRun run = sandbox.run(packs.arguments(c.arguments), {}, false);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
        if (!c.error_line.empty()) {
            EXPECT_TRUE(has_line_starting(run.err, c.error_line)) << run.err;
        }
    }
}

// The viewer runs until the last step: a count below zero or past a million is refused at
// load, by file and line, with or without a capture.
TEST(Viewer, StepCountsOutOfRangeAreRefusedAtLoad)
{
    ViewerPacks packs;
    ASSERT_TRUE(packs.packs.write(packs.error)) << packs.error;
    Sandbox sandbox;
    const fs::path pose = sandbox.data() / "scene.txt";
    qt_test::write_file(pose, "steps -5\nfighter 0 1.5 2 90\n");
    const fs::path script = sandbox.data() / "pad.txt";
    // The bad count stands on the third line, after a comment. The message must say 3, so comment
    // lines count in the numbering.
    qt_test::write_file(script, "20 0 1 0 0 0\n# a comment\n-30 0 0 0 0 0\n");
    const fs::path huge = sandbox.data() / "huge.txt";
    // Two thousand million still fits a 32-bit signed integer, whose largest value is 2147483647.
    // The refusal therefore has to come from the range check and not from a number that can't be
    // read.
    qt_test::write_file(huge, "20 0 1 0 0 0\n2000000000 0 0 0 0 0\n");
    const fs::path picture = sandbox.data() / "shot.png";
    struct Case {
        std::vector<std::string> arguments;
        std::string error_line;
    };
    const std::string pose_line = "pose: " + pose.string() + ":1: steps -5 is outside 0 to 1000000";
    const std::string script_line = "script: " + script.string() + ":3: steps -30 is outside 0 to 1000000";
    const std::string huge_line = "script: " + huge.string() + ":2: steps 2000000000 is outside 0 to 1000000";
    const Case cases[] = {
        {{"--pose", pose.string(), "--capture", picture.string()}, pose_line},
        {{"--pose", pose.string()}, pose_line},
        {{"--script", script.string(), "--capture", picture.string()}, script_line},
        {{"--script", script.string()}, script_line},
        {{"--script", huge.string()}, huge_line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error_line);
        const ProgramRun run = sandbox.run(packs.arguments(c.arguments), {}, false);
        EXPECT_EQ(run.exit_code, 2) << run.err;
        EXPECT_TRUE(has_line_starting(run.err, c.error_line)) << run.err;
        // The picture's path is shared by the cases, and no case may create it, so a file left by
        // one would also show up in the ones after it.
        EXPECT_FALSE(fs::exists(picture));
    }
}

// A scripted run must see that its last frame was not drawn.
TEST(Viewer, FailedFrameDrawEndsWithOne)
{
    ViewerPacks packs;
    ASSERT_TRUE(packs.packs.write(packs.error)) << packs.error;
    Sandbox sandbox;
    // An ordinary file stands where the picture's folder should be, so the picture can't be
    // written, and the folder can't be created either. Unlike missing permissions, this also works
    // for a user who may write everywhere.
    const fs::path blocker = sandbox.data() / "not_a_folder";
    qt_test::write_file(blocker, "x");
    const ProgramRun run = sandbox.run(
        packs.arguments({"--capture", (blocker / "out.png").string(), "--frames", "2", "--hash", "1"}), {},
        false);
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_TRUE(has_line_starting(run.err, "draw: ")) << run.err;
    // The frame before the captured one was drawn, and both steps ran.
    EXPECT_EQ(lines_starting(run.out, "hash ").size(), 2u) << run.out;
}

// Checks who takes which slot. Fighter 0 is the player, or an AI with --demo; opponents follow in
// the order given, and the dummy takes the next slot after them.
TEST(Viewer, LineUps)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::string> slot_starts; // each "slot " line begins so, in order
        std::string dummy_start;              // empty: no dummy line
    };
    // In the last case, the player and five opponents fill slots 0 to 5. The dummy is then left
    // out without an error: the run still ends with 0 and prints no dummy line.
    const Case cases[] = {
        {"player alone", {}, {"slot 0: build 0 player level 0 profile 4 team -1 at "}, ""},
        {"demo pilot",
         {"--demo", "--ai-level", "7"},
         {"slot 0: build 0 AI level 7 profile 4 team -1 at "},
         ""},
        {"dummy after two opponents",
         {"--opponents", "0,o0", "--dummy", "0"},
         {"slot 0: build 0 player ", "slot 1: build 0 AI ", "slot 2: build 0 AI level 3 profile 2 team 5 "},
         "dummy: slot 3 build 0 at "},
        {"no room for the dummy",
         {"--opponents", "0,0,0,0,0", "--dummy", "0"},
         {"slot 0: ", "slot 1: ", "slot 2: ", "slot 3: ", "slot 4: ", "slot 5: "},
         ""},
    };
    ViewerPacks packs;
    ASSERT_TRUE(packs.packs.write(packs.error)) << packs.error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox sandbox;
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--frames", "1"});
        const ProgramRun run = sandbox.run(packs.arguments(arguments), {}, false);
        ASSERT_EQ(run.exit_code, 0) << run.err;
        const std::vector<std::string> slots = lines_starting(run.out, "slot ");
        // The counts must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(slots.size(), c.slot_starts.size()) << run.out;
        for (std::size_t i = 0; i < slots.size(); ++i)
            EXPECT_EQ(slots[i].rfind(c.slot_starts[i], 0), 0u) << slots[i];
        const std::vector<std::string> dummies = lines_starting(run.out, "dummy: ");
        if (c.dummy_start.empty()) {
            EXPECT_TRUE(dummies.empty()) << run.out;
        } else {
            ASSERT_EQ(dummies.size(), 1u) << run.out;
            EXPECT_EQ(dummies[0].rfind(c.dummy_start, 0), 0u) << dummies[0];
        }
    }
}

// The dummy stands --dummy-distance ahead of fighter 0, at its height.
TEST(Viewer, DummyStandsAheadOfFighterZero)
{
    ViewerPacks packs;
    ASSERT_TRUE(packs.packs.write(packs.error)) << packs.error;
    struct Case {
        std::vector<std::string> arguments;
        double distance;
    };
    // The last two cases share a distance: --dummy-away must not change how far off the dummy
    // stands.
    const Case cases[] = {
        {{"--dummy", "0", "--dummy-distance", "0"}, 0.0},
        {{"--dummy", "0", "--dummy-distance", "7.5"}, 7.5},
        {{"--dummy", "0", "--dummy-distance", "7.5", "--dummy-away"}, 7.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Sandbox sandbox;
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--frames", "1"});
        const ProgramRun run = sandbox.run(packs.arguments(arguments), {}, false);
        ASSERT_EQ(run.exit_code, 0) << run.err;
        const std::vector<std::string> slots = lines_starting(run.out, "slot 0: ");
        const std::vector<std::string> dummies = lines_starting(run.out, "dummy: slot 1 build 0 at ");
        ASSERT_EQ(slots.size(), 1u) << run.out;
        ASSERT_EQ(dummies.size(), 1u) << run.out;
        double lead[3] = {};
        double dummy[3] = {};
        int durability = -1;
        // The position starts four characters after the " at " is found, which skips the spaces
        // and the word itself. All three numbers must be read before they are compared.
        ASSERT_EQ(std::sscanf(slots[0].c_str() + slots[0].find(" at ") + 4, "%lf %lf %lf", &lead[0], &lead[1],
                              &lead[2]),
                  3)
            << slots[0];
        ASSERT_EQ(std::sscanf(dummies[0].c_str(), "dummy: slot 1 build 0 at %lf %lf %lf durability %d",
                              &dummy[0], &dummy[1], &dummy[2], &durability),
                  4)
            << dummies[0];
        EXPECT_EQ(dummy[1], lead[1]);
        // The distance is measured on the ground, from x and z. If the positions are printed to
        // two decimals, as the pose lines are, each difference can be off by 0.01 and the distance
        // by about 0.0141, which the tolerance of 0.015 just covers.
        EXPECT_NEAR(std::hypot(dummy[0] - lead[0], dummy[2] - lead[2]), c.distance, 0.015) << dummies[0];
        EXPECT_GT(durability, 0);
    }
}

// GRAVELSTORM_HURT books its entries at their steps, credited to slot 0, or to slot 1
// when slot 0 is hurt; entries that do not parse or name no slot do nothing.
TEST(Viewer, HurtListInjectsDamage)
{
    ViewerPacks packs;
    ASSERT_TRUE(packs.packs.write(packs.error)) << packs.error;
    Sandbox sandbox;
    // An entry reads step:slot:damage. Here "x:1:5" has no step number, "4:7:500" names a slot
    // that isn't in this fight of two, and the comma at the end leaves an empty entry. That leaves
    // two to be booked, at steps 3 and 6.
    const ProgramRun run = sandbox.run(packs.arguments({"--opponents", "0", "--frames", "8", "--trace", "4"}),
                                       {{"GRAVELSTORM_HURT", "3:1:500,x:1:5,4:7:500,6:0:40,"}}, false);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(lines_starting(run.out, "hurt "),
              (std::vector<std::string>{"hurt step 3 slot 1 damage 500 controller -1 phase 0",
                                        "hurt step 6 slot 0 damage 40 controller 0 phase 0"}))
        << run.out;
    // The damage entered the simulation: the summaries show it taken off.
    const std::vector<std::string> fourth = lines_starting(run.out, "step 4 combat: ");
    ASSERT_EQ(fourth.size(), 1u) << run.out;
    // Slot 0 is still at full durability at step 4, as its hit comes at step 6. Slot 1 has lost
    // its 500 from step 3: 5000 - 500 = 4500.
    EXPECT_NE(fourth[0].find(" | slot 0 dur 5000/5000 alive "), std::string::npos) << fourth[0];
    EXPECT_NE(fourth[0].find(" | slot 1 dur 4500/5000 alive "), std::string::npos) << fourth[0];
    const std::vector<std::string> eighth = lines_starting(run.out, "step 8 combat: ");
    ASSERT_EQ(eighth.size(), 1u) << run.out;
    // The hit of 40 at step 6 falls between the two summaries: 5000 - 40 = 4960.
    EXPECT_NE(eighth[0].find(" | slot 0 dur 4960/5000 alive "), std::string::npos) << eighth[0];
}

// Nine steps with a trace every 4 give lines at steps 4 and 8, one for each of the two opponents,
// ordered by step and then slot. Slot 0 is the player and has no AI line.
TEST(Viewer, AiTraceEveryNSteps)
{
    ViewerPacks packs;
    ASSERT_TRUE(packs.packs.write(packs.error)) << packs.error;
    Sandbox sandbox;
    const ProgramRun run = sandbox.run(
        packs.arguments({"--opponents", "0,0", "--trace-ai", "4", "--frames", "9", "--seed", "2"}), {},
        false);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> lines = lines_starting(run.out, "ai ");
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(lines[0].rfind("ai 4 slot 1 state ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("ai 4 slot 2 state ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("ai 8 slot 1 state ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("ai 8 slot 2 state ", 0), 0u) << lines[3];
    EXPECT_NE(lines[0].find(" rng "), std::string::npos);
}

TEST(Viewer, DanceNeedsTheFreeCameraAndAGoodFile)
{
    ViewerPacks packs;
    ASSERT_TRUE(packs.packs.write(packs.error)) << packs.error;
    Sandbox sandbox;
    const fs::path good = sandbox.data() / "sway.txt";
    // A file needs one row more than its ticks, with one value for each channel: 2 ticks and 2
    // channels take 3 rows of 2.
    qt_test::write_file(good, "ticks 2\nchannels root.ry legs.0.tx\n0 0\n0.1 0.2\n0.2 0.4\n");
    const fs::path bad = sandbox.data() / "short.txt";
    // With 2 ticks and one channel, (2 + 1) * 1 = 3 values are wanted, but the only row holds 2.
    // The message must name both numbers.
    qt_test::write_file(bad, "ticks 2\nchannels root.ry\n0 0.1\n");

    const ProgramRun played = sandbox.run(
        packs.arguments({"--camera", "0,5,-10,0,0", "--dance", good.string(), "--frames", "2"}), {}, false);
    ASSERT_EQ(played.exit_code, 0) << played.err;
    EXPECT_EQ(lines_starting(played.out, "dance: "), std::vector<std::string>{"dance: 2 ticks, 2 channels"});

    const ProgramRun refused = sandbox.run(
        packs.arguments({"--camera", "0,5,-10,0,0", "--dance", bad.string(), "--frames", "2"}), {}, false);
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_TRUE(has_line_starting(refused.err,
                                  "dance: " + bad.string() + ": want ticks, channels and 3 values, read 2"))
        << refused.err;

    // A track number past the fighter's skeleton would grow its clip without bound.
    const fs::path huge = sandbox.data() / "huge.txt";
    // The count of values is right, (1 + 1) * 2 = 4, so the track number is the one thing left to
    // refuse.
    qt_test::write_file(huge, "ticks 1\nchannels root.ry legs.2000000000.rx\n0 0\n0 0\n");
    const ProgramRun huge_refused = sandbox.run(
        packs.arguments({"--camera", "0,5,-10,0,0", "--dance", huge.string(), "--frames", "2"}), {}, false);
    EXPECT_EQ(huge_refused.exit_code, 2);
    EXPECT_TRUE(has_line_starting(huge_refused.err,
                                  "dance: bad channel legs.2000000000.rx: track 2000000000 is "
                                  "past the fighter's 1 skeleton nodes"))
        << huge_refused.err;
}

// The arguments ask for five frames with a hash at each step. That no hash line appears shows that
// the comparison took the place of the loop, since the loop would have printed them.
TEST(Viewer, PoseComparisonRunsInsteadOfTheLoop)
{
    ViewerPacks packs;
    ASSERT_TRUE(packs.packs.write(packs.error)) << packs.error;
    Sandbox sandbox;
    const ProgramRun run = sandbox.run(
        packs.arguments({"--pose-compare", "--build", "0", "--frames", "5", "--hash", "1"}), {}, false);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(has_line_starting(run.out, "fighter: leg class ")) << run.out;
    EXPECT_TRUE(has_line_starting(run.out, "pose-compare")) << run.out;
    EXPECT_TRUE(lines_starting(run.out, "hash ").empty()) << run.out;
}

// Every entry of a cooked pack through the game's own decoders; kind-1 textures are left to
// the Python reader.
void decode_every_entry(const std::string& path)
{
    PackFile pack;
    std::string error;
    ASSERT_TRUE(pack_file_open(path, pack, error)) << error;
    for (std::uint32_t i = 0; i < pack.entry_count(); ++i) {
        const PackEntryRecord& entry = pack.entries[i];
        const std::string name = pack_file_name_at(pack, entry.name_offset);
        // Names pack, kind and entry in a failure, which the decoders' own error text may not do.
        SCOPED_TRACE(path + ": " + std::to_string(entry.kind) + " " + name);
        bool decoded = true;
        switch (entry.kind) {
        case pack_kind_texture:
            break;
        case pack_kind_model_set: {
            CookedModelSet set;
            decoded = decode_model_set(pack, &entry, entry.id, set, error);
            break;
        }
        case pack_kind_motion_set: {
            MotionSet set;
            decoded = decode_motion_set(pack, &entry, entry.id, set, error);
            break;
        }
        case pack_kind_collision_grid: {
            CollisionGrid grid;
            decoded = decode_collision_grid(pack, &entry, entry.id, grid, error);
            break;
        }
        // Loaded by its name, while the other decoders are handed the entry itself. This also
        // tests that the entry can be found by the name stored in the pack.
        case pack_kind_sexp: {
            bsexp::SexpDocument document;
            decoded = pack_load_sexp_entry(pack, name, document, error);
            break;
        }
        case pack_kind_manifest: {
            AssetManifest manifest;
            decoded = decode_manifest(pack, &entry, manifest, error);
            break;
        }
        case pack_kind_stage_table: {
            StageTable table;
            decoded = decode_stage_table(pack, &entry, table, error);
            break;
        }
        case pack_kind_fighter_table: {
            FighterTable table;
            decoded = decode_fighter_table(pack, &entry, table, error);
            break;
        }
        // The reading function reports no result here, so success is taken from the reader's ok
        // flag after the read. The plan must also name at least one pack, because an empty one
        // would otherwise pass.
        case pack_kind_cook_plan: {
            CookPlan plan;
            PackEntryReader reader = pack_entry_reader(pack, entry);
            read_cook_plan(reader, plan);
            decoded = reader.ok && !plan.packs.empty();
            break;
        }
        // A kind without a case above fails the test, so a new kind of entry needs its decoder
        // added here.
        default:
            ADD_FAILURE() << "an entry of kind " << entry.kind;
        }
        EXPECT_TRUE(decoded) << error;
    }
}

// The program on an uncooked copy of the sample data folder: every pack is cooked at the first start
// and a fight stands on them; the second start cooks nothing; a stage picture of another
// size has only its stage pack cooked again.
TEST(Program, CooksAFreshDataFolderAtStart)
{
    Sandbox sandbox;
    std::string error;
    ASSERT_TRUE(qt_test::copy_shared_sample_data(sandbox.data(), error)) << error;
    // The plan is also built in the test itself, from the same folders, so the expected number of
    // packs follows the sample data and isn't a fixed figure.
    CookOptions options;
    options.data_folder = sandbox.data().string();
    options.packs_folder = sandbox.cooked().string();
    CoreTables plan;
    ASSERT_TRUE(build_cook_plan(options, plan, error)) << error;
    const std::string packs = std::to_string(plan.packs.size());
    // The cores this process may run on, which the program it starts inherits.
    const std::string threads = std::to_string(std::clamp(cook_available_cores(), 1u, 16u));

    // Kept in the home folder, so that the copied data folder holds nothing but the sample data.
    const fs::path script = sandbox.home() / "pad.txt";
    qt_test::write_file(script, "20 0 1 0 0 0 # walk on\n10 0.5 0 0 0 100\n");
    const std::vector<std::string> arguments = {"--viewer", "--script", script.string(), "--hash", "1",
                                                "--build",  "0",        "--opponents",   "1"};
    // The folders switch stays on: unlike the other viewer tests, this one uses the sandbox's own
    // data and cooked folders.
    const ProgramRun first = sandbox.run(arguments);
    ASSERT_EQ(first.exit_code, 0) << first.err;
    const std::vector<std::string> cook_lines = lines_starting(first.out, "cook: ");
    // One line announces the work and one sums it up. On a fresh folder both must name the full
    // number of packs.
    ASSERT_EQ(cook_lines.size(), 2u) << first.out;
    EXPECT_EQ(cook_lines[0], "cook: " + packs + " of " + packs + " packs to " + sandbox.cooked().string() +
                                 " on " + threads + " threads");
    EXPECT_EQ(cook_lines[1].rfind("cook: " + packs + " packs, ", 0), 0u) << cook_lines[1];
    const std::vector<std::string> data_hash = lines_starting(first.out, "data hash: ");
    ASSERT_EQ(data_hash.size(), 1u) << first.out;
    const std::vector<std::string> hashes = lines_starting(first.out, "hash ");
    EXPECT_EQ(hashes.size(), 31u) << first.out;
    EXPECT_EQ(lines_starting(first.out, "slot ").size(), 2u) << first.out;
    EXPECT_FALSE(has_line_starting(first.err, "cook: ")) << first.err;

    // The data hash line without its time.
    const auto hash_of = [](const std::string& line) { return line.substr(0, line.rfind(" in ")); };
    const ProgramRun second = sandbox.run(arguments);
    ASSERT_EQ(second.exit_code, 0) << second.err;
    // Nothing has changed since the first start, so no cook line may appear on either output. The
    // same data hash and step hashes then show that the packs left on disk give the same fight as
    // when they were just cooked.
    EXPECT_FALSE(has_line_starting(second.out, "cook: ")) << second.out;
    EXPECT_FALSE(has_line_starting(second.err, "cook: ")) << second.err;
    ASSERT_EQ(lines_starting(second.out, "data hash: ").size(), 1u);
    EXPECT_EQ(hash_of(lines_starting(second.out, "data hash: ")[0]), hash_of(data_hash[0]));
    EXPECT_EQ(lines_starting(second.out, "hash "), hashes);

    // Every entry decodes; every texture's payload fits its format, size and levels and its
    // level 0, decoded by Pillow, lies near its picture.
    std::string packs_read;
    std::size_t pack_count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(sandbox.cooked())) {
        // The check beside each pack (pack_check.h) is no pack.
        if (entry.path().extension() != ".pack") {
            EXPECT_EQ(entry.path().extension(), ".check") << entry.path();
            continue;
        }
        decode_every_entry(entry.path().string());
        // The paths are quoted for the shell command below, which hands all the packs to the
        // Python reader at once.
        packs_read += " '" + entry.path().string() + "'";
        ++pack_count;
    }
    EXPECT_EQ(std::to_string(pack_count), packs);
    const fs::path report = sandbox.home() / "textures.txt";
    const std::string command = std::string(QT_APP_PYTHON) + " " + QT_PACK_READ + " textures" + packs_read +
                                " '" + sandbox.data().string() + "' > '" + report.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::istringstream in(qt_test::read_file(report));
    std::string word, name;
    double psnr = 0;
    std::size_t textures = 0;
    // Each line of the report holds a word, a texture's name and its PSNR in decibels, where
    // higher means closer to the picture. Reading stops at the first line that doesn't fit, so the
    // check after the loop makes sure at least one texture was compared.
    while (in >> word >> name >> psnr) {
        ++textures;
        // Noise is what block compression keeps worst.
        EXPECT_GT(psnr, name.find("noise") != std::string::npos ? 12.0 : 25.0) << name;
    }
    EXPECT_GT(textures, 0u);

    // A stage picture with another size: its stage pack alone is cooked again, as the viewer
    // asks for it.
    const fs::path picture = sandbox.data() / "textures/0100_yard/01.png";
    // Replaces the picture with a plain one of 16 by 8 pixels, made by Pillow in a separate Python
    // process.
    const std::string make = std::string(QT_APP_PYTHON) +
                             " -c \"from PIL import Image; Image.new('RGBA', (16, 8), " +
                             "(10, 200, 30, 128)).save('" + picture.string() + "')\"";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    const ProgramRun third = sandbox.run(arguments);
    ASSERT_EQ(third.exit_code, 0) << third.err;
    const std::vector<std::string> again = lines_starting(third.out, "cook: ");
    ASSERT_EQ(again.size(), 2u) << third.out;
    EXPECT_EQ(again[0], "cook: 1 of " + packs + " packs to " + sandbox.cooked().string() + " on " + threads +
                            " threads");
    EXPECT_EQ(again[1].rfind("cook: 1 packs, ", 0), 0u) << again[1];
    PackFile stage;
    // Opens the newly cooked stage pack to see that it really holds the new picture: its texture's
    // words 1 and 2 must be the width of 16 and the height of 8.
    ASSERT_TRUE(pack_file_open(pack_file_path(sandbox.cooked().string(), "stage_0"), stage, error)) << error;
    const PackEntryRecord* texture =
        pack_file_find_by_name(stage, pack_kind_texture, "textures/0100_yard/01.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->kind_words[1], 16u);
    EXPECT_EQ(texture->kind_words[2], 8u);
}

} // namespace
