#include "ui/ui_text.h"

#include "ui/ui.h"

std::vector<int16_t> ui_text_codes(const Ui& ui, std::string_view text)
{
    return glyph_codes(ui.glyphs, text);
}
