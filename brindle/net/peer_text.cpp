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

} // namespace

std::string shown_peer_text(const std::string& text)
{
    std::size_t end = text.size();
    if (end > kShownPeerBytes) {
        end = kShownPeerBytes;
        // Back off to the lead byte of a character the cut would split.
        while (end > 0 && is_continuation(static_cast<unsigned char>(text[end])))
            --end;
    }
    std::string shown = text.substr(0, end);
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = '?';
    }
    return shown;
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
