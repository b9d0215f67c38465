/*
 * Holds the area pick's arithmetic as plain functions of their arguments, with no state of its
 * own; chance comes in through the random function the caller passes.
 */
#include "frontend/versus/vs_area_pick_rules.h"

#include <cmath>

namespace {

constexpr std::int32_t kVsAreaFewPlayers = 2;
constexpr std::int32_t kVsAreaManyFirst = 3;
constexpr std::int32_t kVsAreaCount = 8;
constexpr std::int32_t kVsAreaLastPair = 6;
constexpr std::uint32_t kVsPulsePeriod = 60;
constexpr std::uint32_t kVsPulseOffset = 0x15000;

} // namespace

std::int32_t vs_area_first_entry(std::int32_t players)
{
    return players <= kVsAreaFewPlayers ? 0 : kVsAreaManyFirst;
}

std::int32_t vs_area_of_entry(std::int32_t entry, std::int32_t variant)
{
    return 2 * entry + variant;
}

std::int32_t vs_area_random_pick(std::int32_t players, VsAreaRandom random)
{
    if (players > kVsAreaFewPlayers)
        return kVsAreaLastPair + random() % 2;
    return random() % kVsAreaCount;
}

std::int32_t vs_area_next_preview(std::int32_t players, std::int32_t current, VsAreaRandom random)
{
    if (players > kVsAreaFewPlayers)
        return current == kVsAreaLastPair ? kVsAreaLastPair + 1 : kVsAreaLastPair;
    // The source must sooner or later give another area, or this loop would not end.
    std::int32_t next = current;
    while (next == current)
        next = random() % kVsAreaCount;
    return next;
}

std::uint32_t vs_area_pulse_colour(std::uint32_t tick)
{
    const double f = std::fabs(double(tick % kVsPulsePeriod) / double(kVsPulsePeriod) - 0.5) + 0.5;
    const auto whole = std::uint32_t(f);
    const std::uint32_t word = (whole << 16) | std::uint32_t(255.0 * f) | (std::uint32_t(79.0 * f) << 8);
    // Wraps below zero, which fills the top byte with FF: at tick 0 0x14FFF becomes 0xFFFFFFFF, at
    // tick 15 0x3BBF becomes 0xFFFEEBBF.
    return word - kVsPulseOffset;
}
