#pragma once

class PackLibrary;
struct Audio;
struct FightView;
struct PcSettings;
struct RosterTables;
struct Renderer;
struct ScheduleTables;
struct Ui;

// What a fight borrows from the game: bound once by the game loop and kept by the run,
// so that the fight's calls take the run and the World alone. Nothing here is owned.
struct FightServices {
    Renderer* renderer = nullptr;
    PackLibrary* packs = nullptr;
    const ScheduleTables* schedule = nullptr; // the game's tables a story fight is set up from
    Ui* ui = nullptr;
    Audio* audio = nullptr;          // null when the game runs without sound
    FightView* fight_view = nullptr; // the draw snapshots the cameras are placed in
    const RosterTables* roster = nullptr;
    const PcSettings* pc_settings = nullptr; // the safe-area and double-tap settings; null none
};
