/*
 * Puts a front end straight into state 160 at step 2, feeds it pad and pointer input one step at a
 * time, and reads back cues and sprites. The constructor hands out pointers to the harness's own
 * members, so the harness must stay in place while it lives. Pointer input set by move_pointer or
 * click waits for the next step, which uses it up.
 */
#include "frontend/options_harness.h"

#include "frontend/pc_config/options_screen.h"
#include "ui/ui_frame.h"

namespace frontend_test {

OptionsHarness::OptionsHarness()
{
    services.save = [this](PcSettings&) { ++saves; };
    services.apply = [](PcSettings&, bool) {};
    services.reports_configured = [this] { return reports; };
    services.consent_state = [this] { return consent; };
    // Consent is 1 for agreed and 2 for declined; the initial 0 means no answer was given yet.
    services.set_consent = [this](bool on) { consent = on ? 1 : 2; };
    set_options_services(&services);
    ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
    front_end.pc_settings = &settings;
    front_end.game_options = &options;
    front_end.glyph_art.loaded = true;
    front_end.glyph_art.thin.space = 10;
    front_end.glyph_art.button.space = 10;
    front_end.state = 160;
    front_end.pending_state = -1;
    front_end.entered = true;
    screen_head(front_end.screen).step = 2;
}

OptionsHarness::~OptionsHarness()
{
    // The registered services belong to this object and must not be reachable after it is gone.
    set_options_services(nullptr);
}

void OptionsHarness::step(std::uint16_t pressed)
{
    ui.cues.clear();
    ui.pads[0].pressed = pressed;
    ui.pads[0].repeat = pressed;
    options_input_step(front_end, ui);
    // A press lasts one step only. The pointer's position and presence are kept, so it rests where
    // it was.
    ui.pads[0] = PadState{};
    ui.pointer.clicked = false;
    ui.pointer.right_clicked = false;
    ui.pointer.moved = false;
    ui.pointer.wheel = 0;
}

void OptionsHarness::move_pointer(float x, float y)
{
    ui.pointer.x = x;
    ui.pointer.y = y;
    ui.pointer.present = true;
    ui.pointer.moved = true;
}

void OptionsHarness::click(float x, float y)
{
    ui.pointer.x = x;
    ui.pointer.y = y;
    ui.pointer.present = true;
    ui.pointer.clicked = true;
}

std::vector<int> OptionsHarness::cues() const
{
    std::vector<int> out;
    for (const UiCue& c : ui.cues) {
        // Cues of other banks are left out, so an empty result does not mean ui.cues is empty.
        if (c.bank == 0)
            out.push_back(c.cue);
    }
    return out;
}

std::vector<ui_test::SeenSprite> OptionsHarness::sprites_of(int texture) const
{
    return ui_test::seen_sprites_of(ui, texture);
}

void OptionsHarness::begin_frame()
{
    ui_begin_frame(ui);
}

} // namespace frontend_test
