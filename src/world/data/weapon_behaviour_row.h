#pragma once

#include <cstdint>

// How the computer pilot works one weapon part: its controller kind and lock rule.
struct WeaponBehaviourRow {
    std::int32_t behavior = 0; // 0..4 firing weapons, 5 laser, 6 melee
    std::int32_t lock_rule = 0;
};
