#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "music/song.h"
#include "world/game_state/music_state.h"

// The front end's run-time music: the song list, the fight music's working state, the
// menu songs, two generators, the shuffle deck, the history and the fight's edit copy.
// Never saved.
// The default shuffle seed source.
std::uint64_t steady_clock_nanoseconds();

struct Jukebox {
    static constexpr int kSlots = MusicState::kSlots;
    static constexpr int kMenuSongs = 16;
    static constexpr int kOwnedMax = 78;
    static constexpr int kHistory = 32;

    std::vector<Song> songs;
    std::int32_t fight_countdown = 0; // updates of silence left; below 0 not counting
    std::int32_t current_slot = -1;
    std::array<std::uint8_t, kSlots> slot_played{};
    std::array<std::int32_t, kSlots> slot_wave{};
    std::uint8_t menu_order_ready = 0;
    std::array<std::int32_t, kMenuSongs> menu_order{};
    std::array<std::uint8_t, kMenuSongs> menu_played{};
    std::int32_t menu_countdown = 0;
    std::uint32_t shuffle_seed = 1; // 1: takes the clock before its first draw
    std::array<std::int32_t, kOwnedMax> deck{};
    std::int32_t deck_count = 0;
    std::int32_t deck_next = 0;
    std::int32_t deck_owned = -1;
    std::array<std::int32_t, kHistory> history{}; // oldest first
    std::int32_t history_count = 0;
    std::int32_t chosen_song = -1;
    std::uint8_t edit_active = 0;
    MusicState edit_copy{};
    std::uint32_t random_state = 1;
    std::int32_t jukebox_key = -1;
    // The steady clock in nanoseconds that seeds the shuffle; tests put a fixed one here.
    std::uint64_t (*shuffle_clock)() = steady_clock_nanoseconds;
};
