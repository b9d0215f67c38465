#include "ui/ui_frame.h"

#include "ui/ui.h"

bool ui_load(Ui& ui, Renderer& renderer, PackLibrary& packs, Audio* audio, const LaunchOptions& options,
             std::string& error)
{
    // Layouts and texture sets come with the menu UI; the pack library is all it keeps yet.
    (void)audio;
    (void)options;
    (void)error;
    ui.packs = &packs;
    ui.renderer = &renderer;
    return true;
}

void ui_begin_frame(Ui& ui)
{
    ui.sprites.clear();
    ui.requests.clear();
    ui.model_draws.clear();
    ui.models_drawn = false;
}

void ui_draw_frame(Ui& ui)
{
    ui.render_lists.sprites = ui.sprites;
}
