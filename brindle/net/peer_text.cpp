#include "brindle/net/peer_text.h"

#include <cstddef>

namespace {

constexpr std::size_t kShownPeerBytes = 256;

bool is_continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool is_unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The length of a control character starting at pos (C0, DEL, C1 or a bidirectional
// control), 0 when none starts there.
std::size_t control_length(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x20 || lead == 0x7F)
        return 1;
    if (lead == 0xC2 && pos + 1 < text.size() && byte(pos + 1) >= 0x80 && byte(pos + 1) <= 0x9F)
        return 2;
    if (lead != 0xE2 || pos + 2 >= text.size())
        return 0;
    const unsigned char second = byte(pos + 1);
    const unsigned char third = byte(pos + 2);
    // U+200E, U+200F, U+202A to U+202E; U+2066 to U+2069.
    if (second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE)))
        return 3;
    if (second == 0x81 && third >= 0xA6 && third <= 0xA9)
        return 3;
    return 0;
}

} // namespace

std::string without_peer_controls(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t control = control_length(text, pos);
        if (control == 0) {
            out += text[pos];
            ++pos;
        } else {
            out += '?';
            pos += control;
        }
    }
    return out;
}

std::string shown_peer_text(const std::string& text)
{
    std::size_t end = text.size();
    if (end > kShownPeerBytes) {
        end = kShownPeerBytes;
        // Back off to the lead byte of a character the cut would split.
        while (end > 0 && is_continuation(static_cast<unsigned char>(text[end])))
            --end;
    }
    return without_peer_controls(std::string_view(text).substr(0, end));
}

std::string percent_encode_segment(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (is_unreserved(byte)) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}
