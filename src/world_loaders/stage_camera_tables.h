#pragma once

#include <array>
#include <string>
#include <vector>

#include "world_loaders/camera_zone.h"
#include "world_loaders/rail_point.h"
#include "world_loaders/scene_camera_entry.h"

struct PackFile;

constexpr int kCameraRailCount = 8;
constexpr int kCameraZonesPerRail = 5;

// The battle camera's rails and zones and the scene cameras, both from the core pack.
struct StageCameraTables {
    // True after a complete load.
    bool loaded = false;
    std::array<SceneCameraEntry, kSceneCameraCount> scenes;
    std::array<std::vector<RailPoint>, kCameraRailCount> rails;
    std::array<std::array<CameraZone, kCameraZonesPerRail>, kCameraRailCount> zones;
};

// Resets the record and reads the scene cameras and "tables/camera_rails.sexp" of the
// core pack. False with the reason in error; loaded stays false then.
bool load_battle_camera_tables(StageCameraTables& tables, const PackFile& core, std::string& error);
