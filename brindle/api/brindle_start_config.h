#pragma once

#include <cstdint>
#include <string>

// How the framework is started; the context keeps a copy as its `config`.
struct BrindleStartConfig {
    bool feature_any = false;  // forced true by start when any of the next three is set
    bool feature_mods = false; // registers the mods browser page
    bool feature_b = false;
    bool feature_c = false;
    std::string root_dir;   // project root override
    std::string data_dir;   // data folder override
    std::string demo_dir;   // demo folder override
    std::string tools_dir;  // tools folder override
    std::string assets_dir; // assets folder override
    std::string app_name = "Brindle";
    std::int32_t window_width = 1280;
    std::int32_t window_height = 720;
    std::int32_t render_width = 1280;
    std::int32_t render_height = 720;
    bool utility_window = false;
    bool always_on_top = false;
    bool resizable = true;
    bool manage_window_mode = true; // video settings may change the window mode
    bool fps_overlay = true;        // the frames-per-second box may be drawn
};
