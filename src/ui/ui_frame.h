#pragma once

#include <string>

class PackLibrary;
struct Audio;
struct LaunchOptions;
struct Renderer;
struct Ui;

// Loads the image list, sheets, anchors and start texture sets; false with the reason.
bool ui_load(Ui& ui, Renderer& renderer, PackLibrary& packs, Audio* audio, const LaunchOptions& options,
             std::string& error);
// Clears the sprite list, texts and queued models at the start of a front-end tick.
void ui_begin_frame(Ui& ui);
// Hands the sprite list, moved by the screen adjust (not the top layer or whole-window
// sprites), and the texture slots to the renderer, and gives it the adjust for the picture.
void ui_draw_frame(Ui& ui);
