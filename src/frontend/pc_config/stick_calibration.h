#pragma once

#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;
struct GlyphArt;
struct OptionsScreenState;
struct PcSettings;
struct Ui;

// The joystick ids of the pads SDL reports connected, in SDL's order.
std::vector<std::uint32_t> connected_pad_ids();
// The STICK CALIBRATION value: "NO PAD", or "PAD " and the chosen pad's number (the
// choice clamped to the pads there are).
std::string calibration_pad_text(OptionsScreenState& state);
// Left or right on the item; true when the choice changed.
bool calibration_pad_step(OptionsScreenState& state, int step);
// Starts calibrating the chosen pad (cue 3 and nothing else without a pad).
void stick_calibration_begin(OptionsScreenState& state, Ui& ui, const GlyphArt& art);
// One update of a running calibration: sampling, the pad's and the menu's presses.
void stick_calibration_measure(OptionsScreenState& state, Ui& ui, PcSettings* settings);
// Forgets the calibrated pad's stored record and measures again from rest.
void stick_calibration_reset(OptionsScreenState& state, Ui& ui, PcSettings* settings);
// Delete resets; true when the event was used.
bool stick_calibration_key_event(OptionsScreenState& state, Ui& ui, PcSettings* settings,
                                 const SDL_Event& event);
// The help line while calibrating.
std::string stick_calibration_help(const OptionsScreenState& state);
// The pad's title, the two dials and the trigger bars.
void stick_calibration_draw(const OptionsScreenState& state, Ui& ui, const PcSettings* settings,
                            const GlyphArt& art);
