/*
 * Sorts a position into one of five zone numbers by plain coordinate tests. The selector halved
 * picks the district, so 2 and 3 give district 1, and 4 and 5 give district 2; other selectors get
 * zone 0 without a look at the position. There is no state: the same input gives the same zone.
 */
#include "battle/scene/stage_zone.h"

#include <cmath>

namespace {

// District 1: a round pit about one centre, and the levels above and below it.
constexpr float kPitCentreX = 30.522f;
constexpr float kPitCentreZ = -59.5941f;
constexpr float kPitRadius = 39.295f;
constexpr float kPitFloor = -25.0f;
constexpr float kPitRim = -0.5f;
constexpr float kStreetLevel = -2.5f;
constexpr float kLowerLevel = -40.0f;

// District 2: the far end beyond x -92, and the long hall along x about z 0.
constexpr float kFarEndX = -92.0f;
constexpr float kFarOutsideX = -142.0f;
constexpr float kHallEndX = 60.5f;
constexpr float kHallHalfWidth = 32.0f;
constexpr float kHallFirstDeck = 12.0f;
constexpr float kHallSecondDeck = 23.0f;

std::int32_t zone_of_district_1(const Vec3f& p)
{
    const float dx = p.x - kPitCentreX;
    const float dz = kPitCentreZ - p.z;
    const float r = std::sqrt(dx * dx + dz * dz);
    if (r < kPitRadius) {
        // Inside the pit, from the bottom upward: zone 2 below -25, then 0, then 1 from the rim at
        // -0.5, whose own height already counts as 1.
        if (p.y < kPitFloor)
            return 2;
        return p.y >= kPitRim ? 1 : 0;
    }
    if (p.y > kStreetLevel)
        return 1;
    return p.y > kLowerLevel ? 3 : 4;
}

std::int32_t zone_of_district_2(const Vec3f& p)
{
    if (p.x <= kFarEndX)
        return p.x < kFarOutsideX ? 4 : 0;
    if (p.x < kHallEndX && p.z > -kHallHalfWidth && p.z < kHallHalfWidth) {
        if (p.y < kHallFirstDeck)
            return 1;
        return p.y < kHallSecondDeck ? 2 : 3;
    }
    return 0;
}

} // namespace

std::int32_t stage_zone_of_position(std::int32_t selector, const Vec3f& position)
{
    switch (selector / 2) {
    case 1:
        return zone_of_district_1(position);
    case 2:
        return zone_of_district_2(position);
    default:
        return 0;
    }
}
