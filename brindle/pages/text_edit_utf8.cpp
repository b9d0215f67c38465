#include "brindle/pages/text_edit_utf8.h"

namespace {

bool text_edit_is_continuation(unsigned char byte)
{
    return (byte & 0xc0u) == 0x80u;
}

} // namespace

std::size_t utf8_sequence_length(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    unsigned char low = 0x80; // the allowed range of the second byte
    unsigned char high = 0xbf;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0)
            low = 0xa0;
        else if (lead == 0xed)
            high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0)
            low = 0x90;
        else if (lead == 0xf4)
            high = 0x8f;
    } else {
        return 0;
    }
    if (text.size() - pos < length)
        return 0;
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    if (second < low || second > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!text_edit_is_continuation(static_cast<unsigned char>(text[pos + i])))
            return 0;
    return length;
}

void append_code_points(std::string& text, std::string_view input, std::int32_t limit)
{
    std::size_t pos = 0;
    while (pos < input.size()) {
        const std::size_t length = utf8_sequence_length(input, pos);
        if (length == 0) {
            ++pos;
            continue;
        }
        if (limit <= 0 || text.size() + length <= static_cast<std::size_t>(limit))
            text.append(input.substr(pos, length));
        pos += length;
    }
}

void remove_last_code_point(std::string& text)
{
    if (text.empty())
        return;
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 &&
           text_edit_is_continuation(static_cast<unsigned char>(text[start])))
        --start;
    const std::size_t tail = text.size() - start;
    text.erase(utf8_sequence_length(text, start) == tail ? start : text.size() - 1);
}
