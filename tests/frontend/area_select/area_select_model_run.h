#pragma once

#include <string>
#include <vector>

namespace frontend_test {

// Runs the area select's Python model over the lines; its answer lines.
std::vector<std::string> area_select_model(const std::vector<std::string>& lines);

} // namespace frontend_test
