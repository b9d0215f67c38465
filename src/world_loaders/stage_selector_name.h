#pragma once

#include <cstdint>
#include <string>

// The name of a stage selector's pack and tables: "stage_" and the selector in signed
// decimal, as the stage build, the stage load and the route graphs name it.
std::string stage_selector_name(std::int32_t selector);
