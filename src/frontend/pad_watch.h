#pragma once

#include <cstdint>
#include <vector>

#include "ui/text/text_block.h"

struct FrontEnd;
struct Ui;

// The front end's watch over the pad that plays, kept for the whole run: the pad's device,
// whether it is gone, and the pad-missing box shown over the menus while it is.
struct PadWatch {
    std::int32_t watched = -1; // the playing pad's joystick id; -1 none
    bool lost = false;
    std::vector<std::int32_t> known; // the pads connected when the loss was noticed
    bool requested = false;          // the box was forced by the developer switch
    bool active = false;             // the box shows and the sound is paused
    TextBlock box;
    bool built = false;
    std::int32_t last_drawn = 0; // the update count of the box's last draw
    // The developer switches, each read once: the songs were marked, and the forced
    // box's update (-1 unset, -2 not read yet).
    bool songs_done = false;
    std::int32_t forced_update = -2;
};

// GRAVELSTORM_DEV_SONGS as a count of songs to mark bought: min(n, 78) for a base-10
// number above 0, else 0.
std::int32_t dev_songs_count(const char* text);
// GRAVELSTORM_DEV_PAD_LOST as the update to force the box at; -1 unset.
std::int32_t dev_pad_lost_update(const char* text);
// Forgets that the switches were read; for tests.
void pad_watch_reset_switches(PadWatch& watch);

// Every update after the exit handling and before the screen's: notices a lost or
// replaced pad, raises or closes the box and swallows the input while it shows.
void front_end_pad_watch(FrontEnd& front_end, Ui& ui);
// The playing pad becomes the lowest pad of the active seats; none without seats.
void pad_missing_find_seat(FrontEnd& front_end);
bool pad_lost_flag(const FrontEnd& front_end);
void pad_lost_clear(FrontEnd& front_end);
// Fills the box: the seat of the lowest missing-seat bit in the pause variant, else seat 1.
void pad_missing_box_build(FrontEnd& front_end, Ui& ui, TextBlock& box, bool pause);
// The box over the menus while it is up, after the screen's update.
void pad_missing_show_front_end(FrontEnd& front_end, Ui& ui);
// The box over the battle pause for its missing seats.
void pad_missing_show_pause(FrontEnd& front_end, Ui& ui, bool pause);
