#pragma once

#include <cstdint>

struct FrontEnd;
struct NameEntryScreen;
struct Ui;

// The name entry state: the player types a name into the front end's name target on the
// glyph grid or the keyboard.
void name_entry_enter(FrontEnd& front_end, Ui& ui);
void name_entry_update(FrontEnd& front_end, Ui& ui);
void name_entry_leave(FrontEnd& front_end, Ui& ui);
// Ends the name: a name with a letter other than a space starts the fade-out towards the
// caller's exit; an empty one goes to the empty-name question.
void name_entry_confirm(Ui& ui, FrontEnd& front_end, NameEntryScreen& screen);
// The exit index the name entry takes back to the state that opened it.
std::int32_t name_entry_exit_for(std::int32_t caller_state);
