/*
 * Forwards a texture set request together with the Ui's use record and sheets.
 */
#include "ui/ui_texture_sets.h"

#include "story/textures_in_use.h"
#include "ui/ui.h"

void ui_use_texture_set(Ui& ui, std::int32_t set, std::int32_t variant)
{
    texture_set_use(ui.textures_in_use, ui.sheets, set, variant);
}
