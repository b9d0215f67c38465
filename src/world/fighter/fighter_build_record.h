#pragma once

#include <cstddef>
#include <cstdint>

// A machine build: part ids (-1 none) and tunes (-99..99).
struct FighterBuildRecord {
    std::int32_t body;
    std::int32_t body_tune;
    std::int32_t leg;
    std::int32_t leg_tune;
    std::int32_t chip;
    std::int32_t chip_tune;
    std::int32_t weapons[4]; // arm a, arm b, back a, back b
    std::int32_t weapon_tunes[4];
    std::int32_t color;
    std::int32_t sticker;
    std::int32_t options[10];
};
static_assert(sizeof(FighterBuildRecord) == 104);
static_assert(offsetof(FighterBuildRecord, weapons) == 24);
static_assert(offsetof(FighterBuildRecord, weapon_tunes) == 40);
static_assert(offsetof(FighterBuildRecord, color) == 56);
static_assert(offsetof(FighterBuildRecord, options) == 64);
