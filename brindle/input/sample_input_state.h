#pragma once

struct BrindleContext;

// Copies the keyboard, the mouse and every open gamepad into the context's input
// snapshot and maps the pointer onto the framework's window, once per update. The wheel
// notches the events added since the last sample become this update's.
void sample_input_state(BrindleContext& context);
