#pragma once

#include <string>
#include <vector>

namespace frontend_test {

// The Python text model's answer line for each input line; empty when it could not run.
std::vector<std::string> text_model(const std::vector<std::string>& lines);

} // namespace frontend_test
