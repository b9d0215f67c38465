/*
 * Widens text byte by byte to full-width characters, then has the Ui turn that UTF-8 into glyph
 * codes.
 */
#include "frontend/fullwidth_text.h"

#include "base/utf8_append.h"
#include "ui/text/ui_text.h"

namespace {

constexpr char32_t kIdeographicSpace = 0x3000;
// 'A' is 0x41, and 0x41 + 0xFEE0 is U+FF21.
constexpr char32_t kFullwidthOffset = 0xFEE0;

} // namespace

std::string ascii_to_fullwidth(std::string_view text)
{
    std::string out;
    // No character written here takes more than three UTF-8 bytes.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up would otherwise be negative and miss their
        // branch.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == ' ')
            utf8_append(out, kIdeographicSpace);
        else if (byte >= 0x21 && byte <= 0x7E)
            utf8_append(out, char32_t(byte) + kFullwidthOffset);
        else if (byte >= 0x80)
            utf8_append(out, char32_t(byte));
        else
            out += ch;
    }
    return out;
}

std::vector<std::int16_t> fullwidth_text_codes(const Ui& ui, std::string_view text)
{
    return ui_text_codes(ui, ascii_to_fullwidth(text));
}
