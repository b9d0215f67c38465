/*
 * Writes the scene tables of the executable: cameras, rails, barks, trophies and the ending.
 * Records of varying length go into the pool first, and the fixed tables then store the addresses
 * that add_pool_bytes returned, with 0 taken as failure. Plain numbers are poked straight into
 * their tables. The helpers share one random stream, so their order is part of what a seed
 * produces.
 */
#include "make_test_disc/disc_scenes.h"

#include <bit>
#include <vector>

#include "extract/scenes/bark_rules.h"
#include "extract/scenes/camera_rails_text.h"
#include "extract/scenes/ending_shots_text.h"
#include "extract/scenes/scene_cameras_text.h"
#include "extract/scenes/trophy_map.h"

namespace {

constexpr const char* kScenesOwner = "scenes";

// Grows a record by appending little-endian fields, so the order of the calls is the layout.
// Nothing pads on its own; alignment inside a record is up to the caller.
struct ScenesBytes {
    std::vector<std::uint8_t> bytes;

    void u16(std::uint16_t v)
    {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
};

// A float of quarters in [lo, hi].
float scenes_quarters(DiscRandom& random, int lo, int hi)
{
    return static_cast<float>(random.range(4 * lo, 4 * hi)) / 4.0f;
}

// count curves one after another: kind 0x2000 (linear) with two or three keys; the key
// run and the value run each in the pool. Returns false after a failure.
bool scenes_add_curves(TestDisc& disc, DiscRandom& random, int count, std::uint32_t& keys,
                       std::uint32_t& values)
{
    // Keys and values gather in two separate runs, so a caller stores just two addresses for all
    // the curves. The count in each header tells where the next curve starts in both runs.
    ScenesBytes key_run;
    ScenesBytes value_run;
    for (int c = 0; c < count; ++c) {
        // With n = 3 the key run gets 0x2003, 0, 30, 60 and the value run gets four floats.
        const auto n = static_cast<std::uint16_t>(random.range(2, 3));
        key_run.u16(static_cast<std::uint16_t>(0x2000 | n));
        for (std::uint16_t k = 0; k < n; ++k)
            key_run.u16(static_cast<std::uint16_t>(k * 30));
        // The bound is inclusive on purpose: a curve has one value more than it has keys.
        for (std::uint16_t k = 0; k <= n; ++k)
            value_run.f32(scenes_quarters(random, -50, 50));
    }
    // Keys are 16-bit, so 2-byte alignment will do; the float values need 4.
    keys = disc.xbe().add_pool_bytes(kScenesOwner, key_run.bytes, 2);
    values = disc.xbe().add_pool_bytes(kScenesOwner, value_run.bytes, 4);
    return keys != 0 && values != 0;
}

bool scenes_add_cameras(TestDisc& disc, DiscRandom& random)
{
    TestXbe& xbe = disc.xbe();
    // Each state needs its curves in the pool before the 16-byte record that holds their
    // addresses, and both records before the row that points to them.
    for (const std::uint32_t state : kTestDiscSceneStates) {
        std::uint32_t keys = 0;
        std::uint32_t values = 0;
        if (!scenes_add_curves(disc, random, 8, keys, values))
            return false;
        ScenesBytes camera;
        camera.u32(static_cast<std::uint32_t>(random.range(30, 600)));
        camera.u32(0);
        // The addresses are copied into the record here, because the second scenes_add_curves call
        // overwrites keys and values.
        camera.u32(keys);
        camera.u32(values);
        const std::uint32_t camera_at = xbe.add_pool_bytes(kScenesOwner, camera.bytes, 4);
        if (!scenes_add_curves(disc, random, 6, keys, values))
            return false;
        ScenesBytes root;
        root.u32(0);
        // Six bits are set, as many as the curves added for the root.
        root.u32(0x07E0); // rotation and translation
        root.u32(keys);
        root.u32(values);
        const std::uint32_t root_at = xbe.add_pool_bytes(kScenesOwner, root.bytes, 4);
        const std::uint32_t row = extract::kSceneCameraRows + extract::kSceneCameraRowSize * state;
        // The addresses are tested before the first poke, so a failed pool addition never puts 0
        // into the row. The row holds the camera at 0, the root at 4 and a byte of 0 or 1 at 8.
        if (camera_at == 0 || root_at == 0 || !xbe.poke_u32(kScenesOwner, row, camera_at) ||
            !xbe.poke_u32(kScenesOwner, row + 4, root_at) ||
            !xbe.poke_u8(kScenesOwner, row + 8, static_cast<std::uint8_t>(random.range(0, 1))))
            return false;
    }
    return true;
}

bool scenes_add_rails(TestDisc& disc, DiscRandom& random)
{
    TestXbe& xbe = disc.xbe();
    for (std::uint32_t rail = 0; rail < static_cast<std::uint32_t>(extract::kCameraRails); ++rail) {
        // At least two points, so that a rail has a length to follow; each point is three floats.
        const auto count = static_cast<std::int32_t>(random.range(2, 6));
        ScenesBytes points;
        for (std::int32_t k = 0; k < 3 * count; ++k)
            points.f32(scenes_quarters(random, -400, 400));
        ScenesBytes zones;
        for (int z = 0; z < 5; ++z) {
            // Both ends index this rail's points and first never passes last: with 4 points, a
            // first of 2 allows a last of 2 or 3. When first is already the last point, range
            // returns it without drawing a number.
            const auto first = static_cast<std::int32_t>(random.range(0, count - 1));
            zones.u32(static_cast<std::uint32_t>(first));
            zones.u32(static_cast<std::uint32_t>(random.range(first, count - 1)));
        }
        const std::uint32_t points_at = xbe.add_pool_bytes(kScenesOwner, points.bytes, 4);
        const std::uint32_t zones_at = xbe.add_pool_bytes(kScenesOwner, zones.bytes, 4);
        // A rail's point address and count sit side by side in an 8-byte row, while its zones
        // address goes into a table of its own with 4 bytes for each rail.
        if (points_at == 0 || zones_at == 0 ||
            !xbe.poke_u32(kScenesOwner, extract::kCameraRailTable + 8 * rail, points_at) ||
            !xbe.poke_u32(kScenesOwner, extract::kCameraRailTable + 8 * rail + 4,
                          static_cast<std::uint32_t>(count)) ||
            !xbe.poke_u32(kScenesOwner, extract::kCameraRailZones + 4 * rail, zones_at))
            return false;
    }
    return true;
}

bool scenes_add_barks(TestDisc& disc, DiscRandom& random)
{
    TestXbe& xbe = disc.xbe();
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(extract::kBarkKinds); ++k) {
        // Four parallel tables share the index k: a 16-bit rule and three float chances, each 0,
        // 0.25, 0.5, 0.75 or 1.
        if (!xbe.poke_u16(kScenesOwner, extract::kBarkSpeakerRules + 2 * k,
                          static_cast<std::uint16_t>(random.range(0, 2))) ||
            !xbe.poke_f32(kScenesOwner, extract::kBarkChanceHuman + 4 * k, scenes_quarters(random, 0, 1)) ||
            !xbe.poke_f32(kScenesOwner, extract::kBarkChanceFixedOpponent + 4 * k,
                          scenes_quarters(random, 0, 1)) ||
            !xbe.poke_f32(kScenesOwner, extract::kBarkChanceAi + 4 * k, scenes_quarters(random, 0, 1)))
            return false;
    }
    for (std::uint32_t area = 0; area < static_cast<std::uint32_t>(extract::kRankerDefeatAreas); ++area) {
        // Written, never followed: any address of the event section will do.
        if (!xbe.poke_u32(kScenesOwner, extract::kRankerDefeatScripts + 4 * area,
                          static_cast<std::uint32_t>(random.range(0xD4D000, 0xEC5FF0)) & ~3u))
            return false;
    }
    return true;
}

bool scenes_add_trophies(TestDisc& disc, DiscRandom& random)
{
    TestXbe& xbe = disc.xbe();
    // Runs one step past the pairs to write the closing pair of -1 and -1, so the table takes
    // kTestDiscTrophyPairs + 1 rows of 8 bytes.
    for (int i = 0; i <= kTestDiscTrophyPairs; ++i) {
        const bool end = i == kTestDiscTrophyPairs;
        const std::uint32_t at = extract::kTrophyMap + 8 * static_cast<std::uint32_t>(i);
        const auto tournament = end ? -1 : static_cast<std::int32_t>(random.range(0, 40));
        const auto trophy = end ? -1 : static_cast<std::int32_t>(random.range(0, 9));
        if (!xbe.poke_u32(kScenesOwner, at, static_cast<std::uint32_t>(tournament)) ||
            !xbe.poke_u32(kScenesOwner, at + 4, static_cast<std::uint32_t>(trophy)))
            return false;
    }
    return true;
}

bool scenes_add_ending(TestDisc& disc, DiscRandom& random)
{
    TestXbe& xbe = disc.xbe();
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(extract::kEndingShotCount); ++i) {
        // The fields add up to 52 bytes, appended in record order.
        ScenesBytes shot;
        const float length = static_cast<float>(random.range(60, 600));
        shot.f32(length);
        shot.f32(static_cast<float>(random.range(0, 30)));
        // The third float never falls below the second: the shortest length, 60, less at most 30
        // still reaches the second's highest value, 30.
        shot.f32(length - static_cast<float>(random.range(0, 30)));
        shot.f32(random.chance(50) ? -1.0f : static_cast<float>(random.range(0, 60)));
        // A draw of -1 is stored as 0xFFFFFFFF; the five words after it can hold the same.
        shot.u32(static_cast<std::uint32_t>(random.range(-1, 3)));
        for (int paper = 0; paper < 5; ++paper)
            shot.u32(static_cast<std::uint32_t>(random.range(-1, 40)));
        shot.bytes.push_back(static_cast<std::uint8_t>(random.range(0, 255)));
        shot.bytes.push_back(static_cast<std::uint8_t>(random.range(0, 255)));
        // Fills the two bytes after the single-byte fields, so that the next word starts at 44, a
        // multiple of 4.
        shot.u16(0);
        // Half the shots on average get 0 here; the others get an address from the same range as
        // the ranker defeat scripts, rounded down to 4.
        shot.u32(random.chance(50) ? 0 : static_cast<std::uint32_t>(random.range(0xD4D000, 0xEC5FF0)) & ~3u);
        shot.f32(static_cast<float>(random.range(0, 120)));
        if (!xbe.poke_bytes(kScenesOwner, extract::kEndingShots + extract::kEndingShotSize * i, shot.bytes))
            return false;
    }
    const auto beeps = static_cast<std::uint32_t>(random.range(1, 12));
    for (std::uint32_t k = 0; k <= beeps; ++k) {
        // The list has no stored count and ends at 0xFFFFFFFF, so 12 beeps take 13 words. The end
        // marker draws nothing from the stream.
        const std::uint32_t beep =
            k == beeps ? 0xFFFFFFFFu : static_cast<std::uint32_t>(random.range(0, 900));
        if (!xbe.poke_u32(kScenesOwner, extract::kEndingBeeps + 4 * k, beep))
            return false;
    }
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(extract::kEndingRouteSpeedCount); ++k) {
        if (!xbe.poke_f32(kScenesOwner, extract::kEndingRouteSpeeds + 4 * k, scenes_quarters(random, 1, 20)))
            return false;
    }
    return true;
}

} // namespace

bool add_scenes_content(TestDisc& disc, DiscRandom& random)
{
    // Stops at the first step that fails. A new step placed last leaves the draws of the earlier
    // ones as they are.
    return scenes_add_cameras(disc, random) && scenes_add_rails(disc, random) &&
           scenes_add_barks(disc, random) && scenes_add_trophies(disc, random) &&
           scenes_add_ending(disc, random);
}
