#pragma once

#include <cstdint>

// Where each seat's view of a versus fight sits, in units of a 640 x 480 frame.
struct ViewLayout {
    static constexpr int kViews = 4;

    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float w = 0.0f;
        float h = 0.0f;
        friend bool operator==(const Rect&, const Rect&) = default;
    };
    struct View {
        std::int32_t seat = 0;
        Rect frame{32.0f, 16.0f, 576.0f, 448.0f}; // its place in the TV-safe layout
        Rect fill{0.0f, 0.0f, 640.0f, 480.0f};    // where it is drawn
        friend bool operator==(const View&, const View&) = default;
    };

    std::int32_t seats = 1; // seats that entered, at least 1
    std::int32_t views = 1;
    View view[kViews];
    friend bool operator==(const ViewLayout&, const ViewLayout&) = default;
};

// The views of the seats in seat_mask (bits 0..3); with safe_area the 3D keeps the
// TV-safe area, else the views are stretched to fill the frame.
ViewLayout view_layout_build(std::uint32_t seat_mask, bool safe_area);
// The first view showing seat, -1 when none does.
std::int32_t view_of_seat(const ViewLayout& layout, std::int32_t seat);
