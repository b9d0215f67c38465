#pragma once

#include <cstdint>
#include <string>

// One line of text over the ending movie, in ticks of 1/30 s from the movie's start.
struct Subtitle {
    std::int32_t start = 0; // first tick it shows
    std::int32_t end = 0;   // first tick it no longer shows
    std::string text;       // UTF-8
};
