#pragma once

// One notification toast's box across the top of an output: its x, its width and where
// its text starts.
struct ToastBox {
    int x = 0;
    int width = 0;
    int text_x = 0;
};

// The box for an output `output_width` wide; text_width is the measured text width, or
// negative when the text is empty or could not be measured.
ToastBox toast_box(int output_width, int text_width);
