#pragma once

#include <filesystem>
#include <optional>

struct BrindleStartConfig;

// Where the framework finds its folders: one per process, made on first use with the
// default root and no overrides, changed only by configure_project_paths (on the
// thread that starts the framework, before anything else asks for a path).
struct ProjectPaths {
    std::filesystem::path root;
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> demo;
    std::optional<std::filesystem::path> tools;
    std::optional<std::filesystem::path> assets;
};

// weakly_canonical, or lexically_normal when that reports an error; never throws.
std::filesystem::path normalize_path(const std::filesystem::path& path);
// base when rel is empty, else normalize_path(base / rel) (an absolute rel replaces base).
std::filesystem::path join_path(const std::filesystem::path& base, const std::filesystem::path& rel);

// BRN_PROJECT_ROOT when set and not empty, else "."; normalised. The default root.
std::filesystem::path project_root();
// Root from root_dir (else project_root); each folder override set from its
// non-empty string or cleared. Creates nothing on disk.
void configure_project_paths(const BrindleStartConfig& config);

std::filesystem::path current_project_root();
std::filesystem::path src_root();
std::filesystem::path data_root();
std::filesystem::path tools_root();
std::filesystem::path demo_root();
// data_root() / rel, normalised lexically: links below the data folder are not resolved.
std::filesystem::path data_path(const std::filesystem::path& rel);
std::filesystem::path mods_path(const std::filesystem::path& rel);
std::filesystem::path assets_path(const std::filesystem::path& rel);
std::filesystem::path mod_repo_path(const std::filesystem::path& rel);
std::filesystem::path demo_mods_path(const std::filesystem::path& rel);
std::filesystem::path demo_assets_path(const std::filesystem::path& rel);
