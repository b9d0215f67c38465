#pragma once

#include <string>

#include "brindle/api/brindle_start_config.h"

// The framework's data root: GRAVELSTORM_BRINDLE_ROOT when set (even empty), else the
// pref folder's "brindle", else empty.
std::string framework_data_root();

// The start configuration the game hands the framework.
BrindleStartConfig game_framework_config();
