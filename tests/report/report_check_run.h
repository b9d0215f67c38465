#pragma once

#include <string>

namespace report_test {

// Runs report_body_check.py with the arguments (each quoted) and returns what it printed.
std::string run_body_check(const std::string& arguments);
// The text in single quotes for the shell.
std::string shell_quoted(const std::string& text);

} // namespace report_test
