#include "pc/art_text.h"

// The bitmap font comes with the PC options screen; until then there is no PC text.
void gs_art_text_draw(Ui& ui, const std::vector<std::string>& texts, PcSettings& settings)
{
    (void)ui;
    (void)texts;
    (void)settings;
}
