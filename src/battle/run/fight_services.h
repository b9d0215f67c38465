#pragma once

class PackLibrary;
struct Audio;
struct FightView;
struct FrontEnd;
struct Renderer;
struct Ui;

// What a fight borrows from the game: bound once by the game loop and kept by the run,
// so that the fight's calls take the run and the World alone. Nothing here is owned.
struct FightServices {
    Renderer* renderer = nullptr;
    PackLibrary* packs = nullptr;
    FrontEnd* front_end = nullptr;
    Ui* ui = nullptr;
    Audio* audio = nullptr;          // null when the game runs without sound
    FightView* fight_view = nullptr; // the draw snapshots the cameras are placed in
};
