#pragma once

#include <cstdint>
#include <span>

#include "pc/pads/pad_state.h"
#include "ui/pointer/sprite_rect.h"

struct FrontEnd;
struct GameOptions;
struct Ui;

// The menus' input by pad and pointer, and the front end's small accessors the screens call.

// Steps a menu cursor within first..first+count-1 by the merged pad (the flags of
// pad_cursor_step); when the pad did not move it, the pointer moving onto a new one of the
// rectangles (index i for row first + i) or clicking one selects that row, while resting on
// a row does nothing. Plays the sound (a negative bank or id: none) and restarts the pulse
// when the cursor moved; the pad's move, or +1 / -1 for a pointer move, 0 for none.
std::int32_t ui_menu_move(Ui& ui, std::int32_t* cursor, std::int32_t first, std::int32_t count, int flags,
                          std::int32_t bank, std::int32_t sound, std::span<const SpriteRect> rects = {});
// Steps a choice by the mouse wheel (towards the user is +1); -1, 0 or +1.
std::int32_t ui_cycle_choice(Ui& ui, std::int32_t& value, std::int32_t first, std::int32_t count, bool wrap,
                             std::int32_t bank, std::int32_t sound);
// A list choice by pointer: a click on a scroll arrow steps like one pad press of up or
// down (and uses the click up); moving onto a new row or clicking one selects it. The move.
std::int32_t ui_pointer_choice(Ui& ui, std::int32_t& cursor, std::int32_t& top, std::int32_t visible,
                               std::int32_t count, int flags, std::span<const SpriteRect> rects,
                               const SpriteRect* up_arrow, const SpriteRect* down_arrow);
// The Ui's pad state for a screen's own record; the triggers are dropped while the mouse
// clicks or holds, since its buttons come in as triggers too.
void menu_input_snapshot(PadState& out, const Ui& ui);
// Plays the state's music row looped, or stops the music for a state without one.
void front_end_play_state_music(FrontEnd& front_end, Ui& ui, std::int32_t state);
// Sets the name-entry target; kinds outside 0..3 or an empty buffer change nothing.
void front_end_name_target(FrontEnd& front_end, std::int32_t kind, std::span<std::int16_t> buffer);
// The name-entry target is the pilot's name.
void front_end_name_pilot(FrontEnd& front_end);
// The name-entry target is the hangar garage's machine name; nothing outside 0..9.
void front_end_name_garage(FrontEnd& front_end);
GameOptions& front_end_game_options(FrontEnd& front_end);
// The pilot's name from the game state, ending with -1; a blank name keeps the old one.
void front_end_copy_player_name(FrontEnd& front_end);
