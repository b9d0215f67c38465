/*
 * Supplies the page help sentences and converts ASCII help into the full-width form, padding it
 * with ideographic spaces on both sides.
 */
#include "frontend/pc_config/pc_config_help.h"

#include "base/utf8_append.h"

namespace {

constexpr char kIdeographicSpaceUtf8[] = "\xE3\x80\x80"; // U+3000
constexpr int kTrailingSpaces = 4;

} // namespace

std::string pc_config_page_help(int page)
{
    // The cases are the values of the kPage constants written as plain numbers, so renumbering
    // those means changing these too. EXIT, MUSIC and SONGS have no case and get the default.
    switch (page) {
    case 0:
        return "Set the window, the resolution, the frame rate and the HUD's width and size.";
    case 1:
        return "Set how the picture is drawn: its scale, smoothing, shape, brightness, flashes, shake, field "
               "of "
               "view and focus.";
    case 2:
        return "Set the PC's volumes over the original's.";
    case 3:
        return "Set the mouse, the sticks' dead zones and calibration, and the pad's vibration.";
    case 4:
        return "Set the keys, mouse buttons and pad buttons.";
    case 5:
        return "Set the conversations and pausing.";
    case 7:
        return "Set the original's options a fight can take: vibration, the BGM and SE volumes and the "
               "screen "
               "adjust.";
    case 10:
        return "Cheats and cheaper prices for this game.";
    default:
        return "Return to the options.";
    }
}

std::string fullwidth_help_line(std::string_view text, int indent)
{
    std::string out;
    // Each character added here takes three bytes in UTF-8, hence the factor of 3; a negative
    // indent counts as zero.
    out.reserve(std::size_t(indent > 0 ? indent : 0) * 3 + text.size() * 3 + kTrailingSpaces * 3);
    for (int i = 0; i < indent; ++i)
        out += kIdeographicSpaceUtf8;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == ' ')
            out += kIdeographicSpaceUtf8;
        else if (byte >= 0x21 && byte <= 0x7E)
            utf8_append(out, char32_t(byte) + 0xFEE0);
        else
            out += ch;
    }
    for (int i = 0; i < kTrailingSpaces; ++i)
        out += kIdeographicSpaceUtf8;
    return out;
}

std::string pc_config_help_text()
{
    return fullwidth_help_line("Set the screen, picture, sound and controls of this PC.", 30);
}
