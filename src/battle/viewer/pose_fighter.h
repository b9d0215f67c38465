#pragma once

#include <cstdint>
#include <string>

// The seat of a pose fighter that stands still.
inline constexpr std::int32_t kPoseStillSeat = -2;

// One fighter of a pose scene, as its line gave it.
struct PoseFighter {
    std::string build = "0"; // as written: a build number, or o and an opponent row
    float x = 0.0f;
    float z = 0.0f;
    float heading = 0.0f; // degrees
    bool height_given = false;
    float y = 0.0f;
    std::int32_t seat = 0;        // 0-3 pad seat, -1 computer pilot, -2 stands still
    std::int32_t durability = -1; // applied only when above 0
};
