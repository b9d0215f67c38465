/*
 * Checks that FighterViews, which keeps a view frame per fighter slot, gives the same frame as
 * working it out directly with fighter_view_frame. One test moves the camera inputs one at a time
 * between two requests for the same slot; the other interleaves two slots with different cameras.
 * Frames are compared element by element, so a difference of one raw unit counts.
 */
#include "world/weapons/fighter_views.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include <gtest/gtest.h>

#include "world/weapons/lock_view.h"

namespace fighter_views_test {
namespace {

// Unsigned, because the table below reaches the camera fields through std::uint32_t pointers.
constexpr std::uint32_t kUnitLength = 1u << 16;

bool same_frame(const ViewFrame& a, const ViewFrame& b)
{
    return std::equal(std::begin(a.m), std::end(a.m), std::begin(b.m)) &&
           std::equal(std::begin(a.t), std::end(a.t), std::begin(b.t));
}

FighterSlot looking_fighter()
{
    FighterSlot f{};
    f.camera.eye[0] = 3 * kUnitLength;
    f.camera.eye[1] = 2 * kUnitLength;
    f.camera.eye[2] = 1 * kUnitLength;
    f.camera.target[0] = 4 * kUnitLength;
    f.camera.target[1] = 2 * kUnitLength;
    f.camera.target[2] = 9 * kUnitLength;
    f.camera.yaw = 0x10000000;
    f.camera.pitch = 0x08000000;
    return f;
}

// A kept view is worked out again whenever anything the view is made from moves, so the
// lock-on never looks through the sight pass's stale frame.
TEST(FighterViews, EveryCameraInputThatMovesGivesTheFreshView)
{
    // The field is found through a function pointer, so one row can be applied to whichever
    // fighter the loop has just built.
    struct Move {
        const char* name;
        std::uint32_t* (*field)(FighterSlot&);
        std::uint32_t step;
    };
    const Move moves[] = {
        {"eye x", [](FighterSlot& f) { return &f.camera.eye[0]; }, kUnitLength / 2},
        {"eye y", [](FighterSlot& f) { return &f.camera.eye[1]; }, kUnitLength / 2},
        {"eye z", [](FighterSlot& f) { return &f.camera.eye[2]; }, kUnitLength / 2},
        {"target x", [](FighterSlot& f) { return &f.camera.target[0]; }, kUnitLength / 2},
        {"target y", [](FighterSlot& f) { return &f.camera.target[1]; }, kUnitLength / 2},
        {"target z", [](FighterSlot& f) { return &f.camera.target[2]; }, kUnitLength / 2},
        {"yaw", [](FighterSlot& f) { return &f.camera.yaw; }, 0x08000000},
        {"pitch", [](FighterSlot& f) { return &f.camera.pitch; }, 0x04000000},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        // Fighter and views are new for each row, so a move from an earlier row cannot hide a
        // missed input.
        FighterSlot f = looking_fighter();
        FighterViews views;
        // Held by value, so the second request for slot 2 cannot alter the frame it is compared
        // with.
        const ViewFrame before = views.of(2, f);
        ASSERT_TRUE(same_frame(before, fighter_view_frame(f)));
        *move.field(f) += move.step;
        const ViewFrame after = views.of(2, f);
        EXPECT_TRUE(same_frame(after, fighter_view_frame(f)));
        // Proves that the step really changes the frame; otherwise the check above would pass even
        // with a stale view.
        EXPECT_FALSE(same_frame(after, before));
    }
}

TEST(FighterViews, EachSlotKeepsItsOwnView)
{
    FighterSlot a = looking_fighter();
    FighterSlot b = looking_fighter();
    // The only input in which b differs from a, and enough to make the two frames unequal.
    b.camera.target[0] = 0;
    FighterViews views;
    const ViewFrame first_a = views.of(0, a);
    const ViewFrame first_b = views.of(5, b);
    EXPECT_FALSE(same_frame(first_a, first_b));
    // Slot 0 is asked again after slot 5 has been filled, with a's camera unchanged in between.
    EXPECT_TRUE(same_frame(views.of(0, a), fighter_view_frame(a)));
    EXPECT_TRUE(same_frame(views.of(5, b), fighter_view_frame(b)));
}

} // namespace
} // namespace fighter_views_test
