#pragma once

#include <string>
#include <vector>

namespace report_test {

// What a run of the crash child left: its wait status and what it printed.
struct ChildRun {
    int status = 0;
    std::string output;
};
// Runs the crash child with the arguments, the sanitizers told to leave the fatal signals
// to the program's own handlers.
ChildRun run_crash_child(const std::vector<std::string>& arguments);
// The first line addr2line prints for offset in module (the function's name).
std::string function_at(const std::string& module, const std::string& offset);

} // namespace report_test
