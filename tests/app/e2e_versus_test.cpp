// A two-seat versus fight on a freshly made sample data folder, played by a pad script and
// captured at fixed frames, as a player would see it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "battle/scene/view_layout.h"
#include "make_sample_data/sample_data.h"
#include "support/test_support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct VersusRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

std::vector<std::string> versus_lines_starting(const std::string& text, const std::string& start)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(start, 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

bool versus_mentions(const std::string& text, const std::string& word)
{
    return text.find(word) != std::string::npos;
}

// Runs the program in a private home on the given data folder, the validation layer on.
VersusRun versus_program_run(const fs::path& root, std::vector<std::string> arguments,
                             const std::vector<std::pair<std::string, std::string>>& extra)
{
    arguments.insert(arguments.begin(), QUARRYTIDE_BINARY);
    std::vector<std::pair<std::string, std::string>> environment = {
        {"HOME", (root / "home").string()},
        {"XDG_DATA_HOME", (root / "home" / "xdg").string()},
        {"LSAN_OPTIONS",
         std::string("suppressions=") + QUARRYTIDE_LSAN_SUPPRESSIONS + ":print_suppressions=0"},
        // Kept loaded, so that leak reports inside them match by library name (as the other
        // program runs of these tests do).
        {"LD_PRELOAD", "libX11.so.6:libvulkan_lvp.so"},
        {"ASAN_OPTIONS", std::string(std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "") +
                             ":verify_asan_link_order=0"},
        {"GRAVELSTORM_VK_VALIDATION", "1"},
    };
    environment.insert(environment.end(), extra.begin(), extra.end());
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const auto& [key, value] : environment)
            replaced = replaced || key == name;
        if (!replaced)
            entries.push_back(text);
    }
    for (const auto& [key, value] : environment)
        entries.push_back(key + "=" + value);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const fs::path out_path = root / "stdout.txt";
    const fs::path err_path = root / "stderr.txt";
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    VersusRun result;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "the program did not end";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = qt_test::read_file(out_path);
    result.err = qt_test::read_file(err_path);
    return result;
}

// A view's fill in pixels of a width x height capture, widened to whole pixels.
std::string versus_view_pixels(const ViewLayout::Rect& r, int width, int height)
{
    const double sx = width / 640.0;
    const double sy = height / 480.0;
    const int x0 = int(std::floor(r.x * sx));
    const int y0 = int(std::floor(r.y * sy));
    const int x1 = int(std::ceil((r.x + r.w) * sx));
    const int y1 = int(std::ceil((r.y + r.h) * sy));
    return std::to_string(x0) + "," + std::to_string(y0) + "," + std::to_string(x1) + "," +
           std::to_string(y1);
}

constexpr int kVersusWidth = 320;
constexpr int kVersusHeight = 240;
// The battle state fades the fight in over 30 updates from its second one: the shot comes
// just after, while seat 0 turns, and the last frame while it fires.
constexpr int kVersusFrames = 44;
constexpr int kVersusShot = 34;

TEST(VersusFight, TwoSeatsCapturedAtFixedFrames)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display";
    qt_test::TempDir root;
    SampleDataOptions sample;
    sample.folder = (root / "data").string();
    std::string summary, error;
    ASSERT_TRUE(make_sample_data(sample, summary, error)) << error;
    // Seat 0 (the keyboard's seat) walks on, turns while walking, then stands and fires.
    const fs::path script = root / "pad.txt";
    qt_test::write_file(script, "24 0 1 0 0 0 # walk\n14 0 1 0.5 0 0 # turn\n10 0 0 0 0 8000 # fire\n");
    const fs::path capture = root / "versus.png";
    const VersusRun run =
        versus_program_run(root.path(),
                           {"--data", sample.folder, "--cooked", (root / "cooked").string(), "--vs", "2",
                            "--size", std::to_string(kVersusWidth) + "x" + std::to_string(kVersusHeight),
                            "--frames", std::to_string(kVersusFrames), "--capture", capture.string(),
                            "--hash", "20", "--battle-script", script.string()},
                           {{"GRAVELSTORM_DEV_SHOTS", std::to_string(kVersusShot)}});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_FALSE(versus_mentions(run.out + run.err, "Validation")) << run.out << run.err;
    EXPECT_FALSE(versus_mentions(run.err, "ui: no texture  in its pack")) << run.err;

    // The battle state asked for the fight and the shell started it on the versus road:
    // both seats in, the stock machines, and steps simulated.
    EXPECT_TRUE(versus_mentions(run.err, "front end: state 0x6")) << run.err;
    EXPECT_EQ(versus_lines_starting(run.out, "vs: slot "),
              (std::vector<std::string>{"vs: slot 0 seat 0 build 1082", "vs: slot 1 seat 1 build 1081"}))
        << run.out;
    const std::vector<std::string> hashes = versus_lines_starting(run.out, "hash ");
    ASSERT_GE(hashes.size(), 2u) << run.out;
    EXPECT_EQ(hashes[0].rfind("hash 20 ", 0), 0u) << hashes[0];
    EXPECT_NE(hashes[0].substr(8), hashes[1].substr(hashes[1].find(' ', 5) + 1)) << "the World moves on";

    // Each capture: the window's size, opaque, not flat, and the two seats' views where the
    // layout puts them with black between them (checked by Pillow and numpy).
    const ViewLayout layout = view_layout_build(0x3u, false);
    ASSERT_EQ(layout.views, 2);
    const std::string views = versus_view_pixels(layout.view[0].fill, kVersusWidth, kVersusHeight) + " " +
                              versus_view_pixels(layout.view[1].fill, kVersusWidth, kVersusHeight);
    const fs::path shot = root / ("versus_" + std::to_string(kVersusShot) + ".png");
    for (const fs::path& picture : {shot, capture}) {
        ASSERT_TRUE(fs::exists(picture)) << picture;
        const fs::path report = root / "check.txt";
        const std::string command = std::string(QT_APP_PYTHON) + " " + QT_VERSUS_CHECK + " '" +
                                    picture.string() + "' " + std::to_string(kVersusWidth) + " " +
                                    std::to_string(kVersusHeight) + " " + views + " > '" + report.string() +
                                    "'";
        const int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << picture << ": " << qt_test::read_file(report);
    }
}

} // namespace
