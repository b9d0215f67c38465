#pragma once

#include <cstdint>
#include <string>

class PackLibrary;
struct Audio;
struct FrameParams;
struct Renderer;
struct Ui;

// Keeps the renderer and the Audio (null: silent), reads the file index, the image list and
// the font, then the image sheets, and puts the start texture sets in use ("ui: no texture set
// %d" for one the sheets lack). False with the reader's reason when the image list, the font or
// the sheets can't be read. It takes the data folder, not the launch options, which belong to
// the application above this library.
bool ui_load(Ui& ui, Renderer& renderer, PackLibrary& packs, Audio* audio, const std::string& data_folder,
             std::string& error);
// Empties the draw list and the model lists at the start of an update the front end runs in.
void ui_begin_frame(Ui& ui);
// Takes the front-end state being drawn, looks its anchor screen up when the state changed or
// none is held, and refreshes the pointer's screen and view of the window.
void ui_set_screen(Ui& ui, std::int32_t screen);
// Once per frame: resolves the draw list's textures into the slot table, chooses the anchor
// screen with the draw list, places the list through it, applies the screen adjust and hands
// the placed list and the slots to the renderer.
void ui_draw_frame(Ui& ui);
// The menu frame's clear colour, as the renderer takes it, from the Ui's.
void ui_frame_clear_colour(const Ui& ui, FrameParams& frame);
