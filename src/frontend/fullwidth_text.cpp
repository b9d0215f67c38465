#include "frontend/fullwidth_text.h"

#include "ui/ui_text.h"

namespace {

constexpr char32_t kIdeographicSpace = 0x3000;
constexpr char32_t kFullwidthOffset = 0xFEE0;

void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
        return;
    }
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
}

} // namespace

std::string ascii_to_fullwidth(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == ' ')
            append_utf8(out, kIdeographicSpace);
        else if (byte >= 0x21 && byte <= 0x7E)
            append_utf8(out, char32_t(byte) + kFullwidthOffset);
        else if (byte >= 0x80)
            append_utf8(out, char32_t(byte));
        else
            out += ch;
    }
    return out;
}

std::vector<std::int16_t> fullwidth_text_codes(const Ui& ui, std::string_view text)
{
    return ui_text_codes(ui, ascii_to_fullwidth(text));
}
