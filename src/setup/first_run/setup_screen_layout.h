#pragma once

#include <SDL3/SDL_rect.h>

#include <string>
#include <vector>

struct SetupCanvas;
struct SetupScreen;

// One frame of the setup screen from the window's state; the target is cleared before.
void layout_setup_screen(SetupScreen& screen);
// The fixed frame: header with the title, body, footer with the note and the version label.
void draw_setup_panel(SetupCanvas& canvas, const char* title, const std::string& note,
                      const std::string& version);
// The drop zone's dashed frame as rectangles: the horizontal pairs, then the vertical ones.
std::vector<SDL_FRect> drop_zone_dashes();
// A per-mille progress as the whole percent shown: "99%" for 999.
std::string setup_percent_text(int per_mille);
