#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The real program run from an end-to-end test, in a private home under root.
namespace e2e {

struct E2eRun {
    int exit_code = -1;
    int signal = 0; // the signal that ended the program, 0 for none
    std::string out;
    std::string err;
    double cpu_seconds = 0.0; // the program's user and system time, its threads' included
};

using E2eEnvironment = std::vector<std::pair<std::string, std::string>>;

// The preload for runs that open the first-run setup: Mesa's GL driver, which the setup's 2D
// renderer loads and unloads, stays loaded for the leak check as the X libraries do.
inline constexpr const char* kE2eSetupPreload =
    "libX11.so.6:libvulkan_lvp.so:/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";

// The window size for runs that read only the program's text: the software rasteriser's work,
// most of a run's time, grows with the pixels, and the game draws in its own units.
inline constexpr const char* kE2eTextRunSize = "320x240";

// Copies a sample data folder made and cooked once per test program to root/data and its
// packs to root/cooked, each file with its time, so that the program finds every pack current
// and cooks only what the test changes afterwards. False with the reason.
bool e2e_cooked_sample(const std::filesystem::path& root, std::string& error);

// Runs the program with arguments (without the program's own name), the test's environment
// plus the sanitizers' settings, a home under root and extra (which wins); its standard output
// and error are kept in files under root.
E2eRun e2e_run_program(const std::filesystem::path& root, std::vector<std::string> arguments,
                       const E2eEnvironment& extra);
// The same with another copy of the program (a link to it elsewhere, without its assets).
E2eRun e2e_run_program_at(const std::filesystem::path& program, const std::filesystem::path& root,
                          std::vector<std::string> arguments, const E2eEnvironment& extra);
// The same, killed with SIGKILL as soon as ready holds, asked every few milliseconds.
E2eRun e2e_run_program_killed_when(const std::filesystem::path& root, std::vector<std::string> arguments,
                                   const E2eEnvironment& extra, const std::function<bool()>& ready);
// The crash switch's run: the optimised clang build's program when the test command built
// one (an optimiser may change how a write through null ends), else the test build's.
E2eRun e2e_run_crashing_program(const std::filesystem::path& root, std::vector<std::string> arguments,
                                const E2eEnvironment& extra);
// The crash reports ("crash-*.txt") anywhere under a reports folder.
std::vector<std::filesystem::path> e2e_crash_files(const std::filesystem::path& reports);
// The lines of text that begin with start.
std::vector<std::string> e2e_lines_starting(const std::string& text, const std::string& start);
// Runs a shell command; its exit code, with its output in out.
int e2e_shell(const std::string& command, std::string& out);
// Shell lines that set pid to the program running on root's data folder (other tests'
// programs may share the machine), waiting up to a minute for it to start; they print
// "no program" and exit 3 when none comes.
std::string e2e_program_pid_lines(const std::filesystem::path& root);

} // namespace e2e
