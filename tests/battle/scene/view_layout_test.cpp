/*
 * Checks the split-screen layout by building it from a seat mask and comparing the result with a
 * table. view_layout_build turns the mask and the safe-area flag into a frame and a fill for each
 * view, and view_of_seat searches the built layout the other way, from seat to view. The table
 * runs from one to four views, with an empty mask giving the same layout as seat 0 alone.
 */
#include "battle/scene/view_layout.h"

#include <gtest/gtest.h>

namespace {

using Rect = ViewLayout::Rect;

struct ViewCase {
    std::uint32_t mask;
    bool safe_area;
    std::int32_t seats;
    std::int32_t views;
    // Entries past the view count matter too: an unused view is expected to hold seat 0, the safe
    // frame and the full fill.
    std::int32_t view_seats[4];
    Rect frames[4];
    Rect fills[4];
};

constexpr Rect kSafe{32, 16, 576, 448};
constexpr Rect kFull{0, 0, 640, 480};
// Two quadrants and their gap span 284 + 4 + 284 = 572 by 220 + 4 + 220 = 444. Without the safe
// area that block is scaled to 640 by 480, so the right column, 320 - 32 = 288 into the block,
// starts at 288 * 640 / 572, about 322.2.
constexpr float kSx = 640.0f / 572.0f;
constexpr float kSy = 480.0f / 444.0f;

TEST(ViewLayout, SeatsGiveTheirViews)
{
    const ViewCase cases[] = {
        {0b0001, false, 1, 1, {0, 0, 0, 0}, {kSafe, kSafe, kSafe, kSafe}, {kFull, kFull, kFull, kFull}},
        {0b0001, true, 1, 1, {0, 0, 0, 0}, {kSafe, kSafe, kSafe, kSafe}, {kSafe, kFull, kFull, kFull}},
        {0b0000, false, 1, 1, {0, 0, 0, 0}, {kSafe, kSafe, kSafe, kSafe}, {kFull, kFull, kFull, kFull}},
        {0b0100, true, 1, 1, {2, 0, 0, 0}, {kSafe, kSafe, kSafe, kSafe}, {kSafe, kFull, kFull, kFull}},
        // Two seats stack top and bottom whatever their numbers.
        {0b1010,
         true,
         2,
         2,
         {1, 3, 0, 0},
         {{32, 16, 576, 220}, {32, 240, 576, 220}, kSafe, kSafe},
         {{32, 16, 576, 220}, {32, 240, 576, 220}, kFull, kFull}},
        {0b1010,
         false,
         2,
         2,
         {1, 3, 0, 0},
         {{32, 16, 576, 220}, {32, 240, 576, 220}, kSafe, kSafe},
         {{0, 0, 640, 220 * 480.0f / 444.0f},
          {0, 224 * 480.0f / 444.0f, 640, 220 * 480.0f / 444.0f},
          kFull,
          kFull}},
        // Three seats keep their quadrants; the block is stretched to the frame.
        {0b0111,
         false,
         3,
         3,
         {0, 1, 2, 0},
         {{32, 16, 284, 220}, {320, 16, 284, 220}, {32, 240, 284, 220}, kSafe},
         {{0, 0, 284 * kSx, 220 * kSy},
          {288 * kSx, 0, 284 * kSx, 220 * kSy},
          {0, 224 * kSy, 284 * kSx, 220 * kSy},
          kFull}},
        {0b1111,
         true,
         4,
         4,
         {0, 1, 2, 3},
         {{32, 16, 284, 220}, {320, 16, 284, 220}, {32, 240, 284, 220}, {320, 240, 284, 220}},
         {{32, 16, 284, 220}, {320, 16, 284, 220}, {32, 240, 284, 220}, {320, 240, 284, 220}}},
    };
    for (const ViewCase& c : cases) {
        const ViewLayout layout = view_layout_build(c.mask, c.safe_area);
        EXPECT_EQ(layout.seats, c.seats) << c.mask;
        EXPECT_EQ(layout.views, c.views) << c.mask;
        for (int k = 0; k < 4; ++k) {
            const ViewLayout::View& v = layout.view[k];
            EXPECT_EQ(v.seat, c.view_seats[k]) << c.mask << " view " << k;
            EXPECT_EQ(v.frame, c.frames[k]) << c.mask << " view " << k;
            // The fills pass through a fractional scale and get a tolerance, while the frames must
            // match exactly.
            EXPECT_NEAR(v.fill.x, c.fills[k].x, 1e-3) << c.mask << " view " << k;
            EXPECT_NEAR(v.fill.y, c.fills[k].y, 1e-3) << c.mask << " view " << k;
            EXPECT_NEAR(v.fill.w, c.fills[k].w, 1e-3) << c.mask << " view " << k;
            EXPECT_NEAR(v.fill.h, c.fills[k].h, 1e-3) << c.mask << " view " << k;
        }
    }
}

TEST(ViewLayout, ViewOfSeatLooksOnlyAtUsedViews)
{
    // Bits 1 and 3 are set, so view 0 holds seat 1 and view 1 holds seat 3.
    const ViewLayout layout = view_layout_build(0b1010, false);
    EXPECT_EQ(view_of_seat(layout, 1), 0);
    EXPECT_EQ(view_of_seat(layout, 3), 1);
    EXPECT_EQ(view_of_seat(layout, 0), -1); // the unused views' seat 0 does not count
    EXPECT_EQ(view_of_seat(layout, 7), -1);
}

} // namespace
