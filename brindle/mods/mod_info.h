#pragma once

#include <string>
#include <vector>

// One installed mod as read from its folder: a plain value, copied into lists.
struct ModInfo {
    std::string id;
    std::string title;
    std::string version;
    std::vector<std::string> dependencies; // mod ids; the only list the load order uses
    std::vector<std::string> optional_dependencies;
    std::vector<std::string> apis;
    std::string game_version;
    std::string folder_path;   // the path the record was read from
    std::string manifest_path; // the accepted manifest.json; empty for info.toml or nothing
    std::string description;
    std::string download_url;
    std::string author;
    bool enabled = true;
    bool required = false;

    friend bool operator==(const ModInfo&, const ModInfo&) = default;
};
