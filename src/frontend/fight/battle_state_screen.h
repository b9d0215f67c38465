#pragma once

struct FrontEnd;
struct Ui;

// The front end's side of a running fight (the battle state, the test drive and free
// play): it asks the shell for the fight, fades around it, runs the pause and decides how
// the state ends from the fight's outcome.

// Enter: a fresh fight, no result, the quit box closed, the fight not yet ended or paused.
void battle_state_enter(FrontEnd& front_end, Ui& ui);
// Update: the pause switch, the letterbox, the warning sprite, the open pause, then the
// steps 0 ask, 1 fade-in wait, 2 running, 3 fading out, 4 done (exit index result - 1).
void battle_pause_update(FrontEnd& front_end, Ui& ui);
// Ends the fight from outside: result 1, fading out over half the state's cadence.
void battle_abort(FrontEnd& front_end, Ui& ui);
// Leave: records the results still outstanding, asks the shell to end the fight and stops
// the music.
void battle_state_leave(FrontEnd& front_end, Ui& ui);
