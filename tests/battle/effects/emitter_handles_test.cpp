/*
 * Checks how emitter handles are resolved against the pool. A handle pairs a slot with the serial
 * its emitter had, and following, lookup and the matrix update act only while that slot is active
 * with the same serial; killing can be told to skip the serial.
 */
#include "battle/effects/emitter_handles.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/effects/emitter_system.h"

namespace {

// The serial fills the upper 32 bits and the slot the lower, so slots must not be negative.
EmitterHandle handle_ops_handle(std::int64_t slot, std::int64_t serial)
{
    return (serial << 32) | slot;
}

// Following keeps a live handle and moves its emitter; any other becomes none, leaving the
// slot's present emitter where it is.
TEST(EmitterHandleOps, FollowingDropsWhatEmitterGetRefuses)
{
    auto system = std::make_unique<EmitterSystem>();
    Emitter& e = system->pool[7];
    e.active = true;
    e.serial = 3;
    struct Case {
        EmitterHandle handle;
        bool live;
    };
    for (const Case c : {Case{handle_ops_handle(7, 3), true}, Case{handle_ops_handle(7, 147), false},
                         Case{handle_ops_handle(8, 3), false}, Case{kNoEmitter, false}}) {
        // Cleared on each pass, so a move left over from the live case cannot pass for one made by
        // a refused handle.
        e.position = Vec3f{};
        EmitterHandle h = c.handle;
        EXPECT_EQ(emitter_follow(*system, h, Vec3f{1.0f, 2.0f, 3.0f}), c.live) << c.handle;
        EXPECT_EQ(h, c.live ? c.handle : kNoEmitter) << c.handle;
        EXPECT_EQ(e.position.x, c.live ? 1.0f : 0.0f) << c.handle;
    }
}

TEST(EmitterHandleOps, OnlyALiveSlotWithItsSerialAnswers)
{
    auto system = std::make_unique<EmitterSystem>();
    Emitter& e = system->pool[7];
    e.active = true;
    e.serial = 3;
    e.state = 3;
    EXPECT_EQ(emitter_get(*system, handle_ops_handle(7, 3)), &e);
    EXPECT_EQ(emitter_get(*system, handle_ops_handle(7, 4)), nullptr); // the slot was reused
    EXPECT_EQ(emitter_get(*system, kNoEmitter), nullptr);
    EXPECT_EQ(emitter_get(*system, handle_ops_handle(144, 3)), nullptr);

    Mat4 m = kMat4Identity;
    m[12] = 5.0f;
    system->last_started = {handle_ops_handle(7, 3), handle_ops_handle(8, 0), kNoEmitter};
    emitters_set_matrix_last_started(*system, m);
    EXPECT_EQ(e.matrix, m);
    EXPECT_EQ(system->pool[8].matrix, kMat4Identity); // not active

    emitter_kill(*system, handle_ops_handle(7, 9), false);
    EXPECT_TRUE(e.active);
    // With true the serial is not compared: handle serial 9 ends the emitter of serial 3. State 3
    // becomes 2, so only bit 0 is cleared.
    emitter_kill(*system, handle_ops_handle(7, 9), true);
    EXPECT_FALSE(e.active);
    EXPECT_EQ(e.state, 2u);
    emitter_kill(*system, kNoEmitter, true); // nothing to end
}

} // namespace
