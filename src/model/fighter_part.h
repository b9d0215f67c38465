#pragma once

#include <cstddef>

// The six parts of a fighter, always handled in this order.
enum FighterPart : int {
    kPartBody = 0,
    kPartLeg,
    kPartArmA,
    kPartArmB,
    kPartBackA,
    kPartBackB,
};
inline constexpr std::size_t kFighterPartCount = 6;

// A fighter's four motion sets, in this order.
enum FighterMotion : int {
    kMotionLeg = 0,
    kMotionBody,
    kMotionArmA,
    kMotionArmB,
};
inline constexpr std::size_t kFighterMotionCount = 4;
