#pragma once

#include <cstdint>
#include <string>

// What the setup window takes from the launch: the program's entry fills it.
struct SetupOptions {
    std::string data_dir;
    std::string cooked_dir;
    std::string capture_path; // only its folder is used, for the developer screenshots
    std::int32_t window_width = 1280;
    std::int32_t window_height = 960;
    std::string version_label; // "v" and the version, shown in the footer
};

// "v" and the build stamp after its first space; the whole stamp when it has none.
std::string setup_version_label(const std::string& build_stamp);
