#pragma once

struct FrontEnd;
struct Ui;

// After a simulation step: plays the sound and music cues the step queued for the front end.
void battle_queued_cues_play(FrontEnd& front_end, Ui& ui);
