#pragma once

struct SDL_Window;

// Shows the start failure to the user; SDL's modal message box unless a test put its own here.
using StartFailureBox = void (*)(SDL_Window* parent, const char* title, const char* text);
StartFailureBox& start_failure_box();
