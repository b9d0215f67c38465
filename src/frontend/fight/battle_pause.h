#pragma once

struct FrontEnd;
struct Ui;

// Once per update while a fight runs: opens and closes the pause on a press or a lost pad.
void battle_pause_check(FrontEnd& front_end, Ui& ui, bool pressed);
// Closes the pause, with its sound when asked: the music and every sound group resume.
void battle_pause_close(FrontEnd& front_end, Ui& ui, bool with_sound);
// The versus pause menu, once per update while the pause is open: continue, quit with its
// box, then the PC items, driven by every joined seat's pad.
void versus_pause_menu(FrontEnd& front_end, Ui& ui);
