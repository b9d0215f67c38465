#pragma once

#include <cstdint>
#include <map>
#include <string>

// The song rows of the music table by wave number, read once for the run's captions.
struct SongTable {
    struct Song {
        std::string title;
        std::string artist;
    };
    bool built = false; // set before the read, so a failed read is not tried again
    std::map<std::int32_t, Song> songs;
};
