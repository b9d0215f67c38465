#pragma once

// What one simulation frame looks like to the drawing side, in float.
struct DrawCamera {
    float field_of_view = 52.0f;
    float factor = 1.0f;
    friend bool operator==(const DrawCamera&, const DrawCamera&) = default;
};

struct FighterDraw {
    float transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    friend bool operator==(const FighterDraw&, const FighterDraw&) = default;
};

inline constexpr int kDrawViewCount = 4;
inline constexpr int kDrawFighterCount = 6;

struct DrawSnapshot {
    DrawCamera camera;                // the fight's
    DrawCamera views[kDrawViewCount]; // one per split-screen view
    FighterDraw fighters[kDrawFighterCount];
    friend bool operator==(const DrawSnapshot&, const DrawSnapshot&) = default;
};
