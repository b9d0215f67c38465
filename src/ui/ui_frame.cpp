#include "ui/ui_frame.h"

#include "ui/ui.h"
#include "ui/ui_images.h"

bool ui_load(Ui& ui, Renderer& renderer, PackLibrary& packs, Audio* audio, const LaunchOptions& options,
             std::string& error)
{
    // The image list, font, sheets, anchors and texture sets come with the rest of the load;
    // for now the file index is built, so the table readers find their files in the packs.
    (void)options;
    ui.audio = audio;
    (void)error;
    ui.packs = &packs;
    ui.renderer = &renderer;
    ui_build_file_index(ui, packs);
    return true;
}

void ui_begin_frame(Ui& ui)
{
    ui.sprites.clear();
    ui.requests.clear();
    ui.model_draws.clear();
    ui.models_drawn = false;
    ui.cues.clear();
    ui.texts.clear();
}

void ui_draw_frame(Ui& ui)
{
    ui.render_lists.sprites = ui.sprites;
}
