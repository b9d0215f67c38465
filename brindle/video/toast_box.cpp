/*
 * Sizes and places a toast: output 800 with text 300 gives width 328, x 236 and text_x 250.
 */
#include "brindle/video/toast_box.h"

#include <algorithm>

namespace {

constexpr int kToastWidth = 220;
constexpr int kToastSideRoom = 48;
constexpr int kToastTextPadding = 28;

} // namespace

ToastBox toast_box(int output_width, int text_width)
{
    ToastBox box;
    box.width = kToastWidth;
    if (output_width - kToastSideRoom > kToastWidth && text_width >= 0 &&
        text_width + kToastTextPadding >= kToastWidth)
        box.width = std::min(text_width + kToastTextPadding, output_width - kToastSideRoom);
    // Output 240 leaves only 20 beside the box, so fixed left positions replace centring.
    if (output_width - box.width <= 25) {
        box.x = 12;
        box.text_x = 26;
    } else {
        box.x = (output_width - box.width) / 2;
        box.text_x = box.x + 14;
    }
    return box;
}
