#pragma once

#include <cstdint>
#include <string>

// One song of the songs table; its index in the list equals its id.
struct Song {
    std::int32_t id = -1;
    std::int32_t wave = -1; // music track; -1 none, and then never played nor owned
    std::string title;      // may begin with ideographic spaces
    std::string artist;
    std::int32_t jacket_sprite = -1;
    std::int32_t chart_sprite = -1;
    std::string bio; // talk script name, empty when none
    std::int32_t listen_sprite_a = -1;
    std::int32_t listen_sprite_b = -1;
};
