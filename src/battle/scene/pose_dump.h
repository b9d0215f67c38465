#pragma once

#include <cstddef>
#include <string>

struct PoseBuffer;

// The GRAVELSTORM_POSE trace: whether it is asked for is read once, and it is printed once,
// for the first drawn fighter 0.
struct PoseDumpOnce {
    signed char asked = -1; // -1 not read yet, 0 no, 1 yes
    bool printed = false;
};

// The trace of fighter 0's pose: its item count and IK tips, every used matrix of the three
// sets and the five mounts, one line each.
std::string pose_dump_text(std::size_t items, const PoseBuffer& pose);
// The trace text the first time it is due (asked is taken from asked_now when not read yet),
// else empty.
std::string pose_dump_once(PoseDumpOnce& once, bool asked_now, std::size_t items, const PoseBuffer& pose);
