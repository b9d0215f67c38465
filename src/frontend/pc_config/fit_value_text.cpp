/*
 * Drops parts from the right of a slash-separated text until it fits, measuring with
 * glyph_text_width.
 */
#include "frontend/pc_config/fit_value_text.h"

#include "frontend/pc_config/glyph_text.h"

std::string fit_value_text(const GlyphArt& art, std::string text, std::int32_t max_width)
{
    std::string marker;
    // The marker is measured too: "W/UP/L CLICK" is tried as "W/UP+", then "W+".
    while (glyph_text_width(art, text + marker) > max_width) {
        const std::size_t slash = text.rfind('/');
        if (slash == std::string::npos)
            break;
        text.resize(slash);
        marker = "+";
    }
    return text + marker;
}
