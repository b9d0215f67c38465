#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/input/drag_event.h"
#include "pc/input/pointer_event.h"
#include "pc/input/press_event.h"

// What the command line asked for; kept inside State for the whole run.
struct LaunchOptions {
    std::string data_dir;
    std::string cooked_dir;
    std::int32_t stage = 0;
    std::int32_t build = 0;
    std::string capture_path;
    std::int32_t frames = 0; // above 0: a capture run
    std::int32_t window_width = 1280;
    std::int32_t window_height = 960;
    bool camera_set = false;
    float camera[5] = {}; // x, y, z, yaw, pitch
    std::string script_path;
    std::int32_t trace = 0;
    std::int32_t hash_every = 0;
    std::int32_t dummy_build = -1;
    float dummy_distance = 20.0f;
    bool dummy_away = false;
    std::vector<std::string> opponents;
    std::int32_t ai_level = 0;
    bool demo = false;
    bool intro = false;
    std::int32_t seed = -1;
    std::string battle_script_path;
    std::string route_path;
    std::int32_t follow = -1;
    std::string pose_path;
    std::vector<std::int32_t> pose_slot_values;
    float ai_reach = 0.0f;
    std::int32_t trace_ai = 0;
    std::int32_t day = 0;
    bool safe_rect = false;
    bool pose_compare = false;
    std::string dance_path;
    bool dance_white = false;
    std::string talk_name; // not empty: run the conversation tool instead of the game
    std::int32_t talk_press = 0;
    std::int32_t talk_chord = -1;
    std::int32_t dialogue = -1; // -1 leave the stored switches, 1 skip, 0 show
    bool tool = false;          // a tool option asked for the viewer
    std::int32_t start_state = -1;
    std::int32_t vs = 0;
    std::vector<PressEvent> presses;
    std::vector<PointerEvent> clicks;
    std::vector<PointerEvent> hovers;
    std::vector<DragEvent> drags;
};
