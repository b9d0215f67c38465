#pragma once

struct FrontEnd;
struct Ui;

// The test drive: the battle state's screen on the hangar garage's machine, with its own
// music and its end once the World says the drive is over.

// Enter: fighter group 3 set up for the test drive's tournament, its first entry the
// hangar garage's machine (else the selected one's) with pilot row 0 on team 0; no chosen
// build and fight mode 0; then the battle state's enter.
void test_drive_enter(FrontEnd& front_end, Ui& ui);
// Update: while the fight runs unpaused, its music and its end; else the battle state's update.
void test_drive_update(FrontEnd& front_end, Ui& ui);
