#pragma once

#include <array>
#include <string>
#include <vector>

#include "tables/camera_zone.h"
#include "tables/rail_point.h"
#include "tables/scene_camera_entry.h"

struct PackFile;

// Scene cameras, indexed by scripted fighter state 0..46.
constexpr int kSceneCameraCount = 47;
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

// Empties the scene cameras, then reads "tables/scene_cameras.sexp" of the core pack.
bool load_scene_cameras(std::array<SceneCameraEntry, kSceneCameraCount>& scenes, const PackFile& core,
                        std::string& error);

// Resets the record and reads the scene cameras and "tables/camera_rails.sexp" of the
// core pack. False with the reason in error; loaded stays false then.
bool load_battle_camera_tables(StageCameraTables& tables, const PackFile& core, std::string& error);
