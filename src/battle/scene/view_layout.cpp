/*
 * Places up to four views in a 640 x 480 frame. The seat mask is turned into an ascending list of
 * seats, whose count picks the full area, two halves or quadrants. Unless the safe area is kept,
 * each fill is then stretched by the scaling that takes the box around all frames to the full
 * frame; the frames stay as they are.
 */
#include "battle/scene/view_layout.h"

#include <algorithm>

namespace {

constexpr float kFrameWidth = 640.0f;
constexpr float kFrameHeight = 480.0f;
constexpr ViewLayout::Rect kSafeRect{32.0f, 16.0f, 576.0f, 448.0f};
constexpr ViewLayout::Rect kTopHalf{32.0f, 16.0f, 576.0f, 220.0f};
constexpr ViewLayout::Rect kBottomHalf{32.0f, 240.0f, 576.0f, 220.0f};
constexpr ViewLayout::Rect kQuadrants[4] = {
    {32.0f, 16.0f, 284.0f, 220.0f},
    {320.0f, 16.0f, 284.0f, 220.0f},
    {32.0f, 240.0f, 284.0f, 220.0f},
    {320.0f, 240.0f, 284.0f, 220.0f},
};

} // namespace

ViewLayout view_layout_build(std::uint32_t seat_mask, bool safe_area)
{
    ViewLayout layout;
    std::int32_t seats[ViewLayout::kViews];
    std::int32_t count = 0;
    for (std::int32_t seat = 0; seat < ViewLayout::kViews; ++seat) {
        if ((seat_mask & (1u << seat)) != 0)
            seats[count++] = seat;
    }
    layout.seats = std::max(count, 1);
    if (count <= 1) {
        layout.views = 1;
        layout.view[0].seat = count == 1 ? seats[0] : 0;
        // The frame member keeps its default, which is the same rectangle.
        layout.view[0].fill = kSafeRect;
    } else if (count == 2) {
        layout.views = 2;
        layout.view[0] = {seats[0], kTopHalf, kTopHalf};
        layout.view[1] = {seats[1], kBottomHalf, kBottomHalf};
    } else {
        layout.views = count;
        // The quadrant goes by seat, not by view: seats 0, 1 and 3 leave the lower left empty.
        for (std::int32_t k = 0; k < count; ++k)
            layout.view[k] = {seats[k], kQuadrants[seats[k]], kQuadrants[seats[k]]};
    }
    if (safe_area)
        return layout;

    float min_x = kFrameWidth;
    float min_y = kFrameHeight;
    float max_x = 0.0f;
    float max_y = 0.0f;
    for (std::int32_t k = 0; k < layout.views; ++k) {
        const ViewLayout::Rect& r = layout.view[k].frame;
        min_x = std::min(min_x, r.x);
        min_y = std::min(min_y, r.y);
        max_x = std::max(max_x, r.x + r.w);
        max_y = std::max(max_y, r.y + r.h);
    }
    const float width = max_x - min_x;
    const float height = max_y - min_y;
    if (width > 0.0f && height > 0.0f) {
        for (std::int32_t k = 0; k < layout.views; ++k) {
            const ViewLayout::Rect& r = layout.view[k].frame;
            // Two halves span 576 x 444 from (32, 16), so the lower one goes from y 240, height
            // 220 to about y 242.2, height 237.8, ending at 480.
            layout.view[k].fill = {(r.x - min_x) * kFrameWidth / width, (r.y - min_y) * kFrameHeight / height,
                                   r.w * kFrameWidth / width, r.h * kFrameHeight / height};
        }
    }
    return layout;
}

std::int32_t view_of_seat(const ViewLayout& layout, std::int32_t seat)
{
    // The second bound keeps the loop inside the array should views exceed it.
    for (std::int32_t k = 0; k < layout.views && k < ViewLayout::kViews; ++k) {
        if (layout.view[k].seat == seat)
            return k;
    }
    return -1;
}
