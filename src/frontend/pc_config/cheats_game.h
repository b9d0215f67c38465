#pragma once

#include <cstdint>

struct Jukebox;
struct MusicState;
struct PartCatalogue;
struct ScheduleTables;
struct World;

// What the cheats page reads and changes of the story game being played, gathered by the
// front end: the game record, whether a fight runs or OPTIONS came from the title, and the
// tables a cheat needs. The garages part does not name its open bits and paint flags yet,
// so the front end points at them here.
struct CheatsGame {
    World* world = nullptr; // null without a loaded game
    bool in_fight = false;
    bool from_title = false; // the OPTIONS screen returns to the title
    const PartCatalogue* catalogue = nullptr;
    const ScheduleTables* schedule = nullptr;
    std::uint32_t* garages_open = nullptr; // bits 0..9, one per garage
    std::uint8_t* paints_owned = nullptr;  // 57 colours then 206 stickers; bit 0 = owned
    Jukebox* jukebox = nullptr;            // rolls the music shop's stock of a skipped day
    MusicState* music = nullptr;
};

inline constexpr int kCheatSongs = 78;
inline constexpr int kCheatColours = 57;
inline constexpr int kCheatStickers = 206;
inline constexpr int kCheatGarages = 10;
