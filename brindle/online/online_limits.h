#pragma once

#include <cstddef>

// Bounds on what a room server may make this side hold.
inline constexpr std::size_t kMaxRoomCandidates = 16;
inline constexpr std::size_t kMaxRoomMembers = 256;
inline constexpr std::size_t kMaxListedRooms = 1000;
