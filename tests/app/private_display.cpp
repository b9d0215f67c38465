#include "private_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <string>
#include <thread>

#include "support/test_support.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

// The numbers the test command picks its shared display from.
constexpr int kFirstDisplay = 90;
constexpr int kLastDisplay = 140;
// A loaded machine can take a while to bring the server up.
constexpr int kStartMilliseconds = 30000;
constexpr auto kStopWait = std::chrono::seconds(5);

bool display_taken(int number)
{
    std::error_code ignored;
    const std::string n = std::to_string(number);
    return fs::exists("/tmp/.X11-unix/X" + n, ignored) || fs::exists("/tmp/.X" + n + "-lock", ignored);
}

// Ends the process and reaps it; SIGKILL when SIGTERM is not enough.
void stop_process(pid_t pid)
{
    kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopWait;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

PrivateDisplay::PrivateDisplay(const fs::path& log)
{
    for (int number = kFirstDisplay; number <= kLastDisplay; ++number) {
        if (display_taken(number))
            continue;
        const Start start = start_on(number, log);
        if (start == Start::kUp)
            return;
        // A server that hangs, or no pipe or fork, would fail on the next number too.
        if (start == Start::kFailed)
            break;
    }
    if (error_.empty())
        error_ = "every display from :" + std::to_string(kFirstDisplay) +
                 " to :" + std::to_string(kLastDisplay) + " is taken";
    error_ = "display: can't start Xvfb: " + error_ + "\n" + qt_test::read_file(log);
}

PrivateDisplay::~PrivateDisplay()
{
    if (pid_ > 0)
        stop_process(pid_);
}

PrivateDisplay::Start PrivateDisplay::start_on(int number, const fs::path& log)
{
    const std::string display = ":" + std::to_string(number);
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        error_ = "no pipe";
        return Start::kFailed;
    }
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        // A test program that dies without its destructors takes the server with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(1);
        // The server writes its number to fd 3 once it takes clients.
        if (ready[1] == 3)
            fcntl(3, F_SETFD, 0);
        else
            dup2(ready[1], 3);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        // Without -noreset it resets when its last client leaves and drops a connection still
        // in its handshake.
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               "-noreset", "-displayfd", "3", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    if (out >= 0)
        close(out);
    if (child < 0) {
        close(ready[0]);
        error_ = "no fork";
        return Start::kFailed;
    }
    // Its number and a newline, or end of file when it gave up (another server took the
    // number first).
    std::string said;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMilliseconds);
    while (said.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd wait{ready[0], POLLIN, 0};
        if (poll(&wait, 1, int(left.count())) <= 0)
            continue;
        char buffer[16];
        const ssize_t n = read(ready[0], buffer, sizeof buffer);
        if (n <= 0) {
            ended = true;
            break;
        }
        said.append(buffer, std::size_t(n));
    }
    close(ready[0]);
    if (said.find('\n') == std::string::npos) {
        stop_process(child);
        error_ = display + (ended ? " did not come up"
                                  : " was not up after " + std::to_string(kStartMilliseconds / 1000) + " s");
        return ended ? Start::kTaken : Start::kFailed;
    }
    pid_ = child;
    name_ = display;
    return Start::kUp;
}

std::string e2e_missing_hand_tools()
{
    std::string out;
    for (const char* tool : {"xdotool", "Xvfb"}) {
        if (e2e_shell(std::string("command -v ") + tool, out) != 0)
            return std::string(tool) + " is not installed (scripts/deps.sh installs it)";
    }
    return "";
}

} // namespace e2e
