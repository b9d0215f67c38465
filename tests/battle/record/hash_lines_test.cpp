/*
 * Checks the hash lines printed for a World by capturing stdout and comparing it with lines
 * formatted from the same hash functions. One test covers which steps print a line for a given
 * interval, the other the listing of one line per state part. Both start from a zeroed World, so
 * the hashed bytes are known and one line can be compared with fixed values.
 */
#include "battle/record/hash_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "world/hash/state_part_hash.h"
#include "world/hash/world_hash.h"
#include "world/world.h"

namespace {

// Every byte of the World but the shared BattleData reference, which must stay a valid
// object; the hash never reads it.
std::unique_ptr<World> zero_world()
{
    auto w = std::make_unique<World>();
    auto* bytes = reinterpret_cast<unsigned char*>(w.get());
    // Clearing raw memory also zeroes the padding, so bytes left over from the allocation can't
    // reach a hash.
    std::memset(bytes, 0, offsetof(World, battle_data));
    const std::size_t after = offsetof(World, battle_data) + sizeof(w->battle_data);
    std::memset(bytes + after, 0, sizeof(World) - after);
    return w;
}

std::vector<StatePartHash> parts_of(const World& w)
{
    std::vector<StatePartHash> parts;
    hash_state_parts(w, parts);
    return parts;
}

std::string captured_hash_lines(World& w, int interval, std::int64_t last_step)
{
    testing::internal::CaptureStdout();
    for (std::int64_t s = 1; s <= last_step; ++s) {
        w.step_count = s;
        print_world_hash(w, interval);
    }
    return testing::internal::GetCapturedStdout();
}

TEST(WorldHash, PrintIntervalRule)
{
    auto w = zero_world();
    // An interval of 0 or below prints nothing.
    EXPECT_EQ(captured_hash_lines(*w, 0, 130), "");
    EXPECT_EQ(captured_hash_lines(*w, -60, 130), "");
    auto at = [&](std::int64_t step) {
        w->step_count = step;
        char line[80];
        std::snprintf(line, sizeof line, "hash %lld %016llx %016llx\n", static_cast<long long>(step),
                      static_cast<unsigned long long>(hash_record_full(*w)),
                      static_cast<unsigned long long>(hash_record(*w)));
        return std::string(line);
    };
    // Each call sets the step count before hashing, so the order in which the two are evaluated
    // doesn't matter. Of steps 1 to 130, the interval 60 picks 60 and 120.
    const std::string expected = at(60) + at(120);
    EXPECT_EQ(captured_hash_lines(*w, 60, 130), expected);
    // A negative step count uses the signed remainder.
    testing::internal::CaptureStdout();
    w->step_count = -120;
    print_world_hash(*w, 60);
    const std::string negative = testing::internal::GetCapturedStdout();
    EXPECT_EQ(negative.rfind("hash -120 ", 0), 0u) << negative;
    testing::internal::CaptureStdout();
    w->step_count = 0;
    print_world_hash(*w, 1);
    // The earlier lines follow the hash functions through a change; these fixed values don't.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "hash 0 6a7c2d2a3bea04aa 213c016cf484d2c9\n");
}

TEST(StatePartHash, PrintsOneLinePerEntry)
{
    auto w = zero_world();
    w->step_count = 42;
    // Hashed after the step count is set, so the list matches the World that is printed. Its order
    // is also the order of the lines.
    const auto parts = parts_of(*w);
    testing::internal::CaptureStdout();
    print_state_parts(*w);
    const std::string out = testing::internal::GetCapturedStdout();
    std::string expected;
    for (const StatePartHash& p : parts) {
        char line[96];
        std::snprintf(line, sizeof line, "part 42 %s %016llx\n", p.name.c_str(),
                      static_cast<unsigned long long>(p.hash));
        expected += line;
    }
    EXPECT_EQ(out, expected);
    EXPECT_EQ(out.rfind("part 42 step ", 0), 0u);
}

} // namespace
