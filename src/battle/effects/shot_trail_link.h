#pragma once

#include <cstdint>

// The trail of one of the World's shot records.
struct ShotTrailLink {
    std::int32_t trail = -1; // -1 none
    std::int32_t shot = -1;  // the weapon slot it was made for
    bool started = false;
    bool toggle = true; // a point is pushed when set

    friend bool operator==(const ShotTrailLink&, const ShotTrailLink&) = default;
};
