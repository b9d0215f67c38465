#pragma once

#include <cstdint>

#include "model/mat4.h"

// A fighter's computed pose: the node matrices of its three skeleton trees, the weapon
// mounts and the weapons' own nodes. Cleared, every matrix is the identity and every
// flag and count 0.
struct PoseBuffer {
    static constexpr int kGroups = 3; // the leg tree, arm A tree, arm B tree
    static constexpr int kNodeSlots = 32;
    static constexpr int kMounts = 5; // 2 arm weapon A, 3 arm weapon B, 4 back weapons and sticker
    static constexpr int kWeaponGroups = 4;
    static constexpr int kWeaponNodes = 16;

    Mat4 nodes[kGroups][kNodeSlots];
    std::uint8_t node_flags[kGroups][kNodeSlots] = {};
    Mat4 mounts[kMounts];
    std::uint8_t mount_flags[kMounts] = {};
    std::int32_t ik_tip_count = 0; // chains whose target track also turns
    Mat4 weapon_nodes[kWeaponGroups][kWeaponNodes];
    std::int32_t weapon_node_counts[kWeaponGroups] = {};

    PoseBuffer();
    friend bool operator==(const PoseBuffer&, const PoseBuffer&) = default;
};
