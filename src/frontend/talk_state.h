#pragma once

struct FrontEnd;
struct Ui;

// The conversation states: the talk named after the state plays in its box, then the
// story decides what follows (exit 159). A skip runs the talk to its end; holding the
// skip button skips the talk states that follow too.
void talk_state_enter(FrontEnd& front_end, Ui& ui);
void talk_state_update(FrontEnd& front_end, Ui& ui);
// The next screen fades in from black.
void talk_state_leave(FrontEnd& front_end, Ui& ui);
