// The first-run setup window of the real program, driven by its developer switches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/message_box_closer.h"
#include "e2e_run.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Launches the program as a child process in a temporary home without game data, then judges it by
// its exit code, its output lines and the files it leaves behind. SetupRun builds the folders,
// arguments and environment, and the tests add the developer switches that pick frames to capture,
// a frame to quit at or a folder to drop. A window is needed, so the tests skip themselves when
// DISPLAY names no display. Lines are matched by how they start, so text after the given start is
// free to vary.
bool setup_has_line(const std::string& text, const std::string& start)
{
    return !e2e::e2e_lines_starting(text, start).empty();
}

// A home with empty data and packs folders: no game data, so the program opens the setup.
struct SetupRun {
    qt_test::TempDir root;

    fs::path data() const { return root / "data"; }
    // Both folders must exist before the launch, since their paths go on the command line. Extra
    // arguments follow the common ones, and an empty program path selects the usual binary. The
    // environment is taken by value, so the entry appended here stays out of the caller's list.
    e2e::E2eRun run(e2e::E2eEnvironment environment, std::vector<std::string> extra_arguments = {},
                    const fs::path& program = {}) const
    {
        fs::create_directories(data());
        fs::create_directories(root / "cooked");
        std::vector<std::string> arguments = {"--data", data().string(), "--cooked",
                                              (root / "cooked").string()};
        arguments.insert(arguments.end(), extra_arguments.begin(), extra_arguments.end());
        environment.emplace_back("LD_PRELOAD", e2e::kE2eSetupPreload);
        if (program.empty())
            return e2e::e2e_run_program(root.path(), arguments, environment);
        return e2e::e2e_run_program_at(program, root.path(), arguments, environment);
    }
};

bool setup_display_here()
{
    const char* display = std::getenv("DISPLAY");
    // A variable that is set but empty counts as no display, just like an unset one.
    return display != nullptr && *display != '\0';
}

} // namespace

TEST(E2eSetup, QuitSwitchDrawsOneFrame)
{
    // GTEST_SKIP returns from the function it stands in, so it has to be in the test body and not
    // in the helper.
    if (!setup_display_here())
        GTEST_SKIP() << "no X display";
    SetupRun setup;
    // Frame 1 is asked for but lies past the quit at frame 0, so one picture is expected. Captures
    // take the folder of the --capture path but their own name, setup_0.png and not out.png.
    const e2e::E2eRun run =
        setup.run({{"GRAVELSTORM_DEV_SETUP_QUIT", "0"}, {"GRAVELSTORM_DEV_SETUP_SHOTS", "0,1"}},
                  {"--capture", (setup.root / "out.png").string()});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(setup_has_line(run.err, "setup: no game data in " + setup.data().string() +
                                            " yet; the first-run screen asks for the disc"))
        << run.err;
    EXPECT_TRUE(setup_has_line(run.err, "setup: quit")) << run.err;
    // An exact match, so a second "wrote" line or other output would fail here too.
    EXPECT_EQ(run.out, "setup: wrote " + (setup.root / "setup_0.png").string() + "\n");
    EXPECT_TRUE(fs::exists(setup.root / "setup_0.png"));
    EXPECT_FALSE(fs::exists(setup.root / "setup_1.png"));
}

TEST(E2eSetup, ShotLists)
{
    if (!setup_display_here())
        GTEST_SKIP() << "no X display";
    struct Case {
        const char* shots;
        const char* quit;
        std::vector<int> written;
    };
    // Both runs quit after their last shot: 21 follows 20, and 7 follows 5. The trailing comma in
    // "5," must not add a shot.
    const Case cases[] = {{"3,10,20", "21", {3, 10, 20}}, {"5,", "7", {5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shots);
        SetupRun setup;
        // A folder of its own keeps data and cooked, which run creates in the root, out of the
        // file count below.
        const fs::path shots = setup.root / "shots";
        fs::create_directories(shots);
        const e2e::E2eRun run =
            setup.run({{"GRAVELSTORM_DEV_SETUP_QUIT", c.quit}, {"GRAVELSTORM_DEV_SETUP_SHOTS", c.shots}},
                      {"--capture", (shots / "frame.png").string()});
        EXPECT_EQ(run.exit_code, 0) << run.err;
        std::string expected;
        for (int frame : c.written)
            expected +=
                "setup: wrote " + (shots / ("setup_" + std::to_string(frame) + ".png")).string() + "\n";
        EXPECT_EQ(run.out, expected);
        int files = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(shots)) {
            (void)entry;
            ++files;
        }
        // The count catches a picture the output doesn't mention, such as a stray frame.png.
        EXPECT_EQ(files, int(c.written.size()));
    }
}

// A copy of the program without its assets folder: the fonts are missing, a message box says
// so (closed here as a user would) and the program ends with 1.
TEST(E2eSetup, MissingFontsAreAFailure)
{
    if (!setup_display_here())
        GTEST_SKIP() << "no X display";
    SetupRun setup;
    const fs::path program = setup.root / "bin" / "quarrytide";
    fs::create_directories(program.parent_path());
    std::error_code error;
    // Linking avoids copying the binary but fails when the temporary folder is on another file
    // system. The error_code form reports that without throwing, and the copy takes over.
    fs::create_hard_link(QUARRYTIDE_BINARY, program, error);
    if (error)
        fs::copy_file(QUARRYTIDE_BINARY, program);
    // Has to exist before the run starts: run returns once the program has ended, and the program
    // waits on its message box.
    MessageBoxCloser closer("Quarrytide");
    const e2e::E2eRun run = setup.run({{"GRAVELSTORM_DEV_SETUP_QUIT", "0"}}, {}, program);
    EXPECT_EQ(run.exit_code, 1) << run.err;
    const std::string folder = (setup.root / "bin" / "assets" / "fonts").string();
    EXPECT_TRUE(
        setup_has_line(run.err, "setup: can't open the font " + folder + "/SetupSans-ExtraBoldItalic.ttf: "))
        << run.err;
    // The quit switch is set to frame 0 as well, so the absence of this line shows that the font
    // failure ended the program and not the switch.
    EXPECT_FALSE(setup_has_line(run.err, "setup: quit")) << run.err;
    EXPECT_GE(closer.closed(), 1);
}

TEST(E2eSetup, DropSwitchStartsTheJobAtFrameTen)
{
    if (!setup_display_here())
        GTEST_SKIP() << "no X display";
    SetupRun setup;
    // A folder that is no game copy: the job starts on it and refuses it.
    const fs::path folder = setup.root / "game copy";
    qt_test::write_file(folder / "default.xbe", "not an executable");
    // Quitting at frame 40 instead of 0 gives the job time to start and report its refusal. The
    // refusal is not a program failure, so the exit code is still 0.
    const e2e::E2eRun run =
        setup.run({{"GRAVELSTORM_DEV_SETUP_QUIT", "40"}, {"GRAVELSTORM_DEV_SETUP_DROP", folder.string()}});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(setup_has_line(run.err, "setup: reading " + folder.string())) << run.err;
    EXPECT_TRUE(setup_has_line(run.err, "setup: This isn't Gravel Storm: ")) << run.err;
    EXPECT_TRUE(setup_has_line(run.err, "setup: quit")) << run.err;
    // A refused folder must leave no manifest in the data folder.
    EXPECT_FALSE(fs::exists(setup.data() / "manifest.sexp"));
}
