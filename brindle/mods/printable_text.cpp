#include "brindle/mods/printable_text.h"

#include "brindle/net/peer_text.h"

std::string printable_text(std::string_view text)
{
    return without_peer_controls(text);
}
