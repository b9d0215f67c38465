#pragma once

#include <cstdint>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/pc_config/options_services.h"
#include "pc/pads/pad_state.h"
#include "pc/settings/pc_settings.h"
#include "save/game_options.h"
#include "ui/sprites/sprite_draw.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"

namespace frontend_test {

// A front end on the PC CONFIG screen taking input, with a recording Ui (sprites, text
// runs, cues, a settable merged pad and pointer), a glyph art of 10-pixel letters, the
// game options, and counting PC-settings services in place while it lives.
class OptionsHarness {
public:
    OptionsHarness();
    ~OptionsHarness();
    OptionsHarness(const OptionsHarness&) = delete;
    OptionsHarness& operator=(const OptionsHarness&) = delete;

    // One input step with these pad presses (also as repeat pulses); the pointer's
    // presses, movement and wheel are then cleared.
    void step(std::uint16_t pressed = 0);
    void move_pointer(float x, float y);
    void click(float x, float y);
    // The cues of the last step.
    std::vector<int> cues() const;
    // The sprites of one texture drawn since the frame began.
    std::vector<ui_test::SeenSprite> sprites_of(int texture) const;
    void begin_frame();

    Ui ui;
    FrontEnd front_end;
    PcSettings settings;
    GameOptions options;
    OptionsServices services;
    int saves = 0;
    bool reports = false;
    int consent = 0;
};

} // namespace frontend_test
