#pragma once

#include <cstdint>
#include <string>

// How the framework is started.
struct BrindleStartConfig {
    std::uint8_t lead_flags[4] = {0, 0, 0, 0}; // [1]: register the mods browser page
    std::string first_text;
    std::string data_root;
    std::string more_texts[3];
    std::string app_name = "brindle";
    std::int32_t window_width = 1280;
    std::int32_t window_height = 720;
    std::int32_t render_width = 1280;
    std::int32_t render_height = 720;
    std::uint8_t mid_flags[4] = {0, 0, 1, 1};
    std::uint8_t last_flag = 1;
};
