#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The setup window's developer switches; a frame number counts the loop's frames from 0.
struct SetupSwitches {
    std::vector<std::int32_t> shot_frames; // a screenshot after each of these frames is drawn
    std::int32_t quit_frame = -1;          // -1: none
    std::int32_t cancel_frame = -1;        // -1: none
    std::string drop_path;                 // posted as a drop after frame 9
};

// "3,10,20": decimal frame numbers; an empty value or nothing after the last comma ends the list.
std::vector<std::int32_t> parse_setup_shot_frames(const char* text);
// One decimal frame number; null means none (-1).
std::int32_t parse_setup_frame(const char* text);
// GRAVELSTORM_DEV_SETUP_SHOTS, _QUIT, _CANCEL and _DROP.
SetupSwitches read_setup_switches();
// The drop path, held for the whole process: the posted drop event points into it.
std::string& setup_drop_path();
