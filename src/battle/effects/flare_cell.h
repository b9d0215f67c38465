#pragma once

// A cell of the lens-flare picture: left, top, right, bottom in texels.
struct FlareCell {
    float rect[4] = {};
    friend bool operator==(const FlareCell&, const FlareCell&) = default;
};
