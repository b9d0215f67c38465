#pragma once

#include <string>

// One movie slot: its picture file and its separate sound. An empty slot can't be played.
struct MovieEntry {
    std::string name;     // as the list gives it; playback doesn't use it
    std::string file;     // the MPEG-1 program stream: the data folder, "/", the file value
    std::string audio;    // the WAV sound, likewise; empty when the movie plays silent
    double seconds = 0.0; // length of the sound
};
