#pragma once

#include <SDL3/SDL_video.h>

#include <cstdint>
#include <string>

// The exact refresh rate of a display mode as a fraction: SDL's own when both parts are
// known, else the rate in thousandths over 1000, else 0/1.
struct RefreshFraction {
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;
    friend bool operator==(const RefreshFraction&, const RefreshFraction&) = default;
};
RefreshFraction refresh_fraction(const SDL_DisplayMode& mode);

// The stored text of a mode: width "x" height "@" numerator "/" denominator.
std::string display_mode_value(const SDL_DisplayMode& mode);
// The mode as a person reads it: "1920x1080 @ 60 Hz", "... @ 59.94 Hz" or "1920x1080".
std::string display_mode_label(const SDL_DisplayMode& mode);

// A stored mode text taken apart; valid only when well formed with width and height at
// least 1, numerator at least 0 and denominator at least 1.
struct ParsedDisplayMode {
    bool valid = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    RefreshFraction refresh;
};
ParsedDisplayMode parse_display_mode_value(const std::string& value);
