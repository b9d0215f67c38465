#pragma once

// A screen rectangle: top-left corner (y grows downwards) and size.
struct UiLayoutRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    friend bool operator==(const UiLayoutRect&, const UiLayoutRect&) = default;
};
