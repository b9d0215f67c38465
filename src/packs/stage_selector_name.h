#pragma once

#include <cstdint>
#include <string>

// The pack and table key of a stage selector (stage x 2 + night): "stage_" and the
// selector in decimal, a negative one keeping its sign.
std::string stage_selector_name(std::int32_t selector);
