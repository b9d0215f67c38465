#pragma once

#include <string>
#include <vector>

namespace brindle_test {

// Runs the Python model of the UI layouts file (Debian's python3 with numpy and libc
// through ctypes) with these arguments; its output lines, none when it could not run.
std::vector<std::string> run_layouts_model(const std::vector<std::string>& args);

// Bytes as lower-case hex, the model's spelling of labels.
std::string layouts_model_hex(const std::string& bytes);

} // namespace brindle_test
