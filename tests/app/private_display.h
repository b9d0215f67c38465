#pragma once

#include <filesystem>
#include <string>

#include <sys/types.h>

#include "e2e_run.h"

// An X server of a test's own, for runs that type into their window or click on it: the test
// command's shared display has one keyboard focus and one pointer, which another test's window
// could take. An Xvfb on a free display number, stopped when this goes.
namespace e2e {

class PrivateDisplay {
public:
    // Starts the server; its own output goes to log.
    explicit PrivateDisplay(const std::filesystem::path& log);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool started() const { return pid_ > 0; }
    // Why it did not start.
    const std::string& error() const { return error_; }
    // ":N" once started.
    const std::string& name() const { return name_; }
    // The program's environment on this display.
    E2eEnvironment environment() const { return {{"DISPLAY", name_}}; }
    // The shell line that puts a script's X clients (xdotool) on this display.
    std::string shell_line() const { return "export DISPLAY='" + name_ + "'\n"; }

private:
    // Up; ended at once (another server took its number first, say); or none to be had on any number.
    enum class Start { kUp, kTaken, kFailed };
    Start start_on(int number, const std::filesystem::path& log);

    pid_t pid_ = -1;
    std::string name_;
    std::string error_;
};

// Why a test that types or clicks can't run here ("" when it can): the tools it needs.
std::string e2e_missing_hand_tools();

} // namespace e2e
