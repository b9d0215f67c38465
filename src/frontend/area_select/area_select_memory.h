#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "ui/layouts/layout_file.h"

struct Ui;

// One 32-bit word of the area-select layout data: its value, and whether it holds a bit
// pattern (a colour, flags) rather than a number.
struct MemoryWord {
    double value = 0.0;
    bool is_unsigned = false;
};

// The area_select layout file as the game's data saw it: data address to word. Its tables
// point at one another by address, so the tab animations are walked through it.
struct AreaSelectMemory {
    std::map<std::uint32_t, MemoryWord> words;
    bool built = false;
};

// A track of up to kMaxTrackKeys keys: a time and two values.
struct KeyTrack {
    struct Key {
        std::int32_t time = 0;
        float values[2] = {};
    };
    std::vector<Key> keys;
};

// The three tracks of an animated sprite.
struct SpriteAnimation {
    KeyTrack position; // integer x, y
    KeyTrack scale;
    KeyTrack alpha; // the first value only
};

// Where a time falls in a track.
struct KeyframeSpan {
    std::size_t lower = 0;
    std::size_t upper = 0;
    float fraction = 0.0f;
    bool between = false; // false: the track has ended, the lower key holds
};

// A track ends after its 17th key when no negative time ended it before.
inline constexpr std::size_t kMaxTrackKeys = 17;
// The eight-word table the versus area pick reads.
inline constexpr std::uint32_t kAreaSelectWordTable = 0x1DAB28;
// The four animations of the area picture change: the old picture, the new one and two
// flashes.
inline constexpr std::array<std::uint32_t, 4> kTabAnimations = {0x1DABD8, 0x1DAC78, 0x1DACB4, 0x1DACF0};
inline constexpr std::int32_t kTabFlashTexture = 862;

// Lays the tables of a layout file out as words by their addresses.
AreaSelectMemory area_select_memory_build(const LayoutFile& layout);
// The memory of the area_select layout file, built on the first call and kept in `cache`.
const AreaSelectMemory& area_select_memory(AreaSelectMemory& cache, Ui& ui);
// Word n (mod 8) of the word table: 0 when absent, the bits when unsigned, else truncated.
std::int32_t area_select_word(const AreaSelectMemory& memory, std::int32_t n);
// The word at an address as a 32-bit integer (0 when absent) and as a float.
std::int32_t memory_int(const AreaSelectMemory& memory, std::uint32_t address);
float memory_float(const AreaSelectMemory& memory, std::uint32_t address);

// The track the word at `address` points at; empty for a null pointer.
KeyTrack keyframe_track_read(const AreaSelectMemory& memory, std::uint32_t address, bool as_float);
SpriteAnimation sprite_animation_read(const AreaSelectMemory& memory, std::uint32_t address);
// The keys around time t of a non-empty track.
KeyframeSpan keyframe_find(const std::vector<KeyTrack::Key>& keys, std::int32_t t);

// Draws a texture centred where its animation puts it at time t; true when every track
// is empty or has ended.
bool ui_draw_keyframed_sprite(Ui& ui, std::int32_t t, std::int32_t texture, const SpriteAnimation& animation,
                              float x, std::int32_t layer, float y, float x_offset);
// The area picture change from old_texture to new_texture begun at start_tick (-1: the new
// picture still); true while it runs.
bool ui_draw_tab_animation(Ui& ui, const AreaSelectMemory& memory, std::int32_t new_texture,
                           std::int32_t old_texture, std::int32_t start_tick, float x, float y,
                           std::int32_t layer, float x_offset);
