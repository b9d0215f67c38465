/*
 * Looks up a fixed position for a machine class in one of four point sets, from a constant table
 * with one row per class, and keeps no state between calls.
 */
#include "ui/stand/stand_class_points.h"

namespace {

using StandPoint = std::array<float, 3>;
using StandPointRow = std::array<StandPoint, kStandClassPointSets>; // sets a, b, c, d

// By class, the point of each set.
constexpr std::array<StandPointRow, kStandMachineClasses> kStandClassPointRows = {{
    {{{1.3f, 0.6f, -6.0f}, {2.0f, 0.4f, -5.69f}, {3.3f, 0.4f, -3.09f}, {3.1f, 1.0f, -3.0f}}},
    {{{1.3f, 0.4f, -5.5f}, {2.3f, 0.2f, -4.5f}, {3.3f, 0.4f, -3.09f}, {3.1f, 1.0f, -3.0f}}},
    {{{1.2f, 0.7f, -6.0f}, {2.0f, 0.4f, -5.69f}, {3.3f, 0.4f, -3.09f}, {3.1f, 1.0f, -3.0f}}},
    {{{1.2f, 0.5f, -5.8f}, {2.3f, 0.2f, -4.5f}, {3.3f, 0.4f, -3.09f}, {3.1f, 1.0f, -3.0f}}},
    {{{1.2f, 0.7f, -6.0f}, {2.0f, 0.2f, -5.3f}, {3.3f, 0.4f, -3.09f}, {3.1f, 1.0f, -3.0f}}},
    {{{1.4f, 0.2f, -5.0f}, {2.2f, -0.3f, -3.8f}, {3.5f, 0.3f, -2.3f}, {2.9f, 0.4f, -2.5f}}},
    {{{1.5f, -0.2f, -5.0f}, {2.3f, -0.1f, -4.0f}, {3.5f, 0.0f, -2.3f}, {2.9f, 0.4f, -2.5f}}},
    {{{1.5f, -0.2f, -5.0f}, {2.3f, -0.1f, -4.0f}, {3.5f, 0.0f, -2.3f}, {2.9f, 0.4f, -2.5f}}},
    {{{1.3f, 0.2f, -5.0f}, {2.3f, 0.1f, -4.2f}, {3.5f, 0.3f, -2.3f}, {2.9f, 0.8f, -2.5f}}},
    {{{1.5f, 0.3f, -5.0f}, {2.4f, 0.3f, -3.9f}, {3.5f, 0.3f, -2.3f}, {2.9f, 0.8f, -2.5f}}},
    {{{1.3f, 0.6f, -5.0f}, {2.4f, 0.5f, -3.9f}, {3.5f, 0.3f, -2.3f}, {2.9f, 0.8f, -2.5f}}},
    {{{1.4f, 0.4f, -5.3f}, {2.5f, 0.2f, -4.8f}, {3.6f, 0.3f, -2.3f}, {3.0f, 0.9f, -2.4f}}},
    {{{1.4f, 0.5f, -5.0f}, {2.4f, 0.1f, -4.3f}, {3.6f, 0.3f, -2.3f}, {3.0f, 0.9f, -2.4f}}},
    {{{1.4f, 0.5f, -5.3f}, {2.5f, 0.2f, -4.8f}, {3.6f, 0.3f, -2.3f}, {3.0f, 0.9f, -2.4f}}},
    {{{1.4f, 0.4f, -5.3f}, {2.4f, 0.1f, -4.3f}, {3.6f, 0.3f, -2.3f}, {3.0f, 0.9f, -2.4f}}},
    {{{1.3f, 0.6f, -5.0f}, {2.5f, 0.2f, -3.8f}, {3.6f, 0.3f, -2.3f}, {3.0f, 0.9f, -2.4f}}},
    {{{1.3f, 0.7f, -5.3f}, {2.5f, 0.2f, -3.8f}, {3.6f, 0.3f, -2.3f}, {3.0f, 0.9f, -2.4f}}},
    {{{1.4f, 0.5f, -5.0f}, {2.37f, 0.4f, -3.7f}, {3.6f, 0.3f, -2.3f}, {3.0f, 1.1f, -2.3f}}},
    {{{1.4f, 0.5f, -5.3f}, {2.1f, 0.3f, -3.5f}, {3.6f, 0.3f, -2.3f}, {3.0f, 0.9f, -2.4f}}},
    {{{1.4f, 0.4f, -5.3f}, {2.1f, 0.3f, -3.5f}, {3.6f, 0.3f, -2.3f}, {3.0f, 1.0f, -2.4f}}},
    {{{1.3f, 0.6f, -5.0f}, {2.0f, 0.4f, -5.69f}, {3.6f, 0.3f, -2.3f}, {3.1f, 1.0f, -3.0f}}},
}};

} // namespace

// The arguments come set first, but the table is indexed by class first. Both are plain integers,
// so swapping them would still compile and pick another point. Set 1 with class 5 reads row 5,
// column 1, and gives (2.2, -0.3, -3.8).
std::array<float, 3> stand_class_point(std::int32_t set, std::int32_t machine_class)
{
    // The negative tests matter as much as the upper ones: cast to size_t, -1 would become a huge
    // index. A set of -1 is an expected input, being what viewer_point_set gives for a name it
    // doesn't know, so it yields the origin instead of an error.
    if (set < 0 || set >= kStandClassPointSets || machine_class < 0 || machine_class >= kStandMachineClasses)
        return {0.0f, 0.0f, 0.0f};
    return kStandClassPointRows[std::size_t(machine_class)][std::size_t(set)];
}
