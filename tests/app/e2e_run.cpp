/*
 * Starts the program as a child process with a prepared environment, waits for it under a time
 * limit, and returns its exit, output and CPU time. The public run functions differ only in which
 * binary they choose and whether they pass a kill condition; e2e_run_until does the work for them.
 * A test usually fills root with e2e_cooked_sample first, then runs the program on that same root.
 * The remaining helpers inspect what a run leaves behind or drive it from a shell. Output files
 * sit directly in root, so a second run there overwrites the first one's.
 */
#include "e2e_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <thread>

#include "cook/driver/cook_packs.h"
#include "support/shared_sample_data.h"
#include "support/test_support.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

namespace {

// The shared sample folder's packs, cooked as the program's first start cooks them.
struct CookedSample {
    // Must stay declared before cooked, whose initialiser reads it: members are initialised in
    // declaration order.
    qt_test::TempDir dir;
    fs::path data;
    fs::path cooked = dir / "cooked";
    bool made = false;
    std::string error;

    CookedSample()
    {
        if (!qt_test::shared_sample_data(data, error))
            return;
        CookOptions options;
        options.data_folder = data.string();
        options.packs_folder = cooked.string();
        options.quiet = true;
        CookReport report;
        made = cook_packs(options, report, error);
        if (!made)
            error = "the sample folder's cook: " + error;
    }
};

} // namespace

bool e2e_cooked_sample(const fs::path& root, std::string& error)
{
    // Built on the first call only, so a failed cook is not tried again: later calls in this
    // process return false with the same error.
    static const CookedSample sample;
    if (!sample.made) {
        error = sample.error;
        return false;
    }
    return qt_test::copy_folder(sample.data, root / "data", error) &&
           qt_test::copy_folder(sample.cooked, root / "cooked", error);
}

E2eRun e2e_run_program(const fs::path& root, std::vector<std::string> arguments, const E2eEnvironment& extra)
{
    return e2e_run_program_at(QUARRYTIDE_BINARY, root, std::move(arguments), extra);
}

namespace {

// The run, ended with SIGKILL once kill_now holds when it is given, asked every few
// milliseconds.
E2eRun e2e_run_until(const fs::path& program, const fs::path& root, std::vector<std::string> arguments,
                     const E2eEnvironment& extra, const std::function<bool()>& kill_now)
{
    const fs::path home = root / "home";
    fs::create_directories(home);
    // Becomes argv[0], which is also the path given to execve below.
    arguments.insert(arguments.begin(), program.string());
    const char* asan = std::getenv("ASAN_OPTIONS");
    E2eEnvironment environment = {
        {"HOME", home.string()},
        {"XDG_DATA_HOME", (home / "xdg").string()},
        {"LSAN_OPTIONS",
         std::string("suppressions=") + QUARRYTIDE_LSAN_SUPPRESSIONS + ":print_suppressions=0"},
        // As the other program tests: libraries SDL and the renderer unload stay loaded for
        // the leak check.
        {"LD_PRELOAD", "libX11.so.6:libvulkan_lvp.so"},
        {"ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0"},
    };
    // A capture run's sound is mixed update by update and handed to the device as it asks. The
    // dummy driver asks in real time, which holds a run faster than that to it; the disk
    // driver at no time scale asks as fast as the run mixes (a run that checks its sound names
    // a file of its own).
    if (std::find(arguments.begin(), arguments.end(), "--frames") != arguments.end()) {
        environment.insert(environment.end(), {{"SDL_AUDIO_DRIVER", "disk"},
                                               {"SDL_AUDIO_DISK_OUTPUT_FILE", "/dev/null"},
                                               {"SDL_AUDIO_DISK_TIMESCALE", "0"}});
    }
    // Runs after the defaults are in, so an entry of extra replaces the whole value rather than
    // adding to it: an LD_PRELOAD given here must repeat the libraries it still wants.
    for (const auto& [key, value] : extra) {
        auto same = std::find_if(environment.begin(), environment.end(),
                                 [&key](const auto& entry) { return entry.first == key; });
        if (same != environment.end())
            same->second = value;
        else
            environment.emplace_back(key, value);
    }
    std::vector<std::string> entries;
    // An inherited variable is dropped when the list above sets the same name, since a name
    // present twice could be read with the old value. Only the text before the first '=' is
    // compared, so "HOME=/a=b" counts as HOME.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        const bool replaced = std::any_of(environment.begin(), environment.end(),
                                          [&name](const auto& e) { return e.first == name; });
        if (!replaced)
            entries.push_back(text);
    }
    for (const auto& [key, value] : environment)
        entries.push_back(key + "=" + value);

    // These pointers refer to the strings' own storage, so arguments and entries must be complete
    // before this point and stay unchanged until execve.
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
    // All strings and arrays are built before the fork: a test may have other threads running, and
    // the child of such a process should make only plain system calls until execve.
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process, and the run then reports exit code 127.
        _exit(127);
    }
    E2eRun result;
    int status = 0;
    const auto started = std::chrono::steady_clock::now();
    const auto deadline = started + std::chrono::seconds(180);
    bool ended = true;
    struct rusage usage {};
    // WNOHANG gives 0 while the child still runs; once it has ended, the same call reaps it and
    // fills status and usage. Inside the loop the child is therefore not yet reaped, and its pid
    // cannot belong to another process.
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        // A null kill_now tests false and is never called. After the kill, the blocking wait4
        // collects the status, so the result shows signal 9.
        if (kill_now && kill_now()) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            break;
        }
        // The stacks are taken before the kill because gdb needs a live process. Its own limit of
        // 60 s bounds a hung run to roughly 240 s in all.
        if (std::chrono::steady_clock::now() > deadline) {
            // Where each thread stood, so a rare hang says where it waits.
            std::string stacks;
            e2e_shell("timeout 60 gdb -p " + std::to_string(child) +
                          " -batch -ex 'thread apply all bt 25' 2>&1 | grep -E '^(Thread|#)' | head -n 300",
                      stacks);
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            ended = false;
            ADD_FAILURE() << "the program did not end; its threads:\n" << stacks;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kill_now ? 2 : 10));
    }
    // An exit with 3 gives exit_code 3 and signal 0; a requested kill gives -1 and 9; a run past
    // the deadline gives -1 and 0, which keeps the two kills apart.
    result.exit_code = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = ended && WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.cpu_seconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.out = qt_test::read_file(out_path);
    result.err = qt_test::read_file(err_path);
    return result;
}

} // namespace

E2eRun e2e_run_program_at(const fs::path& program, const fs::path& root, std::vector<std::string> arguments,
                          const E2eEnvironment& extra)
{
    return e2e_run_until(program, root, std::move(arguments), extra, nullptr);
}

E2eRun e2e_run_program_killed_when(const fs::path& root, std::vector<std::string> arguments,
                                   const E2eEnvironment& extra, const std::function<bool()>& ready)
{
    return e2e_run_until(QUARRYTIDE_BINARY, root, std::move(arguments), extra, ready);
}

E2eRun e2e_run_crashing_program(const fs::path& root, std::vector<std::string> arguments,
                                const E2eEnvironment& extra)
{
    const fs::path clang_program = QT_CLANG_PROGRAM;
    if (!clang_program.empty() && fs::is_regular_file(clang_program))
        return e2e_run_program_at(clang_program, root, std::move(arguments), extra);
    return e2e_run_program(root, std::move(arguments), extra);
}

std::vector<fs::path> e2e_crash_files(const fs::path& reports)
{
    std::vector<fs::path> found;
    std::error_code code;
    // A missing folder sets code and yields an empty list; an error during the walk ends it with
    // the files found so far. The order is the file system's.
    for (fs::recursive_directory_iterator it(reports, code), end; !code && it != end; it.increment(code)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("crash-", 0) == 0 && it->path().extension() == ".txt")
            found.push_back(it->path());
    }
    return found;
}

std::vector<std::string> e2e_lines_starting(const std::string& text, const std::string& start)
{
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(start, 0) == 0)
            found.push_back(line);
    }
    return found;
}

int e2e_shell(const std::string& command, std::string& out)
{
    out.clear();
    // The added redirection covers only the last command of a pipeline, so earlier stages redirect
    // their own errors, as the gdb command above does.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        out.append(buffer.data(), n);
    // -1 stands for a shell that could not be started or did not exit normally.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string e2e_program_pid_lines(const fs::path& root)
{
    // The program must have been started with --data and root's data folder as separate arguments.
    // The NULs in cmdline become spaces, and the space after /data keeps /data2 from matching. 600
    // rounds of 0.1 s make the minute.
    return "pid=''\n"
           "for i in $(seq 600); do\n"
           "  for p in $(pgrep -x quarrytide); do\n"
           "    tr '\\0' ' ' < /proc/$p/cmdline | grep -qF -- \"--data " +
           root.string() +
           "/data \" && pid=$p\n"
           "  done\n"
           "  [ -n \"$pid\" ] && break\n"
           "  sleep 0.1\n"
           "done\n"
           "[ -n \"$pid\" ] || { echo 'no program'; exit 3; }\n";
}

} // namespace e2e
