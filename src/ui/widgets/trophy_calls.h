#pragma once

#include <functional>

struct Ui;

// The trophy models the menus turn over their pictures. The scene that draws them is the
// fight's model code, above the menus, so the shell puts its own steps in here; unbound,
// nothing is drawn.
struct TrophyCalls {
    // Trophy model number at (x, y, z) (the scene places it at (x, y, -z)), tilted by
    // rotation[0] about X (then rotation[1] and [2]), turned about the vertical axis by
    // angle, with the screen's draw flags.
    std::function<void(Ui& ui, int model, const float position[3], const float rotation[3], int draw_flags,
                       float angle)>
        draw;
    // Frees what the scene holds and gives it its defaults.
    std::function<void(Ui& ui)> reset;
};

// The bound step, or nothing when none is.
void ui_trophy_draw(Ui& ui, int model, const float position[3], const float rotation[3], int draw_flags,
                    float angle);
void ui_trophy_reset(Ui& ui);
