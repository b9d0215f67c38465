/*
 * Checks that a copied World, given the same inputs, stays equal to the one it was copied from.
 * Ten steps run without battle data, then data is attached, the copy is made, and both go on in
 * lockstep to step 40.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "world/data/battle_data.h"
#include "world/hash/state_part_hash.h"
#include "world/hash/world_hash.h"
#include "world/world.h"

namespace {

StepInput input_for(int step)
{
    StepInput in{};
    // The remainder is 0 to 254, so the result spans -127 to 127 and fits the signed byte; step 1
    // gives 37 - 127 = -90.
    in.cam_forward = static_cast<std::int8_t>((step * 37) % 255 - 127);
    in.cam_side = static_cast<std::int8_t>((step * 53) % 255 - 127);
    in.cam_yaw = step * 0x01234567;
    in.cam_pitch = (step % 5 - 2) * 0x0C000000;
    return in;
}

// A World copied mid-run and stepped with the same inputs stays equal, part by part,
// whether its BattleData is shared or a copy of its own.
TEST(WorldCopy, CopiesStepAlike)
{
    for (const bool shared : {true, false}) {
        SCOPED_TRACE(shared ? "shared data" : "own data");
        auto live = std::make_unique<World>();
        for (int step = 0; step < 10; ++step) {
            live->step(input_for(step));
        }
        live->battle_data = std::make_shared<BattleData>();
        live->random = 17;
        auto copy = std::make_unique<World>(*live);
        if (!shared) {
            // The copy now points at other memory with equal contents, so the hashes can only
            // agree if they do not depend on the data's address.
            copy->battle_data = std::make_shared<BattleData>(*live->battle_data);
        }
        for (int step = 10; step < 40; ++step) {
            live->step(input_for(step));
            copy->step(input_for(step));
            ASSERT_EQ(hash_record(*copy), hash_record(*live))
                << "step " << step << ": " << diff_state_parts(*live, *copy);
            ASSERT_EQ(hash_record_full(*copy), hash_record_full(*live))
                << "step " << step << ": " << diff_state_parts(*live, *copy);
        }
        EXPECT_EQ(copy->step_count, 40);
        EXPECT_EQ(diff_state_parts(*live, *copy), "");
    }
}

} // namespace
