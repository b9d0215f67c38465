#pragma once

#include <string>

#include "audio/reverb_params.h"

// A named room from the presets file.
struct ReverbPreset {
    std::string name;
    ReverbParams params;
};
