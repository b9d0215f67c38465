#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The saved music player: eight playlists with their names, the order flag, the
// playlist the fights play and the music shop's stock of the day.
struct MusicState {
    static constexpr int kPlaylists = 8;
    static constexpr int kSlots = 12;
    static constexpr int kNameCodes = 9;
    static constexpr int kStock = 10;

    std::array<std::array<std::int32_t, kSlots>, kPlaylists> playlists; // song index, -1 empty
    std::uint8_t random;   // the selected playlist plays shuffled
    std::int32_t selected; // the playlist the fights play, 0..7
    std::array<std::array<std::int16_t, kNameCodes>, kPlaylists> names; // text codes, -1 ends
    std::array<std::int16_t, kStock> sonic_amp_stock;                   // song indexes

    friend bool operator==(const MusicState&, const MusicState&) = default;
};
static_assert(sizeof(MusicState) == 556);
static_assert(offsetof(MusicState, random) == 384);
static_assert(offsetof(MusicState, selected) == 388);
static_assert(offsetof(MusicState, names) == 392);
static_assert(offsetof(MusicState, sonic_amp_stock) == 536);
